// Container actions as undo steps, item set files through the file dialogs.
#include "gui/items/container_commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <stdexcept>

#include "core/editing/container_json.h"
#include "gui/common/file_questions.h"
#include "gui/editors/caption_text.h"
#include "gui/editors/edit_history.h"

namespace zq8::gui {

namespace {

// Carries out the actions on a whole container and says in words how each one ended. Sort,
// Compact, Fill Stacks, Clear and Import go through Run, which applies them to the model as one
// step of the history and tells refused, changed and unchanged apart; Report then picks the
// matching text for the status line. Export takes neither way, as it only reads the model. Dialogs
// and message boxes are reached through function members, so they can be replaced. AddActions and
// PopUp put the same commands into menus.
QString ItemSetFilter() {
  return QCoreApplication::translate("zq8::gui::ContainerCommands",
                                     "Item sets (*.json);;All files (*)");
}

// A refused sort or compact in words; nothing when it was done.
std::optional<std::string> RefusalText(const std::optional<SlotRefusal>& refusal) {
  if (!refusal) return std::nullopt;
  return ContainerRefusalText(*refusal);
}

QString Caption(int container) {
  return CaptionText(CONTAINER_NAMES[container].caption);
}

// The object name is the same in every language, so an action can be found by it while its caption
// is translated.
QAction* AddAction(QMenu* menu, const char* name, const QString& caption) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

}  // namespace

// The history, the model and the item names are kept as references and must outlive this object,
// which belongs to `window` and is deleted with it.
ContainerCommands::ContainerCommands(EditHistory& history, const SaveModel& model,
                                     const NameList& item_names, QWidget* window)
    : QObject(window),
      m_history(history),
      m_model(model),
      m_item_names(item_names),
      m_window(window) {
  ChooseExportPath = [this](const QString& suggested) {
    return QFileDialog::getSaveFileName(m_window, tr("Export Container"), suggested,
                                        ItemSetFilter());
  };
  // StartFolder is looked up when the dialog opens, not here: the owner sets it only after
  // construction, and calling it while unset would throw.
  ChooseImportPath = [this] {
    return QFileDialog::getOpenFileName(m_window, tr("Import Container"),
                                        StartFolder ? StartFolder() : QString(), ItemSetFilter());
  };
  AskToClear = [this](const QString& question) {
    return ConfirmInBox(m_window, question, tr("Clear"));
  };
  ReportError = [this](const QString& message) {
    QMessageBox::warning(m_window, m_window->windowTitle(), message);
  };
}

// The action hands its refusal out through a captured variable, because the history's Apply only
// tells whether something changed. The refusal is looked at first, so a refused action never emits
// ContainerChanged.
std::optional<bool> ContainerCommands::Run(
    const QString& name, const std::function<std::optional<std::string>(SaveModel&)>& action) {
  std::optional<std::string> refusal;
  const bool changed = m_history.Apply(name, [&](SaveModel& model) { refusal = action(model); });
  if (refusal) {
    const QString text = tr("%1 refused: %2").arg(name, QString::fromStdString(*refusal));
    emit StatusReport(text);
    ReportError(text);
    return std::nullopt;
  }
  if (changed) emit ContainerChanged();
  return changed;
}

// An empty `changed` stays silent here, since Run has already put the refusal in the status line.
// Callers build both texts beforehand and one at most is used.
void ContainerCommands::Report(std::optional<bool> changed, const QString& done,
                               const QString& unchanged) {
  if (changed) emit StatusReport(*changed ? done : unchanged);
}

void ContainerCommands::Sort(int container) {
  // Must come before Run, as the action dereferences the order; later sorts use the same one.
  if (!m_order) m_order = std::make_unique<ItemOrder>(m_item_names);
  Report(
      Run(tr("Sort %1").arg(Caption(container)),
          [&](SaveModel& model) { return RefusalText(SortContainer(model, container, *m_order)); }),
      tr("%1 sorted").arg(Caption(container)), tr("%1 is already sorted").arg(Caption(container)));
}

void ContainerCommands::Compact(int container) {
  Report(Run(tr("Compact %1").arg(Caption(container)),
             [&](SaveModel& model) { return RefusalText(CompactContainer(model, container)); }),
         tr("%1 compacted: its empty slots are last").arg(Caption(container)),
         tr("%1 has no gaps").arg(Caption(container)));
}

void ContainerCommands::FillStacks(int container) {
  // The menu greys this action out too, but only as it opens; the check here also covers a command
  // called in any other way.
  if (!HasStacks(container)) return;
  Report(Run(tr("Fill Stacks in %1").arg(Caption(container)),
             [&](SaveModel& model) {
               // The qualified name is needed: inside this class a plain FillStacks would find the
               // member, which takes only a container.
               zq8::FillStacks(model, container);
               return std::optional<std::string>();
             }),
         tr("Every stack in %1 is full").arg(Caption(container)),
         tr("Every stack in %1 was full already").arg(Caption(container)));
}

void ContainerCommands::Clear(int container) {
  // The table holds last indexes, so the count is one more: 989 gives 990 slots for the storage.
  const int slot_count = ContainerLastIndex[container] + 1;
  // Asked before the step begins, so that Cancel leaves neither a step in the history nor a text
  // in the status line.
  if (!AskToClear(
          tr("Clear all %1 slots of the %2?").arg(QString::number(slot_count), Caption(container))))
    return;
  Report(Run(tr("Clear %1").arg(Caption(container)),
             [&](SaveModel& model) {
               ClearContainer(model, container);
               return std::optional<std::string>();
             }),
         tr("%1 cleared").arg(Caption(container)), tr("%1 was empty").arg(Caption(container)));
}

void ContainerCommands::Export(int container) {
  const QString folder = StartFolder ? StartFolder() : QString();
  // The path's length is passed along, so its characters need no terminating zero.
  const QString suggested = QDir(folder).filePath(
      QString::fromLatin1(CONTAINER_NAMES[container].path.data(),
                          static_cast<qsizetype>(CONTAINER_NAMES[container].path.size()))
          .toLower() +
      QStringLiteral(".json"));
  const QString path = ChooseExportPath(suggested);
  if (path.isEmpty()) return;
  // Errors of writing end here as a message: an exception must not escape into Qt's event loop,
  // which called this command.
  try {
    WriteItemSetFile(QFile::encodeName(path).toStdString(), ContainerJson(m_model, container));
  } catch (const std::exception& error) {
    ReportError(QString::fromLocal8Bit(error.what()));
    return;
  }
  emit StatusReport(tr("%1 exported to %2").arg(Caption(container), QFileInfo(path).fileName()));
}

void ContainerCommands::Import(int container) {
  const QString path = ChooseImportPath();
  if (path.isEmpty()) return;
  std::string text;
  try {
    // Read before Run, so a file that cannot be read never starts a step.
    text = ReadItemSetFile(QFile::encodeName(path).toStdString());
  } catch (const std::exception& error) {
    ReportError(QString::fromLocal8Bit(error.what()));
    return;
  }
  const QString file_name = QFileInfo(path).fileName();
  // Declared outside the action because the slot count is needed for the status line after the
  // step is done.
  ContainerImport result;
  const std::optional<bool> changed =
      Run(tr("Import %1 into %2").arg(file_name, Caption(container)), [&](SaveModel& model) {
        result = ImportContainerJson(model, container, text);
        // An empty refusal text means that the import was accepted.
        return result.refusal.empty() ? std::nullopt : std::optional(result.refusal);
      });
  Report(changed,
         tr("%1 slots of %2 imported into %3")
             .arg(QString::number(result.slot_count), file_name, Caption(container)),
         tr("%1 already holds the slots of %2").arg(Caption(container), file_name));
}

// Each connection keeps its own copy of `container_of` and calls it when the action is triggered,
// so one menu can follow a grid whose container changes.
void ContainerCommands::AddActions(QMenu* menu, const std::function<int()>& container_of) {
  const auto connect_action = [&](QAction* action, void (ContainerCommands::*command)(int)) {
    connect(action, &QAction::triggered, this,
            [this, container_of, command] { (this->*command)(container_of()); });
  };
  connect_action(AddAction(menu, "sortAction", tr("Sort")), &ContainerCommands::Sort);
  connect_action(AddAction(menu, "compactAction", tr("Compact")), &ContainerCommands::Compact);
  QAction* fill = AddAction(menu, "fillStacksAction", tr("Fill Stacks"));
  connect_action(fill, &ContainerCommands::FillStacks);
  connect_action(AddAction(menu, "clearContainerAction", tr("Clear Container…")),
                 &ContainerCommands::Clear);
  menu->addSeparator();
  connect_action(AddAction(menu, "exportContainerAction", tr("Export Container…")),
                 &ContainerCommands::Export);
  connect_action(AddAction(menu, "importContainerAction", tr("Import Container…")),
                 &ContainerCommands::Import);
  // Worked out anew at each opening, as the container may have changed since the last one.
  connect(menu, &QMenu::aboutToShow, fill,
          [fill, container_of] { fill->setEnabled(HasStacks(container_of())); });
}

// Returns null when there is nothing to offer, as for the equipment without the window entry. A
// menu returned deletes itself after closing, so the caller must not hold on to it.
QMenu* ContainerCommands::PopUp(int container, QPoint at, bool offer_window) {
  const bool has_actions = container != EQUIPMENT;
  // From here on the flag also vouches that OpenInWindow is set, so the action below can call it.
  offer_window = offer_window && OpenInWindow;
  if (!has_actions && !offer_window) return nullptr;
  auto* menu = new QMenu(m_window);
  menu->setObjectName(QStringLiteral("containerContextMenu"));
  // Gone once it closes; an action chosen runs first, as the deletion waits for this event loop.
  connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
  if (offer_window) {
    connect(AddAction(menu, "openInWindowAction", tr("Open in &Window")), &QAction::triggered, this,
            [this, container] { OpenInWindow(container); });
    if (has_actions) menu->addSeparator();
  }
  // Here the container is fixed when the menu is made, whatever the grid shows by the time an
  // action is chosen.
  if (has_actions) AddActions(menu, [container] { return container; });
  menu->popup(at);
  return menu;
}

}  // namespace zq8::gui
