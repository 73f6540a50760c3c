// The community sends of the stand-in's router applied to its small chain: a deployment gets
// deploy state 2, a mint adds balances or token ids, a burn lowers the supply, a remote burn
// takes token ids from their holders and raises the destructed amount, a new signer hands the
// community's control to the profile. Each is reported as the backend reports it.
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

#include "communities/community_store.h"
#include "communities/community_tokens.h"
#include "crypto.h"
#include "messaging/messenger_store.h"
#include "wallet/wallet_accounts.h"
#include "worker.h"

namespace standin {
namespace {

using messenger::Session;
using messenger::withStore;
using namespace communities;

constexpr std::int64_t kBurn = 9;
constexpr std::int64_t kDeployAssets = 10;
constexpr std::int64_t kDeployCollectibles = 11;
constexpr std::int64_t kDeployOwnerToken = 12;
constexpr std::int64_t kMint = 13;
constexpr std::int64_t kRemoteBurn = 14;
constexpr std::int64_t kSetSigner = 15;
constexpr std::size_t kMaxHolders = 10000;
constexpr auto kDelay = std::chrono::milliseconds(30);
constexpr int kStoreRetries = 100;

struct ChainState {
  std::mutex mutex;
  std::optional<std::string> failNext;
};

ChainState& chain() {
  static ChainState state;
  return state;
}

std::uint64_t decimalValue(std::string_view text) {
  std::uint64_t value = 0;
  for (char c : text)
    if (c >= '0' && c <= '9') value = value * 10 + static_cast<std::uint64_t>(c - '0');
  return value;
}

std::uint64_t hexValue(std::string_view text) {
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    text.remove_prefix(2);
  std::uint64_t value = 0;
  for (char c : text) {
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
    if (digit < 0) break;
    value = value * 16 + static_cast<std::uint64_t>(digit);
  }
  return value;
}

Json communityParams(const Json& request) {
  const Json params = request.value("communityRouteInputParams", Json());
  return params.is_object() ? params : Json::object();
}

std::string firstContract(const Json& community) {
  const Json details = community.value("transferDetails", Json::array());
  if (!details.is_array() || details.empty() || !details[0].is_object()) return {};
  return stringMember(details[0], "tokenContractAddress");
}

Json* findToken(Json& store, std::int64_t chainId, std::string_view address) {
  for (auto& token : listIn(store, "communityTokens"))
    if (token.value("chainId", std::int64_t{0}) == chainId &&
        stringMember(token, "address") == address)
      return &token;
  return nullptr;
}

Json* findTokenByHash(Json& store, std::string_view hash) {
  for (auto& token : listIn(store, "communityTokens"))
    if (stringMember(token, "txHash") == hash) return &token;
  return nullptr;
}

Json& holderOf(Json& store, std::int64_t chainId, std::string_view contract,
               std::string_view wallet) {
  Json& holders = listIn(store, "tokenHolders");
  for (auto& holder : holders)
    if (holder.value("chainId", std::int64_t{0}) == chainId &&
        stringMember(holder, "contract") == contract && stringMember(holder, "wallet") == wallet)
      return holder;
  if (holders.size() >= kMaxHolders) holders.erase(holders.begin());
  holders.push_back({{"chainId", chainId},
                     {"contract", std::string(contract)},
                     {"wallet", std::string(wallet)},
                     {"tokenIds", Json::array()},
                     {"balance", "0"}});
  return holders.back();
}

Json& supplyOf(Json& store, const Json& token) {
  const std::int64_t chainId = token.value("chainId", std::int64_t{0});
  const std::string address = stringMember(token, "address");
  Json& supplies = listIn(store, "supplies");
  for (auto& entry : supplies)
    if (entry.value("chainId", std::int64_t{0}) == chainId &&
        stringMember(entry, "address") == address)
      return entry;
  supplies.push_back({{"chainId", chainId},
                      {"address", address},
                      {"remainingSupply", stringMember(token, "supply")},
                      {"destructedAmount", "0"}});
  return supplies.back();
}

std::uint64_t nextTokenId(const Json& store, std::int64_t chainId, std::string_view contract) {
  std::uint64_t next = 1;
  for (const auto& holder : listOf(store, "tokenHolders"))
    if (holder.value("chainId", std::int64_t{0}) == chainId &&
        stringMember(holder, "contract") == contract)
      for (const auto& id : listOf(holder, "tokenIds"))
        next = std::max(next, decimalValue(id.get<std::string>()) + 1);
  return next;
}

struct Outcome {
  Json communityToken = Json::object();
  Json ownerToken = Json::object();
  Json masterToken = Json::object();
  std::vector<std::string> receivedSignals;
};

// A mint to one of the profile's own accounts reaches its wallet as the backend reports it.
std::string receivedSignal(const Json& token, std::string_view wallet, std::uint64_t amount,
                           std::uint64_t firstId, Session& session) {
  const Json* found = findCommunity(session.communities(), stringMember(token, "communityId"));
  const Json communityData = {{"id", stringMember(token, "communityId")},
                              {"name", found ? stringMember(*found, "name") : std::string()},
                              {"color", found ? stringMember(*found, "color") : std::string()},
                              {"image", ""}};
  if (token.value("tokenType", 0) == 2) {
    Json collectibles = Json::array();
    for (std::uint64_t i = 0; i < amount; ++i)
      collectibles.push_back(
          {{"data_type", 3},
           {"id",
            {{"contractID", {{"chainID", token["chainId"]}, {"address", token["address"]}}},
             {"tokenID", std::to_string(firstId + i)}}},
           {"collectible_data", {{"name", stringMember(token, "name")}}},
           {"community_data",
            {{"id", communityData["id"]},
             {"name", communityData["name"]},
             {"color", communityData["color"]},
             {"privileges_level", token.value("privilegesLevel", kPrivilegesCommunity)}}},
           {"received_amount", 1}});
    return Json{{"type", "wallet"},
                {"event",
                 {{"type", "wallet-collectibles-community-collectibles-received"},
                  {"accounts", Json::array({std::string(wallet)})},
                  {"message", collectibles.dump()}}}}
        .dump();
  }
  const Json received = {{"address", token["address"]},
                         {"name", token["name"]},
                         {"symbol", token["symbol"]},
                         {"chainId", token["chainId"]},
                         {"decimals", token.value("decimals", 0)},
                         {"amount", static_cast<double>(amount)},
                         {"isFirst", true},
                         {"community_data", communityData}};
  return Json{{"type", "wallet"},
              {"event",
               {{"type", "wallet-community-token-received"},
                {"accounts", Json::array({std::string(wallet)})},
                {"message", received.dump()}}}}
      .dump();
}

// Applies the send to the store; false when its deployment record is not stored yet.
bool apply(const Json& request, const std::string& hash, const std::string& from, bool success,
           Outcome& out) {
  const std::int64_t sendType = request.value("sendType", std::int64_t{0});
  const std::int64_t chainId = request.value("fromChainID", std::int64_t{0});
  const Json community = communityParams(request);
  return withStore([&](Session& session) {
    Json& store = session.communities();
    // Every list first: a key added later would move the others, and the records held here.
    for (const char* key : {"communityTokens", "tokenHolders", "supplies"}) listIn(store, key);
    switch (sendType) {
      case kDeployAssets:
      case kDeployCollectibles: {
        Json* token = findTokenByHash(store, hash);
        if (token == nullptr) return false;
        (*token)["deployState"] = success ? kDeployed : kDeployFailed;
        out.communityToken = *token;
        return true;
      }
      case kDeployOwnerToken: {
        Json* owner = findToken(store, chainId, hash + "-owner");
        Json* master = findToken(store, chainId, hash + "-master");
        if (owner == nullptr || master == nullptr) return false;
        if (success) {
          (*owner)["address"] = madeUpHex(hash + "owner", 40);
          (*master)["address"] = madeUpHex(hash + "master", 40);
          holderOf(store, chainId, stringMember(*owner, "address"), from)["tokenIds"] =
              Json::array({"1"});
        }
        (*owner)["deployState"] = success ? kDeployed : kDeployFailed;
        (*master)["deployState"] = success ? kDeployed : kDeployFailed;
        out.ownerToken = *owner;
        out.masterToken = *master;
        return true;
      }
      default:
        break;
    }
    const std::string contract = firstContract(community);
    Json* token = findToken(store, chainId, contract);
    if (token != nullptr) out.communityToken = *token;
    if (sendType == kSetSigner) {
      out.communityToken = {{"communityId", stringMember(community, "communityID")}};
      if (success)
        if (Json* found = findCommunity(store, stringMember(community, "communityID"))) {
          (*found)["memberRole"] = kRoleOwner;
          (*found)["isControlNode"] = true;
        }
      return true;
    }
    if (!success || token == nullptr) return true;
    const bool collectible = token->value("tokenType", 0) == 2;
    if (sendType == kMint) {
      const Json details = community.value("transferDetails", Json::array());
      const Json wallets = community.value("walletAddresses", Json::array());
      const Json ownWallet = loggedInWallet();
      for (const auto& detail : details) {
        if (!detail.is_object()) continue;
        const std::uint64_t amount = hexValue(stringMember(detail, "amount"));
        for (const auto& wallet : wallets) {
          if (!wallet.is_string()) continue;
          Json& holder = holderOf(store, chainId, contract, wallet.get<std::string>());
          const std::uint64_t first = nextTokenId(store, chainId, contract);
          if (collectible)
            for (std::uint64_t i = 0; i < amount; ++i)
              holder["tokenIds"].push_back(std::to_string(first + i));
          else
            holder["balance"] =
                std::to_string(decimalValue(stringMember(holder, "balance")) + amount);
          if (findWalletAccount(ownWallet, wallet.get<std::string>()) != nullptr)
            out.receivedSignals.push_back(
                receivedSignal(*token, wallet.get<std::string>(), amount, first, session));
        }
      }
    } else if (sendType == kBurn) {
      const std::uint64_t amount =
          hexValue(stringMember(community.value("transferDetails", Json::array())[0], "amount"));
      const std::uint64_t supply = decimalValue(stringMember(*token, "supply"));
      (*token)["supply"] = std::to_string(supply > amount ? supply - amount : 0);
      Json& entry = supplyOf(store, *token);
      const std::uint64_t remaining = decimalValue(stringMember(entry, "remainingSupply"));
      entry["remainingSupply"] = std::to_string(remaining > amount ? remaining - amount : 0);
    } else if (sendType == kRemoteBurn) {
      std::uint64_t destroyed = 0;
      for (const auto& id : community.value("tokenIds", Json::array())) {
        if (!id.is_string()) continue;
        const std::string decimal = std::to_string(hexValue(id.get<std::string>()));
        for (auto& holder : listIn(store, "tokenHolders")) {
          if (holder.value("chainId", std::int64_t{0}) != chainId ||
              stringMember(holder, "contract") != contract)
            continue;
          Json kept = Json::array();
          for (const auto& held : listOf(holder, "tokenIds"))
            if (held == decimal)
              ++destroyed;
            else
              kept.push_back(held);
          holder["tokenIds"] = kept;
        }
      }
      Json& entry = supplyOf(store, *token);
      entry["destructedAmount"] =
          std::to_string(decimalValue(stringMember(entry, "destructedAmount")) + destroyed);
    }
    out.communityToken = *token;
    return true;
  });
}

std::string statusSignal(std::int64_t sendType, bool success, const std::string& hash,
                         const Outcome& outcome, const std::string& errorString) {
  return Json{{"type", "communityToken.communityTokenTransactionStatusChanged"},
              {"event",
               {{"sendType", sendType},
                {"success", success},
                {"hash", hash},
                {"communityToken", outcome.communityToken},
                {"ownerToken", outcome.ownerToken},
                {"masterToken", outcome.masterToken},
                {"errorString", errorString}}}}
      .dump();
}

}  // namespace

std::string madeUpHex(std::string_view seed, std::size_t digits) {
  std::string hex;
  std::string round(seed);
  while (hex.size() < digits) {
    round = sha256Hex(round);
    hex += round;
  }
  return "0x" + hex.substr(0, digits);
}

std::string decimalToHex(std::string_view decimal) {
  std::uint64_t value = decimalValue(decimal);
  if (value == 0) return "0";
  std::string out;
  while (value > 0) {
    out.insert(out.begin(), "0123456789abcdef"[value % 16]);
    value /= 16;
  }
  return out;
}

std::string heldAmount(const Json& store, std::int64_t chainId, std::string_view contract,
                       std::string_view wallet) {
  for (const auto& holder : listOf(store, "tokenHolders"))
    if (holder.value("chainId", std::int64_t{0}) == chainId &&
        stringMember(holder, "contract") == contract && stringMember(holder, "wallet") == wallet) {
      const Json ids = listOf(holder, "tokenIds");
      return ids.empty() ? stringMember(holder, "balance") : std::to_string(ids.size());
    }
  return "0";
}

Json communityTransactionTarget(const Json& request, std::string_view hash, const Json& fallback) {
  const std::int64_t sendType = request.value("sendType", std::int64_t{0});
  if (sendType == kDeployAssets || sendType == kDeployCollectibles)
    return madeUpHex(std::string(hash) + "contract", 40);
  const std::string contract = firstContract(communityParams(request));
  return contract.empty() ? fallback : Json(contract);
}

std::string communityAdditionalData(const Json& request) {
  if (request.value("sendType", std::int64_t{0}) != kRemoteBurn) return {};
  const Json community = communityParams(request);
  return Json{{"chainId", request.value("fromChainID", std::int64_t{0})},
              {"contractAddress", firstContract(community)},
              {"addresses", community.value("walletAddresses", Json::array())}}
      .dump();
}

void applyCommunitySend(const Json& request, std::string hash, std::string fromAddress,
                        std::function<void()> settled) {
  std::optional<std::string> failure;
  {
    std::lock_guard lock(chain().mutex);
    failure.swap(chain().failNext);
  }
  worker().post([request, hash = std::move(hash), from = std::move(fromAddress),
                 settled = std::move(settled), failure = std::move(failure)] {
    Outcome outcome;
    const bool success = !failure.has_value();
    // The client stores a deployment once it hears that it was sent; give it the time.
    for (int attempt = 0; attempt < kStoreRetries; ++attempt) {
      std::this_thread::sleep_for(kDelay);
      try {
        if (apply(request, hash, from, success, outcome)) break;
      } catch (...) {
        break;
      }
    }
    settled();
    for (auto& signal : outcome.receivedSignals) worker().emitSignal(std::move(signal));
    worker().emitSignal(statusSignal(request.value("sendType", std::int64_t{0}), success, hash,
                                     outcome, failure.value_or("")));
  });
}

void resendOwnerTokenStatus(std::int64_t chainId, std::string_view address) {
  std::optional<std::string> signal;
  withStore([&](Session& session) {
    Json& store = session.communities();
    for (auto& token : listIn(store, "communityTokens")) {
      if (token.value("chainId", std::int64_t{0}) != chainId ||
          token.value("privilegesLevel", 2) != kPrivilegesOwner)
        continue;
      const std::string own = stringMember(token, "address");
      if (own != address && own != std::string(address) + "-owner") continue;
      Outcome outcome;
      outcome.ownerToken = token;
      const int state = token.value("deployState", 0);
      signal = statusSignal(kDeployOwnerToken, state != kDeployFailed,
                            stringMember(token, "txHash"), outcome, "");
      break;
    }
  });
  if (signal) worker().emitSignal(std::move(*signal));
}

void failNextCommunityTransaction(std::string errorString) {
  std::lock_guard lock(chain().mutex);
  chain().failNext = std::move(errorString);
}

void resetCommunityChain() {
  std::lock_guard lock(chain().mutex);
  chain().failNext.reset();
}

}  // namespace standin
