#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "text.h"

namespace standin {

// A JSON-RPC error a method answers with.
struct RpcFailure : std::runtime_error {
  RpcFailure(std::int64_t code, const std::string& message)
      : std::runtime_error(message), code(code) {}
  std::int64_t code;
};

// What a method gives as "result": a JSON value, or the text of one that the method wrote itself
// straight from the records it keeps, sent as it is (the long lists a login asks for, which a
// copy into a tree of the answer would only double).
struct MethodResult {
  template <class T>
  requires std::is_constructible_v<Json, T&&> MethodResult(T&& value)
      : json(std::forward<T>(value)) {}
  static MethodResult written(std::string text) {
    MethodResult result(nullptr);
    result.text = std::move(text);
    return result;
  }

  Json json;
  std::optional<std::string> text;  // the JSON text of the result, when the method wrote it
};

// One JSON-RPC method: takes "params", gives "result".
using Method = std::function<MethodResult(const Json& params)>;
using MethodTable = std::map<std::string, Method, std::less<>>;

// Each family of methods adds its handlers here.
void addAccountMethods(MethodTable& table);
// The wallet's chains (per profile).
void addWalletMethods(MethodTable& table);
void addSettingsMethods(MethodTable& table);
void addGeneralMethods(MethodTable& table);
// The settings service's methods: single settings, news feed, notification
// preferences and exemptions, push notifications, user status.
void addProfileSettingsMethods(MethodTable& table);
// The profile's display name, bio, identity images and showcase preferences.
void addProfileMethods(MethodTable& table);
// The node's settings and the RPC call statistics.
void addNodeMethods(MethodTable& table);
// The logged-in profile's installations (this device and the others it is paired with).
void addDeviceMethods(MethodTable& table);
// The wallet's tokens (fixtures per chain), token lists and token preferences.
void addTokenMethods(MethodTable& table);
// Market values, details, prices and price history of the fixtures, currency formats and
// swap support.
void addMarketMethods(MethodTable& table);

// The messenger's contacts and contact requests (messenger_store.h).
void addContactMethods(MethodTable& table);
// ENS names, contact info, user links and profile showcases.
void addLookupMethods(MethodTable& table);
// The wallet's key pairs and accounts: adding, editing, reordering, deleting and the queries.
void addWalletAccountMethods(MethodTable& table);
// Balances (a table a test hook fills), the reload calls, and key pairs moved to and from the
// card or made fully operable.
void addWalletBalanceMethods(MethodTable& table);
// Address checksums, derived addresses, address details, ENS names, chain ids of RPC URLs.
void addWalletAddressMethods(MethodTable& table);
// Chats, group chats, sending, pages of messages, pinned messages and reactions (chat_store.h).
void addChatMethods(MethodTable& table);
// The communities' loading calls and spectating (community_methods.h).
void addCommunityMethods(MethodTable& table);
// Reactions and link previews (message_methods.cpp).
void addMessageMethods(MethodTable& table);
// Deleting, editing, sending again, reading and pinning single messages; read state; a member's
// messages; the text search (message_edit_methods.cpp).
void addMessageEditMethods(MethodTable& table);
// The activity center's notifications: pages, counts, unseen, and the user's actions.
void addActivityCenterMethods(MethodTable& table);
// The wallet's address book per profile, and the hook that fills it.
void addSavedAddressMethods(MethodTable& table);
// Share links read back, and one community fetched by id (share_link_methods.cpp).
void addShareLinkMethods(MethodTable& table);
// The wallet's unsupported collectible chains and the market leaderboard's pages
// (leaderboard_methods.cpp).
void addLeaderboardMethods(MethodTable& table);

// The router: routes, building and sending their transactions, fees, pending transactions and
// decoding (router_methods.cpp).
void addRouterMethods(MethodTable& table);
// The GIF provider's queries from a fixture, and the recent and favourite GIFs per profile
// (gif_methods.cpp).
void addGifMethods(MethodTable& table);
// The sticker market from a fixture, and the installed packs, pending purchases and recent
// stickers per profile (sticker_methods.cpp).
void addStickerMethods(MethodTable& table);
// The browser's bookmarks, dApp permissions and preferences per profile (browser_methods.cpp).
void addBrowserMethods(MethodTable& table);
// Forgets the router's routes and pending transactions.
void resetRouter();
// A dApp's fees, estimates, message hash and transaction building (wallet_connect_methods.cpp).
void addWalletConnectMethods(MethodTable& table);
// WalletConnect sessions and the dApp connector (connector_methods.cpp).
void addConnectorMethods(MethodTable& table);
// Forgets the pending proposals and requests.
void resetConnector();
// The communities' token contracts (community_token_methods.cpp, community_tokens.h).
void addCommunityTokenMethods(MethodTable& table);
// Forgets a failure the hook asked for.
void resetCommunityChain();
// Whether the logged-in profile's balances hold the chain's native coin for the address.
bool hasNativeBalance(std::string_view address, std::int64_t chainId);

// Followed addresses, collectible preferences and the on-ramp providers
// (wallet_support_methods.cpp).
void addWalletSupportMethods(MethodTable& table);
// Forgets the followed addresses the hook set, and the leaderboard subscription.
void resetWalletSupport();
void resetLeaderboard();

// The wallet's activity history: filter sessions and their pages, and the side lists
// (activity_methods.cpp).
void addActivityMethods(MethodTable& table);
// Forgets the open sessions (ids start again from 1) and a scripted error code, as a restart
// of the library would.
void resetActivity();

// The collectibles the accounts own: pages, details, collection links and ownership refreshes
// (collectible_methods.cpp).
void addCollectibleMethods(MethodTable& table);
// Forgets the error code a test asked for.
void resetCollectibles();

// The node's version and the update check (update_methods.cpp).
void addUpdateMethods(MethodTable& table);
// Forgets the release a test scripted.
void resetUpdates();
// Deliveries a test holds back and then releases, in order (chat_methods.cpp).
void holdDeliveries(bool hold);
// Delivers again as they happen and forgets what was held.
void resetDeliveries();

const MethodTable& methodTable();

// Withdraws the pairing offers this instance made (their files removed).
void resetPairing();

// One installation record as "tevuext_getOurInstallations" lists it.
Json installationRecord(std::string_view id, std::string_view identity, bool enabled,
                        std::string_view deviceType, std::string_view name);
// Adds (or replaces) an installation of a profile.
void addInstallation(std::string_view keyUid, const Json& installation);
// Whether another installation of the profile is paired (enabled).
bool hasPairedDevices(std::string_view keyUid);

// The chains of the wallet's test networks (true) or main networks (false), in list order.
std::vector<std::int64_t> walletChainIds(bool test);
// Whether the logged-in profile works on test networks ("test-networks-enabled?").
bool testNetworksEnabled();

// The key uid of the logged-in profile, or the failure "no account is logged in".
std::string loggedInKeyUid();

// The wall clock in Unix seconds, for the times the backend's records carry.
std::int64_t nowSeconds();

// The n-th parameter of a params array, or a failure naming it.
const Json& param(const Json& params, std::size_t index);
// The n-th parameter as a text, an object or an array of texts, or an "invalid params" failure.
std::string textParam(const Json& params, std::size_t index);
const Json& objectParam(const Json& params, std::size_t index);
std::vector<std::string> textsParam(const Json& params, std::size_t index);

}  // namespace standin
