// Mnemonics are given when a menu or window shows, so that entries made later (a recent file, an
// undo step's name) get theirs too, and a caption stays as the code wrote it until then.
#include "gui/app/keyboard_access.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>

namespace zq8::gui {

namespace {

void GiveMenuMnemonics(QMenu* menu) {
  const QList<QAction*> actions = menu->actions();
  QSet<QChar> taken;
  for (const QAction* action : actions) {
    if (const QChar letter = MnemonicOf(action->text()); !letter.isNull()) taken.insert(letter);
  }
  for (QAction* action : actions) {
    if (action->isSeparator() || action->text().isEmpty()) continue;
    const QString caption = WithMnemonic(action->text(), taken);
    if (caption != action->text()) action->setText(caption);
  }
}

void GiveButtonMnemonics(QWidget* window) {
  const QList<QAbstractButton*> buttons = window->findChildren<QAbstractButton*>();
  QSet<QChar> taken;
  for (const QLabel* label : window->findChildren<QLabel*>()) {
    if (label->buddy() == nullptr) continue;
    if (const QChar letter = MnemonicOf(label->text()); !letter.isNull()) taken.insert(letter);
  }
  for (const QAbstractButton* button : buttons) {
    if (const QChar letter = MnemonicOf(button->text()); !letter.isNull()) taken.insert(letter);
  }
  for (QAbstractButton* button : buttons) {
    if (button->text().isEmpty()) continue;
    const QString caption = WithMnemonic(button->text(), taken);
    if (caption != button->text()) button->setText(caption);
  }
}

// A window of the editor's own beside the main window: not a menu, a tool-tip or a question.
bool IsToolWindow(const QWidget* widget) {
  if (!widget->isWindow() || qobject_cast<const QMainWindow*>(widget) ||
      qobject_cast<const QMenu*>(widget)) {
    return false;
  }
  const Qt::WindowType type = widget->windowType();
  return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

bool IsCloseKey(const QKeyEvent* key) {
  const QKeyCombination combination = key->keyCombination();
  return combination == QKeyCombination(Qt::Key_Escape) ||
         combination == QKeyCombination(Qt::ControlModifier, Qt::Key_W) ||
         key->matches(QKeySequence::Close);
}

}  // namespace

QChar MnemonicOf(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != QLatin1Char('&')) continue;
    if (caption[i + 1] != QLatin1Char('&')) return caption[i + 1].toLower();
    ++i;  // "&&" is an ampersand shown as such
  }
  return {};
}

QString WithMnemonic(const QString& caption, QSet<QChar>& taken) {
  if (!MnemonicOf(caption).isNull()) return caption;
  // Word starts first, then any letter or digit; an escaped "&&" is no candidate.
  for (const bool word_starts_only : {true, false}) {
    for (qsizetype i = 0; i < caption.size(); ++i) {
      const QChar c = caption[i];
      if (c == QLatin1Char('&')) {
        ++i;
        continue;
      }
      if (!c.isLetterOrNumber() || taken.contains(c.toLower())) continue;
      const bool word_start = i == 0 || !caption[i - 1].isLetterOrNumber();
      if (word_starts_only && !word_start) continue;
      taken.insert(c.toLower());
      return caption.left(i) + QLatin1Char('&') + caption.mid(i);
    }
  }
  return caption;
}

KeyboardAccess::KeyboardAccess(QObject* parent) : QObject(parent) {
  qApp->installEventFilter(this);
}

bool KeyboardAccess::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Show && event->type() != QEvent::KeyPress) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr) return false;
  if (event->type() == QEvent::Show) {
    if (auto* menu = qobject_cast<QMenu*>(widget)) {
      GiveMenuMnemonics(menu);
    } else if (IsToolWindow(widget)) {
      GiveButtonMnemonics(widget);
    }
    return false;
  }
  // A key reaches the window itself only when no control in it took the key.
  if (!IsToolWindow(widget) || qobject_cast<QMessageBox*>(widget) ||
      !IsCloseKey(static_cast<QKeyEvent*>(event))) {
    return false;
  }
  widget->close();
  return true;
}

}  // namespace zq8::gui
