// The comparison window: the differing fields grouped by page and container, with item names and
// icons, and the copy of the checked ones.
#include "gui/app/compare_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "core/editing/compare.h"
#include "core/editing/field_access.h"
#include "gui/editors/caption_text.h"
#include "gui/editors/edit_history.h"
#include "gui/items/item_list.h"

namespace zq8::gui {

namespace {

// Set on the field column of each value row, never on a group heading; CheckedFields reads it to
// learn which field a row stands for.
constexpr int FIELD_ROLE = Qt::UserRole;
enum Column { FIELD_COLUMN, OPEN_COLUMN, OTHER_COLUMN };

// A field id as one number for an item's data, and back.
quint64 Packed(FieldId id) {
  // From the top: group from bit 32, container in bits 24 to 31, index in 8 to 23, member in 0 to
  // 7. Group 2, container 1, index 5, member 3 gives 0x0201000503. Unpacked must use the same
  // shifts.
  return (quint64{static_cast<uint8_t>(id.group)} << 32) | (quint64{id.container} << 24) |
         (quint64{id.index} << 8) | id.member;
}
FieldId Unpacked(quint64 packed) {
  // The narrowing casts cut off the parts above each one, so no masks are needed: 0x0201000503 >>
  // 8 is 0x02010005, and its low 16 bits are the index 5.
  return {static_cast<FieldGroup>(packed >> 32), static_cast<uint8_t>(packed >> 24),
          static_cast<uint16_t>(packed >> 8), static_cast<uint8_t>(packed)};
}

// The heading a field is listed under: its page, or its container for an item slot.
QString GroupCaption(FieldId id) {
  // The container number indexes CONTAINER_NAMES unchecked, so it must be a valid one whenever the
  // group is Container; for other groups it is not used here.
  const std::string_view caption =
      id.group == FieldGroup::Container ? CONTAINER_NAMES[id.container].caption : FieldPage(id);
  return CaptionText(caption);
}

bool IsItemId(FieldId id) {
  return id.group == FieldGroup::Container && MemberPath(id) == "ItemId";
}

}  // namespace

CompareWindow::CompareWindow(const SaveDocument& document, EditHistory& history,
                             const GameData& game_data, QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_document(document),
      m_history(history),
      m_game_data(game_data) {
  CreateWidgets();
}

CompareWindow::~CompareWindow() = default;

void CompareWindow::CreateWidgets() {
  setObjectName(QStringLiteral("compareWindow"));
  m_tree = new QTreeWidget(this);
  m_tree->setObjectName(QStringLiteral("differenceTree"));
  m_tree->setColumnCount(3);
  m_tree->setUniformRowHeights(true);
  m_tree->header()->setSectionResizeMode(QHeaderView::Interactive);
  m_tree->setColumnWidth(FIELD_COLUMN, 300);
  m_tree->setColumnWidth(OPEN_COLUMN, 190);
  m_message = new QLabel(this);
  m_message->setObjectName(QStringLiteral("compareMessage"));
  m_message->setWordWrap(true);
  m_copy_button = new QPushButton(tr("Copy to Open Save"), this);
  m_copy_button->setObjectName(QStringLiteral("copyToOpenSaveButton"));
  m_copy_button->setToolTip(tr("Takes the checked values of the other save into the open save"));
  connect(m_copy_button, &QPushButton::clicked, this, &CompareWindow::CopyChecked);

  // Made without a parent: addLayout below hands it to the window's layout, which then owns it.
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(m_message, 1);
  bottom->addWidget(m_copy_button);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_tree);
  layout->addLayout(bottom);
  resize(760, 560);
}

// Takes ownership of the other save and frees the one compared before. The message is cleared
// before Fill, which may write its own, and no checks are carried over, since they were made
// against the former save.
void CompareWindow::Compare(std::unique_ptr<SaveModel> other, const QString& other_name) {
  m_other = std::move(other);
  m_other_name = other_name;
  setWindowTitle(tr("Compare with %1").arg(other_name));
  m_tree->setHeaderLabels({tr("Field"), tr("Open save"), other_name});
  m_message->clear();
  Fill({});
}

void CompareWindow::ShowModel() {
  // Before the first Compare there is nothing to list. The checks are collected before Fill runs,
  // because Fill deletes the rows that hold them.
  if (m_other != nullptr) Fill(CheckedFields());
}

// Walks the rows rather than the headings, as a heading may be only partly checked. Rows of animal
// names carry no check state, read as unchecked and so never get in.
std::vector<quint64> CompareWindow::CheckedFields() const {
  std::vector<quint64> checked;
  for (int g = 0; g < m_tree->topLevelItemCount(); ++g) {
    const QTreeWidgetItem* group = m_tree->topLevelItem(g);
    for (int r = 0; r < group->childCount(); ++r) {
      const QTreeWidgetItem* row = group->child(r);
      if (row->checkState(FIELD_COLUMN) == Qt::Checked) {
        checked.push_back(row->data(FIELD_COLUMN, FIELD_ROLE).toULongLong());
      }
    }
  }
  return checked;
}

void CompareWindow::Fill(std::vector<quint64> checked) {
  // The binary search for each row further down needs this order.
  std::sort(checked.begin(), checked.end());
  const SaveModel& open = m_document.Model();
  const bool system_save = m_document.SystemSaveLoaded();
  const std::vector<FieldId> fields = ChangedFields(open, *m_other, system_save).Ids();
  m_difference_count = static_cast<int>(fields.size());

  // Writes one value into one column of a row. An item id with a known name shows both, so 7 named
  // "Rope" reads "Rope (7)"; an id past the end of the names stays a bare number, without an icon.
  const auto value_text = [&](FieldId id, const FieldValue& value, QTreeWidgetItem* row,
                              int column) {
    if (const auto* number = std::get_if<uint32_t>(&value)) {
      QString text = QString::number(*number);
      if (IsItemId(id) && *number < m_game_data.ItemNames.size()) {
        text = QString::fromStdString(m_game_data.ItemNames[*number]) +
               QStringLiteral(" (%1)").arg(*number);
        if (*number < m_game_data.ItemIcons.size()) {
          row->setIcon(column, QPixmap::fromImage(IconImage(*m_game_data.ItemIcons[*number])));
        }
      }
      row->setText(column, text);
    } else if (const auto* real = std::get_if<float>(&value)) {
      row->setText(column, QString::number(*real, 'g', 7));
    } else if (const auto* name = std::get_if<std::string>(&value)) {
      row->setText(column, QStringLiteral("\"%1\"").arg(QString::fromStdString(*name)));
    }
  };

  m_tree->setUpdatesEnabled(false);
  m_tree->clear();
  // The map finds a heading's group again; `top` keeps the groups in the order their first field
  // came, where the map would sort them by text.
  std::map<QString, QTreeWidgetItem*> groups;
  QList<QTreeWidgetItem*> top;
  for (const FieldId id : fields) {
    // Names are listed apart: a group's box checks all its rows, and a name cannot be copied.
    const bool copyable = FieldTypeOf(id) != FieldType::Name;
    const QString heading = copyable ? GroupCaption(id) : tr("Animal names, not editable");
    // A reference to the map's slot, null for a new heading, so that the assignment below also
    // records the group for later fields.
    QTreeWidgetItem*& group = groups[heading];
    if (group == nullptr) {
      group = new QTreeWidgetItem({heading});
      if (copyable) {
        group->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        // Set while the group has no rows yet: with the automatic tristate flag, a later state
        // would be passed on to all of them.
        group->setCheckState(FIELD_COLUMN, Qt::Unchecked);
      } else {
        group->setFlags(Qt::ItemIsEnabled);
      }
      top << group;
    }
    auto* row = new QTreeWidgetItem(group, {QString::fromStdString(FieldCaption(id))});
    row->setToolTip(FIELD_COLUMN, QString::fromStdString(FieldPath(id)));
    row->setData(FIELD_COLUMN, FIELD_ROLE, Packed(id));
    value_text(id, GetField(open, id, system_save), row, OPEN_COLUMN);
    value_text(id, GetField(*m_other, id, system_save), row, OTHER_COLUMN);
    if (!copyable) {
      row->setFlags(Qt::ItemIsEnabled);
      row->setToolTip(FIELD_COLUMN, tr("An animal's name is not editable"));
    } else {
      row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      // Checks survive by field, not by position: a checked field that no longer differs gets no
      // row and drops out.
      const bool was_checked = std::binary_search(checked.begin(), checked.end(), Packed(id));
      row->setCheckState(FIELD_COLUMN, was_checked ? Qt::Checked : Qt::Unchecked);
    }
  }
  // The counts are added last, when each group has all its rows. Both arguments go in at once, so
  // a percent sign in a heading is not taken for a placeholder.
  for (QTreeWidgetItem* group : top) {
    group->setText(FIELD_COLUMN, tr("%1 (%2)").arg(group->text(FIELD_COLUMN),
                                                   QString::number(group->childCount())));
  }
  m_tree->addTopLevelItems(top);
  // Expansion belongs to the view, so the groups must be in the tree first.
  if (top.size() <= 3) m_tree->expandAll();
  m_tree->setUpdatesEnabled(true);
  m_copy_button->setEnabled(!fields.empty());
  if (fields.empty()) m_message->setText(tr("No value differs."));
}

bool CompareWindow::CopyChecked() {
  if (m_other == nullptr) return false;
  std::vector<FieldId> fields;
  for (const quint64 packed : CheckedFields()) fields.push_back(Unpacked(packed));
  if (fields.empty()) {
    m_message->setText(tr("Check the values to copy first."));
    return false;
  }
  const bool system_save = m_document.SystemSaveLoaded();
  CopyOutcome outcome;
  // `outcome` is filled in by the edit while Apply runs and is read right after it; `stored` is
  // the history's own answer and decides the signal and the result.
  const bool stored = m_history.Apply(tr("Copy from %1").arg(m_other_name), [&](SaveModel& model) {
    outcome = CopyFields(model, *m_other, fields, system_save);
  });
  // The list is not refilled here, so the checks stay as they were and the choice can be changed
  // and tried again.
  if (outcome.Refused()) {
    const QString text = tr("%1. Nothing was copied.").arg(QString::fromStdString(outcome.refusal));
    m_message->setText(text);
    emit Refused(text);
    return false;
  }
  // Lists again with nothing checked. It comes before the message because Fill writes "No value
  // differs." when the copy removed the last difference, and the count of copied values should
  // replace that.
  Fill({});
  m_message->setText(outcome.stored == 1
                         ? tr("Copied 1 value into the open save.")
                         : tr("Copied %1 values into the open save.").arg(outcome.stored));
  if (stored) emit Edited();
  return stored;
}

}  // namespace zq8::gui
