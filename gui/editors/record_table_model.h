// The rows of the villager and animal tables: one record a row, its name and its six values.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include "core/save/save_model.h"

namespace zq8::gui {

class EditHistory;

enum class RecordKind { People, Animals };

/// A table over the villager or the animal records of the open save. It reads the model it is
/// given and writes only through `history`: a typed cell is read by the rules of the pages' boxes,
/// and a column's "Max" is one step.
class RecordTableModel final : public QAbstractTableModel {
  Q_OBJECT
 public:
  static constexpr int NAME_COLUMN = 0;
  /// The role the sorting reads: the name as text, the values as numbers.
  static constexpr int SORT_ROLE = Qt::UserRole;

  /// `people_names` names the villagers, in record order; animals are named by their records.
  RecordTableModel(RecordKind kind, const SaveModel& model, EditHistory& history,
                   QStringList people_names, QObject* parent);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  /// A typed value (EditRole, text): stored as one step when its field's range holds it,
  /// otherwise refused with the boxes' sentence through Refused(), storing nothing.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  /// Sets `column`'s value of every record to the largest its field holds, as one step.
  void MaxColumn(int column);
  /// The caption of a value column ("HP Mod").
  static QString ColumnCaption(int column);
  /// The step's name for a value of `row` ("HP Mod of Moo").
  QString ValueName(int row, int column) const;

  /// Every cell shows the model again (after an edit elsewhere, an undo or a redo).
  void ShowModel();
  /// A new save: names and values are read again, and an open cell editor closes unsaved.
  void Reload();

  RecordKind Kind() const { return m_kind; }

 signals:
  /// A typed value was refused: "HP Mod of Moo: 70000 is out of range (0 to 65535)".
  void Refused(const QString& text);
  /// A value or a column was stored; what shows the model elsewhere must show it again.
  void Edited();

 private:
  QString RowName(int row) const;
  uint32_t Number(int row, int column) const;

  RecordKind m_kind;
  const SaveModel& m_model;
  EditHistory& m_history;
  QStringList m_people_names;
};

}  // namespace zq8::gui
