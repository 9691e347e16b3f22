// The browser editor's open save: each call forwards to the core and answers in JSON.
#include "web/binding/web_session.h"

#include <nlohmann/json.hpp>

#include "core/editing/animal_names.h"
#include "core/editing/bulk_actions.h"
#include "core/editing/compare.h"
#include "core/editing/container_json.h"
#include "core/editing/field_access.h"
#include "core/editing/field_table.h"
#include "core/editing/fields.h"
#include "core/editing/record_actions.h"
#include "core/items/container_actions.h"
#include "core/items/find_items.h"
#include "core/items/item_catalogue.h"
#include "core/items/item_rules.h"
#include "core/items/slot_address.h"
#include "core/items/slot_edit.h"
#include "core/items/slot_transfer.h"
#include "core/save/save_layout.h"

namespace zq8::web {
namespace {

using Json = nlohmann::json;

// Writes compact JSON and leaves UTF-8 unescaped. The replace handler matters for texts that are
// not valid UTF-8: the library's default would throw on them, while this puts a replacement
// character in their place.
std::string Dump(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// An empty text means that the call went through, so callers can pass an outcome's refusal on
// without testing it first.
Json Refusal(const std::string& text) {
  return Json{{"refusal", text}};
}

// A box of a page: the field's path, its caption on the page, its caption with its owner and
// the rule its tool-tip gives.
Json Box(const std::string& path, std::string_view caption) {
  // A path that names no field still gives a box, with the default range and the page caption
  // standing in for the field's own.
  const std::optional<FieldId> id = FindField(path);
  const NumberRange range = id ? FieldRuleOf(*id).whole : NumberRange{};
  return {{"path", path},
          {"caption", caption},
          {"step", id ? FieldCaption(*id) : std::string(caption)},
          {"hint", RangeHint(caption, range)}};
}

// Numbers become decimal text and names stay as they are; a value of neither kind gives an empty
// text.
std::string ValueText(const FieldValue& value) {
  if (const auto* whole = std::get_if<uint32_t>(&value)) return std::to_string(*whole);
  if (const auto* name = std::get_if<std::string>(&value)) return *name;
  return "";
}

Json SlotJson(const SaveModel& model, const NameList& names, int container, int slot) {
  const SlotCopy copy = CopyOf(model, {container, slot});
  const uint16_t id = copy.ItemId();
  // A compact slot's amount is worked out from its id: 1 when it holds an item, 0 for id 0. It
  // also never counts as crafted. An id past the end of the name list is shown as "Item" and its
  // number.
  return {{"item", id},
          {"amount", copy.compact ? (id != 0 ? 1 : 0) : copy.full.Amount},
          {"level", copy.FirstLevel()},
          {"crafted", !copy.compact && copy.full.Crafted != 0},
          {"name", id < names.size() ? names[id] : "Item " + std::to_string(id)},
          {"caption", SlotCaption({container, slot})}};
}

}  // namespace

// Only the game data is ready after this. m_open stays false until Load accepts a pair, and until
// then SetText refuses and Pack does nothing.
WebSession::WebSession() : m_data(LoadGameData({})) {}

// Works on local images and a local model and assigns the members only at the end, so a refused
// pair cannot leave a half replaced session behind.
std::string WebSession::Load(std::vector<uint8_t> main, std::vector<uint8_t> system,
                             const std::string& main_name, const std::string& system_name) {
  std::string refusal = ImageSizeRefusal(main_name, main.size(), ImageKind::Main);
  // The system save is optional, so an empty one is not measured. A refusal of the main file is
  // kept and not overwritten by one for the system file.
  if (refusal.empty() && !system.empty()) {
    refusal = ImageSizeRefusal(system_name, system.size(), ImageKind::System);
  }
  if (!refusal.empty()) return Dump({{"error", refusal}});
  SaveImages images;
  images.SaveImage = std::move(main);
  images.SystemImage = std::move(system);
  images.SystemSaveLoaded = !images.SystemImage.empty();
  SaveModel model;
  TransferSaveModel(images, model, Direction::Unpack);
  std::vector<std::string> damaged;
  // A wrong checksum is reported but does not stop the load. With a bad main file and a good
  // system file, `damaged` holds just main_name and the pair still opens.
  if (StoredChecksum(images, ImageKind::Main) != ComputeChecksum(images, ImageKind::Main)) {
    damaged.push_back(main_name);
  }
  if (images.SystemSaveLoaded &&
      StoredChecksum(images, ImageKind::System) != ComputeChecksum(images, ImageKind::System)) {
    damaged.push_back(system_name);
  }
  m_images = std::move(images);
  // Both copies start equal: edits change m_model, while m_loaded stays as the state History
  // compares with.
  m_model = model;
  m_loaded = model;
  m_open = true;
  // The old steps hold whole models of the previous save; undoing into one would put that save's
  // values into this pair.
  m_undo.clear();
  m_redo.clear();
  return Dump({{"damage", damaged.empty() ? "" : ChecksumDamageText(damaged)},
               {"system", m_images.SystemSaveLoaded}});
}

// Reads only the field tables and the game data, never the open save, so the answer is the same
// before and after a load.
std::string WebSession::Layout() const {
  Json character = Json::array();
  for (const PageGroup& group : CHARACTER_GROUPS) {
    Json boxes = Json::array();
    // A group is a run of rows in the table: first 3 and count 2 would take rows 3 and 4.
    // Reordering CHARACTER_FIELDS therefore moves boxes between groups unless the groups are
    // changed too.
    for (int row = group.first; row < group.first + group.count; ++row) {
      const auto& field = CHARACTER_FIELDS[static_cast<std::size_t>(row)];
      boxes.push_back(Box(std::string(field.path), field.caption));
    }
    character.push_back({{"title", group.title}, {"boxes", boxes}});
  }
  Json skills = Json::array();
  for (const PageGroup& group : SKILL_GROUPS) {
    Json boxes = Json::array();
    for (int skill = group.first; skill < group.first + group.count; ++skill) {
      boxes.push_back(Box("Skills[" + std::to_string(skill) + "].Level",
                          SKILL_CAPTIONS[static_cast<std::size_t>(skill)]));
    }
    skills.push_back({{"title", group.title}, {"boxes", boxes}});
  }
  // The rows of a villager's and an animal's record, by member name; the page puts the record's
  // path before it.
  Json person = Json::array();
  for (const auto& field : PERSON_FIELDS) {
    // FindField needs a full path, so record 0 lends its rule and hint to the boxes of all
    // records. The "member" entry is the part that holds for any of them.
    Json box = Box("People[0]." + std::string(field.path), field.caption);
    box["member"] = field.path;
    person.push_back(box);
  }
  Json animal = Json::array();
  for (const auto& field : ANIMAL_FIELDS) {
    Json box = Box("Animals[0]." + std::string(field.path), field.caption);
    box["member"] = field.path;
    animal.push_back(box);
  }
  Json containers = Json::array();
  for (int c = 0; c < CONTAINER_COUNT; ++c) {
    // ContainerLastIndex holds the last valid index, not a count, hence the + 1: a last index of 9
    // means 10 slots.
    containers.push_back({{"path", CONTAINER_NAMES[static_cast<std::size_t>(c)].path},
                          {"caption", CONTAINER_NAMES[static_cast<std::size_t>(c)].caption},
                          {"slots", ContainerLastIndex[static_cast<std::size_t>(c)] + 1},
                          {"compact", IsCompactContainer(c)},
                          {"stacks", HasStacks(c)}});
  }
  Json types = Json::array();
  // Types are pushed in number order, so a type's place in this array is its number, the one
  // SlotView gives as "category".
  for (int t = 0; t < ITEM_CATEGORY_COUNT; ++t) {
    types.push_back({{"caption", ItemCategoryCaptions[static_cast<std::size_t>(t)]},
                     {"items", ItemIdsOfCategory(static_cast<uint8_t>(t))}});
  }
  Json equipment = Json::array();
  for (int slot = 0; slot <= ContainerLastIndex[EQUIPMENT]; ++slot) {
    equipment.push_back(SlotCaption({EQUIPMENT, slot}));
  }
  Json boxes = Json::array();
  for (const SlotBox box : {SlotBox::Amount, SlotBox::Levels, SlotBox::Quality, SlotBox::Rarity}) {
    boxes.push_back({{"caption", SlotBoxCaption(box)}, {"hint", SlotBoxRule(box)}});
  }
  Json people_names = Json::array();
  for (int i = 0; i < PEOPLE_COUNT; ++i) {
    // A list shorter than the number of villagers is filled up with numbered names counted from 1,
    // so index 2 without a name becomes "Villager 3".
    people_names.push_back(static_cast<std::size_t>(i) < m_data.PeopleNames.size()
                               ? m_data.PeopleNames[static_cast<std::size_t>(i)]
                               : "Villager " + std::to_string(i + 1));
  }
  return Dump({{"character", character},
               {"skills", skills},
               {"person", person},
               {"animal", animal},
               {"people", people_names},
               {"containers", containers},
               {"equipment", equipment},
               {"slotBoxes", boxes},
               {"itemTypes", types},
               {"itemNames", m_data.ItemNames}});
}

// Fields go out as text keyed by path, and the keys are the same paths SetText accepts.
std::string WebSession::Values() const {
  Json values = Json::object();
  for (const auto& field : CHARACTER_FIELDS) {
    const std::string path(field.path);
    // The result of FindField is used unchecked here, so each row of CHARACTER_FIELDS must have a
    // path that FindField knows.
    values[path] = ValueText(GetField(m_model, *FindField(path)));
  }
  // These groups have no list of paths to walk, so each id is put together from record and member
  // number and FieldPath turns it into the key.
  for (const FieldGroup group : {FieldGroup::Skills, FieldGroup::Animals, FieldGroup::People}) {
    for (int i = 0; i < RecordCount(group); ++i) {
      for (int m = 0; m < MemberCount(group); ++m) {
        const FieldId id{group, 0, static_cast<uint16_t>(i), static_cast<uint8_t>(m)};
        values[FieldPath(id)] = ValueText(GetField(m_model, id));
      }
    }
  }
  const AnimalList animals = BuildAnimalList(m_model);
  return Dump({{"values", values},
               {"animals", {{"names", animals.Names}, {"records", animals.AnimalListMap}}},
               {"system", m_images.SystemSaveLoaded},
               {"extraOrders", m_model.ExtraOrders != 0}});
}

// Copies the whole model, lets `edit` change m_model in place, then compares the two to decide
// whether there is a step to record. The answer of `edit` is returned either way. Code that
// changes m_model outside this function, Load, Undo and Redo would not be undoable.
template <typename Edit>
std::string WebSession::Apply(const std::string& name, Edit edit) {
  Step step{name, m_model, {}};
  Json answer = edit(m_model);
  // The comparison decides, not the answer: typing the number a field already holds is accepted
  // but adds no step, and the redo steps survive. An edit that changed something is recorded even
  // if its answer is a refusal.
  if (!ChangedFields(step.before, m_model, m_images.SystemSaveLoaded).Ids().empty()) {
    // Both states are stored, since Undo needs `before` and Redo needs `after`. The redo steps go
    // because they continue from a state that this edit has replaced.
    step.after = m_model;
    m_undo.push_back(std::move(step));
    m_redo.clear();
    // A long session keeps its last 200 steps.
    if (m_undo.size() > 200) m_undo.erase(m_undo.begin());
  }
  return Dump(answer);
}

std::string WebSession::SetText(std::string_view path, std::string_view text) {
  const std::optional<FieldId> id = FindField(path);
  if (!id || !m_open) return Dump(Refusal("no such value: " + std::string(path)));
  // This field is a switch and skips the number reading: the exact text "1" stores 1 and any other
  // text stores 0.
  if (*id == EXTRA_ORDERS_FIELD) {
    return Apply("Extra Orders", [&](SaveModel& model) {
      const EditOutcome outcome =
          SetField(model, *id, static_cast<uint32_t>(text == "1"), m_images.SystemSaveLoaded);
      return Refusal(outcome.refusal);
    });
  }
  // Text that cannot be read as a number in the field's range is refused here, before Apply, so no
  // copy of the model is made for it.
  const NumberReading reading = ReadNumber(text, FieldRuleOf(*id).whole);
  const std::string caption = FieldCaption(*id);
  if (!reading.number) return Dump(Refusal(caption + ": " + reading.refusal));
  return Apply(caption, [&](SaveModel& model) {
    // A number within the range can still be refused by SetField, so this second refusal gets the
    // caption in front as well.
    const EditOutcome outcome = SetField(model, *id, *reading.number, m_images.SystemSaveLoaded);
    return Refusal(outcome.Refused() ? caption + ": " + outcome.refusal : "");
  });
}

std::string WebSession::Slots(int container) const {
  Json slots = Json::array();
  // The answer is a list, so an unknown container gives an empty one instead of a refusal.
  if (container < 0 || container >= CONTAINER_COUNT) return Dump(slots);
  for (int slot = 0; slot <= ContainerLastIndex[static_cast<std::size_t>(container)]; ++slot) {
    slots.push_back(SlotJson(m_model, m_data.ItemNames, container, slot));
  }
  return Dump(slots);
}

std::string WebSession::SlotView(int container, int slot) const {
  // Has to come before the lookups below, which index the container's slots directly.
  if (!SlotExists({container, slot})) return Dump(Json::object());
  // The type needs its zq8:: because inside the class the plain name means this method. Only the
  // array that fits the container's kind, compact or full, may be indexed.
  const zq8::SlotView view =
      IsCompactContainer(container)
          ? ViewCompactSlot(LocateContainerSlots(m_model, container).compact[slot])
          : ViewItemSlot(LocateContainerSlots(m_model, container).full[slot]);
  Json json = SlotJson(m_model, m_data.ItemNames, container, slot);
  // Adds the editor's texts to what the grid shows; "crafted" is in both, and the view's value
  // replaces the first. An id outside the catalogue gets 25, the last item type, since CategoryOf
  // is only asked about known ids.
  json.update({{"amountText", view.Amount},
               {"levels", view.Levels},
               {"amountEditable", view.AmountEditable},
               {"levelsEditable", view.LevelsEditable},
               {"crafted", view.Crafted},
               {"quality", view.Quality},
               {"rarity", view.Rarity},
               {"category", view.ItemId < ITEM_ID_COUNT ? CategoryOf(view.ItemId) : 25}});
  return Dump(json);
}

std::string WebSession::EditSlot(int container, int slot, const std::string& request_json) {
  if (!SlotExists({container, slot})) return Dump(Refusal("no slot"));
  // With exceptions turned off, bad JSON comes back as a discarded value and can be answered with
  // a refusal.
  const Json request = Json::parse(request_json, nullptr, false);
  if (request.is_discarded()) return Dump(Refusal("not JSON"));
  // A missing key falls back to the default given here. The request must be an object, and keys
  // that are present must have the type of their default, because value() throws otherwise.
  const std::string amount = request.value("amount", "");
  const std::string levels = request.value("levels", "");
  const std::string quality = request.value("quality", "");
  const std::string rarity = request.value("rarity", "");
  SlotEdit texts;
  texts.ItemId = request.value("item", 0);
  texts.Amount = amount;
  texts.Levels = levels;
  texts.Quality = quality;
  texts.Rarity = rarity;
  texts.LevelsTyped = request.value("levelsTyped", false);
  // The page sends the preset as a number, so the values of LevelPreset are part of the agreement
  // with the page.
  texts.Preset = static_cast<LevelPreset>(request.value("preset", 0));
  const std::string caption = SlotCaption({container, slot});
  return Apply(caption, [&](SaveModel& model) {
    // Located in the model handed to the edit, so that writing to `slots` below changes that model
    // and Apply sees the difference.
    const ContainerSlots slots = LocateContainerSlots(model, container);
    std::optional<SlotNote> note;
    if (slots.IsCompact()) {
      const auto result = EditCompactSlot(slots.compact[slot], ReadCompactSlotValues(texts));
      slots.compact[slot] = result.slot;
      note = result.note;
    } else {
      const auto result = EditItemSlot(slots.full[slot], ReadItemSlotValues(texts));
      slots.full[slot] = result.slot;
      note = result.note;
    }
    // One note serves two keys: a refused one fills "refusal", any other fills "note", and the
    // other key stays empty. Without a note both are empty.
    const std::string text = note ? caption + ": " + note->text : "";
    return Json{{"refusal", note && note->refused ? text : ""},
                {"note", note && !note->refused ? text : ""}};
  });
}

std::string WebSession::MoveSlot(const std::string& verb, int from_container, int from_slot,
                                 int to_container, int to_slot) {
  const SlotAddress from{from_container, from_slot};
  const SlotAddress to{to_container, to_slot};
  // "Clear" has no target, so its `to` address is not checked.
  if (!SlotExists(from) || (verb != "Clear" && !SlotExists(to))) return Dump(Refusal("no slot"));
  // Any verb other than "Clear" and "Swap" counts as a copy, here and in the edit below.
  const std::string name = verb == "Clear" ? "Clear " + SlotCaption(from)
                           : verb == "Swap"
                               ? "Swap " + SlotCaption(from) + " and " + SlotCaption(to)
                               : "Copy " + SlotCaption(from) + " to " + SlotCaption(to);
  return Apply(name, [&](SaveModel& model) {
    std::optional<SlotRefusal> refusal;
    if (verb == "Clear") {
      ClearSlot(model, from);
    } else if (verb == "Swap") {
      refusal = SwapSlots(model, from, to);
    } else {
      refusal = CopySlot(model, from, to);
    }
    // Clearing never sets a refusal, so it always ends here.
    if (!refusal) return Refusal("");
    // The refusal carries only an item id; one without a name is shown as its number.
    const std::string item = refusal->ItemId < m_data.ItemNames.size()
                                 ? m_data.ItemNames[refusal->ItemId]
                                 : std::to_string(refusal->ItemId);
    return Refusal(item + " cannot go into " + SlotCaption(refusal->Slot) + ": " + refusal->Reason);
  });
}

std::string WebSession::ContainerAction(const std::string& action, int container) {
  if (container < 0 || container >= CONTAINER_COUNT) return Dump(Refusal("no container"));
  const std::string caption(CONTAINER_NAMES[static_cast<std::size_t>(container)].caption);
  return Apply(action + " " + caption, [&](SaveModel& model) {
    // Gives the two actions that can be refused the same answer form; an empty optional becomes an
    // empty refusal.
    const auto refused = [](const std::optional<SlotRefusal>& refusal) {
      return Refusal(refusal ? ContainerRefusalText(*refusal) : std::string());
    };
    // Actions are told apart by their exact text. One that matches nothing, or "Fill Stacks" on a
    // container without stacks, leaves the model alone, so Apply records no step and the refusal
    // is empty.
    if (action == "Sort")
      return refused(SortContainer(model, container, ItemOrder(m_data.ItemNames)));
    if (action == "Compact") return refused(CompactContainer(model, container));
    if (action == "Fill Stacks" && HasStacks(container)) FillStacks(model, container);
    if (action == "Clear") ClearContainer(model, container);
    return Refusal("");
  });
}

// The button's caption both selects the action and names the undo step, so changing a caption
// means changing it here too. An unknown caption changes nothing and adds no step.
std::string WebSession::Bulk(const std::string& action) {
  return Apply(action, [&](SaveModel& model) {
    if (action == "Max FP for people") MaxPeopleFp(model);
    if (action == "Max FP for animals") MaxAnimalFp(model);
    if (action == "Max Field Stats") MaxFieldStats(model);
    if (action == "Max All Skills") MaxAllSkills(model);
    return Refusal("");
  });
}

std::string WebSession::Find(std::string_view text) const {
  Json rows = Json::array();
  // Ids without a name are turned down here, which is what lets the rows below index ItemNames
  // without a check.
  const std::vector<FoundSlot> found = FindSlots(m_model, [&](uint16_t id) {
    return id < m_data.ItemNames.size() && NameContains(m_data.ItemNames[id], text);
  });
  for (const FoundSlot& slot : found) {
    rows.push_back({{"container", slot.place.container},
                    {"slot", slot.place.slot},
                    {"item", slot.ItemId},
                    {"text", FoundSlotText(slot, m_data.ItemNames[slot.ItemId])}});
  }
  return Dump(rows);
}

// Leaves the open model alone and so does not go through Apply. The other pair's model stays in
// m_compared for CopyFromCompared until the next accepted comparison.
std::string WebSession::Compare(std::vector<uint8_t> main, std::vector<uint8_t> system,
                                const std::string& main_name) {
  const std::string refusal = ImageSizeRefusal(main_name, main.size(), ImageKind::Main);
  if (!refusal.empty()) return Dump({{"error", refusal}});
  SaveImages images;
  images.SaveImage = std::move(main);
  images.SystemImage = std::move(system);
  // System values are compared only when both sides have a system save. If the open pair has none,
  // the other's system bytes are dropped as well.
  images.SystemSaveLoaded = !images.SystemImage.empty() && m_images.SystemSaveLoaded;
  if (!images.SystemSaveLoaded) images.SystemImage.clear();
  m_compared = *UnpackOver(images, m_model);
  m_has_compared = true;
  Json rows = Json::array();
  // The row's path is what the page sends back to CopyFromCompared. Name fields are listed but
  // marked as not copyable.
  for (const FieldId id : ChangedFields(m_model, m_compared, m_images.SystemSaveLoaded).Ids()) {
    rows.push_back({{"path", FieldPath(id)},
                    {"page", FieldPage(id)},
                    {"caption", FieldCaption(id)},
                    {"open", ValueText(GetField(m_model, id, m_images.SystemSaveLoaded))},
                    {"other", ValueText(GetField(m_compared, id, m_images.SystemSaveLoaded))},
                    {"copyable", FieldTypeOf(id) != FieldType::Name}});
  }
  return Dump({{"rows", rows}});
}

std::string WebSession::CopyFromCompared(const std::string& paths_json) {
  const Json paths = Json::parse(paths_json, nullptr, false);
  // Refuses until a comparison has been made. Discarded JSON is not an array, so it is turned away
  // by the same test.
  if (!m_has_compared || !paths.is_array()) return Dump(Refusal("nothing to copy"));
  std::vector<FieldId> ids;
  for (const Json& path : paths) {
    // Paths that name no field are skipped without a word; the entries themselves must be strings,
    // since get throws on other types.
    if (const std::optional<FieldId> id = FindField(path.get<std::string>())) ids.push_back(*id);
  }
  // All chosen fields are copied in one edit, so a single undo takes them all back.
  return Apply("Copy from compared save", [&](SaveModel& model) {
    const CopyOutcome outcome = CopyFields(model, m_compared, ids, m_images.SystemSaveLoaded);
    return Json{{"refusal", outcome.refusal}, {"stored", outcome.stored}};
  });
}

std::string WebSession::ExportContainer(int container) const {
  // An empty text marks an unknown container here, because the normal answer is the item set
  // itself and not a refusal object.
  if (container < 0 || container >= CONTAINER_COUNT) return "";
  return ContainerJson(m_model, container);
}

std::string WebSession::ImportContainer(int container, std::string_view text) {
  if (container < 0 || container >= CONTAINER_COUNT) return Dump(Refusal("no container"));
  const std::string caption(CONTAINER_NAMES[static_cast<std::size_t>(container)].caption);
  // Goes through Apply like any other edit, so an import that changes several slots is still one
  // step.
  return Apply("Import " + caption, [&](SaveModel& model) {
    return Refusal(ImportContainerJson(model, container, text).refusal);
  });
}

std::string WebSession::Undo() {
  if (m_undo.empty()) return History();
  // The snapshot is copied before the step is moved away. The step keeps both of its models on the
  // redo list, so Redo can restore `after` without running the edit again.
  m_model = m_undo.back().before;
  m_redo.push_back(std::move(m_undo.back()));
  m_undo.pop_back();
  return History();
}

// The mirror of Undo. It needs no limit of its own: steps only move between the two lists, so
// together they never exceed what Apply allowed.
std::string WebSession::Redo() {
  if (m_redo.empty()) return History();
  m_model = m_redo.back().after;
  m_undo.push_back(std::move(m_redo.back()));
  m_redo.pop_back();
  return History();
}

// "modified" compares contents and does not count steps: changing a value from 5 to 6 and back to
// 5 leaves two steps to undo but reads as not modified.
std::string WebSession::History() const {
  return Dump(
      {{"undo", m_undo.empty() ? "" : m_undo.back().name},
       {"redo", m_redo.empty() ? "" : m_redo.back().name},
       {"modified",
        m_open && !ChangedFields(m_loaded, m_model, m_images.SystemSaveLoaded).Ids().empty()}});
}

void WebSession::Pack() {
  if (!m_open) return;
  // The model has to be written first, because the checksums are computed over the bytes it leaves
  // in the images. The system checksum is skipped when there is no system image to hold it.
  TransferSaveModel(m_images, m_model, Direction::Pack);
  StoreChecksum(m_images, ImageKind::Main);
  if (m_images.SystemSaveLoaded) StoreChecksum(m_images, ImageKind::System);
  // The packed state becomes the new point of comparison, so History reports no changes. The undo
  // steps stay, and undoing one afterwards counts as a change again.
  m_loaded = m_model;
}

// Refills one shared buffer, so the returned reference shows whichever icon was asked for last. An
// id without an icon gives an empty vector.
const std::vector<uint8_t>& WebSession::Icon(int item_id) {
  m_icon.clear();
  if (item_id < 0 || static_cast<std::size_t>(item_id) >= m_data.ItemIcons.size()) return m_icon;
  const SharedIcon icon = m_data.ItemIcons[static_cast<std::size_t>(item_id)];
  // Low byte first: a width of 32 is sent as 32, 0. Only the width is sent, so the reader has to
  // take the picture as square; 32 x 32 pixels make 2 + 4096 bytes.
  m_icon.push_back(static_cast<uint8_t>(icon->width));
  m_icon.push_back(static_cast<uint8_t>(icon->width >> 8));
  // A pixel holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. The top byte is
  // ignored and alpha is always 255, so 0x00FF8000 becomes 255, 128, 0, 255.
  for (const uint32_t pixel : icon->pixels) {
    m_icon.insert(m_icon.end(),
                  {static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
                   static_cast<uint8_t>(pixel), 255});
  }
  return m_icon;
}

}  // namespace zq8::web
