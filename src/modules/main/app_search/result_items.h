#pragma once

// What each shown result leads to, by the result's id (`itemId`): the records side by side,
// found through a flat index. Emptying keeps the records, and the next search writes over them,
// so a search no larger than the one before makes no new string. UI thread only.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/types/flat_index.h"

namespace modules::main::app_search {

// Where a shown result leads; all empty for an id the search did not show.
struct ResultItemInfo {
  std::string sectionId;
  std::string channelId;
  std::string messageId;
};

class ResultItems {
 public:
  void reserve(std::size_t room);
  void clear();
  bool empty() const { return used_ == 0; }
  std::size_t size() const { return used_; }
  // Stores the record under the id, in place of one stored before.
  void set(std::string_view itemId, std::string_view sectionId, std::string_view channelId,
           std::string_view messageId);
  // The record stored under the id, or null.
  const ResultItemInfo* find(std::string_view itemId) const;

 private:
  struct Stored {
    std::string itemId;
    ResultItemInfo info;
  };

  core::types::FlatIndex::Place placeOf(std::string_view itemId) const;

  std::vector<Stored> records_;  // the first `used_` are stored, the rest kept for their room
  std::size_t used_ = 0;
  core::types::FlatIndex index_;
};

}  // namespace modules::main::app_search
