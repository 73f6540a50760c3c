#pragma once

// Where each entry of a caller's list is, found by a text key: one open-addressing array of
// hashes beside positions, so a search reads one small slot and then only the entry it finds.
// The list keeps the keys; the index only says where each is, and a list that moves an entry
// or drops one tells it so. At most half the slots are used; it grows by doubling.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace core::types {

class FlatIndex {
 public:
  // Where a key is (its position) or would go, until the next add.
  struct Place {
    std::size_t hash = 0;
    std::size_t slot = 0;
    std::optional<std::size_t> position;
  };

  // keyAt(position) gives the key of the entry at a position.
  template <class KeyAt>
  Place find(std::string_view key, KeyAt&& keyAt) const {
    Place place;
    place.hash = std::hash<std::string_view>{}(key);
    if (slots_.empty()) return place;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = place.hash & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (slot.position == 0) {
        place.slot = i;
        return place;
      }
      if (slot.hash == place.hash && keyAt(std::size_t{slot.position - 1}) == key) {
        place.slot = i;
        place.position = slot.position - 1;
        return place;
      }
    }
  }

  // Records the entry at a position for the key a find did not find.
  void add(const Place& place, std::size_t position);
  // For a key a find found: its entry now sits at another position.
  void move(const Place& place, std::size_t position);
  // For a key a find found: forgets it. Every other place found before is stale.
  void erase(const Place& place);

  // Room for this many keys without growing.
  void reserve(std::size_t count);
  // Forgets every key and keeps the room.
  void clear();

 private:
  struct Slot {
    std::size_t hash = 0;
    std::uint32_t position = 0;  // 0 free, else 1 + the entry's position
  };

  void rehash(std::size_t slotCount);
  // Whether a key whose search starts at `home` passes `slot` before it reaches `end`.
  bool passes(std::size_t home, std::size_t slot, std::size_t end) const;
  std::size_t freeSlot(std::size_t hash) const;

  std::vector<Slot> slots_;  // a power of two
  std::size_t used_ = 0;
};

}  // namespace core::types
