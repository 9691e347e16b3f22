// The keyboard reaches every command: a mnemonic on each menu entry and on each button of the
// editor's dialogs and questions, and Escape or Ctrl+W closes each tool window.
#pragma once

#include <QObject>
#include <QSet>
#include <QString>

namespace zq8::gui {

/// The letter a caption marks with '&' (lower case), or a null character when it marks none.
QChar MnemonicOf(const QString& caption);
/// `caption` with a mnemonic: its own when it marks one, else the first letter of a word, else
/// any letter or digit, that is not yet in `taken`; the letter is added to `taken`. A caption with
/// no free letter is returned as it is.
QString WithMnemonic(const QString& caption, QSet<QChar>& taken);

/// Watches every window of the application as it shows: a menu's entries and a dialog's or tool
/// window's buttons get mnemonics, unique within their menu or window, where their captions give
/// none; a key press of Escape or Ctrl+W that no control of a tool window took closes that window.
/// The main window and questions (message boxes) keep their own keys.
class KeyboardAccess final : public QObject {
 public:
  explicit KeyboardAccess(QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace zq8::gui
