/*
 * Keeps a stream's bytes in a ring of heap pages that are filled and read in place. A writer calls
 * prepare for free space, fills it from the front, advances startAddr and hands the span to
 * commit, which moves the page's writtenTo. consume then returns written bytes in order, moves
 * consumedTo and frees used-up pages.
 */
#include "core/streams/buffers.h"

#include <algorithm>
#include <utility>

#include "core/streams/defect.h"

namespace core::streams {

void PageQueue::addLast(std::unique_ptr<BufferPage> page) {
  if (slots_.empty()) {
    slots_.resize(4);
  } else if (len() == static_cast<int64_t>(slots_.size())) {
    // Full: move the elements in order to the front of a ring twice the size.
    std::vector<std::unique_ptr<BufferPage>> grown(slots_.size() * 2);
    const int64_t n = len();
    for (int64_t i = 0; i < n; ++i) grown[i] = std::move(slots_[(head_ + i) & mask()]);
    slots_ = std::move(grown);
    // head_ and tail_ count up without wrapping at the slot count, and mask() maps them to slots.
    // With the pages now in slots 0 to n - 1, both must restart to match.
    head_ = 0;
    tail_ = static_cast<uint64_t>(n);
  }
  slots_[tail_ & mask()] = std::move(page);
  ++tail_;
}

std::unique_ptr<BufferPage> PageQueue::popFirst() {
  auto page = std::move(slots_[head_ & mask()]);
  ++head_;
  return page;
}

PageSpan prepare(PageBuffers& buffers, int64_t minLength) {
  BufferPage* page = nullptr;
  if (!buffers.queue.empty()) {
    BufferPage& last = buffers.queue.peekLast();
    if (buffers.queue.len() == 1 && last.consumedTo == last.writtenTo) {
      // Everything was read out: start the page over.
      last.consumedTo = 0;
      last.writtenTo = 0;
    }
    if (last.capacity() - last.writtenTo >= minLength) page = &last;
  }
  if (page == nullptr) {
    int64_t size = minLength;
    if (buffers.pageSize > 0) {
      // Rounds up to whole pages: with a page size of 4096, asking for 5000 bytes gives (5000 +
      // 4095) / 4096 = 2 pages, 8192 bytes. The max still yields one page when 0 bytes are asked
      // for.
      const int64_t pages =
          std::max<int64_t>(1, (minLength + buffers.pageSize - 1) / buffers.pageSize);
      size = pages * buffers.pageSize;
    }
    if (size <= 0) assertionFailed("buffers(313, 3) `0 <\n    pageSize`");
    auto fresh = std::make_unique<BufferPage>();
    fresh->store = std::make_unique_for_overwrite<std::byte[]>(static_cast<size_t>(size));
    fresh->storeLen = size;
    page = fresh.get();
    buffers.queue.addLast(std::move(fresh));
  }
  if (page->reserved()) assertionFailed("buffers(238, 3) `not page.reserved`");
  return PageSpan{page->begin() + page->writtenTo, page->end()};
}

void commit(PageBuffers& buffers, PageSpan span) {
  if (span.endAddr < span.startAddr) {
    assertionFailed(
        "buffers(402, 3) `span.endAddr >= span.startAddr` Buffer overrun when writing span");
  }
  if (span.startAddr == nullptr && span.endAddr == nullptr) return;
  const int64_t n = buffers.queue.len();
  for (int64_t i = 1; i <= n; ++i) {
    BufferPage& page = buffers.queue.fromLast(i);
    std::byte* unwritten = page.begin() + page.writtenTo;
    // The end is included because a span filled completely has startAddr equal to page.end().
    if (span.startAddr >= unwritten && span.startAddr <= page.end()) {
      const int64_t len = span.startAddr - unwritten;
      if (len > page.capacity()) assertionFailed("buffers(274, 3) `len <= page.capacity()`");
      page.writtenTo += len;
      page.reservedTo = 0;
      return;
    }
  }
  assertionFailed("buffers(425, 3) `false` Could not find page to commit");
}

PageSpan consume(PageBuffers& buffers, int64_t maxLength) {
  while (!buffers.queue.empty()) {
    BufferPage& page = buffers.queue.peekFirst();
    if (page.writtenTo > page.consumedTo) {
      const int64_t len = std::min(page.writtenTo - page.consumedTo, maxLength);
      std::byte* start = page.begin() + page.consumedTo;
      page.consumedTo += len;
      return PageSpan{start, start + len};
    }
    if (page.reserved() || buffers.queue.len() == 1) {
      // The only page stays for reuse.
      std::byte* at = page.begin() + page.consumedTo;
      return PageSpan{at, at};
    }
    // Frees the page, so a span returned earlier from it is no longer valid after this call.
    buffers.queue.popFirst();
  }
  return PageSpan{};
}

}  // namespace core::streams
