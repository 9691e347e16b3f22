// Item set text and files: written as dump prints a container, read back slot by slot under the
// slot rules, into the model only when every slot passes.
#include "core/editing/container_json.h"

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>
#include <vector>

#include "core/editing/field_table.h"
#include "core/items/item_rules.h"
#include "core/items/slot_address.h"
#include "core/items/slot_transfer.h"
#include "core/save/backups.h"
#include "core/save/bounded_read.h"
#include "core/save/safe_write.h"
#include "core/save/save_layout.h"

namespace zq8 {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* ITEM_NAME_KEY = "ItemName";  // what dump --names adds beside an item id

// A slot's values in the order dump prints them, the field table's order: ItemId, Amount,
// Levels[0..8], Crafted, Quality, Rarity; a two-byte slot's ItemId and Level.
using SlotValues = std::vector<uint64_t>;

// A member of a slot as the field table describes it: its name, its largest value and its rule
// within the slot in words.
struct ValueRule {
  std::string_view name;
  uint64_t max;
  std::string_view rule;
};

std::vector<ValueRule> RulesOfContainer(int container) {
  std::vector<ValueRule> rules;
  for (int m = 0; m < MemberCount(FieldGroup::Container, container); ++m) {
    const FieldId id{FieldGroup::Container, static_cast<uint8_t>(container), 0,
                     static_cast<uint8_t>(m)};
    const FieldRule rule = FieldRuleOf(id);
    rules.push_back({MemberPath(id), rule.whole.max, rule.slot_rule});
  }
  return rules;
}

std::span<const ValueRule> RulesOf(bool compact) {
  static const std::vector<ValueRule> FULL_RULES = RulesOfContainer(BACKPACK);
  static const std::vector<ValueRule> COMPACT_RULES = RulesOfContainer(SPELLPACK);
  if (compact) return COMPACT_RULES;
  return FULL_RULES;
}

SlotValues ValuesOf(const ItemSlot& slot) {
  SlotValues values = {slot.ItemId, slot.Amount};
  values.insert(values.end(), slot.Levels.begin(), slot.Levels.end());
  values.insert(values.end(), {slot.Crafted, slot.Quality, slot.Rarity});
  return values;
}

SlotValues ValuesOf(const CompactSlot& slot) {
  return {slot.ItemId, slot.Level};
}

// Values within their rules' maxima, which fit the slot's fields.
void SlotFromValues(const SlotValues& values, ItemSlot& slot) {
  slot.ItemId = static_cast<uint16_t>(values[0]);
  slot.Amount = static_cast<uint8_t>(values[1]);
  for (std::size_t i = 0; i < slot.Levels.size(); ++i)
    slot.Levels[i] = static_cast<uint8_t>(values[2 + i]);
  slot.Crafted = static_cast<uint8_t>(values[11]);
  slot.Quality = static_cast<uint8_t>(values[12]);
  slot.Rarity = static_cast<uint8_t>(values[13]);
}

void SlotFromValues(const SlotValues& values, CompactSlot& slot) {
  slot.ItemId = static_cast<uint16_t>(values[0]);
  slot.Level = static_cast<uint8_t>(values[1]);
}

std::string Join(const SlotValues& values, std::size_t first, std::size_t count) {
  std::string text;
  for (std::size_t i = first; i < first + count; ++i)
    text += (i == first ? "" : ", ") + std::to_string(values[i]);
  return text;
}

// One slot as dump prints it, on one line.
std::string SlotLine(const SlotValues& values, bool compact) {
  const auto member = [&](std::size_t i) {
    return '"' + std::string(RulesOf(compact)[i].name) + "\": " + std::to_string(values[i]);
  };
  if (compact) return '{' + member(0) + ", " + member(1) + '}';
  return '{' + member(0) + ", " + member(1) + ", \"Levels\": [" + Join(values, 2, 9) + "], " +
         member(11) + ", " + member(12) + ", " + member(13) + '}';
}

std::string Refused(const std::string& slot, const ValueRule& rule, const std::string& value) {
  return slot + ": " + std::string(rule.name) + ' ' + value + " refused (" +
         std::string(rule.rule) + ')';
}

// The first value that differs between two slots' values, if any.
std::optional<std::size_t> FirstDifference(const SlotValues& a, const SlotValues& b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return i;
  }
  return std::nullopt;
}

// A member's value as a whole number, or why not.
std::string ReadWhole(const Json& value, const std::string& slot, const ValueRule& rule,
                      uint64_t& number) {
  if (value.is_number_unsigned()) {
    number = value.get<uint64_t>();
    return {};
  }
  if (value.is_number_integer()) return Refused(slot, rule, value.dump());
  return slot + ": " + std::string(rule.name) + ' ' + value.dump() + " is not a whole number";
}

// The values of one record of the file, in dump's order, or why they cannot be read.
std::string ReadRecord(const Json& record, const std::string& slot, bool compact,
                       SlotValues& values) {
  if (!record.is_object())
    return slot + ": expected a slot, as {\"ItemId\": 5, ...}, not " + record.dump();
  const std::span<const ValueRule> rules = RulesOf(compact);
  values.assign(rules.size(), 0);
  for (const auto& [key, value] : record.items()) {
    if (key == ITEM_NAME_KEY) continue;
    if (!compact && key == "Levels") {
      if (!value.is_array() || value.size() != MAX_AMOUNT)
        return slot + ": Levels must hold 9 levels, as [1, 5, 10, 0, 0, 0, 0, 0, 0]";
      for (std::size_t i = 0; i < MAX_AMOUNT; ++i) {
        if (std::string why = ReadWhole(value[i], slot, rules[2 + i], values[2 + i]); !why.empty())
          return why;
      }
      continue;
    }
    std::size_t index = 0;
    while (index < rules.size() && key != rules[index].name) ++index;
    if (index == rules.size() || (!compact && index >= 2 && index <= 10))
      return slot + ": \"" + key + "\" is no value of " + (compact ? "a two-byte slot" : "a slot");
    if (std::string why = ReadWhole(value, slot, rules[index], values[index]); !why.empty())
      return why;
  }
  static constexpr std::array<const char*, 2> COMPACT_MEMBERS = {"ItemId", "Level"};
  static constexpr std::array<const char*, 6> FULL_MEMBERS = {"ItemId",  "Amount",  "Levels",
                                                              "Crafted", "Quality", "Rarity"};
  for (const char* required : compact ? std::span<const char* const>(COMPACT_MEMBERS)
                                      : std::span<const char* const>(FULL_MEMBERS)) {
    if (!record.contains(required)) return slot + ": \"" + required + "\" is missing";
  }
  return {};
}

// Checks one slot's values against the rules and puts the slot into `slot`; or why not.
template <typename Slot>
std::string CheckSlot(const SlotValues& values, const std::string& caption, Slot& slot) {
  constexpr bool compact = std::is_same_v<Slot, CompactSlot>;
  const std::span<const ValueRule> rules = RulesOf(compact);
  const auto refuse = [&](std::size_t i) {
    return Refused(caption, rules[i], std::to_string(values[i]));
  };
  // The slot it replaces, as it is: taken whatever it holds.
  if (values == ValuesOf(KeptSlot(slot))) {
    SlotFromValues(values, slot);
    return {};
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i] > rules[i].max) return refuse(i);
  }
  Slot given{};
  SlotFromValues(values, given);
  if (!RefusalInto(CopyOf(given), compact).empty()) return refuse(0);
  // The editor's rules for a filled slot (an item that stacks is never crafted, any other has
  // amount 1), then what the save keeps of the slot (no level beyond the amount).
  if (given.ItemId != 0) {
    Slot ruled = given;
    PutSlot(CopyOf(given), ruled);
    if (const auto differs = FirstDifference(values, ValuesOf(ruled))) return refuse(*differs);
  }
  if (const auto differs = FirstDifference(values, ValuesOf(KeptSlot(given))))
    return refuse(*differs);
  slot = given;
  return {};
}

// The container a file's member names, by its path name ("ShippingBox"), or -1.
int ContainerNamed(const std::string& name) {
  for (int container = 0; container < CONTAINER_COUNT; ++container) {
    if (CONTAINER_NAMES[container].path == name) return container;
  }
  return -1;
}

std::string ContainerList() {
  std::string list;
  for (const ContainerName& name : CONTAINER_NAMES)
    list += (list.empty() ? "" : ", ") + std::string(name.path);
  return list;
}

// The file's one member: its container and its slots; or why the file is no item set.
std::string ReadSet(const Json& document, int target, int& container, const Json*& records) {
  if (!document.is_object() || document.size() != 1)
    return "an item set holds one container, as {\"Backpack\": [...]}";
  const std::string& name = document.begin().key();
  container = ContainerNamed(name);
  if (container < 0) return '"' + name + "\" is no container (" + ContainerList() + ')';
  records = &document.begin().value();
  if (!records->is_array()) return name + ": expected an array of slots";
  const std::string_view file_caption = CONTAINER_NAMES[container].caption;
  const std::string_view target_caption = CONTAINER_NAMES[target].caption;
  if (IsCompactContainer(container) != IsCompactContainer(target)) {
    const auto kind = [](int c) { return IsCompactContainer(c) ? "two-byte slots" : "full slots"; };
    return std::string("the file holds ") + kind(container) + " (" + std::string(file_caption) +
           "); the " + std::string(target_caption) + " holds " + kind(target);
  }
  const std::size_t room = static_cast<std::size_t>(ContainerLastIndex[target]) + 1;
  if (records->size() > room) {
    return "the file holds " + std::to_string(records->size()) + " slots (" +
           std::string(file_caption) + "), more than the " + std::to_string(room) + " of the " +
           std::string(target_caption);
  }
  return {};
}

template <typename Slot>
std::string ImportSlots(const Json& records, int file_container, std::span<Slot> target) {
  std::vector<Slot> slots(target.begin(), target.begin() + records.size());
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const SlotAddress place{file_container, static_cast<int>(i)};
    const std::string caption = SlotCaption(place) + " (" +
                                std::string(CONTAINER_NAMES[file_container].path) + '[' +
                                std::to_string(i) + "])";
    SlotValues values;
    std::string why = ReadRecord(records[i], caption, std::is_same_v<Slot, CompactSlot>, values);
    if (why.empty()) why = CheckSlot(values, caption, slots[i]);
    if (!why.empty()) return why;
  }
  std::copy(slots.begin(), slots.end(), target.begin());
  return {};
}

}  // namespace

std::string ContainerJson(const SaveModel& model, int container) {
  const ConstContainerSlots slots = LocateContainerSlots(model, container);
  std::string text = "{\n  \"" + std::string(CONTAINER_NAMES[container].path) + "\": [";
  for (std::size_t i = 0; i < slots.size(); ++i) {
    text += i == 0 ? "\n    " : ",\n    ";
    text += slots.IsCompact() ? SlotLine(ValuesOf(KeptSlot(slots.compact[i])), true)
                              : SlotLine(ValuesOf(KeptSlot(slots.full[i])), false);
  }
  return text + "\n  ]\n}\n";
}

ContainerImport ImportContainerJson(SaveModel& model, int container, std::string_view text) {
  ContainerImport result;
  Json document;
  try {
    document = Json::parse(text);
  } catch (const Json::parse_error& error) {
    // "[json.exception.parse_error.101] parse error at line 1, ..." without its code.
    const std::string what = error.what();
    result.refusal = "not JSON: " + what.substr(what.find(']') + 2);
    return result;
  }
  const Json* records = nullptr;
  result.refusal = ReadSet(document, container, result.file_container, records);
  if (!result.refusal.empty()) return result;
  const ContainerSlots target = LocateContainerSlots(model, container);
  result.refusal = target.IsCompact() ? ImportSlots(*records, result.file_container, target.compact)
                                      : ImportSlots(*records, result.file_container, target.full);
  if (result.refusal.empty()) result.slot_count = static_cast<int>(records->size());
  return result;
}

void WriteItemSetFile(const std::string& path, const std::string& text) {
  const FileTarget target = ExamineTarget(path);
  const std::vector<uint8_t> bytes(text.begin(), text.end());
  std::string staged;
  if (target.exists)
    staged = StageBackup(target.real,
                         ReadRegularFile(target.real, MAX_ITEM_SET_FILE_SIZE, "an item set"));
  PreparedReplacement replacement(target, bytes);
  replacement.Commit();
  if (!staged.empty()) KeepBackup(target.real, staged);
}

std::string ReadItemSetFile(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadRegularFile(path, MAX_ITEM_SET_FILE_SIZE, "an item set");
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace zq8
