// A main window with a save loaded, the pages found by their tab captions, and the saved bytes
// read back as a model.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QUndoStack>
#include <memory>

#include "core/save/save_layout.h"
#include "gui/app/record_tools.h"
#include "gui/editors/edit_history.h"
#include "gui/editors/record_table_window.h"
#include "tests/gui/app/main_window_fixture.h"

namespace zq8::gui {

class RecordToolsTest : public MainWindowTest {
 protected:
  void Load() { ASSERT_TRUE(m_window.Commands().LoadSave(Path())); }
  QString Path() const { return m_folder.Path(QStringLiteral("zq8a.sav")); }

  /// Saves to the open file and reads what was written back into a model.
  std::unique_ptr<SaveModel> SaveAndReadBack() {
    EXPECT_TRUE(m_window.Commands().Save());
    SaveImages images = ReadSaveFiles(QFile::encodeName(Path()).toStdString());
    auto model = std::make_unique<SaveModel>();
    TransferSaveModel(images, *model, Direction::Unpack);
    return model;
  }

  /// The page whose tab reads `caption` ("People", "Skill Levels").
  QWidget* Page(const QString& caption) {
    for (auto* tabs : m_window.findChildren<QTabWidget*>()) {
      for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) == caption) return tabs->widget(i);
      }
    }
    ADD_FAILURE() << "no page " << caption.toStdString();
    return nullptr;
  }
  QString PageBoxText(const QString& page, const QString& caption) {
    LabeledEdit* box = test::BoxByCaption(Page(page), caption);
    return box ? box->text() : QString();
  }

  /// Types `text` into a cell of the table and confirms it with Enter, as the user would.
  static void TypeIntoCell(RecordTableWindow* table, int record, int column, const QString& text) {
    QTableView& view = table->View();
    const QModelIndex index = view.model()->index(table->RowOf(record), column);
    view.setCurrentIndex(index);
    view.edit(index);
    auto* editor = qobject_cast<QLineEdit*>(view.indexWidget(index));
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the view commits and closes its editor in a queued call
  }
  /// What a cell of the table shows.
  static QString Cell(RecordTableWindow* table, int record, int column) {
    const QAbstractItemModel* model = table->View().model();
    return model->data(model->index(table->RowOf(record), column)).toString();
  }

  int Steps() { return m_window.History().Stack().count(); }

  test::SaveFolder m_folder{false};
};

}  // namespace zq8::gui
