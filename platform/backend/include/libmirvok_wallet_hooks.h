/* Test hooks of the stand-in's wallet support: saved addresses synced from another device,
 * followed addresses and leaderboard price updates. The client never calls them. */
#ifndef LIBMIRVOK_WALLET_HOOKS_H
#define LIBMIRVOK_WALLET_HOOKS_H

#include "libmirvok.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Another device's saved-address changes: each entry (the saved-address object; "removed"
 * true deletes it) stored in the logged-in profile's address book, then a "messages.new" with
 * "savedAddresses" (the entries as stored). 1 when done, 0 when the entries are refused. */
MIRVOK_EXPORT int standin_sync_saved_addresses(const char* entriesJson);
/* The addresses a wallet address follows, as "wallet_getFollowingAddresses" pages them: a JSON
 * array of {"address", "tags", "ensName", "avatar", "records"} (at most 1,000; 40 user
 * addresses). 1 when stored, 0 when refused. */
MIRVOK_EXPORT int standin_set_following(const char* userAddress, const char* listJson);
/* A price update of the leaderboard page last asked for ("wallet-leaderboard-page-prices-updated"
 * with the JSON array of {"id", "current_price", "price_change_percentage_24h"} given, at most
 * 500). 1 when sent, 0 when refused or after "wallet_unsubscribeFromLeaderboard". */
MIRVOK_EXPORT int standin_leaderboard_tick(const char* pricesJson);

/* The collectibles an account owns on a chain: a JSON array of records in the reader's form
 * ("data_type", "id", "collectible_data", "collection_data" with "socials", "community_data",
 * "ownership", "contract_type"), replacing the account's records on that chain (at most 20,000
 * for the logged-in profile). 1 when stored, 0 when refused. */
MIRVOK_EXPORT int standin_set_owned_collectibles(const char* address, int64_t chainId,
                                                 const char* collectiblesJson);
/* The next page of owned collectibles carries this error code (2 or 3) and no collectibles.
 * 1 when taken, 0 for another code. */
MIRVOK_EXPORT int standin_set_collectibles_error(int64_t errorCode);
/* An ownership refresh of an account on a chain: kind "started" or "finished-with-error"
 * reports only that; "partial" and "finished" first apply the update {"added", "updated":
 * records, "removed": ids} to the stored records, then report it with ids only, and a stored
 * record that changed is reported as "wallet-collectibles-data-updated". No request id.
 * 1 when sent, 0 when refused. */
MIRVOK_EXPORT int standin_collectibles_ownership(const char* address, int64_t chainId,
                                                 const char* kind, const char* updateJson);

#ifdef __cplusplus
}
#endif

#endif
