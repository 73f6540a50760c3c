/*
 * Keeps a long list as small chunks of rows, with each chunk's first row number in a parallel
 * array. A lookup turns a row number into a chunk and an offset, and remembers the chunk for the
 * next call. An insertion in the middle runs through `room`, which opens a gap, then the caller's
 * filling, then `settle`, which splits an overgrown chunk and corrects the starts behind it. Until
 * `settle` has run those starts are stale, so no row may be looked up by number in between.
 */
#include "modules/shared/message_rows.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace modules::shared::message_model {

std::size_t RowList::chunkOf(std::size_t at) const {
  // A walk in row order stays in the chunk it found last or steps to the next one.
  for (std::size_t c = hint_; c < hint_ + 2 && c < chunks_.size(); ++c) {
    if (at >= starts_[c] && at - starts_[c] < chunks_[c].size()) return hint_ = c;
  }
  // The row lies in the chunk before the first start above it: with starts 0, 128 and 256, row 130
  // finds index 2, so chunk 1. `at` must be below `size_`.
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), at);
  return hint_ = static_cast<std::size_t>(after - starts_.begin()) - 1;
}

void RowList::shift(std::size_t chunk, std::size_t by) {
  // Each start moves alone: no chunk's size is read again.
  for (std::size_t c = chunk; c < starts_.size(); ++c) starts_[c] += by;
}

std::size_t RowList::split(std::size_t chunk) {
  if (chunks_[chunk].size() <= 2 * kChunk) return chunk;
  std::vector<Row> whole = std::move(chunks_[chunk]);
  std::vector<std::vector<Row>> pieces;
  std::vector<std::size_t> starts;
  // A chunk of 300 rows becomes pieces of 128, 128 and 44, starting 0, 128 and 256 rows past the
  // old start.
  for (std::size_t from = 0; from < whole.size(); from += kChunk) {
    const std::size_t to = std::min(whole.size(), from + kChunk);
    auto& piece = pieces.emplace_back();
    piece.insert(piece.end(),
                 std::make_move_iterator(whole.begin() + static_cast<std::ptrdiff_t>(from)),
                 std::make_move_iterator(whole.begin() + static_cast<std::ptrdiff_t>(to)));
    starts.push_back(starts_[chunk] + from);
  }
  const auto at = static_cast<std::ptrdiff_t>(chunk);
  chunks_.erase(chunks_.begin() + at);
  chunks_.insert(chunks_.begin() + at, std::make_move_iterator(pieces.begin()),
                 std::make_move_iterator(pieces.end()));
  starts_.erase(starts_.begin() + at);
  starts_.insert(starts_.begin() + at, starts.begin(), starts.end());
  // The pieces' starts are already right, so `settle` shifts only the chunks behind this last one.
  return chunk + pieces.size() - 1;
}

std::pair<std::size_t, std::size_t> RowList::room(std::size_t at, std::size_t count) {
  std::size_t chunk = 0;
  std::size_t offset = 0;
  if (chunks_.empty()) {
    chunks_.emplace_back();
    starts_.push_back(0);
  } else if (at >= size_) {
    chunk = chunks_.size() - 1;
    offset = chunks_[chunk].size();
  } else {
    chunk = chunkOf(at);
    offset = at - starts_[chunk];
  }
  size_ += count;
  auto& target = chunks_[chunk];
  target.insert(target.begin() + static_cast<std::ptrdiff_t>(offset), count, Row{});
  return {chunk, offset};
}

void RowList::settle(std::size_t chunk, std::size_t count) {
  shift(split(chunk) + 1, count);
  hint_ = chunk;
}

void RowList::insert(std::size_t at, std::vector<Row> rows) {
  insertMade(at, rows.size(), [&rows](std::size_t i) { return std::move(rows[i]); });
}

void RowList::erase(std::size_t at) {
  const std::size_t chunk = chunkOf(at);
  auto& rows = chunks_[chunk];
  rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(at - starts_[chunk]));
  --size_;
  const auto c = static_cast<std::ptrdiff_t>(chunk);
  if (rows.empty()) {
    chunks_.erase(chunks_.begin() + c);
    starts_.erase(starts_.begin() + c);
    // The next chunk has taken this index, so the shift begins here and not one further on. Adding
    // the largest size_t wraps around to subtract one: 128 becomes 127.
    shift(chunk, std::size_t(-1));
  } else if (chunk + 1 < chunks_.size() && rows.size() + chunks_[chunk + 1].size() <= kChunk) {
    // Two small neighbours become one, so that chunks stay few.
    auto& next = chunks_[chunk + 1];
    rows.insert(rows.end(), std::make_move_iterator(next.begin()),
                std::make_move_iterator(next.end()));
    chunks_.erase(chunks_.begin() + c + 1);
    starts_.erase(starts_.begin() + c + 1);
    shift(chunk + 1, std::size_t(-1));
  } else {
    shift(chunk + 1, std::size_t(-1));
  }
  hint_ = 0;
}

void RowList::clear() {
  chunks_.clear();
  starts_.clear();
  size_ = 0;
  hint_ = 0;
}

}  // namespace modules::shared::message_model
