// Paths, captions and rules of the fields, read from the member tables.
#include "core/editing/field_table.h"

#include <charconv>

#include "core/common/caption_mark.h"
#include "core/editing/field_members.h"
#include "core/editing/fields.h"
#include "core/editing/real_text.h"
#include "core/items/slot_address.h"

namespace zq8 {
namespace {

using namespace field_members;

// The name of each group's records in paths; the containers use their own names.
constexpr std::string_view RecordName(FieldGroup group) {
  // The default covers the containers and the two groups without named records, the character and
  // the system save.
  switch (group) {
    case FieldGroup::Skills:
      return "Skills";
    case FieldGroup::Animals:
      return "Animals";
    case FieldGroup::People:
      return "People";
    case FieldGroup::FieldPlots:
      return "FieldPlots";
    default:
      return "";
  }
}

// The groups GroupNamed searches by RecordName. A group named there but absent here could be
// written in a path but not read back from one.
constexpr std::array<FieldGroup, 4> RECORD_GROUPS = {FieldGroup::Skills, FieldGroup::Animals,
                                                     FieldGroup::People, FieldGroup::FieldPlots};

// The path and caption of member `member`, and its rule, whatever the record.
struct MemberInfo {
  // The views point at the text of the member tables, not into this struct, so they stay valid
  // after a MemberInfo is gone.
  std::string_view path;
  std::string_view caption;
  FieldType type = FieldType::Byte;
  FieldRule rule;
};

// The stored type of a member: an array member stores its elements.
template <typename Value>
struct Stored {
  using Type = Value;
};
template <typename Element, std::size_t N>
struct Stored<std::array<Element, N>> {
  using Type = Element;
};

template <typename Value>
constexpr FieldType TypeOf() {
  using Element = typename Stored<Value>::Type;
  // The order of these tests matters. The name is an array of bytes and would otherwise count as
  // Byte, and a float is four bytes wide and would otherwise count as LongWord. An array such as
  // Levels takes the type of one element.
  if constexpr (std::is_same_v<Value, NameBytes>) return FieldType::Name;
  if constexpr (std::is_floating_point_v<Element>) return FieldType::Real;
  if constexpr (sizeof(Element) == 1) return FieldType::Byte;
  return sizeof(Element) == 2 ? FieldType::Word : FieldType::LongWord;
}

template <typename Record>
MemberInfo InfoOf(std::span<const RecordMember<Record>> members, int member) {
  // The index is not checked, so `member` must be below MemberCount for the same group and
  // container.
  const RecordMember<Record>& found = members[static_cast<std::size_t>(member)];
  const FieldType type = std::visit(
      [](auto pointer) {
        // Only the type of the pointer is used: the expression inside decltype is never evaluated,
        // so no record is needed.
        return TypeOf<std::remove_cvref_t<decltype(std::declval<Record&>().*pointer)>>();
      },
      found.member);
  return {found.path, found.caption, type, found.rule};
}

// Calls `use` with the member table of the group's records.
template <typename Use>
decltype(auto) WithMembers(FieldGroup group, int container, Use&& use) {
  // The tables have different types, so `use` is instantiated for each of them and must return the
  // same type every time.
  switch (group) {
    case FieldGroup::Character:
      return use(CharacterMembers());
    case FieldGroup::Skills:
      return use(SkillMembers());
    case FieldGroup::Container:
      // The container number is read only for this group; callers pass 0 for the others.
      if (IsCompactContainer(container)) return use(CompactSlotMembers());
      return use(ItemSlotMembers());
    case FieldGroup::Animals:
      return use(AnimalMembers());
    case FieldGroup::People:
      return use(PersonMembers());
    case FieldGroup::FieldPlots:
      return use(FieldPlotMembers());
    case FieldGroup::SystemSave:
      break;
  }
  return use(SystemSaveMembers());
}

MemberInfo Info(FieldId id) {
  return WithMembers(id.group, id.container,
                     [&](auto members) { return InfoOf(members, id.member); });
}

void AppendNumber(std::string& text, std::size_t number) {
  // A 64-bit number has at most 20 digits, so the buffer cannot run out and the error code of
  // to_chars needs no test.
  std::array<char, 24> digits{};
  char* end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
  text.append(digits.data(), end);
}

// A decimal index as paths write it: digits without a leading zero, unless it is "0".
std::optional<std::size_t> ParseIndex(std::string_view digits) {
  // Refusing a leading zero gives each record a single spelling: "7" is read, "07" is not. The
  // limit of five digits keeps the number far from overflow; ParseRecord then holds it to the
  // record count.
  if (digits.empty() || digits.size() > 5 || (digits.size() > 1 && digits.front() == '0')) {
    return std::nullopt;
  }
  std::size_t index = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  // from_chars stops at the first character that is no digit and still reports success, so "3x" is
  // caught only by comparing the end.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return index;
}

std::optional<uint8_t> FindMember(FieldGroup group, int container, std::string_view path) {
  return WithMembers(group, container, [&](auto members) -> std::optional<uint8_t> {
    for (std::size_t m = 0; m < members.size(); ++m) {
      // The whole path is compared, so "Levels[2]" is found but "Levels" is not; ArrayMember
      // handles the latter. The position in the table is the member number of a FieldId.
      if (members[m].path == path) return static_cast<uint8_t>(m);
    }
    return std::nullopt;
  });
}

// The first element and the number of elements of the array member named `name` ("Levels").
std::optional<std::pair<uint8_t, uint8_t>> ArrayMember(FieldGroup group, int container,
                                                       std::string_view name) {
  return WithMembers(group, container,
                     [&](auto members) -> std::optional<std::pair<uint8_t, uint8_t>> {
                       std::optional<std::pair<uint8_t, uint8_t>> found;
                       for (std::size_t m = 0; m < members.size(); ++m) {
                         const std::string_view path = members[m].path;
                         // The character after the name must be '[', so "Level" does not match
                         // "Levels[0]". The length is tested before that character is read.
                         if (members[m].element < 0 || !path.starts_with(name) ||
                             path.size() <= name.size() || path[name.size()] != '[') {
                           continue;
                         }
                         // The first match fixes the start and each match adds one to the count.
                         // In a full slot "Levels" gives 2 and 9, for members 2 to 10. StepByIndex
                         // adds an index to the start, so the elements of an array must stand
                         // together and in order in the table.
                         if (!found) found.emplace(static_cast<uint8_t>(m), 0);
                         ++found->second;
                       }
                       return found;
                     });
}

// The group (and container) whose records a path names "name[index]".
std::optional<FieldId> GroupNamed(std::string_view name) {
  for (int container = 0; container < CONTAINER_COUNT; ++container) {
    // The index and member in the id are placeholders of 0, to be filled in by the caller.
    if (CONTAINER_NAMES[static_cast<std::size_t>(container)].path == name) {
      return FieldId{FieldGroup::Container, static_cast<uint8_t>(container), 0, 0};
    }
  }
  for (const FieldGroup group : RECORD_GROUPS) {
    if (RecordName(group) == name) return FieldId{group, 0, 0, 0};
  }
  return std::nullopt;
}

// A path that starts with a record, "Backpack[3]": the record's id, and what follows it.
struct RecordStart {
  FieldId id;
  std::string_view rest;
};

std::optional<RecordStart> ParseRecord(std::string_view path) {
  // Finds the first pair of brackets only, which belongs to the record. "Backpack[3].Levels[2]"
  // splits into the name "Backpack", the index "3" and the rest ".Levels[2]".
  const std::size_t open = path.find('[');
  const std::size_t close = path.find(']');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
    return std::nullopt;
  }
  std::optional<FieldId> id = GroupNamed(path.substr(0, open));
  const std::optional<std::size_t> index = ParseIndex(path.substr(open + 1, close - open - 1));
  // The id is tested before it is used to look up the record count. An index equal to the count is
  // already outside.
  if (!id || !index || *index >= static_cast<std::size_t>(RecordCount(id->group, id->container))) {
    return std::nullopt;
  }
  id->index = static_cast<uint16_t>(*index);
  return RecordStart{*id, path.substr(close + 1)};
}

// "1.0", "-4.0", "17.0", as the refusals have always written the ends of a real's range.
std::string RealText(float value) {
  std::string text = ShortestRealText(static_cast<double>(value));
  // Adds ".0" to a text with neither a point nor an exponent, so "17" becomes "17.0" while "0.5"
  // stays as it is.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

}  // namespace

int MemberCount(FieldGroup group, int container) {
  switch (group) {
    case FieldGroup::Character:
      return static_cast<int>(CharacterMembers().size());
    case FieldGroup::Skills:
      return static_cast<int>(SkillMembers().size());
    case FieldGroup::Container:
      // The count depends on the container, as compact slots have 2 members and full ones 14. It
      // must choose the same table as WithMembers, or member numbers would run past the table's
      // end.
      return static_cast<int>(IsCompactContainer(container) ? CompactSlotMembers().size()
                                                            : ItemSlotMembers().size());
    case FieldGroup::Animals:
      return static_cast<int>(AnimalMembers().size());
    case FieldGroup::People:
      return static_cast<int>(PersonMembers().size());
    case FieldGroup::FieldPlots:
      return static_cast<int>(FieldPlotMembers().size());
    case FieldGroup::SystemSave:
      break;
  }
  return static_cast<int>(SystemSaveMembers().size());
}

int RecordCount(FieldGroup group, int container) {
  switch (group) {
    case FieldGroup::Skills:
      return SKILL_COUNT;
    case FieldGroup::Container:
      // The table holds the last valid index, so the count is one more.
      return ContainerLastIndex[static_cast<std::size_t>(container)] + 1;
    case FieldGroup::Animals:
      return ANIMAL_COUNT;
    case FieldGroup::People:
      return PEOPLE_COUNT;
    case FieldGroup::FieldPlots:
      return FIELD_PLOT_COUNT;
    default:
      // The character and the system save are one record each, with index 0.
      return 1;
  }
}

std::optional<FieldId> FindField(std::string_view path) {
  // Without a bracket the path can only name a value of the character or the system save, whose
  // members are written without a record, as in "Money" or "ExtraOrders".
  if (path.find('[') == std::string_view::npos) {
    for (const FieldGroup group : {FieldGroup::Character, FieldGroup::SystemSave}) {
      if (const std::optional<uint8_t> member = FindMember(group, 0, path)) {
        return FieldId{group, 0, 0, *member};
      }
    }
    return std::nullopt;
  }
  std::optional<RecordStart> record = ParseRecord(path);
  // The dot is required, so neither "Backpack[3]" nor "Backpack[3]Amount" is a field.
  if (!record || !record->rest.starts_with('.')) return std::nullopt;
  FieldId& id = record->id;
  // What follows the dot is looked up whole, brackets included: "Levels[2]" of a full slot is
  // member 4.
  const std::optional<uint8_t> member = FindMember(id.group, id.container, record->rest.substr(1));
  if (!member) return std::nullopt;
  id.member = *member;
  return id;
}

bool IsFieldPart(std::string_view path) {
  // True for a path that stops short of a field: a group's name, one record, or an array member
  // without its index, such as "Backpack", "Backpack[3]" and "Backpack[3].Levels". A complete
  // field path gives false.
  if (path.find('[') == std::string_view::npos) return GroupNamed(path).has_value();
  const std::optional<RecordStart> record = ParseRecord(path);
  if (!record) return false;
  if (record->rest.empty()) return true;
  return record->rest.starts_with('.') &&
         ArrayMember(record->id.group, record->id.container, record->rest.substr(1));
}

FieldPlace StepByName(const FieldPlace& place, std::string_view name) {
  using Kind = FieldPlace::Kind;
  // Takes one step by name, as StepByIndex does by number, so a path can be followed piece by
  // piece. From the model, "Backpack" gives Records, 3 a Record, "Levels" Elements, and 2 a Field.
  FieldId id = place.id;
  if (place.kind == Kind::Model) {
    for (const FieldGroup group : {FieldGroup::Character, FieldGroup::SystemSave}) {
      if (const std::optional<uint8_t> member = FindMember(group, 0, name)) {
        return {Kind::Field, FieldId{group, 0, 0, *member}};
      }
    }
    // Reached only when the name is no value of the character or the system save, so such a value
    // would win over a group of the same name.
    if (const std::optional<FieldId> records = GroupNamed(name)) return {Kind::Records, *records};
  } else if (place.kind == Kind::Record) {
    if (const std::optional<uint8_t> member = FindMember(id.group, id.container, name)) {
      id.member = *member;
      return {Kind::Field, id};
    }
    if (const auto elements = ArrayMember(id.group, id.container, name)) {
      id.member = elements->first;
      // The id holds the first element's member number and the count bounds the index that may
      // follow.
      return {Kind::Elements, id, elements->second};
    }
  }
  // Records and Elements accept only an index, and a Field accepts no further step, so a name from
  // any of them ends here.
  return {Kind::None};
}

FieldPlace StepByIndex(const FieldPlace& place, std::size_t index) {
  using Kind = FieldPlace::Kind;
  FieldId id = place.id;
  // The kind is tested first, since the id says which records to count only once a group has been
  // chosen.
  if (place.kind == Kind::Records &&
      index < static_cast<std::size_t>(RecordCount(id.group, id.container))) {
    id.index = static_cast<uint16_t>(index);
    return {Kind::Record, id};
  }
  if (place.kind == Kind::Elements && index < place.count) {
    // Moves on from the first element: Levels starts at member 2 of a full slot, so index 2 gives
    // member 4.
    id.member = static_cast<uint8_t>(id.member + index);
    return {Kind::Field, id};
  }
  return {Kind::None};
}

std::string RecordPath(FieldId id) {
  std::string path;
  // These two have no record part, and FieldPath relies on the empty text to leave out the dot.
  if (id.group == FieldGroup::Character || id.group == FieldGroup::SystemSave) return path;
  path.reserve(24);
  // Builds the form ParseRecord reads, with the index in plain digits without leading zeros.
  path +=
      id.group == FieldGroup::Container ? CONTAINER_NAMES[id.container].path : RecordName(id.group);
  path += '[';
  AppendNumber(path, id.index);
  path += ']';
  return path;
}

std::string_view MemberPath(FieldId id) {
  // The view refers to the member table's own text, so it outlives the temporary MemberInfo.
  return Info(id).path;
}

std::string FieldPath(FieldId id) {
  std::string path = RecordPath(id);
  // With a record the result is "Backpack[3].Amount", without one just "Money"; FindField turns
  // either back into the id.
  if (!path.empty()) path += '.';
  path += Info(id).path;
  return path;
}

std::string FieldCaption(FieldId id) {
  std::string caption(Info(id).caption);
  // Adds to the caption in place and returns a copy of it. A number of 0 means that the owner has
  // none, which works because numbered owners count from 1.
  const auto owned = [&](std::string_view owner, std::size_t number = 0) {
    caption.append(" of ").append(owner);
    if (number != 0) {
      caption += ' ';
      AppendNumber(caption, number);
    }
    return caption;
  };
  switch (id.group) {
    case FieldGroup::Skills:
      return owned(SKILL_CAPTIONS[id.index]);
    case FieldGroup::Container:
      return owned(SlotCaption({id.container, id.index}));
    case FieldGroup::Animals:
      // Indexes start at 0 and captions at 1: the name of the animal at index 0 reads "Name of
      // Animal 1", while its path says "Animals[0]".
      return owned("Animal", id.index + 1u);
    case FieldGroup::People:
      return owned("Villager", id.index + 1u);
    case FieldGroup::FieldPlots:
      return owned("Field plot", id.index + 1u);
    default:
      return caption;
  }
}

std::string_view FieldPage(FieldId id) {
  switch (id.group) {
    case FieldGroup::Character:
      return CAPTION_MARK("Caption", "Character");
    case FieldGroup::Skills:
      return CAPTION_MARK("Caption", "Skill Levels");
    case FieldGroup::Container:
      // Each container has a page of its own, named by its caption; the other groups have one page
      // for all their records.
      return CONTAINER_NAMES[id.container].caption;
    case FieldGroup::Animals:
      return CAPTION_MARK("Caption", "Animals");
    case FieldGroup::People:
      return CAPTION_MARK("Caption", "People");
    case FieldGroup::FieldPlots:
      return CAPTION_MARK("Caption", "Field plots");
    case FieldGroup::SystemSave:
      break;
  }
  return CAPTION_MARK("Caption", "System save");
}

FieldType FieldTypeOf(FieldId id) {
  return Info(id).type;
}

FieldRule FieldRuleOf(FieldId id) {
  return Info(id).rule;
}

std::string FieldRangeText(FieldId id) {
  const MemberInfo info = Info(id);
  // Reals keep their limits in real_min and real_max and leave the whole range unset, so the type
  // decides which pair to print.
  if (info.type == FieldType::Real) {
    return "(" + RealText(info.rule.real_min) + " to " + RealText(info.rule.real_max) + ")";
  }
  const std::string range = RangeText(info.rule.whole);
  // Zero is named apart because it lies outside the range: the item of a compact slot may be 0 or
  // a spell from 1024 to 1082, and nothing between.
  return "(" + (info.rule.zero_allowed ? "0 or " + range : range) + ")";
}

}  // namespace zq8
