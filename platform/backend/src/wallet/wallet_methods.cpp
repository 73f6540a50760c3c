// The wallet's chains. Every profile sees five chains
// (three main networks, two test networks), each with one built-in proxy provider and one
// built-in direct provider; what the profile changed (enabled, active, its own providers) is
// kept in wallet/<key uid>.json and shows in the next list.
#include <string>
#include <string_view>

#include "methods.h"
#include "store.h"

namespace standin {

namespace {

constexpr std::string_view kWallet = "wallet";
// The client sends at most two providers of its own per chain.
constexpr std::size_t kMaxUserProviders = 8;

struct Chain {
  std::int64_t chainId;
  const char* name;
  const char* shortName;
  const char* color;
  std::int64_t layer;
  bool isTest;
  std::int64_t relatedChainId;
};

const Chain kChains[] = {
    {1, "Mainnet", "eth", "#627EEA", 1, false, 11155111},
    {10, "Optimism", "oeth", "#E90101", 2, false, 11155420},
    {42161, "Arbitrum", "arb1", "#51D0F0", 2, false, 0},
    {11155111, "Sepolia", "eth", "#627EEA", 1, true, 1},
    {11155420, "Optimism Sepolia", "oeth", "#E90101", 2, true, 10},
};

const Chain* findChain(std::int64_t chainId) {
  for (const Chain& chain : kChains)
    if (chain.chainId == chainId) return &chain;
  return nullptr;
}

Json builtInProvider(const Chain& chain, std::int64_t id, const char* type, const char* host) {
  return Json{{"id", id},
              {"chainId", chain.chainId},
              {"name", std::string(type) + "-" + std::to_string(chain.chainId)},
              {"url", std::string("https://") + host + ".invalid/" + std::to_string(chain.chainId)},
              {"enableRpsLimiter", true},
              {"type", type},
              {"enabled", true},
              {"authType", "no-auth"},
              {"authLogin", ""},
              {"authPassword", ""},
              {"authToken", ""}};
}

// What the profile stored for one chain: {"enabled", "isActive", "userProviders"}.
Json storedChain(const Json& wallet, const Chain& chain) {
  auto chains = wallet.find("chains");
  if (chains == wallet.end() || !chains->is_object()) return Json::object();
  auto it = chains->find(std::to_string(chain.chainId));
  return it != chains->end() && it->is_object() ? *it : Json::object();
}

bool storedFlag(const Json& stored, const char* key) {
  auto it = stored.find(key);
  return it == stored.end() || !it->is_boolean() || it->get<bool>();
}

Json network(const Chain& chain, const Json& stored) {
  Json providers = Json::array();
  providers.push_back(builtInProvider(chain, 1, "embedded-eth-rpc-proxy", "eth-rpc-proxy"));
  providers.push_back(builtInProvider(chain, 2, "embedded-direct", "direct"));
  if (auto users = stored.find("userProviders"); users != stored.end() && users->is_array())
    for (const auto& provider : *users) providers.push_back(provider);
  return Json{{"chainId", chain.chainId},
              {"chainName", chain.name},
              {"rpcProviders", std::move(providers)},
              {"blockExplorerUrl", std::string("https://explorer.invalid/") + chain.shortName},
              {"iconUrl", std::string("network/Network=") + chain.name},
              {"nativeCurrencyName", "Ether"},
              {"nativeCurrencySymbol", "ETH"},
              {"nativeCurrencyDecimals", 18},
              {"isTest", chain.isTest},
              {"enabled", storedFlag(stored, "enabled")},
              {"chainColor", chain.color},
              {"shortName", chain.shortName},
              {"relatedChainID", chain.relatedChainId},
              {"layer", chain.layer},
              {"isActive", storedFlag(stored, "isActive")},
              {"isDeactivatable", chain.chainId != 1 && chain.chainId != 11155111},
              {"eip1559Enabled", true},
              {"noBaseFee", false},
              {"noPriorityFee", false},
              {"communitiesSupported", true}};
}

const Chain& chainParam(const Json& params) {
  const Json& id = param(params, 0);
  if (!id.is_number_integer())
    throw RpcFailure(-32602, "invalid params: the chain id must be an integer");
  const Chain* chain = findChain(id.get<std::int64_t>());
  if (chain == nullptr) throw RpcFailure(-32000, "chain not found");
  return *chain;
}

void storeForChain(const Chain& chain, const char* key, Json value) {
  updateProfileObject(kWallet, loggedInKeyUid(), [&](Json& wallet) {
    if (!wallet["chains"].is_object()) wallet["chains"] = Json::object();
    Json& stored = wallet["chains"][std::to_string(chain.chainId)];
    if (!stored.is_object()) stored = Json::object();
    stored[key] = std::move(value);
  });
}

// A chain flag set from [chain id, flag].
Json setFlag(const Json& params, const char* key) {
  const Chain& chain = chainParam(params);
  const Json& flag = param(params, 1);
  if (!flag.is_boolean()) throw RpcFailure(-32602, "invalid params: the flag must be a boolean");
  storeForChain(chain, key, flag);
  return Json();
}

}  // namespace

std::vector<std::int64_t> walletChainIds(bool test) {
  std::vector<std::int64_t> out;
  for (const Chain& chain : kChains)
    if (chain.isTest == test) out.push_back(chain.chainId);
  return out;
}

bool testNetworksEnabled() {
  const Json settings = storedSettings(loggedInKeyUid());
  auto it = settings.find("test-networks-enabled?");
  return it != settings.end() && it->is_boolean() && it->get<bool>();
}

void addWalletMethods(MethodTable& table) {
  table["wallet_getFlatEthereumChains"] = [](const Json&) {
    const Json wallet = storedProfileObject(kWallet, loggedInKeyUid());
    Json out = Json::array();
    for (const Chain& chain : kChains) out.push_back(network(chain, storedChain(wallet, chain)));
    return out;
  };
  table["wallet_setChainEnabled"] = [](const Json& params) { return setFlag(params, "enabled"); };
  table["wallet_setChainActive"] = [](const Json& params) { return setFlag(params, "isActive"); };
  table["wallet_setChainUserRpcProviders"] = [](const Json& params) {
    const Chain& chain = chainParam(params);
    const Json& providers = param(params, 1);
    if (!providers.is_array() || providers.size() > kMaxUserProviders)
      throw RpcFailure(-32602, "invalid params: at most " + std::to_string(kMaxUserProviders) +
                                   " providers expected in an array");
    for (const auto& provider : providers)
      if (!provider.is_object())
        throw RpcFailure(-32602, "invalid params: a provider must be an object");
    storeForChain(chain, "userProviders", providers);
    return Json();
  };
}

}  // namespace standin
