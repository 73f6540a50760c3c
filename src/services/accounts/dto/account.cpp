/*
 * Maps a stored profile's JSON members to AccountDto through a field table and turns image lists
 * into contact images.
 */
#include "services/accounts/dto/account.h"

#include "core/json/field_table.h"

namespace services::accounts {

namespace json = core::json;

// Replaces out as a whole; images it held before are not merged.
void readImageList(const JsonNode& images, contacts::ContactImages& out) {
  out = contacts::toImagesFromList(images);
}

constexpr auto describeRecord(json::RecordTag<AccountDto>) {
  using R = AccountDto;
  using json::field;
  // The quoted names are the backend's spelling and must not follow a renamed C++ member. The
  // images need their own reader because they arrive as a list.
  return json::record<R>("AccountDto", field("name", &R::name), field("timestamp", &R::timestamp),
                         field("quenlet-pairing", &R::quenletPairing), field("key-uid", &R::keyUid),
                         field("images", &R::images, contacts::readImagesFromList),
                         field("colorId", &R::colorId), field("kdfIterations", &R::kdfIterations));
}

AccountDto toAccountDto(const JsonNode& json) {
  return json::readLeniently<AccountDto>(json);
}

}  // namespace services::accounts
