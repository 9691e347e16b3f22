// Under every style Qt offers on the machine, and at the scale factor the run was started with
// (QT_SCALE_FACTOR; the test is run at 1, 1.5 and 2), no control of the main window or of a tool
// window covers another, none is cut off by what holds it, and no caption is cut.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <vector>

#include "gui/app/about_window.h"
#include "gui/app/backup_window.h"
#include "gui/app/compare_window.h"
#include "gui/app/editor_application.h"
#include "gui/app/file_commands.h"
#include "gui/app/main_window.h"
#include "gui/app/record_tools.h"
#include "gui/common/editor_style.h"
#include "gui/editors/record_table_window.h"
#include "gui/items/find_item_window.h"
#include "gui/items/item_grid.h"
#include "tests/gui/app/editor_test_support.h"

namespace zq8::gui {
namespace {

/// The editor's style over the style `key` and the editor's layout font, for as long as the
/// object lives.
class StyleScope {
 public:
  explicit StyleScope(const QString& key)
      : m_style_name(QApplication::style()->name()), m_font(QApplication::font()) {
    QApplication::setStyle(new EditorStyle(QStyleFactory::create(key)));
    QApplication::setFont(LayoutFont());
  }
  ~StyleScope() {
    QApplication::setStyle(QStyleFactory::create(m_style_name));
    QApplication::setFont(m_font);
  }

 private:
  QString m_style_name;
  QFont m_font;
};

QString NameOf(const QWidget* widget) {
  return QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') +
         widget->objectName();
}

// What a person sees of a caption: without the mnemonic marks.
QString Shown(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return text;
}

constexpr int FIXED_LIST_LENGTH = 32;

// One drawn part of a window: a control, or a group box's title.
struct Area {
  QString what;
  const QWidget* widget;
  QRect rect;  // in the window's coordinates, clipped by every widget that holds it
};

class LayoutCheck {
 public:
  explicit LayoutCheck(QWidget* window) : m_window(window) { Visit(window); }

  QStringList Faults() const {
    QStringList faults = m_faults;
    for (std::size_t i = 0; i < m_areas.size(); ++i) {
      for (std::size_t j = i + 1; j < m_areas.size(); ++j) {
        const Area& a = m_areas[i];
        const Area& b = m_areas[j];
        if (a.widget->isAncestorOf(b.widget) || b.widget->isAncestorOf(a.widget)) continue;
        const QRect both = a.rect & b.rect;
        if (!both.isEmpty()) {
          faults << QStringLiteral("%1 and %2 overlap at %3,%4 %5x%6")
                        .arg(a.what, b.what)
                        .arg(both.x())
                        .arg(both.y())
                        .arg(both.width())
                        .arg(both.height());
        }
      }
    }
    return faults;
  }

 private:
  // The part of `rect` (in `widget`'s coordinates) that every holder of the widget shows, in the
  // window's coordinates.
  QRect Clipped(const QWidget* widget, QRect rect) const {
    for (const QWidget* w = widget; w != m_window; w = w->parentWidget()) {
      rect &= w->rect();
      rect.translate(w->pos());
    }
    return rect & m_window->rect();
  }
  QRect InWindow(const QWidget* widget, const QRect& rect) const {
    return QRect(widget->mapTo(m_window, rect.topLeft()), rect.size());
  }

  void Add(const QWidget* widget, const QString& what, const QRect& rect) {
    const QRect clipped = Clipped(widget, rect);
    if (clipped != InWindow(widget, rect))
      m_faults << QStringLiteral("%1 is cut off by what holds it").arg(what);
    if (!clipped.isEmpty()) m_areas.push_back({what, widget, clipped});
  }
  // A text fits when its advance (the width a layout gives it) and the height of its glyphs fit;
  // a text of several lines, when all of its lines do.
  void TextFits(const QWidget* widget, const QString& text, const QRect& room) {
    if (text.isEmpty()) return;
    const QFontMetrics metrics = widget->fontMetrics();
    const QSize needed =
        text.contains(QLatin1Char('\n'))
            ? metrics.boundingRect(QRect(0, 0, 10000, 10000), 0, text).size()
            : QSize(metrics.horizontalAdvance(text), metrics.tightBoundingRect(text).height());
    if (needed.width() > room.width() || needed.height() > room.height()) {
      m_faults << QStringLiteral("%1: \"%2\" is cut (%3x%4 in %5x%6)")
                      .arg(NameOf(widget), text)
                      .arg(needed.width())
                      .arg(needed.height())
                      .arg(room.width())
                      .arg(room.height());
    }
  }

  void Visit(QWidget* holder) {
    for (QWidget* widget : holder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!widget->isVisible() || widget->isWindow()) continue;
      if (!Leaf(widget)) Visit(widget);
    }
  }

  // Checks a control and its texts; false for a widget that only holds others.
  bool Leaf(QWidget* widget) {
    QStyle* style = widget->style();
    const QString name = NameOf(widget);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      if (label->text().isEmpty()) return true;
      const QRect room = label->contentsRect();
      QRect text;
      if (Qt::mightBeRichText(label->text()) || label->wordWrap()) {
        // Laid out by the label itself: all of it fits when its height for the width does.
        if (label->heightForWidth(room.width()) > room.height())
          m_faults << QStringLiteral("%1: its text needs more height").arg(name);
        text = room;
      } else {
        // What the glyphs cover must fit; the line's leading may not.
        const QString shown = Shown(label->text());
        TextFits(label, shown, room);
        text = label->fontMetrics().boundingRect(room, static_cast<int>(label->alignment()), shown);
        text &= room;
      }
      Add(widget, name, text);
      return true;
    }
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
      QStyleOptionButton option;
      option.initFrom(button);
      option.text = button->text();
      TextFits(button, Shown(button->text()),
               style->subElementRect(QStyle::SE_PushButtonContents, &option, button));
      Add(widget, name, widget->rect());
      return true;
    }
    if (auto* check = qobject_cast<QCheckBox*>(widget)) {
      QStyleOptionButton option;
      option.initFrom(check);
      option.text = check->text();
      const QRect contents = style->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
      TextFits(check, Shown(check->text()), contents & check->rect());
      Add(widget, name, widget->rect());
      return true;
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      QStyleOptionComboBox option;
      option.initFrom(combo);
      option.editable = combo->isEditable();
      option.subControls = QStyle::SC_All;
      const QRect field =
          style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
      const QRect arrow =
          style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
      if ((arrow & combo->rect()).width() < arrow.width() || arrow.width() < 8 ||
          arrow.height() < 8)
        m_faults << QStringLiteral("%1: its arrow has no room").arg(name);
      // A short list of fixed entries (containers, item types): each of them fits. Longer lists
      // hold names from the save, which may be any length.
      if (!combo->isEditable() && combo->count() <= FIXED_LIST_LENGTH) {
        for (int i = 0; i < combo->count(); ++i) TextFits(combo, combo->itemText(i), field);
      }
      Add(widget, name, widget->rect());
      return true;
    }
    if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
      for (int i = 0; i < tabs->count(); ++i) {
        const QString what = QStringLiteral("tab \"%1\"").arg(Shown(tabs->tabText(i)));
        TextFits(tabs, Shown(tabs->tabText(i)), tabs->tabRect(i));
        Add(widget, what, tabs->tabRect(i));
      }
      return true;
    }
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
      QStyleOptionGroupBox option;
      option.initFrom(group);
      option.text = group->title();
      option.textAlignment = group->alignment();
      option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
      option.lineWidth = 1;
      const QRect title =
          style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
      if (!group->title().isEmpty()) {
        TextFits(group, Shown(group->title()), title);
        Add(widget, QStringLiteral("%1 title").arg(name), title);
      }
      return false;  // its children are checked on their own
    }
    if (auto* scroll_box = qobject_cast<QScrollArea*>(widget)) {
      // Contents that do not scroll sideways fit beside the scroll bar.
      const QWidget* contents = scroll_box->widget();
      if (contents != nullptr &&
          scroll_box->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
          contents->width() > scroll_box->viewport()->width())
        m_faults << QStringLiteral("%1: its contents are cut at the side").arg(name);
    }
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractScrollArea*>(widget) ||
        qobject_cast<QMenuBar*>(widget) || qobject_cast<ItemGrid*>(widget)) {
      Add(widget, name, widget->rect());
      return true;
    }
    // A tab widget's pages lie under its tab bar's row only where the bar leaves room.
    return false;
  }

  QWidget* m_window;
  std::vector<Area> m_areas;
  QStringList m_faults;
};

// With ZQ8_LAYOUT_SHOTS naming a folder, each window checked is also saved there as a picture, to
// be looked at.
QStringList FaultsOf(QWidget* window, const QString& where) {
  QApplication::processEvents();
  const QString shots = qEnvironmentVariable("ZQ8_LAYOUT_SHOTS");
  if (!shots.isEmpty()) {
    QString file = where + QStringLiteral(" x") + qEnvironmentVariable("QT_SCALE_FACTOR", "1");
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9.]+")), QStringLiteral("-"));
    window->grab().save(shots + QLatin1Char('/') + file + QStringLiteral(".png"));
  }
  QStringList faults = LayoutCheck(window).Faults();
  for (QString& fault : faults) fault.prepend(where + QStringLiteral(": "));
  return faults;
}

TEST(StylesAndScalesTest, NoControlCoversAnotherAndNoTextIsCut) {
  QStringList keys = QStyleFactory::keys();
  ASSERT_TRUE(keys.contains(QStringLiteral("Fusion"), Qt::CaseInsensitive));
  const test::SaveFolder folder;
  for (const QString& key : keys) {
    SCOPED_TRACE(key.toStdString());
    const StyleScope style(key);
    MainWindow window;
    window.Commands().ReportDamage = [](const QStringList&) {};
    window.Commands().AskToRestore = [](const QString&) { return RestoreAnswer::Discard; };
    ASSERT_TRUE(window.Commands().LoadSave(folder.Path(QStringLiteral("zq8a.sav"))));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // With the layout's font the page tabs leave the status line its place.
    if (key.compare(QStringLiteral("Fusion"), Qt::CaseInsensitive) == 0) {
      EXPECT_EQ(test::FindWidget<QWidget>(&window, "statusLine")->geometry(),
                QRect(352, 0, 378, 24));
    }
    QStringList faults;
    auto* pages = test::FindWidget<QTabWidget>(&window, "mainTabs");
    for (int page = 0; page < pages->count(); ++page) {
      pages->setCurrentIndex(page);
      faults << FaultsOf(&window, key + QStringLiteral(" main window, ") + pages->tabText(page));
    }
    const std::vector<std::pair<const char*, QWidget*>> tools = {
        {"About", &window.About()},
        {"Find Item", (window.FindItem().Open(), &window.FindItem())},
        {"Villagers", window.Tools().ShowVillagersTable()},
        {"Animals", window.Tools().ShowAnimalsTable()},
        {"Compare", window.Tools().OpenComparison(folder.Path(QStringLiteral("zq8a.sav")))},
        {"Restore Backup", window.Tools().ShowBackups()},
        {"Container", (window.OpenContainerWindow(STORAGE),
                       window.findChild<QWidget*>(QStringLiteral("containerWindow")))},
    };
    for (const auto& [name, tool] : tools) {
      ASSERT_NE(tool, nullptr) << name;
      tool->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(tool)) << name;
      faults << FaultsOf(tool, key + QLatin1Char(' ') + QLatin1String(name));
      tool->close();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
  }
}

}  // namespace
}  // namespace zq8::gui
