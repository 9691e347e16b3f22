// Sort, compact, fill and clear over a container's slots, each slot written by PutSlot or
// ClearSlot.
#include "core/items/container_actions.h"

#include <algorithm>
#include <numeric>
#include <span>

#include "core/items/item_catalogue.h"
#include "core/items/item_rules.h"
#include "core/items/slot_address.h"
#include "core/items/slot_transfer.h"

namespace zq8 {

namespace {

// Rearranges a container by copying its filled slots out, reordering the copies and writing them
// back from the first slot on. Sort and compact share that path: RefusalToMove runs before the
// first write, so a refusal leaves the model untouched, and the copies are complete before
// WriteBack overwrites the slots they came from. Sort adds ItemOrder's ranks and then MergeStacks,
// which relies on equal items being neighbours. Fill and clear make no refusal check and work slot
// by slot.
char FoldAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Names compared as people read them: letters without case, runs of digits by their value.
int CompareNames(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      const std::size_t a_start = i;
      const std::size_t b_start = j;
      while (i < a.size() && IsDigit(a[i])) ++i;
      while (j < b.size() && IsDigit(b[j])) ++j;
      std::string_view a_run = a.substr(a_start, i - a_start);
      std::string_view b_run = b.substr(b_start, j - b_start);
      while (a_run.size() > 1 && a_run.front() == '0') a_run.remove_prefix(1);
      while (b_run.size() > 1 && b_run.front() == '0') b_run.remove_prefix(1);
      // With leading zeros gone, the longer run is the larger number, so nothing is converted and
      // a long run cannot overflow: "2" against "10" is one digit against two and gives -1. Runs
      // of equal length compare digit by digit.
      if (a_run.size() != b_run.size()) return a_run.size() < b_run.size() ? -1 : 1;
      if (const int order = a_run.compare(b_run); order != 0) return order;
      continue;
    }
    const char x = FoldAscii(a[i++]);
    const char y = FoldAscii(b[j++]);
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
  }
  // One name has run out here: the one with text left sorts later, and two that end together are
  // equal.
  if (i < a.size()) return 1;
  return j < b.size() ? -1 : 0;
}

// The filled slots of a container, in slot order, as copies that keep the slot rules.
template <typename Slot>
std::vector<SlotCopy> FilledCopies(std::span<Slot> slots) {
  std::vector<SlotCopy> copies;
  for (const Slot& slot : slots) {
    if (slot.ItemId == 0) continue;
    Slot kept = slot;
    PutSlot(CopyOf(slot), kept);
    copies.push_back(CopyOf(kept));
  }
  return copies;
}

std::vector<SlotCopy> FilledCopies(const ContainerSlots& slots) {
  return slots.IsCompact() ? FilledCopies(slots.compact) : FilledCopies(slots.full);
}

// Why the container's slots cannot be moved: a two-byte slot holding anything but a spell.
std::optional<SlotRefusal> RefusalToMove(const ContainerSlots& slots, int container) {
  for (int i = 0; i < static_cast<int>(slots.compact.size()); ++i) {
    const SlotCopy copy = CopyOf(slots.compact[i]);
    std::string reason = RefusalInto(copy, true);
    if (!reason.empty()) return SlotRefusal{copy.ItemId(), {container, i}, std::move(reason)};
  }
  return std::nullopt;
}

// Puts the copies into the first slots and empties the rest.
void WriteBack(const ContainerSlots& slots, const std::vector<SlotCopy>& copies) {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const SlotCopy empty{};
    const SlotCopy& copy = i < copies.size() ? copies[i] : empty;
    if (slots.IsCompact()) {
      PutSlot(copy, slots.compact[i]);
    } else {
      PutSlot(copy, slots.full[i]);
    }
  }
}

bool Merges(const SlotCopy& copy) {
  return !copy.compact && IsStackable(copy.full.ItemId) && copy.full.Crafted != 1;
}

// Runs of stacks of one item, adjacent after sorting, become full stacks and one remainder.
std::vector<SlotCopy> MergeStacks(const std::vector<SlotCopy>& sorted) {
  std::vector<SlotCopy> merged;
  for (const SlotCopy& copy : sorted) {
    SlotCopy* last = merged.empty() ? nullptr : &merged.back();
    // A copy starts its own entry unless it and the last entry both merge and share an id. Earlier
    // entries are not searched, hence the need for sorted input.
    if (last == nullptr || !Merges(copy) || !Merges(*last) ||
        last->full.ItemId != copy.full.ItemId) {
      merged.push_back(copy);
      continue;
    }
    // Items move one at a time so that each brings its level along. Stacks of 7 and 5 become 9 and
    // 3: two items top up the first, the third finds it full and opens a new stack.
    for (int k = 0; k < copy.full.Amount; ++k) {
      // The last entry is fetched anew on each pass because push_back can reallocate the vector
      // and leave `last` dangling.
      if (merged.back().full.Amount == MAX_AMOUNT) {
        merged.push_back(copy);
        merged.back().full.Amount = 0;
        merged.back().full.Levels = {};
      }
      ItemSlot& stack = merged.back().full;
      stack.Levels[stack.Amount++] = copy.full.Levels[k];
    }
  }
  return merged;
}

}  // namespace

ItemOrder::ItemOrder(const NameList& item_names) : m_rank(ITEM_ID_COUNT) {
  std::vector<uint16_t> ids(ITEM_ID_COUNT);
  std::iota(ids.begin(), ids.end(), uint16_t{0});
  // A name list shorter than the id range gives the missing ids an empty name, which sorts first
  // within their type.
  const auto name_of = [&](uint16_t id) -> std::string_view {
    return id < item_names.size() ? std::string_view(item_names[id]) : std::string_view();
  };
  // The ids start in ascending order, so the stable sort leaves names that compare equal in id
  // order.
  std::stable_sort(ids.begin(), ids.end(), [&](uint16_t a, uint16_t b) {
    if (CategoryOf(a) != CategoryOf(b)) return CategoryOf(a) < CategoryOf(b);
    return CompareNames(name_of(a), name_of(b)) < 0;
  });
  // Inverts the sorted list, from the id at a rank to the rank of an id, so that RankOf needs a
  // single lookup.
  for (std::size_t rank = 0; rank < ids.size(); ++rank)
    m_rank[ids[rank]] = static_cast<uint16_t>(rank);
}

// Known ids rank 0 to 1082; id 1100 gets 1083 + 1100 = 2183, which keeps unknown ids behind them
// and in id order.
uint32_t ItemOrder::RankOf(uint16_t item_id) const {
  return IsKnownItem(item_id) ? m_rank[item_id] : ITEM_ID_COUNT + uint32_t{item_id};
}

std::optional<SlotRefusal> SortContainer(SaveModel& model, int container, const ItemOrder& order) {
  const ContainerSlots slots = LocateContainerSlots(model, container);
  if (std::optional<SlotRefusal> refusal = RefusalToMove(slots, container)) return refusal;
  std::vector<SlotCopy> copies = FilledCopies(slots);
  std::stable_sort(copies.begin(), copies.end(), [&](const SlotCopy& a, const SlotCopy& b) {
    return order.RankOf(a.ItemId()) < order.RankOf(b.ItemId());
  });
  WriteBack(slots, MergeStacks(copies));
  return std::nullopt;
}

std::optional<SlotRefusal> CompactContainer(SaveModel& model, int container) {
  const ContainerSlots slots = LocateContainerSlots(model, container);
  if (std::optional<SlotRefusal> refusal = RefusalToMove(slots, container)) return refusal;
  WriteBack(slots, FilledCopies(slots));
  return std::nullopt;
}

std::string ContainerRefusalText(const SlotRefusal& refusal) {
  return SlotCaption(refusal.Slot) + ": " + refusal.Reason;
}

bool HasStacks(int container) {
  return !IsCompactContainer(container);
}

void FillStacks(SaveModel& model, int container) {
  for (ItemSlot& slot : LocateContainerSlots(model, container).full) {
    // The empty item counts as stackable, so id 0 needs its own test.
    if (slot.ItemId == 0 || !IsStackable(slot.ItemId)) continue;
    ItemSlot filled = slot;
    PutSlot(CopyOf(slot), filled);  // the amount and levels in use within their limits first
    // Needs the old amount, so it runs before the amount is raised: amount 3 with levels 5,2,7
    // becomes 5,2,7 followed by six 5s. An amount above 9 would start the fill past the end of the
    // array.
    std::fill(filled.Levels.begin() + filled.Amount, filled.Levels.end(), filled.Levels[0]);
    filled.Amount = MAX_AMOUNT;
    PutSlot(CopyOf(filled), slot);
  }
}

void ClearContainer(SaveModel& model, int container) {
  const ContainerSlots slots = LocateContainerSlots(model, container);
  for (ItemSlot& slot : slots.full) ClearSlot(slot);
  for (CompactSlot& slot : slots.compact) ClearSlot(slot);
}

}  // namespace zq8
