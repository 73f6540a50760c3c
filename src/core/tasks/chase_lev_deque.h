#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/tasks/task.h"

namespace core::tasks {

// One circular buffer of a deque; the capacity is a power of two so a slot is
// found with a mask.
struct DequeBuffer {
  explicit DequeBuffer(int64_t capacity);

  std::atomic<TaskNode*>& slot(int64_t index) { return slots[index & mask]; }

  int64_t capacity;
  int64_t mask;
  std::unique_ptr<std::atomic<TaskNode*>[]> slots;
};

// A Chase-Lev work-stealing deque. The owner pushes and pops at the bottom; any
// other thread steals from the top. Buffers only grow; a replaced buffer is kept
// until the deque is destroyed, so a thief holding an old one never reads freed memory.
class alignas(64) ChaseLevDeque {
 public:
  static constexpr int64_t kInitialCapacity = 32;

  ChaseLevDeque();
  ~ChaseLevDeque();
  ChaseLevDeque(const ChaseLevDeque&) = delete;
  ChaseLevDeque& operator=(const ChaseLevDeque&) = delete;

  // Owner only.
  void push(std::unique_ptr<TaskNode> node);
  std::unique_ptr<TaskNode> pop();
  // Any thread but the owner; one attempt, no retry on a lost race.
  std::unique_ptr<TaskNode> steal();

  // A hint: true when the deque looked non-empty.
  bool looksNonEmpty() const;

  int64_t capacity() const { return buf_.load(std::memory_order_acquire)->capacity; }
  std::size_t garbageCount() const { return garbage_.size(); }
  int64_t top() const { return top_.load(std::memory_order_seq_cst); }
  int64_t bottom() const { return bottom_.load(std::memory_order_seq_cst); }

 private:
  DequeBuffer* grow(DequeBuffer* old, int64_t top, int64_t bottom);

  alignas(64) std::atomic<int64_t> top_{0};
  alignas(64) std::atomic<int64_t> bottom_{0};
  std::atomic<DequeBuffer*> buf_{nullptr};
  std::unique_ptr<DequeBuffer> current_;
  std::vector<std::unique_ptr<DequeBuffer>> garbage_;
};

}  // namespace core::tasks
