// The "Villagers" and "Animals" windows: every record of a kind in one sortable, editable table.
#pragma once

#include <QWidget>

#include "gui/editors/record_table_model.h"

class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

namespace zq8::gui {

/// A window over a RecordTableModel: sorting by any column (a click on its header), editing a
/// cell, and "Max" for a column (the header's context menu, or the button for the current cell's
/// column). Refusals show in the line below the table.
class RecordTableWindow final : public QWidget {
  Q_OBJECT
 public:
  /// The window is named "villagersTable" or "animalsTable" and titled "Villagers" or "Animals".
  RecordTableWindow(RecordKind kind, const SaveModel& model, EditHistory& history,
                    const QStringList& people_names, QWidget* parent);

  RecordTableModel& Model() { return *m_model; }
  QTableView& View() { return *m_view; }
  /// The view's row that shows `record` under the present sorting.
  int RowOf(int record) const;

 signals:
  /// A value was stored from this window.
  void Edited();
  /// A typed value was refused; the text names the value and the range.
  void Refused(const QString& text);

 private:
  void CreateWidgets(RecordKind kind);
  void ConnectWidgets();
  void ShowHeaderMenu(const QPoint& position);
  void MaxCurrentColumn();
  void ShowRefusal(const QString& text);

  RecordTableModel* m_model;
  QSortFilterProxyModel* m_sorted = nullptr;
  QTableView* m_view = nullptr;
  QPushButton* m_max_column_button = nullptr;
  QLabel* m_message = nullptr;
};

}  // namespace zq8::gui
