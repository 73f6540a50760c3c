/*
 * Stores records in a vector and finds them by id through an index that holds only positions. A
 * lookup reads the id back from the record, so a position must keep its id while the index holds
 * it.
 */
#include "modules/main/app_search/result_items.h"

namespace modules::main::app_search {

void ResultItems::reserve(std::size_t room) {
  records_.reserve(room);
  index_.reserve(room);
}

void ResultItems::clear() {
  used_ = 0;
  index_.clear();
}

core::types::FlatIndex::Place ResultItems::placeOf(std::string_view itemId) const {
  return index_.find(itemId,
                     [this](std::size_t at) -> std::string_view { return records_[at].itemId; });
}

void ResultItems::set(std::string_view itemId, std::string_view sectionId,
                      std::string_view channelId, std::string_view messageId) {
  const auto place = placeOf(itemId);
  std::size_t at = 0;
  if (place.position) {
    at = *place.position;
  } else {
    at = used_++;
    // After five results and a `clear`, the next new id reuses position 0; the vector grows only
    // once all five are taken.
    if (at == records_.size()) records_.emplace_back();
    records_[at].itemId.assign(itemId);
    index_.add(place, at);
  }
  ResultItemInfo& info = records_[at].info;
  info.sectionId.assign(sectionId);
  info.channelId.assign(channelId);
  info.messageId.assign(messageId);
}

// The pointer is good only until a later `set`, which may grow the vector.
const ResultItemInfo* ResultItems::find(std::string_view itemId) const {
  const auto place = placeOf(itemId);
  return place.position ? &records_[*place.position].info : nullptr;
}

}  // namespace modules::main::app_search
