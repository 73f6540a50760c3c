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

#ifdef __cplusplus
}
#endif

#endif
