#pragma once

#include <string_view>

// The accounts service's task procedures; they run on a pool worker with their argument's text.
namespace services::accounts {

// Derives the accounts of a phrase that is not imported and delivers
// {"derivedAddresses": <the backend's reply>, "error": ""} (or the error) to the slot.
void fetchAddressesFromNotImportedMnemonicTask(std::string_view argEncoded);

}  // namespace services::accounts
