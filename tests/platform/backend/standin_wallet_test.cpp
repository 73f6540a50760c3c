#include "standin_fixture.h"

namespace standin_test {
namespace {

using StandinWallet = StandinTest;

// chain id -> "<enabled> <active> <provider types>" from one list.
std::map<std::int64_t, std::string> chains() {
  std::map<std::int64_t, std::string> out;
  const Json list = call("wallet_getFlatEthereumChains")["result"];
  for (const auto& chain : list) {
    std::string line = std::string(chain["enabled"] ? "on" : "off") +
                       (chain["isActive"] ? " active" : " inactive") +
                       (chain["isTest"] ? " test" : "");
    for (const auto& provider : chain["rpcProviders"])
      line += " " + provider["type"].get<std::string>();
    out[chain["chainId"].get<std::int64_t>()] = line;
  }
  return out;
}

TEST_F(StandinWallet, ChainsPerProfileKeepWhatWasSet) {
  initialize();
  // Has to come before createProfile(), since the chains belong to a profile and are refused
  // without one.
  EXPECT_EQ(call("wallet_getFlatEthereumChains")["error"]["message"], "no account is logged in");
  createProfile(dataFolder);
  signals();
  const std::string builtIn = " embedded-eth-rpc-proxy embedded-direct";
  EXPECT_EQ(chains(),
            (std::map<std::int64_t, std::string>{{1, "on active" + builtIn},
                                                 {10, "on active" + builtIn},
                                                 {42161, "on active" + builtIn},
                                                 {11155111, "on active test" + builtIn},
                                                 {11155420, "on active test" + builtIn}}));
  const Json provider = call("wallet_getFlatEthereumChains")["result"][0]["rpcProviders"][0];
  EXPECT_EQ(provider["authType"], "no-auth");
  EXPECT_EQ(provider["authLogin"], "");
  EXPECT_EQ(provider["authPassword"], "");
  EXPECT_EQ(provider["authToken"], "");

  EXPECT_FALSE(call("wallet_setChainEnabled", {10, false}).contains("error"));
  EXPECT_FALSE(call("wallet_setChainActive", {42161, false}).contains("error"));
  const Json mine = {{"id", 2},
                     {"chainId", 10},
                     {"name", "user-rpc-provider-2"},
                     {"url", "https://rpc.example"},
                     {"type", "user"}};
  EXPECT_FALSE(call("wallet_setChainUserRpcProviders", {10, {mine}}).contains("error"));
  auto now = chains();
  EXPECT_EQ(now[10], "off active" + builtIn + " user");
  EXPECT_EQ(now[42161], "on inactive" + builtIn);
  // Index 1 is chain 10, and index 2 is the place after the two built-in providers. The entry
  // comes back exactly as sent, with no members added.
  EXPECT_EQ(call("wallet_getFlatEthereumChains")["result"][1]["rpcProviders"][2], mine);
  // The call replaces the user's providers only: an empty list removes them and leaves the
  // built-in ones.
  EXPECT_FALSE(call("wallet_setChainUserRpcProviders", {10, Json::array()}).contains("error"));
  EXPECT_EQ(chains()[10], "off active" + builtIn);

  EXPECT_EQ(call("wallet_setChainEnabled", {999, true})["error"]["message"], "chain not found");
  EXPECT_EQ(call("wallet_setChainActive", {999, true})["error"]["message"], "chain not found");
  EXPECT_EQ(call("wallet_setChainUserRpcProviders", {5, Json::array()})["error"]["message"],
            "chain not found");
  // -32602 is JSON-RPC's code for invalid params. A text is not taken for a flag, and in the next
  // call the number 1 is not taken for a provider.
  EXPECT_EQ(call("wallet_setChainEnabled", {10, "no"})["error"]["code"], -32602);
  EXPECT_EQ(call("wallet_setChainUserRpcProviders", {10, Json::array({1})})["error"]["code"],
            -32602);
}

TEST_F(StandinWallet, RouterCallsWantAKnownRoute) {
  EXPECT_EQ(call("wallet_buildTransactionsFromRoute", {"abc"})["error"]["message"],
            "route not found: abc");
  EXPECT_TRUE(call("wallet_buildTransactionsFromRoute", {""}).contains("error"));
  const Json signatures = {{"0xh", {{"r", "1"}, {"s", "2"}, {"v", "3"}}}};
  EXPECT_EQ(call("wallet_sendRouterTransactionsWithSignatures",
                 {{{"uuid", "abc"}, {"signatures", signatures}}})["error"]["message"],
            "route not found: abc");
  // Without signatures the call fails on its params although the route is unknown too, so the
  // shape is checked before the route is looked up.
  EXPECT_EQ(
      call("wallet_sendRouterTransactionsWithSignatures", {{{"uuid", "abc"}}})["error"]["code"],
      -32602);
}

}  // namespace
}  // namespace standin_test
