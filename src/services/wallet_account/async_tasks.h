#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The wallet account service's task procedures; they run on a pool worker with their argument's
// text and always answer their slot.
namespace services::wallet_account {

// {"derivedAddresses": the backend's list or "", "error": ""}.
void fetchDerivedAddressesTask(std::string_view argEncoded);
// {"uniqueId", "details": the backend's details (or the default ones), "error"}.
void fetchDetailsForAddressTask(std::string_view argEncoded);
// {"result": address -> name (or []), "error"}.
void fetchENSNamesForAddressesTask(std::string_view argEncoded);
// {"success", "chainId" (-1 on failure), "url", "isMainUrl"}.
void fetchChainIdForUrlTask(std::string_view argEncoded);

// {"result": the backend's balances by address, or "" after a failure}.
void buildTokensTask(std::string_view argEncoded);
// {"success", "keyUid"}: whether the backend moved the key pair to the card, or back to the app.
void migrateNonProfileKeypairToColdWalletTask(std::string_view argEncoded);
void migrateNonProfileColdWalletKeypairToAppTask(std::string_view argEncoded);

// The ENS name of an address on a chain, blocking; "" after a failure (logged). Any thread.
std::string getEnsName(std::string_view address, std::int64_t chainId);

}  // namespace services::wallet_account
