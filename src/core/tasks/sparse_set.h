#pragma once

#include <cstdint>
#include <vector>

namespace core::tasks {

// A set of participant ids below 255 with constant-time removal; 255 marks an
// absent id, so a pool holds at most 255 participants.
class SparseSet {
 public:
  static constexpr uint8_t Empty = 255;

  explicit SparseSet(int capacity);

  // Every id 0 .. capacity - 1 is a member again.
  void fill();
  void remove(uint8_t id);
  uint8_t len() const { return len_; }
  uint8_t capacity() const { return capacity_; }
  uint8_t at(uint8_t position) const { return values_[position]; }
  bool contains(uint8_t id) const { return id < capacity_ && indices_[id] != Empty; }

 private:
  std::vector<uint8_t> indices_;
  std::vector<uint8_t> values_;
  uint8_t len_ = 0;
  uint8_t capacity_ = 0;
};

}  // namespace core::tasks
