// Paths, captions and rules of the fields, read from the member tables.
#include "core/editing/field_table.h"

#include <charconv>

#include "core/editing/field_members.h"
#include "core/editing/fields.h"
#include "core/items/item_cells.h"

namespace zq8 {
namespace {

using namespace field_members;

// The name of each group's records in paths; the containers use their own names.
constexpr std::string_view RecordName(FieldGroup group) {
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

constexpr std::array<FieldGroup, 4> RECORD_GROUPS = {FieldGroup::Skills, FieldGroup::Animals,
                                                     FieldGroup::People, FieldGroup::FieldPlots};

// The path and caption of member `member`, and its rule, whatever the record.
struct MemberInfo {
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
  if constexpr (std::is_same_v<Value, NameBytes>) return FieldType::Name;
  if constexpr (std::is_floating_point_v<Element>) return FieldType::Real;
  if constexpr (sizeof(Element) == 1) return FieldType::Byte;
  return sizeof(Element) == 2 ? FieldType::Word : FieldType::LongWord;
}

template <typename Record>
MemberInfo InfoOf(std::span<const RecordMember<Record>> members, int member) {
  const RecordMember<Record>& found = members[static_cast<std::size_t>(member)];
  const FieldType type = std::visit(
      [](auto pointer) {
        return TypeOf<std::remove_cvref_t<decltype(std::declval<Record&>().*pointer)>>();
      },
      found.member);
  return {found.path, found.caption, type, found.rule};
}

MemberInfo Info(FieldId id) {
  switch (id.group) {
    case FieldGroup::Character:
      return InfoOf(CharacterMembers(), id.member);
    case FieldGroup::Skills:
      return InfoOf(SkillMembers(), id.member);
    case FieldGroup::Container:
      if (IsCompactContainer(id.container)) return InfoOf(CompactSlotMembers(), id.member);
      return InfoOf(ItemSlotMembers(), id.member);
    case FieldGroup::Animals:
      return InfoOf(AnimalMembers(), id.member);
    case FieldGroup::People:
      return InfoOf(PersonMembers(), id.member);
    case FieldGroup::FieldPlots:
      return InfoOf(FieldPlotMembers(), id.member);
    case FieldGroup::SystemSave:
      break;
  }
  return InfoOf(SystemSaveMembers(), id.member);
}

void AppendNumber(std::string& text, std::size_t number) {
  std::array<char, 24> digits{};
  char* end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
  text.append(digits.data(), end);
}

// A decimal index as paths write it: digits without a leading zero, unless it is "0".
std::optional<std::size_t> ParseIndex(std::string_view digits) {
  if (digits.empty() || digits.size() > 5 || (digits.size() > 1 && digits.front() == '0')) {
    return std::nullopt;
  }
  std::size_t index = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return index;
}

std::optional<uint8_t> FindMember(FieldId id, std::string_view path) {
  const int count = MemberCount(id.group, id.container);
  for (int m = 0; m < count; ++m) {
    id.member = static_cast<uint8_t>(m);
    if (Info(id).path == path) return id.member;
  }
  return std::nullopt;
}

// "1.0", "-4.0", "17.0", as the refusals have always written the ends of a real's range.
std::string RealText(float value) {
  std::array<char, 32> digits{};
  char* end =
      std::to_chars(digits.data(), digits.data() + digits.size(), static_cast<double>(value)).ptr;
  std::string text(digits.data(), end);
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
      return ContainerLastIndex[static_cast<std::size_t>(container)] + 1;
    case FieldGroup::Animals:
      return ANIMAL_COUNT;
    case FieldGroup::People:
      return PEOPLE_COUNT;
    case FieldGroup::FieldPlots:
      return FIELD_PLOT_COUNT;
    default:
      return 1;
  }
}

bool IsValidField(FieldId id) {
  if (id.group > FieldGroup::SystemSave) return false;
  if (id.group == FieldGroup::Container ? id.container >= CONTAINER_COUNT : id.container != 0) {
    return false;
  }
  return id.index < RecordCount(id.group, id.container) &&
         id.member < MemberCount(id.group, id.container);
}

std::optional<FieldId> FindField(std::string_view path) {
  const std::size_t open = path.find('[');
  FieldId id;
  if (open == std::string_view::npos) {
    for (const FieldGroup group : {FieldGroup::Character, FieldGroup::SystemSave}) {
      id.group = group;
      if (const std::optional<uint8_t> member = FindMember(id, path)) {
        id.member = *member;
        return id;
      }
    }
    return std::nullopt;
  }
  const std::string_view name = path.substr(0, open);
  const std::size_t close = path.find(']', open);
  if (close == std::string_view::npos || close + 1 >= path.size() || path[close + 1] != '.') {
    return std::nullopt;
  }
  id.group = FieldGroup::Container;
  bool named = false;
  for (int container = 0; container < CONTAINER_COUNT && !named; ++container) {
    named = CONTAINER_NAMES[static_cast<std::size_t>(container)].path == name;
    if (named) id.container = static_cast<uint8_t>(container);
  }
  for (std::size_t k = 0; k < RECORD_GROUPS.size() && !named; ++k) {
    named = RecordName(RECORD_GROUPS[k]) == name;
    if (named) id.group = RECORD_GROUPS[k];
  }
  const std::optional<std::size_t> index = ParseIndex(path.substr(open + 1, close - open - 1));
  if (!named || !index || *index >= static_cast<std::size_t>(RecordCount(id.group, id.container))) {
    return std::nullopt;
  }
  id.index = static_cast<uint16_t>(*index);
  const std::optional<uint8_t> member = FindMember(id, path.substr(close + 2));
  if (!member) return std::nullopt;
  id.member = *member;
  return id;
}

std::string RecordPath(FieldId id) {
  std::string path;
  if (id.group == FieldGroup::Character || id.group == FieldGroup::SystemSave) return path;
  path.reserve(24);
  path +=
      id.group == FieldGroup::Container ? CONTAINER_NAMES[id.container].path : RecordName(id.group);
  path += '[';
  AppendNumber(path, id.index);
  path += ']';
  return path;
}

std::string_view MemberPath(FieldId id) {
  return Info(id).path;
}

std::string FieldPath(FieldId id) {
  std::string path = RecordPath(id);
  if (!path.empty()) path += '.';
  path += Info(id).path;
  return path;
}

std::string_view MemberCaption(FieldId id) {
  return Info(id).caption;
}

std::string FieldCaption(FieldId id) {
  std::string caption(Info(id).caption);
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
      return "Character";
    case FieldGroup::Skills:
      return "Skill Levels";
    case FieldGroup::Container:
      return CONTAINER_NAMES[id.container].caption;
    case FieldGroup::Animals:
      return "Animals";
    case FieldGroup::People:
      return "People";
    case FieldGroup::FieldPlots:
      return "Field plots";
    case FieldGroup::SystemSave:
      break;
  }
  return "System save";
}

FieldType FieldTypeOf(FieldId id) {
  return Info(id).type;
}

FieldRule FieldRuleOf(FieldId id) {
  return Info(id).rule;
}

std::string FieldRangeText(FieldId id) {
  const MemberInfo info = Info(id);
  if (info.type == FieldType::Real) {
    return "(" + RealText(info.rule.real_min) + " to " + RealText(info.rule.real_max) + ")";
  }
  const std::string range = RangeText(info.rule.whole);
  return "(" + (info.rule.zero_allowed ? "0 or " + range : range) + ")";
}

}  // namespace zq8
