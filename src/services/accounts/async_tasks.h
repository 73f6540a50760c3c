#pragma once

#include <string_view>

// The accounts service's task procedures; they run on a pool worker with their argument's text.
namespace services::accounts {

// Derives the accounts of a phrase that is not imported and delivers
// {"derivedAddresses": <the backend's reply>, "error": ""} (or the error) to the slot.
void fetchAddressesFromNotImportedMnemonicTask(std::string_view argEncoded);

// Check their argument, call the backend's conversion and deliver its response (a failed check:
// a response whose error holds the check's text; any other failure: the empty text).
void convertRegularProfileKeypairToQuenletTask(std::string_view argEncoded);
void convertQuenletProfileKeypairToRegularTask(std::string_view argEncoded);

}  // namespace services::accounts
