#pragma once

// The row numbers of a list while rows are taken out of it one by one and the list itself is
// compacted only at the end: which rows are still there, how many of them come before a given
// row, and which row is the n-th of them. A Fenwick tree over the rows' presence: made in
// O(n), every step after that O(log n). UI thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace modules::shared {

class RowRanks {
 public:
  // Every one of `rows` rows present.
  explicit RowRanks(std::size_t rows);

  // Takes a present row out (rows are numbered as they were at the start).
  void remove(std::size_t row);
  bool present(std::size_t row) const { return present_[row]; }
  // How many present rows come before `row`: its number in the list as it stands.
  std::size_t rankOf(std::size_t row) const;
  // The present row whose number in the list as it stands is `rank` (below `count()`).
  std::size_t nth(std::size_t rank) const;
  std::size_t count() const { return count_; }
  const std::vector<bool>& presence() const { return present_; }

 private:
  std::vector<std::uint32_t> tree_;  // 1-based
  std::vector<bool> present_;
  std::size_t count_ = 0;
  std::size_t highestStep_ = 1;  // the largest power of two not above the row count
};

}  // namespace modules::shared
