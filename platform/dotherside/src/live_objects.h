#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

// The program objects alive now, each with the generation it was made in: an open-addressing
// table (linear probing, deletion by shifting back), because a login makes and registers some
// ten thousand objects and a node-based map costs a cache miss or two per object. Not locked:
// its owner holds the lock, except for `prefetch`.
namespace dos {

template <class Key>
class LiveObjectTable {
 public:
  // 0 when the key is not in the table (generations start at 1).
  uint64_t find(const Key* key) const {
    if (count_ == 0) return 0;
    for (std::size_t i = home(key);; i = (i + 1) & mask_) {
      if (slots_[i].key == key) return slots_[i].generation;
      if (slots_[i].key == nullptr) return 0;
    }
  }

  void put(const Key* key, uint64_t generation) {
    if ((count_ + 1) * 2 > slots_.size()) grow();
    std::size_t i = home(key);
    while (slots_[i].key != nullptr && slots_[i].key != key) i = (i + 1) & mask_;
    if (slots_[i].key == nullptr) ++count_;
    slots_[i] = {key, generation};
  }

  void erase(const Key* key) {
    if (count_ == 0) return;
    std::size_t hole = home(key);
    while (slots_[hole].key != key) {
      if (slots_[hole].key == nullptr) return;
      hole = (hole + 1) & mask_;
    }
    // Moves back each later entry of the run that may sit in the hole, so that no search
    // stops early at it.
    for (std::size_t next = (hole + 1) & mask_; slots_[next].key != nullptr;
         next = (next + 1) & mask_) {
      const std::size_t want = home(slots_[next].key);
      const bool reachesHole = ((next - want) & mask_) >= ((next - hole) & mask_);
      if (reachesHole) {
        slots_[hole] = slots_[next];
        hole = next;
      }
    }
    slots_[hole] = {};
    --count_;
  }

  std::size_t size() const { return count_; }

  // Starts loading the cache line where a `put` of the key will look first, so that the miss
  // overlaps whatever runs before it. Safe without the lock: it reads only the published place
  // of the slots, and a place read while the table grows merely fetches a line for nothing.
  void prefetch(const Key* key) const {
    const uintptr_t base = publishedBase_.load(std::memory_order_relaxed);
    if (base == 0) return;
    const std::size_t at = mix(key) & publishedMask_.load(std::memory_order_relaxed);
    __builtin_prefetch(reinterpret_cast<const void*>(base + at * sizeof(Slot)), 1);
  }

 private:
  struct Slot {
    const Key* key = nullptr;
    uint64_t generation = 0;
  };

  // Objects sit at aligned addresses: mix the bits so that neighbours spread out.
  static std::size_t mix(const Key* key) {
    uint64_t x = reinterpret_cast<uintptr_t>(key);
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    return static_cast<std::size_t>(x);
  }
  std::size_t home(const Key* key) const { return mix(key) & mask_; }

  void grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
    mask_ = slots_.size() - 1;
    count_ = 0;
    publishedMask_.store(mask_, std::memory_order_relaxed);
    publishedBase_.store(reinterpret_cast<uintptr_t>(slots_.data()), std::memory_order_relaxed);
    for (const Slot& slot : old)
      if (slot.key != nullptr) put(slot.key, slot.generation);
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::size_t count_ = 0;
  // Where the slots are and the mask, for `prefetch`.
  std::atomic<uintptr_t> publishedBase_{0};
  std::atomic<std::size_t> publishedMask_{0};
};

}  // namespace dos
