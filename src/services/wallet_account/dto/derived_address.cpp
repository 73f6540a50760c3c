/*
 * Turns the backend's JSON into derived address records, singly or as a list, through one lenient
 * read.
 */
#include "services/wallet_account/dto/derived_address.h"

namespace services::wallet_account {

DerivedAddressDto toDerivedAddressDto(const core::json::JsonNode& json) {
  return core::json::readLeniently<DerivedAddressDto>(json);
}

void toDerivedAddressDto(const core::json::JsonNode& json, DerivedAddressDto& out) {
  out = toDerivedAddressDto(json);
}

std::vector<DerivedAddressDto> toDerivedAddressDtos(const core::json::JsonNode& json) {
  std::vector<DerivedAddressDto> out;
  if (!json.is_array()) return out;
  out.reserve(json.size());
  // An unusable element becomes a default record and isn't dropped, so indexes match the input's.
  for (const auto& element : json) out.push_back(toDerivedAddressDto(element));
  return out;
}

}  // namespace services::wallet_account
