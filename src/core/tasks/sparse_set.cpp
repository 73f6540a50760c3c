/*
 * Keeps the members packed at the front of values_ and their positions in indices_, so removal
 * needs no search; a new set is empty until fill().
 */
#include "core/tasks/sparse_set.h"

#include <string>

#include "core/tasks/contracts.h"

namespace core::tasks {

SparseSet::SparseSet(int capacity) {
  MIRVOK_CONTRACT(pre, capacity != 0, -1, nullptr, "capacity: " + std::to_string(capacity));
  MIRVOK_CONTRACT(pre, capacity > 0 && capacity <= Empty, -1, nullptr,
                  "capacity: " + std::to_string(capacity));
  capacity_ = static_cast<uint8_t>(capacity);
  indices_.assign(capacity_, Empty);
  values_.assign(capacity_, 0);
}

void SparseSet::fill() {
  len_ = capacity_;
  for (uint8_t k = 0; k < capacity_; ++k) {
    indices_[k] = k;
    values_[k] = k;
  }
}

void SparseSet::remove(uint8_t id) {
  if (id == Empty) {
    assertionFailed("n != Empty");
  }
  if (!contains(id)) {
    return;
  }
  const uint8_t position = indices_[id];
  --len_;
  const uint8_t moved = values_[len_];
  // The last member fills the gap: from 0 1 2 3, removing 1 puts 3 at position 1.
  values_[position] = moved;
  indices_[moved] = position;
  // Must come last: when id is itself the last member, moved equals id and the line above has just
  // rewritten its position.
  indices_[id] = Empty;
}

}  // namespace core::tasks
