/*
 * Maintains the slot array by linear probing from each hash's home slot, wrapping with a mask. A
 * caller runs find first and hands its Place to add, move or erase, which use the slot in it
 * without searching again. Growth and erasure relocate slots, so an older Place must not be reused
 * after them.
 */
#include "core/types/flat_index.h"

#include <algorithm>
#include <bit>

namespace core::types {

std::size_t FlatIndex::freeSlot(std::size_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  // Needs a non-empty array with a free slot, or the probe would not end; the half-full limit
  // provides that.
  std::size_t i = hash & mask;
  while (slots_[i].position != 0) i = (i + 1) & mask;
  return i;
}

void FlatIndex::rehash(std::size_t slotCount) {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(slotCount, Slot{});
  for (const Slot& slot : old)
    if (slot.position != 0) slots_[freeSlot(slot.hash)] = slot;
}

void FlatIndex::reserve(std::size_t count) {
  const std::size_t wanted = std::bit_ceil(std::max<std::size_t>(2 * count, 16));
  if (wanted > slots_.size()) rehash(wanted);
}

void FlatIndex::clear() {
  std::fill(slots_.begin(), slots_.end(), Slot{});
  used_ = 0;
}

void FlatIndex::add(const Place& place, std::size_t position) {
  std::size_t slot = place.slot;
  if (2 * (used_ + 1) > slots_.size()) {
    reserve(used_ + 1);
    // Growing moved every slot, so the one found earlier is void. The first add goes from no slots
    // to 16; the ninth key (18 > 16) goes to 32.
    slot = freeSlot(place.hash);
  }
  slots_[slot] = {place.hash, static_cast<std::uint32_t>(position + 1)};
  ++used_;
}

void FlatIndex::move(const Place& place, std::size_t position) {
  slots_[place.slot].position = static_cast<std::uint32_t>(position + 1);
}

bool FlatIndex::passes(std::size_t home, std::size_t slot, std::size_t end) const {
  const std::size_t mask = slots_.size() - 1;
  // Distances are taken modulo the array size, so runs may wrap: with 16 slots, home 14, slot 15
  // and end 1 give 1 < 3, true.
  return ((slot - home) & mask) < ((end - home) & mask);
}

void FlatIndex::erase(const Place& place) {
  // No tombstone: each later key of the same run whose search would now stop at the hole
  // moves into it, so a search still stops at the first free slot.
  const std::size_t mask = slots_.size() - 1;
  std::size_t hole = place.slot;
  for (std::size_t i = (hole + 1) & mask; slots_[i].position != 0; i = (i + 1) & mask) {
    if (passes(slots_[i].hash & mask, hole, i)) {
      slots_[hole] = slots_[i];
      hole = i;
    }
  }
  slots_[hole] = Slot{};
  --used_;
}

}  // namespace core::types
