// The path of every model value, and reading and writing one value as JSON and text.
#include "cli/model_fields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

#include "cli/json_text.h"
#include "core/editing/number_text.h"
#include "core/items/item_catalogue.h"
#include "core/items/item_rules.h"

namespace zq8 {
namespace {

constexpr uint16_t LAST_ITEM_ID = ITEM_ID_COUNT - 1;
constexpr float GRADED_LARGEST = 17.0f;  // graded stats run from 1.0 to 17.0, both stored exactly

// "name[index]", built in one allocation: the field list makes some forty thousand paths.
std::string Indexed(std::string_view name, std::size_t index) {
  std::array<char, 24> digits{};
  const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), index).ptr;
  std::string path;
  path.reserve(name.size() + static_cast<std::size_t>(end - digits.data()) + 2);
  path.append(name).append(1, '[').append(digits.data(),
                                          static_cast<std::size_t>(end - digits.data()));
  path += ']';
  return path;
}

// The number of values ListModelFields lists: the character's, 14 per full slot and 2 per
// compact slot, the animals', villagers' and field plots', and ExtraOrders.
constexpr std::size_t FIELD_COUNT = [] {
  std::size_t count =
      16 + 2 * SKILL_COUNT + 7 * ANIMAL_COUNT + 7 * PEOPLE_COUNT + 11 * FIELD_PLOT_COUNT + 1;
  for (int container = 0; container < CONTAINER_COUNT; ++container) {
    const bool compact = IsCompactContainer(container);
    count += (compact ? 2 : 14) * static_cast<std::size_t>(ContainerLastIndex[container] + 1);
  }
  return count;
}();

// Appends fields to the list; the rules default to the whole range of the value's type.
class FieldList {
 public:
  FieldList() { m_fields.reserve(FIELD_COUNT); }

  template <typename Whole>
  void Add(std::string path, Whole* value, uint32_t min = 0,
           uint32_t max = std::numeric_limits<Whole>::max(), bool zero_allowed = false) {
    m_fields.push_back({std::move(path), value, {min, max, zero_allowed}, {}});
  }
  template <typename Whole>
  void Add(std::string path, Whole* value, NumberRange range) {
    Add(std::move(path), value, range.min, range.max);
  }
  /// A level of a slot: 1 to 10, or 0 where the slot uses no such level.
  void AddLevel(std::string path, uint8_t* value) {
    m_fields.push_back(
        {std::move(path), value, {LEVEL_RANGE.min, LEVEL_RANGE.max, false, true}, {}});
  }
  void AddReal(std::string path, float* value, float min, float max) {
    m_fields.push_back({std::move(path), value, {}, {min, max}});
  }
  void AddName(std::string path, const AnimalName* name) {
    m_fields.push_back({std::move(path), name, {}, {}});
  }
  void AddAbsent(std::string path) { m_fields.push_back({std::move(path), {}, {}, {}}); }

  std::vector<ModelField> Take() { return std::move(m_fields); }

 private:
  std::vector<ModelField> m_fields;
};

void ListCharacter(FieldList& list, SaveModel& model) {
  list.Add("Money", &model.Money);
  list.Add("Lumber", &model.Lumber);
  list.Add("Stone", &model.Stone);
  list.Add("Compost", &model.Compost);
  list.Add("Fodder", &model.Fodder);
  list.Add("HiddenStat32", &model.HiddenStat32);
  list.Add("HpMod", &model.HpMod);
  list.Add("StrMod", &model.StrMod);
  list.Add("IntMod", &model.IntMod);
  list.Add("VitMod", &model.VitMod);
  list.Add("Level", &model.Level);
  list.Add("Xp", &model.Xp);
  list.Add("PrincePoints", &model.PrincePoints);
  list.Add("Tourists", &model.Tourists);
  list.Add("HiddenStat16", &model.HiddenStat16);
  list.Add("RpMod", &model.RpMod);
  for (std::size_t i = 0; i < model.Skills.size(); ++i) {
    const std::string base = Indexed("Skills", i);
    list.Add(base + ".Level", &model.Skills[i].Level);
    list.Add(base + ".Value", &model.Skills[i].Value);
  }
}

void ListItemSlot(FieldList& list, const std::string& base, ItemSlot& slot) {
  list.Add(base + ".ItemId", &slot.ItemId, 0, LAST_ITEM_ID);
  list.Add(base + ".Amount", &slot.Amount, 0, MAX_AMOUNT);
  const std::string levels = base + ".Levels";
  for (std::size_t i = 0; i < slot.Levels.size(); ++i) {
    list.AddLevel(Indexed(levels, i), &slot.Levels[i]);
  }
  list.Add(base + ".Crafted", &slot.Crafted, 0, 1);
  list.Add(base + ".Quality", &slot.Quality, QUALITY_RANGE);
  list.Add(base + ".Rarity", &slot.Rarity, RARITY_RANGE);
}

void ListCompactSlot(FieldList& list, const std::string& base, CompactSlot& slot) {
  list.Add(base + ".ItemId", &slot.ItemId, FIRST_SPELL_ID, LAST_ITEM_ID, true);
  list.AddLevel(base + ".Level", &slot.Level);
}

void ListContainers(FieldList& list, SaveModel& model) {
  for (int container = 0; container < CONTAINER_COUNT; ++container) {
    const ContainerSlots slots = LocateContainerSlots(model, container);
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const std::string base = Indexed(CONTAINER_NAMES[container].path, i);
      if (slots.IsCompact()) {
        ListCompactSlot(list, base, slots.compact[i]);
      } else {
        ListItemSlot(list, base, slots.full[i]);
      }
    }
  }
}

// The four stat modifiers, alike in an animal's and a villager's record.
template <typename Record>
void ListMods(FieldList& list, const std::string& base, Record& record) {
  list.Add(base + ".HpMod", &record.HpMod);
  list.Add(base + ".StrMod", &record.StrMod);
  list.Add(base + ".IntMod", &record.IntMod);
  list.Add(base + ".VitMod", &record.VitMod);
}

void ListPeopleAndAnimals(FieldList& list, SaveModel& model) {
  for (std::size_t i = 0; i < model.Animals.size(); ++i) {
    const std::string base = Indexed("Animals", i);
    AnimalRecord& animal = model.Animals[i];
    list.AddName(base + ".Name", &animal.Name);
    list.Add(base + ".Fp", &animal.Fp);
    list.Add(base + ".Level", &animal.Level);
    ListMods(list, base, animal);
  }
  for (std::size_t i = 0; i < model.People.size(); ++i) {
    const std::string base = Indexed("People", i);
    PersonRecord& person = model.People[i];
    list.Add(base + ".Fp", &person.Fp);
    list.Add(base + ".HiddenStat32", &person.HiddenStat32);
    ListMods(list, base, person);
    list.Add(base + ".Level", &person.Level);
  }
}

// The small stats hold what their 8 and 6 bits store; a scaled stat stays within its scale.
void ListFieldPlots(FieldList& list, SaveModel& model) {
  for (std::size_t i = 0; i < model.FieldPlots.size(); ++i) {
    const std::string base = Indexed("FieldPlots", i);
    FieldPlot& plot = model.FieldPlots[i];
    list.Add(base + ".SmallStatA", &plot.SmallStatA, 0, 255);
    list.Add(base + ".SmallStatB", &plot.SmallStatB, 0, 63);
    const std::string graded = base + ".GradedStats";
    for (std::size_t k = 0; k < plot.GradedStats.size(); ++k) {
      list.AddReal(Indexed(graded, k), &plot.GradedStats[k], 1.0f, GRADED_LARGEST);
    }
    list.AddReal(base + ".ScaledStatA", &plot.ScaledStatA, 0.0f, 8.0f);
    list.AddReal(base + ".ScaledStatB", &plot.ScaledStatB, -4.0f, 4.0f);
    list.AddReal(base + ".ScaledStatC", &plot.ScaledStatC, -2.0f, 2.0f);
    list.AddReal(base + ".ScaledStatD", &plot.ScaledStatD, -2.0f, 2.0f);
  }
}

std::string NameText(const AnimalName& name) {
  std::string text;
  for (const uint8_t byte : name) {
    if (byte == 0) break;
    if (byte < 0x80) {
      text += static_cast<char>(byte);
    } else {  // U+0080..U+00FF in UTF-8
      text += static_cast<char>(0xC0 | (byte >> 6));
      text += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return text;
}

std::string RangeText(const WholeRule& rule) {
  const std::string range = std::to_string(rule.min) + " to " + std::to_string(rule.max);
  return "(" + (rule.zero_allowed ? "0 or " + range : range) + ")";
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

// Whether a text the whole number rules refuse still names a number, only one no value can hold:
// below zero ("-1", "-1.5") or beyond 32 bits ("99999999999999999999", "1e+39").
bool IsNumberOutOfRange(std::string_view text) {
  text = Trimmed(text);
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  if (text.empty() || text.size() > 255) return false;
  if (const std::optional<uint32_t> number = ParseLongWord(text)) return negative && *number != 0;
  if (text.front() < '0' || text.front() > '9') return false;  // no "inf" or "nan"
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (stop != end) return false;
  if (error == std::errc::result_out_of_range) return true;
  return error == std::errc() && (value > UINT32_MAX || (negative && value > 0));
}

// The value of a whole-number field, widened.
uint32_t WholeValue(const ModelField& field) {
  return std::visit(
      [](auto target) -> uint32_t {
        if constexpr (std::is_pointer_v<decltype(target)> &&
                      std::is_integral_v<std::remove_pointer_t<decltype(target)>>) {
          return *target;
        }
        return 0;
      },
      field.target);
}

bool StoreWhole(const ModelField& field, std::string_view text) {
  const WholeRule& rule = field.whole;
  const std::optional<uint32_t> number = ParseLongWord(text);
  if (!number) {
    throw CommandError(IsNumberOutOfRange(text) ? "refused, out of range " + RangeText(rule)
                                                : "refused, not a whole number");
  }
  if (*number == WholeValue(field)) return false;
  const bool allowed = (*number >= rule.min && *number <= rule.max) ||
                       ((rule.zero_allowed || rule.zero_when_unused) && *number == 0);
  if (!allowed) {
    throw CommandError("refused, out of range " + RangeText(rule));
  }
  std::visit(
      [&](auto target) {
        using Target = std::remove_pointer_t<decltype(target)>;
        if constexpr (std::is_pointer_v<decltype(target)> && std::is_integral_v<Target>) {
          *target = static_cast<Target>(*number);
        }
      },
      field.target);
  return true;
}

std::string RangeText(const RealRule& rule) {
  return "(" + nlohmann::json(rule.min).dump() + " to " + nlohmann::json(rule.max).dump() + ")";
}

// A decimal real in plain notation ("0.5"), with the blanks and control characters around it
// trimmed as for whole numbers. Throws CommandError for a number in any notation ("1e+39") that
// lies outside the rule's range.
std::optional<float> ParseReal(std::string_view text, const RealRule& rule) {
  text = Trimmed(text);
  const char* end = text.data() + text.size();
  float value = 0;
  const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  if (!text.empty() && error == std::errc() && stop == end) return value;
  double number = 0;
  const auto [number_stop, number_error] = std::from_chars(text.data(), end, number);
  const bool outside = number_error == std::errc::result_out_of_range ||
                       (number_error == std::errc() && !(number >= rule.min && number <= rule.max));
  if (!text.empty() && number_stop == end && outside) {
    throw CommandError("refused, out of range " + RangeText(rule));
  }
  return std::nullopt;
}

bool StoreReal(float* target, const RealRule& rule, std::string_view text) {
  const std::optional<float> value = ParseReal(text, rule);
  if (!value) {
    throw CommandError("refused, not a decimal number");
  }
  if (*value == *target && std::signbit(*value) == std::signbit(*target)) return false;
  if (!(*value >= rule.min && *value <= rule.max)) {
    throw CommandError("refused, out of range " + RangeText(rule));
  }
  *target = *value;
  return true;
}

// A JSON number for a whole-number field: its digits when it is a whole number within 32 bits
// however written (5000, 5e3, 5000.0), otherwise the JSON text, which the rules refuse.
std::string WholeNumberText(const nlohmann::ordered_json& value) {
  if (value.is_number_float()) {
    const double number = value.get<double>();
    if (number >= 0 && number <= UINT32_MAX && std::floor(number) == number) {
      return std::to_string(static_cast<uint32_t>(number));
    }
  }
  return value.dump();
}

}  // namespace

std::vector<ModelField> ListModelFields(SaveModel& model, bool system_save_loaded) {
  FieldList list;
  ListCharacter(list, model);
  ListContainers(list, model);
  ListPeopleAndAnimals(list, model);
  ListFieldPlots(list, model);
  if (system_save_loaded) {
    list.Add("ExtraOrders", &model.ExtraOrders, 0, 1);
  } else {
    list.AddAbsent("ExtraOrders");
  }
  return list.Take();
}

ModelFieldIndex::ModelFieldIndex(const std::vector<ModelField>& fields) : m_fields(fields) {
  m_positions.reserve(fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) m_positions.emplace(fields[i].path, i);
}

std::optional<std::size_t> ModelFieldIndex::Position(std::string_view path) const {
  const auto found = m_positions.find(path);
  return found == m_positions.end() ? std::nullopt : std::optional<std::size_t>(found->second);
}

const ModelField& ModelFieldIndex::Find(std::string_view path) const {
  if (const std::optional<std::size_t> position = Position(path)) return m_fields[*position];
  throw CommandError(std::string(path) + ": unknown path");
}

nlohmann::ordered_json FieldJson(const ModelField& field) {
  return std::visit(
      [](auto target) -> nlohmann::ordered_json {
        using Target = decltype(target);
        if constexpr (std::is_same_v<Target, std::monostate>) {
          return nullptr;
        } else if constexpr (std::is_same_v<Target, const AnimalName*>) {
          return NameText(*target);
        } else if constexpr (std::is_same_v<Target, float*>) {
          return static_cast<double>(*target);
        } else {
          return static_cast<uint32_t>(*target);
        }
      },
      field.target);
}

bool StoreFieldText(const ModelField& field, std::string_view text) {
  if (text == JsonLine(FieldJson(field))) return false;
  const std::string assignment = field.path + "=" + std::string(text);
  try {
    if (std::holds_alternative<std::monostate>(field.target)) {
      throw CommandError("refused, no system save (zq8s.sav) was read beside the save");
    }
    if (const AnimalName* const* name = std::get_if<const AnimalName*>(&field.target)) {
      if (text == NameText(**name)) return false;
      throw CommandError("refused, an animal's name is not editable");
    }
    if (float* const* real = std::get_if<float*>(&field.target)) {
      return StoreReal(*real, field.real, text);
    }
    return StoreWhole(field, text);
  } catch (const CommandError& error) {
    throw CommandError(assignment + ": " + error.what());
  }
}

bool StoreFieldJson(const ModelField& field, const nlohmann::ordered_json& value) {
  // The quick test for the usual case, a whole number given as it is held.
  if (field.IsWhole() && value.is_number_unsigned() && value.get<uint64_t>() == WholeValue(field)) {
    return false;
  }
  if (field.IsWhole() && value.is_number()) return StoreFieldText(field, WholeNumberText(value));
  const std::string line = JsonLine(value);
  if (line == JsonLine(FieldJson(field))) return false;
  if (value.is_string()) return StoreFieldText(field, value.get<std::string>());
  if (value.is_number()) return StoreFieldText(field, value.dump());
  throw CommandError(field.path + "=" + line + ": refused, a number is needed here");
}

}  // namespace zq8
