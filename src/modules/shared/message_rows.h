#pragma once

// The rows of a message list, in chunks of one to two hundred, so that a row put in or taken
// out anywhere moves the rows of one chunk and adds to the chunks' starts after it, never the
// whole list. The chunks stay small because new messages come at the top: the first chunk's rows
// move at each one. Each row
// keeps beside its item what the list reads often without the item: its clock (the order's
// first key), its seen flag (the list's own), a hash of its sender's key and the index keys it
// came with. A row is found by its chunk's start; a walk in row order finds the next chunk
// without a search. UI thread only.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "modules/shared/message_item.h"

namespace modules::shared::message_model {

using message_item::ItemPtr;

struct Row {
  ItemPtr item;
  std::int64_t clock = 0;
  std::size_t senderHash = 0;
  // The keys the row was filed under, as they were when it came in (an owner may change the
  // item's fields later): the id table's key and, for a reply, the reply table's.
  const std::string* idKey = nullptr;
  const std::string* replyKey = nullptr;
  bool seen = false;
  bool album = false;
  bool marker = false;
};

class RowList {
 public:
  // A chunk holds up to twice this many rows before it splits.
  static constexpr std::size_t kChunk = 128;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const Row& row(std::size_t at) const {
    const std::size_t c = chunkOf(at);
    return chunks_[c][at - starts_[c]];
  }
  Row& row(std::size_t at) {
    const std::size_t c = chunkOf(at);
    return chunks_[c][at - starts_[c]];
  }
  const ItemPtr& operator[](std::size_t at) const { return row(at).item; }
  const ItemPtr& front() const { return chunks_.front().front().item; }
  const ItemPtr& back() const { return chunks_.back().back().item; }

  // The rows, in order, put at `at` (0 .. size()).
  void insert(std::size_t at, std::vector<Row> rows);
  // `count` rows put at `at`, the i-th made by `make(i)` in place, in order.
  template <class Make>
  void insertMade(std::size_t at, std::size_t count, Make make) {
    if (count == 0) return;
    if (at >= size_ && !chunks_.empty()) {
      // At the end (a page of older messages): made straight into the last chunk.
      const std::size_t chunk = chunks_.size() - 1;
      auto& rows = chunks_[chunk];
      rows.reserve(rows.size() + count);
      for (std::size_t i = 0; i < count; ++i) rows.push_back(make(i));
      size_ += count;
      settle(chunk, count);
      return;
    }
    const auto [chunk, offset] = room(at, count);
    for (std::size_t i = 0; i < count; ++i) chunks_[chunk][offset + i] = make(i);
    settle(chunk, count);
  }
  void erase(std::size_t at);
  void clear();

  // The first row at or after `from` for which `below(row)` holds, where `below` is false for
  // a first run of rows and true for the rest (as std::partition_point); size() when none.
  template <class Below>
  std::size_t partitionPoint(Below below) const {
    // The first chunk whose last row is below, then the row within it.
    std::size_t lo = 0;
    std::size_t hi = chunks_.size();
    while (lo < hi) {
      const std::size_t mid = lo + (hi - lo) / 2;
      if (below(chunks_[mid].back()))
        hi = mid;
      else
        lo = mid + 1;
    }
    if (lo == chunks_.size()) return size_;
    const auto& rows = chunks_[lo];
    std::size_t a = 0;
    std::size_t b = rows.size();
    while (a < b) {
      const std::size_t mid = a + (b - a) / 2;
      if (below(rows[mid]))
        b = mid;
      else
        a = mid + 1;
    }
    return starts_[lo] + a;
  }

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = ItemPtr;
    using difference_type = std::ptrdiff_t;
    using pointer = const ItemPtr*;
    using reference = const ItemPtr&;

    const_iterator() = default;
    const_iterator(const RowList* list, std::size_t chunk, std::size_t at)
        : list_(list), chunk_(chunk), at_(at) {}
    reference operator*() const { return list_->chunks_[chunk_][at_].item; }
    pointer operator->() const { return &**this; }
    const_iterator& operator++() {
      if (++at_ == list_->chunks_[chunk_].size()) {
        ++chunk_;
        at_ = 0;
      }
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator was = *this;
      ++*this;
      return was;
    }
    bool operator==(const const_iterator& other) const {
      return chunk_ == other.chunk_ && at_ == other.at_;
    }

   private:
    const RowList* list_ = nullptr;
    std::size_t chunk_ = 0;
    std::size_t at_ = 0;
  };
  const_iterator begin() const { return {this, 0, 0}; }
  const_iterator end() const { return {this, chunks_.size(), 0}; }

 private:
  std::size_t chunkOf(std::size_t at) const;
  // The starts of the chunks from `chunk` on move by `by` rows (wrapping: a removal adds -1).
  void shift(std::size_t chunk, std::size_t by);
  // A chunk grown past twice the size is cut into chunks of kChunk; the last piece.
  std::size_t split(std::size_t chunk);
  // Room for `count` empty rows at `at`: the chunk and the offset of the first.
  std::pair<std::size_t, std::size_t> room(std::size_t at, std::size_t count);
  // After `count` rows were put into `chunk`: its split, the starts after it.
  void settle(std::size_t chunk, std::size_t count);

  std::vector<std::vector<Row>> chunks_;  // none empty
  std::vector<std::size_t> starts_;       // the first row of each chunk
  std::size_t size_ = 0;
  mutable std::size_t hint_ = 0;  // the chunk found last
};

}  // namespace modules::shared::message_model
