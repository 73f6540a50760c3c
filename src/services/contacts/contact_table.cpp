/*
 * Finds and adds contacts through an index of positions into the record list, comparing keys with
 * the ids held in the records.
 */
#include "services/contacts/contact_table.h"

#include <string>

namespace services::contacts {

core::types::FlatIndex::Place ContactTable::placeOf(std::string_view key) const {
  return index_.find(
      key, [this](std::size_t at) -> std::string_view { return records_[at]->details.dto.id; });
}

const StoredContact* ContactTable::find(std::string_view key) const {
  const auto place = placeOf(key);
  return place.position ? records_[*place.position].get() : nullptr;
}

StoredContact* ContactTable::find(std::string_view key) {
  return const_cast<StoredContact*>(std::as_const(*this).find(key));
}

std::pair<StoredContact&, bool> ContactTable::tryEmplace(std::string_view key) {
  const auto place = placeOf(key);
  if (place.position) return {*records_[*place.position], false};
  auto& record = records_.emplace_back(std::make_unique<StoredContact>());
  record->details.dto.id = std::string(key);
  // The record is appended first, so its position is the last one: the third key gets 2. `place`
  // comes from the search above, so the index must not change in between.
  index_.add(place, records_.size() - 1);
  return {*record, true};
}

}  // namespace services::contacts
