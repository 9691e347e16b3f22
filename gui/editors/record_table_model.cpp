// The villager and animal tables' model: reading records for the view, storing typed values.
#include "gui/editors/record_table_model.h"

#include "core/common/number_text.h"
#include "core/editing/animal_names.h"
#include "core/editing/field_access.h"
#include "core/editing/fields.h"
#include "core/editing/record_actions.h"
#include "gui/editors/edit_history.h"
#include "gui/editors/value_bindings.h"

namespace zq8::gui {

// Both references are kept, not copied, so the save and the history must outlive the table. Cells
// are read from `model` while edits change the model that `history` hands to a step, so a stored
// value shows here only if the two are the same save.
RecordTableModel::RecordTableModel(RecordKind kind, const SaveModel& model, EditHistory& history,
                                   QStringList people_names, QObject* parent)
    : QAbstractTableModel(parent),
      m_kind(kind),
      m_model(model),
      m_history(history),
      m_people_names(std::move(people_names)) {}

int RecordTableModel::rowCount(const QModelIndex& parent) const {
  // The table is flat: Qt also asks for the children of a cell, and a cell has none.
  if (parent.isValid()) return 0;
  return m_kind == RecordKind::People ? PEOPLE_COUNT : ANIMAL_COUNT;
}

int RecordTableModel::columnCount(const QModelIndex& parent) const {
  // One name column stands before the fields, hence the `column - 1` wherever a field is looked
  // up: column 1 is field 0.
  return parent.isValid() ? 0 : 1 + STATS_FIELD_COUNT;
}

QString RecordTableModel::ColumnCaption(int column) {
  // Row k of the People and Animals pages has one caption on both.
  return column == NAME_COLUMN ? tr("Name") : CaptionText(PERSON_FIELDS.at(column - 1).caption);
}

QString RecordTableModel::RowName(int row) const {
  if (m_kind == RecordKind::People) {
    // The list may be shorter than the record count; row 2 without an entry reads "Villager 3".
    return row < m_people_names.size() ? m_people_names.at(row) : tr("Villager %1").arg(row + 1);
  }
  return QString::fromStdString(AnimalDisplayName(m_model.Animals.at(row)));
}

QString RecordTableModel::ValueName(int row, int column) const {
  QString owner = RowName(row);
  // Keeps step names and refusals telling which record is meant: row 4 without a name gives
  // "animal record 5".
  if (owner.isEmpty()) owner = tr("animal record %1").arg(row + 1);
  return tr("%1 of %2").arg(ColumnCaption(column), owner);
}

// Only for value columns; data() answers the name column before it gets here.
uint32_t RecordTableModel::Number(int row, int column) const {
  if (m_kind == RecordKind::People) {
    return RecordNumber(m_model.People.at(row), PERSON_FIELDS.at(column - 1));
  }
  return RecordNumber(m_model.Animals.at(row), ANIMAL_FIELDS.at(column - 1));
}

QVariant RecordTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row();
  const int column = index.column();
  if (column == NAME_COLUMN) {
    if (role == Qt::DisplayRole || role == SORT_ROLE) return RowName(row);
    if (role == Qt::ToolTipRole && m_kind == RecordKind::Animals && RowName(row).isEmpty()) {
      return tr("Animal record %1 has no name").arg(row + 1);
    }
    return {};
  }
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      // Handed out as text so that Qt's default editor is a line edit, not a spin box; setData()
      // then reads and judges the typed text itself.
      return QString::number(Number(row, column));
    case SORT_ROLE:
      // A number, because as text "100" would sort before "20".
      return static_cast<qulonglong>(Number(row, column));
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::ToolTipRole: {
      const NumberRange range = m_kind == RecordKind::People ? PERSON_FIELDS.at(column - 1).Range()
                                                             : ANIMAL_FIELDS.at(column - 1).Range();
      return QString::fromStdString(RangeHint(ColumnCaption(column).toStdString(), range));
    }
    default:
      return {};
  }
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  // The sorting proxy asks for the source row's header, so a record keeps its number wherever
  // sorting puts it.
  if (orientation == Qt::Vertical) return section + 1;
  return ColumnCaption(section);
}

Qt::ItemFlags RecordTableModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  if (index.isValid() && index.column() != NAME_COLUMN) flags |= Qt::ItemIsEditable;
  return flags;
}

bool RecordTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.column() == NAME_COLUMN || role != Qt::EditRole) return false;
  const int row = index.row();
  const int column = index.column();
  const QString name = ValueName(row, column);
  const bool people = m_kind == RecordKind::People;
  const NumberRange range =
      people ? PERSON_FIELDS.at(column - 1).Range() : ANIMAL_FIELDS.at(column - 1).Range();
  // Judged before the history is touched, so a refused text makes no step.
  const NumberReading reading = ReadNumber(value.toString().toStdString(), range);
  if (!reading.number) {
    emit Refused(tr("%1: %2").arg(name, QString::fromStdString(reading.refusal)));
    return false;
  }
  const uint32_t number = *reading.number;
  // Through the core's one write of a field, as every other edit of a field goes.
  const FieldId id = people ? FieldOf(PERSON_FIELDS.at(column - 1), row)
                            : FieldOf(ANIMAL_FIELDS.at(column - 1), row);
  // The lambda refers to locals of this call, so it must run before Apply() returns and must not
  // be kept for later.
  const bool changed =
      m_history.Apply(name, [&](SaveModel& model) { SetField(model, id, number, true); });
  if (changed) {
    emit dataChanged(index, index);
    emit Edited();
  }
  // A valid number counts as accepted even when Apply() reports no change; only the signals are
  // left out.
  return true;
}

void RecordTableModel::MaxColumn(int column) {
  // Also turns away -1, which a header returns for a position past its last section.
  if (column <= NAME_COLUMN || column >= columnCount()) return;
  const bool people = m_kind == RecordKind::People;
  const QString name = people ? tr("Max %1 for people").arg(ColumnCaption(column))
                              : tr("Max %1 for animals").arg(ColumnCaption(column));
  // The whole column is changed inside one Apply(), so a single undo takes back every record.
  const bool changed = m_history.Apply(name, [&](SaveModel& model) {
    if (people) {
      MaxPeopleColumn(model, column - 1);
    } else {
      MaxAnimalColumn(model, column - 1);
    }
  });
  if (!changed) return;
  emit dataChanged(index(0, column), index(rowCount() - 1, column));
  emit Edited();
}

void RecordTableModel::ShowModel() {
  // Unlike a reset, this leaves the selection in place. Edited() is not emitted, so a listener may
  // answer Edited() by calling this without starting a loop.
  emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void RecordTableModel::Reload() {
  // Nothing needs doing between the two calls: cell values are not cached but read from the save
  // on each request.
  beginResetModel();
  endResetModel();
}

}  // namespace zq8::gui
