#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace core::streams {

// A byte range in place: for a writer the free bytes to fill next, for a reader
// the unread bytes. Both null: no span at all.
struct PageSpan {
  std::byte* startAddr = nullptr;
  std::byte* endAddr = nullptr;

  bool hasRunway() const { return startAddr != endAddr; }
  int64_t len() const { return endAddr - startAddr; }
};

// One page of a queue. Bytes [consumedTo, writtenTo) are written and unread.
struct BufferPage {
  int64_t consumedTo = 0;
  int64_t writtenTo = 0;
  int64_t reservedTo = 0;  // 0: no reservation
  std::unique_ptr<std::byte[]> store;
  int64_t storeLen = 0;

  int64_t capacity() const { return storeLen; }
  bool reserved() const { return reservedTo != 0; }
  std::byte* begin() const { return store.get(); }
  std::byte* end() const { return store.get() + storeLen; }
};

// The ring of pages behind a stream, oldest first. Capacity is a power of two
// (4 at first use, doubled when full).
class PageQueue {
 public:
  int64_t len() const { return static_cast<int64_t>(tail_ - head_); }
  bool empty() const { return tail_ == head_; }

  void addLast(std::unique_ptr<BufferPage> page);
  std::unique_ptr<BufferPage> popFirst();
  BufferPage& peekFirst() { return *slots_[head_ & mask()]; }
  BufferPage& peekLast() { return *slots_[(tail_ - 1) & mask()]; }
  // fromLast(1) is the last page, fromLast(len()) the first.
  BufferPage& fromLast(int64_t i) { return *slots_[(tail_ - static_cast<uint64_t>(i)) & mask()]; }
  BufferPage& operator[](int64_t i) { return *slots_[(head_ + static_cast<uint64_t>(i)) & mask()]; }

 private:
  uint64_t mask() const { return slots_.size() - 1; }

  std::vector<std::unique_ptr<BufferPage>> slots_;
  uint64_t head_ = 0;
  uint64_t tail_ = 0;
};

// The pages of one stream.
struct PageBuffers {
  int64_t pageSize = 0;  // new pages are a multiple of it; 0: exactly the size asked for
  int64_t maxBufferedBytes = 0;
  PageQueue queue;
  bool eofReached = false;
};

inline constexpr int64_t noLengthLimit = std::numeric_limits<int64_t>::max();

// A span of at least minLength free bytes at the end of the queue.
PageSpan prepare(PageBuffers& buffers, int64_t minLength);
// Marks the bytes before span.startAddr in their page as written.
void commit(PageBuffers& buffers, PageSpan span);
// The next run of written, unread bytes (at most maxLength), marked as read;
// the empty span when there is none.
PageSpan consume(PageBuffers& buffers, int64_t maxLength = noLengthLimit);

}  // namespace core::streams
