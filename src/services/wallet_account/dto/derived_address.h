#pragma once

#include <string>
#include <vector>

#include "core/json/field_table.h"

// One address that a derivation path yields; a plain value, copied.
namespace services::wallet_account {

struct DerivedAddressDto {
  std::string address;
  std::string publicKey;
  std::string path;
  bool hasActivity = false;
  bool alreadyCreated = false;  // the address belongs to a stored account
};

constexpr auto describeRecord(core::json::RecordTag<DerivedAddressDto>) {
  using core::json::field;
  using R = DerivedAddressDto;
  return core::json::record<R>("DerivedAddressDto", field("address", &R::address),
                               field("public-key", &R::publicKey), field("path", &R::path),
                               field("hasActivity", &R::hasActivity),
                               field("alreadyCreated", &R::alreadyCreated));
}

// Members of the wrong kind, and anything but an object, keep the defaults.
DerivedAddressDto toDerivedAddressDto(const core::json::JsonNode& json);
// The same into a given record, every field reset first.
void toDerivedAddressDto(const core::json::JsonNode& json, DerivedAddressDto& out);
// Each element of an array (none for anything else), in order.
std::vector<DerivedAddressDto> toDerivedAddressDtos(const core::json::JsonNode& json);

}  // namespace services::wallet_account
