// The actions on a whole container, for the "Items" menu (the left grid's container) and a grid's
// context menu: Sort, Compact, Fill Stacks, Clear Container, Export and Import Container.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/gamedata/game_data.h"
#include "core/items/container_actions.h"
#include "core/save/save_model.h"

class QMenu;
class QWidget;

namespace zq8::gui {

class EditHistory;

/// Each action on a container is one step of the history, refused whole when a slot's rules
/// forbid it. Export writes a file; it changes nothing in the model.
class ContainerCommands final : public QObject {
  Q_OBJECT
 public:
  /// `window` parents the dialogs and message boxes.
  ContainerCommands(EditHistory& history, const SaveModel& model, const NameList& item_names,
                    QWidget* window);

  void Sort(int container);
  void Compact(int container);
  void FillStacks(int container);
  /// Asks first; Cancel is the default.
  void Clear(int container);
  /// Asks for a file and writes the container's slots there as an item set.
  void Export(int container);
  /// Asks for an item set file and reads it into the container, all or nothing.
  void Import(int container);

  /// Adds the actions to `menu`; when chosen, each acts on the container `container_of` gives
  /// then. "Fill Stacks" is offered only for a container whose slots hold amounts.
  void AddActions(QMenu* menu, const std::function<int()>& container_of);
  /// Opens a menu of the actions on `container` at the screen point `at`, without waiting; with
  /// `offer_window` and OpenInWindow set, "Open in Window" comes first. The equipment has no
  /// actions of its own: its menu offers only the window.
  QMenu* PopUp(int container, QPoint at, bool offer_window = false);

  /// The file dialogs; "" means cancelled. Tests replace them.
  std::function<QString(const QString& suggested)> ChooseExportPath;
  std::function<QString()> ChooseImportPath;
  /// Asks "Clear all 60 slots of the Backpack?"; true means Clear. Tests replace it.
  std::function<bool(const QString& question)> AskToClear;
  /// Shows a refusal or an error of file input or output. Tests replace it.
  std::function<void(const QString& message)> ReportError;
  /// The folder the file dialogs start in (the open save's). Set by the owner.
  std::function<QString()> StartFolder;
  /// Shows a container in the container window. Set by the owner.
  std::function<void(int container)> OpenInWindow;

 signals:
  /// A container's slots changed (or were put back): the grids and the editor show them again.
  void ContainerChanged();
  /// What an action did, for the status line.
  void StatusReport(const QString& text);

 private:
  /// Applies `action` as the step `name`: whether it changed anything, or nothing when the action
  /// refused (`action` gives the refusal's words, which are reported).
  std::optional<bool> Run(const QString& name,
                          const std::function<std::optional<std::string>(SaveModel&)>& action);
  /// The status line after a step that was not refused: `done` or `unchanged`.
  void Report(std::optional<bool> changed, const QString& done, const QString& unchanged);

  EditHistory& m_history;
  const SaveModel& m_model;
  const NameList& m_item_names;
  std::unique_ptr<ItemOrder> m_order;  // made when first sorted
  QWidget* m_window;
};

}  // namespace zq8::gui
