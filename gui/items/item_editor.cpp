// The item properties editor: item type, item, amount, levels, quality, rarity, "Max", "Min".
#include "gui/items/item_editor.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <numeric>

#include "core/items/slot_edit.h"
#include "gui/common/fixed_colours.h"
#include "gui/editors/client_geometry.h"
#include "gui/editors/edit_history.h"
#include "gui/editors/labeled_edit.h"
#include "gui/items/item_list.h"

namespace zq8::gui {

namespace {

// Shows one slot in a group of boxes and stores what the user changes there as a step of the
// history. ShowSlot fills the boxes from the model. A committed text, a picked item, Max or Min
// calls Apply; there Trial works out the new slot from the boxes without touching the model, and
// Commit stores it or shows why it was refused. Either way the slot is shown again from the model.
// Refuses uses the same Trial to check a box, so checking and storing follow the same rules.
constexpr int LIST_LINES = 26;
constexpr int SEARCH_LINES = 12;  // rows of the typed search's list, each as high as an icon
constexpr int CRAFTED_FONT_PIXELS = 19;

// The captions of the controls below are translated in the context "zq8::gui::ItemEditor".
LabeledEdit* AddEdit(const char* name, const char* caption, QWidget* parent, QRect place) {
  auto* edit =
      new LabeledEdit(QCoreApplication::translate("zq8::gui::ItemEditor", caption), parent);
  edit->setObjectName(QString::fromUtf8(name));
  SetClientGeometry(edit, place.x(), place.y(), place.width(), place.height());
  return edit;
}

// The label is sized to its translated caption first, as that size goes into the geometry.
QLabel* AddLabel(const char* name, const char* caption, QWidget* parent, int left, int top) {
  auto* label = new QLabel(QCoreApplication::translate("zq8::gui::ItemEditor", caption), parent);
  label->setObjectName(QString::fromUtf8(name));
  label->adjustSize();
  SetClientGeometry(label, left, top, label->width(), label->height());
  return label;
}

QPushButton* AddButton(const char* name, const char* caption, QWidget* parent, int left, int top) {
  auto* button =
      new QPushButton(QCoreApplication::translate("zq8::gui::ItemEditor", caption), parent);
  button->setObjectName(QString::fromUtf8(name));
  SetClientGeometry(button, left, top, 32, 17);
  return button;
}

}  // namespace

// The id lists and both item models are made before CreateWidgets, which puts them to use in the
// item box.
ItemEditor::ItemEditor(const SaveModel& model, const GameData& game_data, EditHistory& history,
                       QWidget* page)
    : QGroupBox(tr("Properties"), page),
      m_names(game_data.ItemNames),
      m_model(model),
      m_history(history) {
  setObjectName(QStringLiteral("itemEditor"));
  SetClientGeometry(this, 10, 8, 271, 294);
  // Worked out once, as these lists are needed at every refill of the item box.
  for (int category = 0; category < ITEM_CATEGORY_COUNT; ++category) {
    m_category_ids[category] = ItemIdsOfCategory(static_cast<uint8_t>(category));
  }
  // Here position and id are the same, which is why adding FIRST_SPELL_ID to the start below lands
  // on the first spell.
  m_every_id.resize(ITEM_ID_COUNT);
  std::iota(m_every_id.begin(), m_every_id.end(), uint16_t{0});
  // Id 0, the empty item, comes first so that a compact slot can also be emptied by typing.
  m_compact_offer.push_back(0);
  m_compact_offer.insert(m_compact_offer.end(), m_every_id.begin() + FIRST_SPELL_ID,
                         m_every_id.end());
  const QStringList names = ItemNameTexts(game_data.ItemNames);
  m_item_list = new ItemListModel(names, this);
  m_item_search = new ItemSearchModel(names, game_data.ItemIcons, this);
  CreateWidgets();
  ConnectWidgets();
}

void ItemEditor::CreateWidgets() {
  AddLabel("itemTypeLabel", QT_TRANSLATE_NOOP("zq8::gui::ItemEditor", "Item Type"), this, 16, 0);
  m_type_box = new QComboBox(this);
  m_type_box->setObjectName(QStringLiteral("itemTypeBox"));
  SetClientGeometry(m_type_box, 120, 0, 136, 23);
  SetDropDownLines(m_type_box, LIST_LINES);
  // Added in the order of the categories, since the index of the chosen entry serves as the
  // category.
  for (std::string_view caption : ItemCategoryCaptions) {
    m_type_box->addItem(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
  }
  m_type_box->setCurrentIndex(ALL_ITEMS_CATEGORY);

  AddLabel("itemLabel", QT_TRANSLATE_NOOP("zq8::gui::ItemEditor", "Item"), this, 16, 24);
  m_item_box = new ItemComboBox(this);
  m_item_box->setObjectName(QStringLiteral("itemBox"));
  SetClientGeometry(m_item_box, 64, 24, 192, 23);
  SetDropDownLines(m_item_box, LIST_LINES);
  // Sizing to the contents would measure every name on each refill.
  m_item_box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  m_item_box->setModel(m_item_list);
  m_item_list->Reset(m_every_id, {});
  m_item_box->setCurrentIndex(0);
  // The typed search looks through the items of all types, whatever the type box says.
  m_item_search->SetIds(m_category_ids[ALL_ITEMS_CATEGORY]);
  m_item_box->EnableSearch(m_item_search, SEARCH_LINES);

  m_amount_edit = AddEdit("amountEdit", QT_TRANSLATE_NOOP("zq8::gui::ItemEditor", "Amount"), this,
                          {64, 72, 60, 23});
  m_crafted_label = new QLabel(tr("crafted item"), this);
  m_crafted_label->setObjectName(QStringLiteral("craftedLabel"));
  SetClientGeometry(m_crafted_label, 134, 64, 122, 25);
  m_crafted_label->setAlignment(Qt::AlignCenter);
  QFont font = m_crafted_label->font();
  font.setBold(true);
  font.setPixelSize(CRAFTED_FONT_PIXELS);
  m_crafted_label->setFont(font);
  QPalette palette = m_crafted_label->palette();
  // Green, a shade that reads on the desktop's page colour.
  palette.setColor(QPalette::WindowText,
                   ReadableShade(QColor(0x00, 0x80, 0x00), palette.color(QPalette::Window)));
  m_crafted_label->setPalette(palette);
  m_levels_edit = AddEdit("levelsEdit", QT_TRANSLATE_NOOP("zq8::gui::ItemEditor", "Level(s)"), this,
                          {64, 104, 144, 23});
  // Only until a slot is shown; ShowSlot then decides by the slot's contents.
  m_levels_edit->setReadOnly(true);
  m_quality_edit = AddEdit("qualityEdit", QT_TRANSLATE_NOOP("zq8::gui::ItemEditor", "Quality"),
                           this, {64, 144, 60, 23});
  m_rarity_edit = AddEdit("rarityEdit", QT_TRANSLATE_NOOP("zq8::gui::ItemEditor", "Rarity"), this,
                          {64, 176, 60, 23});
  // Must follow the making of all four edits, as BoxOf returns their pointers.
  for (const SlotBox box : {SlotBox::Amount, SlotBox::Levels, SlotBox::Quality, SlotBox::Rarity})
    BoxOf(box)->setToolTip(QString::fromStdString(SlotBoxRule(box)));
  m_max_button =
      AddButton("maxButton", QT_TRANSLATE_NOOP("zq8::gui::ItemEditor", "Max"), this, 224, 96);
  m_min_button =
      AddButton("minButton", QT_TRANSLATE_NOOP("zq8::gui::ItemEditor", "Min"), this, 224, 120);
  // Shown only for a crafted slot.
  m_crafted_label->hide();
  m_quality_edit->hide();
  m_rarity_edit->hide();
}

void ItemEditor::ConnectWidgets() {
  for (LabeledEdit* edit : {m_amount_edit, m_quality_edit, m_rarity_edit}) {
    connect(edit, &LabeledEdit::Committed, this, [this] { Apply(LevelPreset::None); });
  }
  for (LabeledEdit* edit : {m_amount_edit, m_levels_edit, m_quality_edit, m_rarity_edit}) {
    // The text handed over is ignored, because Refuses reads all the boxes: whether one value is
    // allowed can depend on the others.
    edit->SetRefusalCheck([this, edit](const QString&) { return Refuses(edit); });
  }
  // The levels are read only when typed: the list shown fits the amount before any change of it.
  connect(m_levels_edit, &LabeledEdit::Committed, this, [this] { Apply(LevelPreset::None, true); });
  connect(m_max_button, &QPushButton::clicked, this, [this] { Apply(LevelPreset::Max); });
  connect(m_min_button, &QPushButton::clicked, this, [this] { Apply(LevelPreset::Min); });
  // A pick by the user; selecting an entry while showing is not one.
  connect(m_item_box, &QComboBox::activated, this, [this] { Apply(LevelPreset::None); });
  connect(m_item_box, &ItemComboBox::NamePicked, this, &ItemEditor::PickItem);
  // The type box has no connection of its own here; a type chosen in it takes effect when the item
  // list next drops down. The name shown is kept, so looking through another type changes nothing
  // in the slot.
  connect(m_item_box, &ItemComboBox::AboutToDropDown, this,
          [this] { RefillItemList(m_item_box->ShownName()); });
}

// Fills the boxes from the model, or empties and disables them when there is no slot. The name is
// kept as well, since Commit uses it to name the step in the history.
void ItemEditor::ShowSlot(std::optional<SlotAddress> slot, const QString& name) {
  const ShowingScope showing;
  m_slot = slot;
  m_slot_name = name;
  setEnabled(slot.has_value());
  if (!slot) {
    for (LabeledEdit* edit : {m_amount_edit, m_levels_edit, m_quality_edit, m_rarity_edit}) {
      edit->Show({});
    }
    // Emptying the list changes the box's current entry, which must not go out as a signal.
    const QSignalBlocker blocker(m_item_box);
    m_item_list->Reset({}, {});
    return;
  }
  const SlotCopy shown = CopyOf(m_model, *slot);
  // Both kinds of slot are turned into the same view, so the rest of the method need not tell them
  // apart.
  const SlotView view = shown.compact ? ViewCompactSlot(shown.small) : ViewItemSlot(shown.full);
  m_amount_edit->Show(QString::fromStdString(view.Amount));
  m_amount_edit->setReadOnly(!view.AmountEditable);
  m_levels_edit->Show(QString::fromStdString(view.Levels));
  m_levels_edit->setCursorPosition(0);  // a long list reads from its first level
  m_levels_edit->setReadOnly(!view.LevelsEditable);
  m_quality_edit->Show(QString::fromStdString(view.Quality));
  m_rarity_edit->Show(QString::fromStdString(view.Rarity));
  m_crafted_label->setVisible(view.Crafted);
  m_quality_edit->setVisible(view.Crafted);
  m_rarity_edit->setVisible(view.Crafted);
  // Set before the refill below, which takes its list from the type box. An id that is not a known
  // item has no category, so the list of all items is shown.
  m_type_box->setCurrentIndex(IsKnownItem(view.ItemId) ? CategoryOf(view.ItemId)
                                                       : ALL_ITEMS_CATEGORY);
  RefillItemList(QString::fromStdString(m_names.NameOf(view.ItemId)));
}

// Works on a copy of the slot, so it can be called just to check. The result is empty when no slot
// is shown or the item box's text leads to no item; otherwise it holds the slot after the edit and
// a note, if there is one.
std::optional<ItemEditor::SlotOutcome> ItemEditor::Trial(LevelPreset preset,
                                                         bool levels_typed) const {
  if (!m_slot) return std::nullopt;
  const SlotCopy current = CopyOf(m_model, *m_slot);
  const auto item_id =
      m_names.ResolvePick(m_item_box->currentText().toStdString(), current.ItemId());
  if (!item_id) return std::nullopt;
  // The boxes' texts are read into numbers here, once; the rules take the numbers.
  const std::string amount = m_amount_edit->text().toStdString();
  const std::string levels = m_levels_edit->text().toStdString();
  const std::string quality = m_quality_edit->text().toStdString();
  const std::string rarity = m_rarity_edit->text().toStdString();
  // The levels count as typed when the caller says so or when their box holds typed text; Max and
  // Min leave the first to the second.
  const SlotEdit texts{*item_id,
                       amount,
                       levels,
                       quality,
                       rarity,
                       preset,
                       levels_typed || m_levels_edit->HasTypedText()};
  // Each kind of slot has its own reading and its own rules; both results end up as a SlotCopy, so
  // Commit needs only one way to store.
  if (current.compact) {
    const auto result = EditCompactSlot(current.small, ReadCompactSlotValues(texts));
    return SlotOutcome{CopyOf(result.slot), result.note};
  }
  const auto result = EditItemSlot(current.full, ReadItemSlotValues(texts));
  return SlotOutcome{CopyOf(result.slot), result.note};
}

// True only when the note names this very box. If the amount is what the rules refuse, the check
// of the quality box returns false, so the fault is shown at one box. A Trial without a result
// refuses nothing.
bool ItemEditor::Refuses(const LabeledEdit* box) const {
  const std::optional<SlotOutcome> outcome = Trial(LevelPreset::None);
  return outcome && outcome->note && outcome->note->refused && BoxOf(outcome->note->box) == box;
}

void ItemEditor::Apply(LevelPreset preset, bool levels_typed) {
  if (!m_slot) return;
  if (const std::optional<SlotOutcome> outcome = Trial(preset, levels_typed)) {
    Commit(outcome->after, outcome->note);
    return;
  }
  // The item box's text led to no item, so what was typed gives way to the stored slot.
  ShowSlot(m_slot, m_slot_name);
}

// A note comes in two kinds: a refusing one stops the edit, any other goes with a slot that is
// stored. Both are shown at the box they name and sent to the status line.
void ItemEditor::Commit(const SlotCopy& after, const std::optional<SlotNote>& note) {
  if (note && note->refused) {
    // Nothing is stored: the slot shows again as it is, with the refused box's note.
    ShowSlot(m_slot, m_slot_name);
    const QString why = QString::fromStdString(note->text);
    BoxOf(note->box)->ShowNote(why);
    emit StatusReport(why);
    return;
  }
  // Address and contents are captured by value, so the action does not depend on which slot the
  // editor shows.
  const SlotAddress at = *m_slot;
  // An edit that leaves the slot as it was emits no SlotApplied, but the slot is still shown again
  // below, which tidies the typed text.
  if (m_history.Apply(m_slot_name, [at, after](SaveModel& model) { WriteSlot(model, at, after); }))
    emit SlotApplied();
  ShowSlot(m_slot, m_slot_name);
  // After the slot shows its stored values, which would take a note shown before away.
  if (note) {
    const QString held = QString::fromStdString(note->text);
    BoxOf(note->box)->ShowNote(held);
    emit StatusReport(held);
  }
}

LabeledEdit* ItemEditor::BoxOf(SlotBox box) const {
  switch (box) {
    case SlotBox::Amount:
      return m_amount_edit;
    case SlotBox::Levels:
      return m_levels_edit;
    case SlotBox::Quality:
      return m_quality_edit;
    case SlotBox::Rarity:
      return m_rarity_edit;
  }
  // Reached only by a value outside the four above; callers use the result unchecked, so a box is
  // returned rather than null.
  return m_amount_edit;
}

// Fills the list with the chosen type's items and keeps `keep_name` selected, even when it is not
// of that type.
void ItemEditor::RefillItemList(const QString& keep_name) {
  // A two-byte slot takes spells only: typing there offers the empty item and the spells.
  const bool compact = m_slot && LocateContainerSlots(m_model, m_slot->container).IsCompact();
  m_item_search->SetIds(compact ? m_compact_offer : m_category_ids[ALL_ITEMS_CATEGORY]);
  // The index is -1 when nothing is chosen, which must not reach the array.
  const std::vector<uint16_t>& ids = m_category_ids[std::max(m_type_box->currentIndex(), 0)];
  const std::optional<int> row = m_names.RowOf(ids, keep_name.toStdString());
  const QSignalBlocker blocker(m_item_box);
  m_item_list->Reset(ids, row ? QString() : keep_name);
  // With 40 ids and the name in row 7, row 7 is selected; if the name is not among them, it was
  // handed to Reset as an extra entry, and row 40, just after the ids, is selected.
  m_item_box->setCurrentIndex(row.value_or(static_cast<int>(ids.size())));
}

// A name picked from the search goes the way of every pick: shown in the box, then applied.
void ItemEditor::PickItem(const QString& name) {
  // Must come first, as Trial reads the item from the box's text.
  m_item_box->setEditText(name);
  Apply(LevelPreset::None);
}

}  // namespace zq8::gui
