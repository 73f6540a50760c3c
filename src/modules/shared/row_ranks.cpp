#include "modules/shared/row_ranks.h"

namespace modules::shared {

RowRanks::RowRanks(std::size_t rows) : tree_(rows + 1, 1), present_(rows, true), count_(rows) {
  tree_[0] = 0;
  for (std::size_t i = 1; i <= rows; ++i) {
    const std::size_t parent = i + (i & (~i + 1));
    if (parent <= rows) tree_[parent] += tree_[i];
  }
  while (highestStep_ * 2 <= rows) highestStep_ *= 2;
}

void RowRanks::remove(std::size_t row) {
  present_[row] = false;
  --count_;
  for (std::size_t i = row + 1; i < tree_.size(); i += i & (~i + 1)) --tree_[i];
}

std::size_t RowRanks::rankOf(std::size_t row) const {
  std::size_t before = 0;
  for (std::size_t i = row; i > 0; i -= i & (~i + 1)) before += tree_[i];
  return before;
}

std::size_t RowRanks::nth(std::size_t rank) const {
  // Walks down from the largest step: `position` ends as the last tree position with at most
  // `rank` present rows up to it, so the wanted row is the next one (tree positions count
  // from 1, rows from 0).
  std::size_t position = 0;
  std::size_t left = rank;
  for (std::size_t step = highestStep_; step > 0; step /= 2) {
    const std::size_t next = position + step;
    if (next < tree_.size() && tree_[next] <= left) {
      position = next;
      left -= tree_[next];
    }
  }
  return position;
}

}  // namespace modules::shared
