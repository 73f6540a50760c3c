#include "core/tasks/chase_lev_deque.h"

#include <bit>
#include <string>

#include "core/tasks/contracts.h"

namespace core::tasks {

// Bottom is stored with release order at least everywhere (seq_cst where a store must
// be ordered before a later load of top, or before the notifier's look at its sleepers),
// so a thief that reads any bottom value also sees the node written before it.

DequeBuffer::DequeBuffer(int64_t capacity_) : capacity(capacity_), mask(capacity_ - 1) {
  MIRVOK_CONTRACT(pre, capacity_ > 0 && std::has_single_bit(static_cast<uint64_t>(capacity_)), -1,
                  nullptr, "capacity: " + std::to_string(capacity_));
  slots = std::make_unique<std::atomic<TaskNode*>[]>(static_cast<std::size_t>(capacity_));
}

ChaseLevDeque::ChaseLevDeque() : current_(std::make_unique<DequeBuffer>(kInitialCapacity)) {
  buf_.store(current_.get(), std::memory_order_release);
}

ChaseLevDeque::~ChaseLevDeque() {
  // Nodes still present belong to the deque; drop them with their blocks.
  while (pop() != nullptr) {
  }
}

DequeBuffer* ChaseLevDeque::grow(DequeBuffer* old, int64_t top, int64_t bottom) {
  auto bigger = std::make_unique<DequeBuffer>(old->capacity * 2);
  for (int64_t k = top; k < bottom; ++k) {
    bigger->slot(k).store(old->slot(k).load(std::memory_order_relaxed), std::memory_order_relaxed);
  }
  garbage_.push_back(std::move(current_));
  current_ = std::move(bigger);
  buf_.store(current_.get(), std::memory_order_release);
  return current_.get();
}

void ChaseLevDeque::push(std::unique_ptr<TaskNode> node) {
  const int64_t b = bottom_.load(std::memory_order_relaxed);
  const int64_t t = top_.load(std::memory_order_acquire);
  DequeBuffer* a = buf_.load(std::memory_order_relaxed);
  if (b - t >= a->capacity) {
    a = grow(a, t, b);
  }
  a->slot(b).store(node.release(), std::memory_order_relaxed);
  bottom_.store(b + 1, std::memory_order_seq_cst);
}

std::unique_ptr<TaskNode> ChaseLevDeque::pop() {
  const int64_t b = bottom_.load(std::memory_order_relaxed) - 1;
  DequeBuffer* a = buf_.load(std::memory_order_relaxed);
  bottom_.store(b, std::memory_order_seq_cst);
  int64_t t = top_.load(std::memory_order_seq_cst);
  if (b < t) {
    bottom_.store(b + 1, std::memory_order_release);
    return nullptr;
  }
  TaskNode* node = a->slot(b).load(std::memory_order_relaxed);
  if (b > t) {
    return std::unique_ptr<TaskNode>(node);
  }
  // The last item: a thief may be taking it at the same time.
  const bool won =
      top_.compare_exchange_strong(t, t + 1, std::memory_order_seq_cst, std::memory_order_relaxed);
  bottom_.store(b + 1, std::memory_order_release);
  return won ? std::unique_ptr<TaskNode>(node) : nullptr;
}

std::unique_ptr<TaskNode> ChaseLevDeque::steal() {
  int64_t t = top_.load(std::memory_order_seq_cst);
  const int64_t b = bottom_.load(std::memory_order_seq_cst);
  if (t >= b) {
    return nullptr;
  }
  DequeBuffer* a = buf_.load(std::memory_order_acquire);
  TaskNode* node = a->slot(t).load(std::memory_order_relaxed);
  if (!top_.compare_exchange_strong(t, t + 1, std::memory_order_seq_cst,
                                    std::memory_order_relaxed)) {
    return nullptr;
  }
  return std::unique_ptr<TaskNode>(node);
}

bool ChaseLevDeque::looksNonEmpty() const {
  const int64_t t = top_.load(std::memory_order_seq_cst);
  const int64_t b = bottom_.load(std::memory_order_seq_cst);
  return t < b;
}

}  // namespace core::tasks
