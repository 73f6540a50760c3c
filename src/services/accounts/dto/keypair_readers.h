#pragma once

// Readers of key pairs and saved addresses for a record inside a text being read. Apart from
// keypair.h so that its many includers are not rebuilt for them.

#include <memory>

#include "core/json/json_reader.h"
#include "services/accounts/dto/keypair.h"

namespace services::accounts {

// As toKeypairDto.
void readKeypairDto(core::json::JsonReader& r, std::shared_ptr<KeypairDto>& keypair);
// As toSavedAddressDto.
void readSavedAddressDto(core::json::JsonReader& r, std::shared_ptr<SavedAddressDto>& entry);

}  // namespace services::accounts
