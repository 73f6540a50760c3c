#include "core/types/flat_index.h"

#include <algorithm>
#include <bit>

namespace core::types {

std::size_t FlatIndex::freeSlot(std::size_t hash) const {
  const std::size_t mask = slots_.size() - 1;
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

void FlatIndex::add(const Place& place, std::size_t position) {
  std::size_t slot = place.slot;
  if (2 * (used_ + 1) > slots_.size()) {
    reserve(used_ + 1);
    slot = freeSlot(place.hash);
  }
  slots_[slot] = {place.hash, static_cast<std::uint32_t>(position + 1)};
  ++used_;
}

}  // namespace core::types
