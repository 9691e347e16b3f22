// A main window with a save whose containers hold known items, and the container commands'
// dialogs and questions answered by the test.
#pragma once

#include <QMenu>
#include <QScrollArea>
#include <functional>
#include <memory>

#include "core/save/save_layout.h"
#include "gui/editors/edit_history.h"
#include "gui/items/container_commands.h"
#include "gui/items/item_grid.h"
#include "gui/items/items_page.h"
#include "tests/core/items/item_save_support.h"
#include "tests/gui/app/main_window_fixture.h"

namespace zq8::gui {

class ContainerToolsTest : public MainWindowTest {
 protected:
  static constexpr uint16_t TURNIP = 5;
  static constexpr uint16_t SPEAR = 400;
  static constexpr uint16_t FISH_2 = 986;  // "Fish 2" in the built-in names
  static constexpr uint16_t SPELL_7 = 1030;

  ContainerToolsTest() {
    ContainerCommands& containers = m_window.Containers();
    containers.ChooseExportPath = [this](const QString& suggested) {
      m_suggested = suggested;
      return m_set_path;
    };
    containers.ChooseImportPath = [this] { return m_set_path; };
    containers.AskToClear = [this](const QString& question) {
      m_asked << question;
      return m_confirm;
    };
    containers.ReportError = [this](const QString& message) { m_errors << message; };
  }

  /// Writes a save whose containers are empty but for `fill`, and loads it.
  void LoadSaveWith(const std::function<void(SaveModel&)>& fill) {
    test::WriteBytes(m_folder.Path(QStringLiteral("zq8a.sav")),
                     test::ImageWithItems(m_folder.Main(), fill));
    ShowActive();
    ASSERT_TRUE(m_window.Commands().LoadSave(m_folder.Path(QStringLiteral("zq8a.sav"))));
    m_loaded_images = m_window.Document().Images();
    m_loaded = std::make_unique<SaveModel>(m_window.Document().Model());
  }

  /// The main save as "Save As" writes it now.
  std::vector<uint8_t> SavedBytes() {
    const QString path = m_folder.Path(QStringLiteral("written.sav"));
    EXPECT_TRUE(m_window.Commands().WriteSave(path));
    return test::ReadBytes(path);
  }
  /// The main save the loaded model would give after `action`, checksum included.
  std::vector<uint8_t> ExpectedBytes(const std::function<void(SaveModel&)>& action) {
    SaveImages images = m_loaded_images;
    auto model = std::make_unique<SaveModel>(*m_loaded);
    action(*model);
    TransferSaveModel(images, *model, Direction::Pack);
    StoreChecksum(images, ImageKind::Main);
    return images.SaveImage;
  }

  ItemGrid* Grid(const char* scroll_box) {
    return qobject_cast<ItemGrid*>(test::FindWidget<QScrollArea>(&m_window, scroll_box)->widget());
  }
  QComboBox* Box(const char* name) { return test::FindWidget<QComboBox>(&m_window, name); }
  /// Asks for a grid's context menu as a right click at `cell` (or, with -1, the Menu key) does.
  QMenu* ContextMenu(ItemGrid* grid, int cell) {
    const QPoint at = cell >= 0 ? grid->FrameRect(cell).center() : QPoint();
    if (cell >= 0) QTest::mouseClick(grid, Qt::RightButton, {}, at);
    QContextMenuEvent event(cell >= 0 ? QContextMenuEvent::Mouse : QContextMenuEvent::Keyboard, at,
                            grid->mapToGlobal(at));
    QApplication::sendEvent(grid, &event);
    return m_window.findChild<QMenu*>(QStringLiteral("containerContextMenu"));
  }

  test::SaveFolder m_folder;
  SaveImages m_loaded_images;
  std::unique_ptr<SaveModel> m_loaded;
  QString m_set_path;
  QString m_suggested;
};

}  // namespace zq8::gui
