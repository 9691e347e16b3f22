// Showing a folder in the desktop's file manager, and telling its path where none can.
#pragma once

#include <QString>
#include <functional>

class QMessageBox;
class QWidget;

namespace zq8::gui {

/// Asks the desktop to show `folder` (xdg-open, or Qt's own opener where there is none) without
/// waiting; calls `failed` on the event loop when nothing could show it: the opener could not be
/// started or reports failure, as it does on a system without a file manager.
void OpenInFileManager(const QString& folder, const std::function<void()>& failed);

/// Opens, without waiting, a box "backupFolderBox" that shows `folder` with a button
/// "copyPathButton" that puts it on the clipboard.
QMessageBox* OpenFolderPathBox(QWidget* parent, const QString& folder);

}  // namespace zq8::gui
