// The file manager through xdg-open, whose exit status says whether anything showed the folder.
#include "gui/app/folder_opener.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

#include "gui/app/editor_application.h"

namespace zq8::gui {

void OpenInFileManager(const QString& folder, const std::function<void()>& failed) {
  const QUrl url = QUrl::fromLocalFile(folder);
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty()) {
    if (!QDesktopServices::openUrl(url)) failed();
    return;
  }
  // No parent: xdg-open may wait for the file manager it starts, which must outlive the editor
  // (a QProcess ends its process when destroyed). It deletes itself when xdg-open ends.
  auto* process = new QProcess;
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  QObject::connect(process, &QProcess::finished, process,
                   [process, failed](int code, QProcess::ExitStatus status) {
                     if (status != QProcess::NormalExit || code != 0) failed();
                     process->deleteLater();
                   });
  QObject::connect(process, &QProcess::errorOccurred, process,
                   [process, failed](QProcess::ProcessError error) {
                     if (error != QProcess::FailedToStart) return;
                     failed();
                     process->deleteLater();
                   });
  process->start(opener, {url.toString()});
}

QMessageBox* OpenFolderPathBox(QWidget* parent, const QString& folder) {
  auto* box = new QMessageBox(
      QMessageBox::Information, EditorTitle(),
      QCoreApplication::translate("FolderOpener",
                                  "No file manager could open the backup folder. It is:\n\n%1")
          .arg(folder),
      QMessageBox::Ok, parent);
  box->setObjectName(QStringLiteral("backupFolderBox"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QPushButton* copy = box->addButton(QCoreApplication::translate("FolderOpener", "Copy Path"),
                                     QMessageBox::ActionRole);
  copy->setObjectName(QStringLiteral("copyPathButton"));
  QObject::connect(copy, &QPushButton::clicked, box,
                   [folder] { QGuiApplication::clipboard()->setText(folder); });
  box->open();
  return box;
}

}  // namespace zq8::gui
