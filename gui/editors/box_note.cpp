// The note is a label of the box's own window, placed by a search of the window's free space:
// unlike a tool-tip it is no window of its own, so it can neither catch a click nor the focus.
#include "gui/editors/box_note.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTabBar>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace zq8::gui {

namespace {

constexpr int NOTE_MAX_WIDTH = 280;
constexpr int NOTE_SHOWN_MS = 8000;
constexpr int SEARCH_STEP = 4;  // pixels between the places tried
constexpr int CLEARANCE = 2;    // the note keeps this far from every control
const char NOTE_NAME[] = "boxNote";

class BoxNoteLabel final : public QLabel {
 public:
  explicit BoxNoteLabel(QWidget* window) : QLabel(window) {
    setObjectName(QLatin1String(NOTE_NAME));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(true);
    setFrameShape(QFrame::Box);
    setMargin(3);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &QWidget::hide);
    hide();
  }

  void ShowFor(QWidget* box, const QString& text) {
    Release();
    setText(text);
    setMaximumWidth(NOTE_MAX_WIDTH);
    setMinimumWidth(0);
    resize(std::min(sizeHint().width(), NOTE_MAX_WIDTH), 1);
    resize(width(), heightForWidth(width()) > 0 ? heightForWidth(width()) : sizeHint().height());
    const QRect place = FreePlaceNear(QRect(box->mapTo(parentWidget(), QPoint(0, 0)), box->size()),
                                      size(), Area(), Controls());
    if (place.isEmpty()) {
      hide();
      return;
    }
    m_anchor = box;
    box->installEventFilter(this);
    setGeometry(place);
    raise();
    show();
    m_timer.start(NOTE_SHOWN_MS);
  }

  void HideFor(const QWidget* box) {
    if (m_anchor == box) {
      Release();
      hide();
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A box that goes out of sight (another page, another slot) takes its note with it.
    if (watched == m_anchor && event->type() == QEvent::Hide) {
      Release();
      hide();
    }
    return false;
  }

 private:
  void Release() {
    if (m_anchor) m_anchor->removeEventFilter(this);
    m_anchor = nullptr;
  }

  // The window's client area: below the menu bar of a main window.
  QRect Area() const {
    const QWidget* window = parentWidget();
    if (const auto* main = qobject_cast<const QMainWindow*>(window)) {
      if (const QWidget* central = main->centralWidget())
        return QRect(central->mapTo(window, QPoint(0, 0)), central->size());
    }
    return window->rect();
  }

  // Every visible control of the window, in the window's coordinates, with a group box's title.
  std::vector<QRect> Controls() const {
    std::vector<QRect> taken;
    const QWidget* window = parentWidget();
    const auto add = [&](const QWidget* widget, QRect rect) {
      const QRect shown = widget->visibleRegion().boundingRect() & rect;
      if (!shown.isEmpty())
        taken.push_back(QRect(widget->mapTo(window, shown.topLeft()), shown.size()));
    };
    std::vector<const QWidget*> pending = {window};
    while (!pending.empty()) {
      const QWidget* widget = pending.back();
      pending.pop_back();
      for (const QObject* child : widget->children()) {
        const auto* control = qobject_cast<const QWidget*>(child);
        if (control == nullptr || control == this || control->isWindow() || !control->isVisible())
          continue;
        if (IsControl(control)) {
          add(control, control->rect());
          continue;
        }
        if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
          add(group, QRect(0, 0, group->width(), group->fontMetrics().height() + CLEARANCE));
        }
        pending.push_back(control);
      }
    }
    return taken;
  }

  // What a user reads or works: any widget but a plain container of others.
  static bool IsControl(const QWidget* widget) {
    if (qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
        qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
        qobject_cast<const QAbstractScrollArea*>(widget) || qobject_cast<const QTabBar*>(widget) ||
        qobject_cast<const QMenuBar*>(widget) || qobject_cast<const QAbstractSlider*>(widget) ||
        qobject_cast<const QLabel*>(widget)) {
      return true;
    }
    const char* kind = widget->metaObject()->className();
    const bool container = qstrcmp(kind, "QWidget") == 0 || qstrcmp(kind, "QFrame") == 0 ||
                           qstrcmp(kind, "QStackedWidget") == 0 ||
                           qobject_cast<const QGroupBox*>(widget) != nullptr;
    if (container) return false;
    // A widget of its own kind with no children of its own (an item grid) is a control.
    return widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty();
  }

  QPointer<QWidget> m_anchor;
  QTimer m_timer;
};

BoxNoteLabel* NoteOf(QWidget* window, bool create) {
  for (QObject* child : window->children()) {
    if (auto* note = dynamic_cast<BoxNoteLabel*>(child)) return note;
  }
  return create ? new BoxNoteLabel(window) : nullptr;
}

}  // namespace

QRect FreePlaceNear(const QRect& anchor, const QSize& size, const QRect& area,
                    const std::vector<QRect>& taken) {
  QRect best;
  qint64 best_cost = std::numeric_limits<qint64>::max();
  const QPoint wanted = anchor.bottomLeft() + QPoint(0, 1 + CLEARANCE);
  for (int y = area.top(); y + size.height() - 1 <= area.bottom(); y += SEARCH_STEP) {
    for (int x = area.left(); x + size.width() - 1 <= area.right(); x += SEARCH_STEP) {
      const QPoint offset = QPoint(x, y) - wanted;
      // Below the box costs least, above it most: the eye reads on downwards.
      const qint64 cost = qint64(offset.x()) * offset.x() +
                          qint64(offset.y()) * offset.y() * (offset.y() < 0 ? 4 : 1);
      if (cost >= best_cost) continue;
      const QRect place(QPoint(x, y), size);
      const QRect kept = place.adjusted(-CLEARANCE, -CLEARANCE, CLEARANCE, CLEARANCE);
      bool free = !kept.intersects(anchor);
      for (const QRect& control : taken) {
        if (!free) break;
        free = !kept.intersects(control);
      }
      if (!free) continue;
      best = place;
      best_cost = cost;
    }
  }
  return best;
}

void ShowBoxNote(QWidget* box, const QString& text) {
  if (!box->isVisible()) return;
  NoteOf(box->window(), true)->ShowFor(box, text);
}

void HideBoxNote(const QWidget* box) {
  if (BoxNoteLabel* note = NoteOf(box->window(), false)) note->HideFor(box);
}

}  // namespace zq8::gui
