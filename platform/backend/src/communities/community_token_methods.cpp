// The communities' token contracts as a small chain would keep them: the deployment signature
// (for the community's owner or a token master), the stores of deployed contracts (deploy
// state 1 until their transaction is applied), removal and re-tracking, holders by wallet
// address (balances of assets, token ids of collectibles), the owner token's holder, the
// members by their revealed wallet addresses, and the five notification registrations.
#include <algorithm>
#include <string>
#include <vector>

#include "communities/community_store.h"
#include "communities/community_tokens.h"
#include "messaging/messenger_store.h"
#include "methods.h"
#include "wallet/pending_transactions.h"

namespace standin {
namespace {

using messenger::Session;
using messenger::withStore;
using namespace communities;

// Builds the table entries that let a client sign, store, remove and query community token
// contracts, and file notifications about them. A handler checks its parameters first, then does
// its store work inside a withStore callback. Contract records go into the "communityTokens" list
// with a transaction hash, and deploymentStored is called with that hash only after the record is
// in place. The balance and owner queries read a different list, "tokenHolders", so storing or
// removing a contract here does not change what they answer.
constexpr std::size_t kMaxTokens = 1000;
// Compared with a community's "memberRole" when a deployment signature is asked for.
constexpr int kRoleTokenMaster = 5;
// These numbers are written as a notification's "type"; the registrations at the end of the table
// choose among them.
constexpr int kOwnerTokenReceived = 13;
constexpr int kOwnershipReceived = 14;
constexpr int kSetSignerFailed = 16;
constexpr int kSetSignerDeclined = 17;
constexpr int kCommunityTokenReceived = 19;
// Replaces kCommunityTokenReceived when the client's flag says that this is the first token
// received.
constexpr int kFirstCommunityTokenReceived = 20;

// Only a JSON integer passes: 5 is accepted, while 5.0 and "5" are refused with the invalid-params
// code. The check comes before the conversion, which would otherwise turn 5.5 into 5 without
// complaint.
std::int64_t intParam(const Json& params, std::size_t index) {
  const Json& value = param(params, index);
  if (!value.is_number_integer()) throw RpcFailure(-32602, "invalid params: an integer expected");
  return value.get<std::int64_t>();
}

// The client may send the type as a name or as a number. A name answers its position in the table,
// so "ERC721" gives 2, and the order of kNames must therefore stay as it is. A number is taken as
// it stands, and a missing member gives 0.
int tokenTypeOf(const Json& params) {
  const std::string type = stringMember(params, "tokenType");
  static const char* const kNames[] = {"Native", "ERC20", "ERC721", "ERC1155", "Unknown", "ENS"};
  for (int i = 0; i < 6; ++i)
    if (type == kNames[i]) return i;
  return params.value("tokenType", 0);
}

// A token record from the deployment parameters the client sent.
Json tokenRecord(const Json& deployment, std::string_view from, std::string_view address,
                 std::int64_t chainId, int privilegesLevel) {
  // Flags that the client left out become false and missing decimals become 0. The supply stays a
  // text, so large amounts are not squeezed into a number. The record starts as in progress and
  // has no "txHash" yet; the callers add it.
  return Json{{"tokenType", tokenTypeOf(deployment)},
              {"communityId", stringMember(deployment, "communityId")},
              {"address", std::string(address)},
              {"name", stringMember(deployment, "name")},
              {"symbol", stringMember(deployment, "symbol")},
              {"description", stringMember(deployment, "description")},
              {"supply", stringMember(deployment, "supply")},
              {"infiniteSupply", deployment.value("infiniteSupply", false)},
              {"transferable", deployment.value("transferable", false)},
              {"remoteSelfDestruct", deployment.value("remoteSelfDestruct", false)},
              {"chainId", chainId},
              {"deployState", kDeployInProgress},
              {"image", stringMember(deployment, "base64image")},
              {"decimals", deployment.value("decimals", 0)},
              {"deployer", std::string(from)},
              {"privilegesLevel", privilegesLevel}};
}

// The limit counts the whole list, across communities and chains. It is checked before the append,
// so the thousandth token still fits and the next one is refused with the list unchanged.
void addToken(Json& store, Json token) {
  Json& tokens = listIn(store, "communityTokens");
  if (tokens.size() >= kMaxTokens) throw RpcFailure(-32000, "the store is full");
  tokens.push_back(std::move(token));
}

// Nothing is stored here: the role is checked and a text is derived from the chain, the address
// and the community. The same three values give the same signature again, so a repeated request is
// harmless.
Json deploymentSignature(const Json& params) {
  const std::int64_t chainId = intParam(params, 0);
  const std::string address = textParam(params, 1);
  const std::string communityId = textParam(params, 2);
  return withStore([&](Session& session) {
    Json& found = community(session.communities(), communityId);
    // A community record without a "memberRole" counts as role 0.
    const int role = found.value("memberRole", 0);
    if (role != kRoleOwner && role != kRoleTokenMaster)
      throw RpcFailure(-32000, "not the community's owner or token master");
    // 130 hexadecimal digits after the "0x", which is the length of 65 bytes.
    return Json(madeUpHex(std::to_string(chainId) + address + communityId, 130));
  });
}

// Makes one handler per token type, so assets and collectibles share the code. The type is
// captured by value because the returned handler outlives this call.
Method storeDeployed(int tokenType) {
  return [tokenType](const Json& params) {
    const std::string from = textParam(params, 0);
    const std::string to = textParam(params, 1);
    const std::int64_t chainId = intParam(params, 2);
    const std::string hash = textParam(params, 3);
    const Json& deployment = objectParam(params, 4);
    Json reply = withStore([&](Session& session) {
      Json token = tokenRecord(deployment, from, to, chainId, kPrivilegesCommunity);
      // The type fixed for this method wins over whatever "tokenType" the client's parameters
      // carried.
      token["tokenType"] = tokenType;
      token["txHash"] = hash;
      // The token is copied into the store, not moved, because the reply below still needs it.
      addToken(session.communities(), token);
      return Json{{"communityToken", token}};
    });
    // Comes after the store work: the status of a deployment is held back while its record is
    // missing, so announcing the hash earlier would find nothing to report on.
    deploymentStored(hash);
    return reply;
  };
}

// One transaction deploys two contracts, so both records carry the same "txHash" and the hash is
// announced once, after both are stored.
Json storeDeployedOwnerToken(const Json& params) {
  const std::string from = textParam(params, 0);
  const std::int64_t chainId = intParam(params, 1);
  const std::string hash = textParam(params, 2);
  const Json& owner = objectParam(params, 3);
  const Json& master = objectParam(params, 4);
  Json reply = withStore([&](Session& session) {
    // No contract address is known yet, so one is made from the hash: "0xab" gives "0xab-owner"
    // and "0xab-master". The suffixes keep the two records apart, and resendOwnerTokenStatus
    // accepts the "-owner" form.
    Json ownerToken = tokenRecord(owner, from, hash + "-owner", chainId, kPrivilegesOwner);
    Json masterToken = tokenRecord(master, from, hash + "-master", chainId, kPrivilegesMaster);
    ownerToken["txHash"] = hash;
    masterToken["txHash"] = hash;
    addToken(session.communities(), ownerToken);
    addToken(session.communities(), masterToken);
    return Json{{"ownerToken", ownerToken}, {"masterToken", masterToken}};
  });
  deploymentStored(hash);
  return reply;
}

// Rebuilds the list without the matching contract. Both chain and address must match, so the same
// address on another chain stays. When nothing matches, the list ends up as it was and the answer
// is still null.
Json removeToken(const Json& params) {
  const std::int64_t chainId = intParam(params, 0);
  const std::string address = textParam(params, 1);
  return withStore([&](Session& session) {
    Json& tokens = listIn(session.communities(), "communityTokens");
    Json kept = Json::array();
    // Kept tokens are moved out of the old list, which is only fit to be overwritten afterwards;
    // the assignment after the loop does that.
    for (auto& token : tokens)
      if (token.value("chainId", std::int64_t{0}) != chainId ||
          stringMember(token, "address") != address)
        kept.push_back(std::move(token));
    tokens = std::move(kept);
    return Json();
  });
}

// Answers null at once; the status itself goes out through resendOwnerTokenStatus. The address may
// be the owner token's own or its pending form made from the hash.
Json reTrack(const Json& params) {
  const std::int64_t chainId = intParam(params, 0);
  const std::string address = textParam(params, 1);
  resendOwnerTokenStatus(chainId, address);
  return Json();
}

// {wallet address: contact} of the members who revealed addresses to the community.
Json membersByWallet(const Json& params) {
  const std::string communityId = textParam(params, 0);
  // Called only for its check: a request without an integer here is refused, but the value does
  // not affect the answer.
  intParam(params, 1);
  return withStore([&](Session& session) {
    Json members = Json::object();
    const Json store = session.peekCommunities();
    for (const auto& entry : listOf(store, "revealedAccounts")) {
      if (stringMember(entry, "communityId") != communityId) continue;
      const std::string key = stringMember(entry, "publicKey");
      // A member who is not a contact is looked up as the profile itself, and failing that gets an
      // empty display name, so the address is still listed.
      const Json* contact = session.findContact(key);
      Json record = {{"id", key},
                     {"displayName", contact ? stringMember(*contact, "displayName")
                                             : (key == session.ownKey() ? session.ownDisplayName()
                                                                        : std::string())}};
      // A member with two revealed addresses appears twice with the same record. If two entries
      // name the same address, the later one wins.
      for (const auto& account : listOf(entry, "revealedAccounts"))
        members[stringMember(account, "address")] = record;
    }
    return members;
  });
}

// {chain: {wallet: {contract: hexadecimal balance}}} of the token holders asked for.
Json balancesByChain(const Json& params) {
  const Json& chains = param(params, 0);
  const std::vector<std::string> wallets = textsParam(params, 1);
  const std::vector<std::string> contracts = textsParam(params, 2);
  if (!chains.is_array()) throw RpcFailure(-32602, "invalid params: chain ids expected");
  // Fills in every combination of the chains, wallets and contracts asked for, so a wallet that
  // holds nothing still gets an entry. An amount of "255" is answered as "0xff" and "0" as "0x0".
  return withStore([&](Session& session) {
    const Json store = session.peekCommunities();
    Json out = Json::object();
    for (const auto& chain : chains) {
      // An entry that is not an integer is passed over, and the other chains are still answered.
      if (!chain.is_number_integer()) continue;
      Json byWallet = Json::object();
      for (const auto& wallet : wallets) {
        Json byContract = Json::object();
        for (const auto& contract : contracts)
          byContract[contract] =
              "0x" + decimalToHex(heldAmount(store, chain.get<std::int64_t>(), contract, wallet));
        byWallet[wallet] = byContract;
      }
      // Object keys in JSON are texts, so chain 10 is answered under "10".
      out[std::to_string(chain.get<std::int64_t>())] = byWallet;
    }
    return out;
  });
}

Json collectibleOwners(const Json& params) {
  const std::int64_t chainId = intParam(params, 0);
  const std::string contract = textParam(params, 1);
  return withStore([&](Session& session) {
    Json owners = Json::array();
    for (const auto& holder : listOf(session.peekCommunities(), "tokenHolders")) {
      if (holder.value("chainId", std::int64_t{0}) != chainId ||
          stringMember(holder, "contract") != contract)
        continue;
      Json balances = Json::array();
      // A collectible is listed by its id, so each id counts as a balance of one.
      for (const auto& id : listOf(holder, "tokenIds"))
        balances.push_back({{"tokenId", id}, {"balance", "1"}});
      // Holders without token ids, such as those of an asset with a plain balance, are left out.
      if (balances.empty()) continue;
      owners.push_back({{"ownerAddress", stringMember(holder, "wallet")},
                        {"tokenBalances", std::move(balances)}});
    }
    return Json{{"contractAddress", contract}, {"owners", std::move(owners)}};
  });
}

// Answers the wallet of the first matching holder that has at least one token id. A holder entry
// with an empty id list does not count, and with no match the request fails instead of answering
// an empty address.
Json ownerTokenOwner(const Json& params) {
  const std::int64_t chainId = intParam(params, 0);
  const std::string contract = textParam(params, 1);
  return withStore([&](Session& session) {
    for (const auto& holder : listOf(session.peekCommunities(), "tokenHolders"))
      if (holder.value("chainId", std::int64_t{0}) == chainId &&
          stringMember(holder, "contract") == contract && !listOf(holder, "tokenIds").empty())
        return Json(stringMember(holder, "wallet"));
    throw RpcFailure(-32000, "the owner token has no holder");
  });
}

// A registration files one notification of `type` for the community and answers it.
Method registration(int type, bool tokenData) {
  return [type, tokenData](const Json& params) {
    const std::string communityId = textParam(params, 0);
    // A local copy, because the captured type serves later calls too and must not change.
    int kind = type;
    Json notification = {{"communityId", communityId}, {"read", false}, {"deleted", false}};
    if (tokenData) {
      const Json& isFirst = param(params, 1);
      if (!isFirst.is_boolean()) throw RpcFailure(-32602, "invalid params: a boolean expected");
      if (isFirst.get<bool>()) kind = kFirstCommunityTokenReceived;
      // The token data arrives as a JSON text inside the parameters. It is parsed before the store
      // is opened, so malformed data files no notification.
      notification["tokenData"] = parseObject(textParam(params, 2));
    }
    return withStore([&](Session& session) {
      // The clock value is part of the seed so that two registrations for one community get
      // different ids; the community alone would give the same id each time.
      notification["id"] = madeUpHex(communityId + std::to_string(messenger::nextClock()), 64);
      notification["type"] = kind;
      notification["timestamp"] = messenger::nextClock();
      Json& stored = session.notifications();
      stored.push_back(notification);
      // The newest entry is at the end, so going over the limit drops the oldest one.
      if (stored.size() > messenger::kMaxNotifications) stored.erase(stored.begin());
      return Json{{"activityCenterNotifications", Json::array({notification})}};
    });
  };
}

}  // namespace

// The types given to storeDeployed, 1 and 2, are the positions of "ERC20" and "ERC721" in
// tokenTypeOf; the two places must agree.
void addCommunityTokenMethods(MethodTable& table) {
  table["tevuext_createCommunityTokenDeploymentSignature"] = deploymentSignature;
  table["communitytokens_storeDeployedAssets"] = storeDeployed(1);
  table["communitytokens_storeDeployedCollectibles"] = storeDeployed(2);
  table["communitytokens_storeDeployedOwnerToken"] = storeDeployedOwnerToken;
  table["tevuext_removeCommunityToken"] = removeToken;
  table["communitytokens_reTrackOwnerTokenDeploymentTransaction"] = reTrack;
  table["tevuext_getCommunityMembersForWalletAddresses"] = membersByWallet;
  table["wallet_getBalancesByChain"] = balancesByChain;
  table["wallet_getCollectibleOwnersByContractAddress"] = collectibleOwners;
  table["communitytokens_ownerTokenOwnerAddress"] = ownerTokenOwner;
  table["tevuext_registerReceivedCommunityTokenNotification"] =
      registration(kCommunityTokenReceived, true);
  table["tevuext_registerOwnerTokenReceivedNotification"] =
      registration(kOwnerTokenReceived, false);
  table["tevuext_registerReceivedOwnershipNotification"] = registration(kOwnershipReceived, false);
  table["tevuext_registerSetSignerFailedNotification"] = registration(kSetSignerFailed, false);
  table["tevuext_registerSetSignerDeclinedNotification"] = registration(kSetSignerDeclined, false);
}

}  // namespace standin
