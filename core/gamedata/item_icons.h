// The decoded item icons, and the list that decodes a built-in icon only when it is first needed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace zq8 {

/// A picture of opaque pixels, row by row, each 0xFFRRGGBB (the layout of QImage::Format_RGB32).
struct IconBitmap {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

/// An icon that never changes once decoded, shared by every item whose icon data is the same.
using SharedIcon = std::shared_ptr<const IconBitmap>;

/// The icons of the items, indexed by item id. A built-in icon is decoded the first time any
/// item that uses it is asked for, and kept; copies of the list share what has been decoded.
/// Like the widgets that draw the icons, a list and its copies belong to one thread.
class ItemIconList {
 public:
  /// Walks the icons in id order, each decoded as it is reached.
  class Iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = SharedIcon;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = SharedIcon;

    Iterator() = default;
    Iterator(const ItemIconList* list, std::size_t id) : m_list(list), m_id(id) {}
    SharedIcon operator*() const { return (*m_list)[m_id]; }
    SharedIcon operator[](difference_type n) const { return *(*this + n); }
    Iterator& operator++() { return *this += 1; }
    Iterator operator++(int) { return std::exchange(*this, *this + 1); }
    Iterator& operator--() { return *this -= 1; }
    Iterator operator--(int) { return std::exchange(*this, *this - 1); }
    Iterator& operator+=(difference_type n) {
      m_id = static_cast<std::size_t>(static_cast<difference_type>(m_id) + n);
      return *this;
    }
    Iterator& operator-=(difference_type n) { return *this += -n; }
    friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
    friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
    friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const Iterator& a, const Iterator& b) {
      return static_cast<difference_type>(a.m_id) - static_cast<difference_type>(b.m_id);
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.m_id == b.m_id; }
    friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.m_id <=> b.m_id; }

   private:
    const ItemIconList* m_list = nullptr;
    std::size_t m_id = 0;
  };

  /// The built-in icons of items 0 .. ITEM_ID_COUNT - 1, none decoded yet; items whose built-in
  /// files hold the same bytes share one icon. Throws GameDataError when one is missing.
  static ItemIconList BuiltIn();

  std::size_t size() const { return m_state ? m_state->icons.size() : 0; }
  bool empty() const { return size() == 0; }
  /// The icon of item `id` (below size()), decoded now if it was not yet; never null.
  SharedIcon operator[](std::size_t id) const;
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, size()}; }

  /// Appends a decoded icon (not null) as the icon of the next item id.
  void push_back(SharedIcon icon);
  /// Gives item `id` (below size()) its own decoded icon (not null) instead of its built-in one.
  void Replace(std::size_t id, SharedIcon icon);

 private:
  static constexpr uint32_t OWN_ICON = UINT32_MAX;

  struct State {
    std::vector<std::span<const uint8_t>> sources;  // the distinct built-in files
    std::vector<SharedIcon> decoded;                // by source, null until decoded
    std::vector<uint32_t> source_of;                // by item id, or OWN_ICON
    std::vector<SharedIcon> icons;                  // by item id, null until first asked for
  };

  /// The state, made or copied first so that a change reaches no other list.
  State& Own();

  std::shared_ptr<State> m_state;
};

}  // namespace zq8
