// Test hooks of the community tokens' chain: a failing next community transaction, a peer
// community handing its owner token to one of the profile's addresses, and a token action
// another client took.
#include <string>

#include "communities/community_store.h"
#include "communities/community_tokens.h"
#include "libmirvok.h"
#include "messaging/messenger_store.h"
#include "messaging/peer_support.h"
#include "worker.h"

namespace standin {
namespace {

using messenger::Session;
using messenger::withStore;
using namespace communities;

// The community's owner token, stored when the community has none yet, now held by `address`.
Json handOwnerToken(const std::string& communityId, const std::string& address) {
  // The store change and the signal's JSON are both made inside one withStore call, so the
  // references into the store are used only while the session is at hand. The result is returned
  // by value and emitted by the caller.
  return withStore([&](Session& session) {
    Json& store = session.communities();
    // Every list first: a key added later would move the others, and the records held here.
    for (const char* key : {"communityTokens", "tokenHolders"}) listIn(store, key);
    // Taken as a copy, so the name and colour read further down don't depend on a reference into
    // the store while lists grow.
    const Json found = community(store, communityId);
    // The search doesn't stop at a match, so the last owner token of the community wins if there
    // are several. A token without a privilegesLevel counts as an ordinary community token and is
    // passed over.
    Json* owner = nullptr;
    for (auto& token : listIn(store, "communityTokens"))
      if (stringMember(token, "communityId") == communityId &&
          token.value("privilegesLevel", kPrivilegesCommunity) == kPrivilegesOwner)
        owner = &token;
    if (owner == nullptr) {
      listIn(store, "communityTokens")
          .push_back({{"tokenType", 2},
                      {"communityId", communityId},
                      {"address", madeUpHex(communityId + "owner", 40)},
                      {"name", stringMember(found, "name") + " Owner"},
                      {"symbol", "OWN"},
                      {"supply", "1"},
                      {"chainId", 1},
                      {"deployState", kDeployed},
                      {"privilegesLevel", kPrivilegesOwner}});
      // Read only after the push: growing the list may move its records, so a pointer taken
      // earlier could dangle.
      owner = &listIn(store, "communityTokens").back();
    }
    // A token record without a chainId is taken to be on chain 1, the chain given to the token
    // made above.
    const std::int64_t chainId = owner->value("chainId", std::int64_t{1});
    const std::string contract = stringMember(*owner, "address");
    // The holder list is rebuilt without this contract's entries, so the token ends with a single
    // holder. If A and B held it and the hook is called for D, both entries go and only D's is
    // added; holders of other contracts or chains stay in their order.
    Json kept = Json::array();
    for (auto& holder : listIn(store, "tokenHolders"))
      if (holder.value("chainId", std::int64_t{0}) != chainId ||
          stringMember(holder, "contract") != contract)
        kept.push_back(std::move(holder));
    kept.push_back({{"chainId", chainId},
                    {"contract", contract},
                    {"wallet", address},
                    {"tokenIds", Json::array({"1"})},
                    {"balance", "0"}});
    // The entries kept were moved out of the old list, so that list has to be replaced before
    // anything reads it again.
    listIn(store, "tokenHolders") = std::move(kept);
    const Json collectible = {
        {"data_type", 3},
        {"id", {{"contractID", {{"chainID", chainId}, {"address", contract}}}, {"tokenID", "1"}}},
        {"collectible_data", {{"name", stringMember(*owner, "name")}}},
        {"community_data",
         {{"id", communityId},
          {"name", stringMember(found, "name")},
          {"color", stringMember(found, "color")},
          {"privileges_level", kPrivilegesOwner}}},
        {"is_first", true}};
    // The collectibles travel as JSON text inside the event, not as nested JSON, so a reader has
    // to parse the message member a second time.
    return Json{{"type", "wallet"},
                {"event",
                 {{"type", "wallet-collectibles-community-collectibles-received"},
                  {"accounts", Json::array({address})},
                  {"message", Json::array({collectible}).dump()}}}};
  });
}

// Looks the token up by chain and contract and puts its stored record into the signal. The store
// is only peeked at: the action is announced, and no token or holder changes.
Json tokenAction(std::int64_t chainId, const std::string& contract, int actionType) {
  return withStore([&](Session& session) {
    for (const auto& token : listOf(session.peekCommunities(), "communityTokens"))
      if (token.value("chainId", std::int64_t{0}) == chainId &&
          stringMember(token, "address") == contract)
        return Json{{"type", "communityToken.communityTokenAction"},
                    {"event", {{"communityToken", token}, {"actionType", actionType}}}};
    // Thrown before there is a signal to emit, so an unknown contract announces nothing.
    throw RpcFailure(-32000, "token not found");
  });
}

}  // namespace
}  // namespace standin

extern "C" {

MIRVOK_EXPORT void standin_fail_next_community_transaction(const char* errorString) {
  standin::hook([&] { standin::failNextCommunityTransaction(standin::arg(errorString)); });
}

MIRVOK_EXPORT int standin_peer_send_owner_token(const char* communityId, const char* address) {
  return standin::hook([&] {
    // The signal's text is an argument of emitSignal, so the new holder is in the session before
    // the client can hear of it.
    standin::worker().emitSignal(
        standin::handOwnerToken(standin::arg(communityId), standin::arg(address)).dump());
  });
}

MIRVOK_EXPORT int standin_peer_token_action(int64_t chainId, const char* contract, int actionType) {
  return standin::hook([&] {
    standin::worker().emitSignal(
        standin::tokenAction(chainId, standin::arg(contract), actionType).dump());
  });
}

}  // extern "C"
