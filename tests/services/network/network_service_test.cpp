// The network service against the stand-in backend and its call recorder, over the recording
// fake bridge.
#include <gtest/gtest.h>

#include "backend/rpc.h"
#include "services/network/service.h"
#include "services/settings/service_fixture.h"

namespace services::network {
namespace {

using core::json::JsonNode;
using Ids = std::vector<std::int64_t>;
using Strings = std::vector<std::string>;
using settings::testing::fake;

// A backend list: one network per entry, "<chainId> <test|main> <active> <enabled>".
std::string networkList(
    std::initializer_list<std::tuple<std::int64_t, bool, bool, bool, const char*>> chains) {
  // Starting from array() keeps the result a JSON array even when no chain is given.
  JsonNode list = JsonNode::array();
  for (const auto& [chainId, isTest, isActive, enabled, name] : chains)
    list.push_back({{"chainId", chainId},
                    {"chainName", name},
                    {"isTest", isTest},
                    {"isActive", isActive},
                    {"enabled", enabled}});
  return JsonNode{{"jsonrpc", "2.0"}, {"id", 1}, {"result", list}}.dump();
}

// Adds a network service to the settings fixture, whose `service` member is the settings service
// the tests switch between main and test networks. Both services share one bus.
class NetworkService : public settings::testing::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    // The item classes need their meta objects before a fetch creates items;
    // ItemsCarryTheRecordsAndTheProvidersInOrder reads the class names back through the bridge.
    static const dispatch::ClassInfo* const classes[] = {&NetworkItem::staticClassInfo(),
                                                         &RpcProviderItem::staticClassInfo()};
    dispatch::buildMetaObjects(classes);
    for (const char* name : {"walletAccount/networkEnabledUpdated", "networkEndPointUpdated"}) {
      // `name` is captured as a pointer, which stays valid because it points to a string literal.
      // Name and arguments are appended together, so the same index in both vectors belongs to one
      // event.
      bus->on(name, backend::newUuid(), lifetime, [this, name](const backend::ArgsPtr& args) {
        networkEvents.push_back(name);
        networkEventArgs.push_back(args);
      });
    }
    networks = newService(bus, service);
  }

  // Starts a new measuring window: afterwards methods() and paramsOf() show only later calls, and
  // the event vectors only later events.
  void mark() {
    ServiceTest::mark();
    networkEvents.clear();
    networkEventArgs.clear();
  }

  static void scriptList(const std::string& reply) {
    standin_script_reply("wallet_getFlatEthereumChains", reply.c_str());
  }

  // Keeps the order of the items, so comparing the result with an Ids list checks order as well as
  // content.
  static Ids chainIds(const std::vector<NetworkItemPtr>& items) {
    Ids out;
    for (const auto& item : items) out.push_back(item->chainId());
    return out;
  }

  std::shared_ptr<Service> networks;
  Strings networkEvents;
  std::vector<backend::ArgsPtr> networkEventArgs;
};

TEST_F(NetworkService, TheAppNetworkFollowsTheTestNetworkSetting) {
  EXPECT_EQ(networks->getAppNetwork()->chainId(), 1);
  service->settings.testNetworksEnabled = true;
  // The setting is read on each call, not stored when the service is created, so flipping it moves
  // the app network from 1 to 11155111.
  EXPECT_EQ(networks->getAppNetwork()->chainId(), 11155111);
  // Both lookups together cost one fetch: the first fills the list, and the second finds the test
  // network in it.
  EXPECT_EQ(methods(), Strings{"wallet_getFlatEthereumChains"});
  EXPECT_TRUE(errorLines("the app network cannot be resolved").empty());
}

TEST_F(NetworkService, CurrentNetworksAndLookups) {
  // A fresh service answers from its empty lists without asking.
  EXPECT_TRUE(networks->getCurrentNetworks().empty());
  EXPECT_TRUE(networks->getEnabledChainIds().empty());
  EXPECT_EQ(methods(), Strings{});

  // The rows separate the flags: 10 is active but not enabled, 42161 enabled but not active, and
  // each side of the test setting has an inactive chain.
  scriptList(networkList({{1, false, true, true, "Mainnet"},
                          {10, false, true, false, "Optimism"},
                          {42161, false, false, true, "Arbitrum"},
                          {11155111, true, true, true, "Sepolia"},
                          {11155420, true, false, true, "Optimism Sepolia"}}));
  // A lookup on a service that never fetched fetches first.
  ASSERT_TRUE(networks->getNetworkByChainId(42161));
  // The lookup for 42161 also shows that getNetworkByChainId() ignores the active flag and, with
  // the next one, the test setting.
  EXPECT_EQ(methods(), Strings{"wallet_getFlatEthereumChains"});
  EXPECT_TRUE(networks->getNetworkByChainId(11155420));
  EXPECT_FALSE(networks->getNetworkByChainId(5));
  // Chain 5 is not in the list, yet the miss causes no second fetch; a filled list is taken as
  // complete.
  EXPECT_EQ(methods().size(), 1u);

  // Current means active and on the chosen side of the test setting. Chain 10 is in although it is
  // disabled, 42161 is out although it is enabled.
  EXPECT_EQ(chainIds(networks->getCurrentNetworks()), (Ids{1, 10}));
  EXPECT_EQ(networks->getCurrentNetworksChainIds(), (Ids{1, 10}));
  // Enabled ids are narrowed to the current networks: 42161 has the enabled flag but is not
  // active, so only 1 is left.
  EXPECT_EQ(networks->getEnabledChainIds(), (Ids{1}));
  // The one list holds main and test chains together, so the switch needs no fetch, as the
  // unchanged call count below confirms.
  service->settings.testNetworksEnabled = true;
  EXPECT_EQ(networks->getCurrentNetworksChainIds(), (Ids{11155111}));
  EXPECT_EQ(networks->getEnabledChainIds(), (Ids{11155111}));
  EXPECT_EQ(methods().size(), 1u);
}

TEST_F(NetworkService, ItemsCarryTheRecordsAndTheProvidersInOrder) {
  networks->fetchNetworks();
  ASSERT_EQ(networks->flatNetworks().size(), 5u);
  ASSERT_EQ(networks->rpcProviders().size(), 10u);
  const auto& optimism = networks->flatNetworks()[1];
  EXPECT_EQ(optimism->chainName(), "Optimism");
  EXPECT_EQ(optimism->blockExplorerURL(), "https://explorer.invalid/oeth");
  EXPECT_EQ(optimism->relatedChainId(), 11155420);
  EXPECT_EQ(optimism->nativeCurrencyDecimals(), 18);
  EXPECT_TRUE(optimism->isDeactivatable());
  ASSERT_EQ(optimism->rpcProviders().size(), 2u);
  // The flat provider list follows chain order, so chain 1 takes indexes 0 and 1 and Optimism
  // starts at 2. Both lists hold the same item, not two equal ones.
  EXPECT_EQ(networks->rpcProviders()[2], optimism->rpcProviders()[0]);
  EXPECT_EQ(optimism->rpcProviders()[0]->providerType(), RpcProviderType::EmbeddedEthRpcProxy);
  EXPECT_EQ(optimism->rpcProviders()[1]->providerType(), RpcProviderType::EmbeddedDirect);
  EXPECT_EQ(optimism->rpcProviders()[1]->chainId(), 10);
  const auto meta = fake().metaObject(fake().object(optimism->vptr())->metaObject);
  EXPECT_EQ(meta->className, "NetworkItem");
  EXPECT_EQ(
      fake().metaObject(fake().object(optimism->rpcProviders()[0]->vptr())->metaObject)->className,
      "RpcProviderItem");

  // The next fetch replaces the items; the old ones go once nothing holds them.
  const void* oldHandle = optimism->vptr();
  // This copy of the list keeps the old items alive across the next fetch, so the handle can be
  // checked before and after the release.
  const auto kept = networks->flatNetworks();
  networks->fetchNetworks();
  EXPECT_NE(networks->flatNetworks()[1], kept[1]);
  EXPECT_TRUE(fake().isLiveObject(oldHandle));
  // Taken before the release, because releasing the network also ends its provider objects. From
  // then on both handles serve only as keys for asking the fake bridge.
  const void* oldProvider = kept[1]->rpcProviders()[0]->vptr();
  kept[1]->release();
  EXPECT_FALSE(fake().isLiveObject(oldHandle));
  EXPECT_FALSE(fake().isLiveObject(oldProvider));
}

TEST_F(NetworkService, FailedOrUnreadableFetchesKeepTheLists) {
  networks->fetchNetworks();
  // Holds the item pointers themselves, so the later comparison passes only if the very same items
  // stayed, not if equal ones were rebuilt.
  const auto before = networks->flatNetworks();
  failNext("wallet_getFlatEthereumChains");
  EXPECT_THROW(networks->fetchNetworks(), backend::RpcException);
  // Null in place of a chain's provider list cannot be read and throws. Chain 1 must not reach the
  // lists, so they may be replaced only once the whole reply has been read.
  scriptList(R"({"jsonrpc":"2.0","id":1,"result":[{"chainId":1,"rpcProviders":null}]})");
  try {
    networks->fetchNetworks();
    ADD_FAILURE() << "no failure";
  } catch (const core::json::UnexpectedValueError& e) {
    EXPECT_EQ(std::string(e.what()), "'[' expected");
  }
  EXPECT_EQ(networks->flatNetworks(), before);
  EXPECT_EQ(networks->rpcProviders().size(), 10u);

  // A null result, unlike the null provider list above, counts as a readable reply with no chains
  // and therefore empties both lists.
  scriptList(R"({"jsonrpc":"2.0","id":1,"result":null})");
  networks->fetchNetworks();
  EXPECT_TRUE(networks->flatNetworks().empty());
  EXPECT_TRUE(networks->rpcProviders().empty());
}

TEST_F(NetworkService, EnablingChains) {
  networks->fetchNetworks();
  mark();
  // 999 is not in the list and is skipped without an error, so one enable call goes out, followed
  // by one reload and one event for the whole batch.
  networks->setNetworksState({10, 999}, false);
  EXPECT_EQ(methods(), (Strings{"wallet_setChainEnabled", "wallet_getFlatEthereumChains"}));
  EXPECT_EQ(paramsOf("wallet_setChainEnabled"),
            std::vector<JsonNode>{JsonNode::parse("[10,false]")});
  EXPECT_EQ(networkEvents, Strings{"walletAccount/networkEnabledUpdated"});
  EXPECT_FALSE(networks->getNetworkByChainId(10)->isEnabled());
  EXPECT_EQ(networks->getEnabledChainIds(), (Ids{1, 42161}));
  // Disabling leaves the active flag alone, so 10 stays among the current networks while it drops
  // out of the enabled ones.
  EXPECT_EQ(networks->getCurrentNetworksChainIds(), (Ids{1, 10, 42161}));

  // A failure part-way: the rest is not sent, the lists still follow the backend.
  mark();
  failNext("wallet_setChainEnabled");
  // The call for 1 fails, so 42161 is never sent. The reload and the event still happen before the
  // exception reaches the caller.
  EXPECT_THROW(networks->setNetworksState({1, 42161}, false), backend::RpcException);
  EXPECT_EQ(methods(), (Strings{"wallet_setChainEnabled", "wallet_getFlatEthereumChains"}));
  EXPECT_EQ(networkEvents, Strings{"walletAccount/networkEnabledUpdated"});
  EXPECT_TRUE(networks->getNetworkByChainId(42161)->isEnabled());
}

TEST_F(NetworkService, ActivatingAChain) {
  networks->fetchNetworks();
  mark();
  // Chain 10 is already active, so no change is sent, but the list is still reloaded.
  networks->setNetworkActive(10, true);
  EXPECT_EQ(methods(), Strings{"wallet_getFlatEthereumChains"});
  networks->setNetworkActive(999, false);
  // Counted since the same mark: one reload for chain 10 and one for the unknown 999, with no
  // wallet_setChainActive in either case.
  EXPECT_EQ(methods().size(), 2u);
  mark();
  networks->setNetworkActive(10, false);
  EXPECT_EQ(methods(), (Strings{"wallet_setChainActive", "wallet_getFlatEthereumChains"}));
  EXPECT_EQ(paramsOf("wallet_setChainActive"),
            std::vector<JsonNode>{JsonNode::parse("[10,false]")});
  EXPECT_FALSE(networks->getNetworkByChainId(10)->isActive());
  EXPECT_EQ(networks->getCurrentNetworksChainIds(), (Ids{1, 42161}));
  // Changing the active flag raises neither recorded event, unlike changing the enabled flag.
  EXPECT_TRUE(networkEvents.empty());
}

TEST_F(NetworkService, UserEndpoints) {
  networks->fetchNetworks();
  mark();
  // The reload names the chain anew; the event keeps the name from before it.
  scriptList(networkList({{10, false, true, true, "Renamed"}}));
  // Only the failover URL is given, so one provider is sent. It keeps id 2 and the name ending in
  // 2 instead of moving up to the first place.
  networks->updateNetworkEndPointValues(10, "", "https://rpc.example/failover");
  EXPECT_EQ(methods(),
            (Strings{"wallet_setChainUserRpcProviders", "wallet_getFlatEthereumChains"}));
  const auto params = paramsOf("wallet_setChainUserRpcProviders").at(0);
  // Comparing the dumped text pins the key order along with the values.
  EXPECT_EQ(
      params.dump(),
      R"([10,[{"id":2,"chainId":10,"name":"user-rpc-provider-2",)"
      R"("url":"https://rpc.example/failover","enableRpsLimiter":false,"type":"user",)"
      R"("enabled":true,"authType":"no-auth","authLogin":"","authPassword":"","authToken":""}]])");
  ASSERT_EQ(networkEvents, Strings{"networkEndPointUpdated"});
  auto args = backend::argsAs<NetworkEndpointUpdatedArgs>(networkEventArgs.at(0));
  ASSERT_TRUE(args);
  EXPECT_EQ(args->networkName, "Optimism");
  EXPECT_FALSE(args->isTest);
  EXPECT_EQ(networks->getNetworkByChainId(10)->chainName(), "Renamed");

  // Both providers, then none; the stand-in keeps them and lists them after its own.
  networks->fetchNetworks();
  mark();
  networks->updateNetworkEndPointValues(11155111, "https://a.example", "https://b.example");
  const auto both = paramsOf("wallet_setChainUserRpcProviders").at(0)[1];
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0]["id"], 1);
  EXPECT_EQ(both[0]["name"], "user-rpc-provider-1");
  EXPECT_EQ(both[1]["url"], "https://b.example");
  const auto sepolia = networks->getNetworkByChainId(11155111);
  ASSERT_EQ(sepolia->rpcProviders().size(), 4u);
  EXPECT_EQ(sepolia->rpcProviders()[2]->providerType(), RpcProviderType::User);
  EXPECT_EQ(sepolia->rpcProviders()[3]->url(), "https://b.example");
  EXPECT_TRUE(backend::argsAs<NetworkEndpointUpdatedArgs>(networkEventArgs.at(0))->isTest);

  mark();
  // With no URL for either place an empty list is still sent; that is what removes the stored user
  // providers and brings the count from 4 back to 2.
  networks->updateNetworkEndPointValues(11155111, "", "");
  EXPECT_EQ(paramsOf("wallet_setChainUserRpcProviders").at(0).dump(), "[11155111,[]]");
  EXPECT_EQ(networks->getNetworkByChainId(11155111)->rpcProviders().size(), 2u);

  // An unknown chain: nothing sent, nothing emitted.
  mark();
  // Not even a reload follows here, whereas setNetworkActive() reloads for an unknown chain too.
  networks->updateNetworkEndPointValues(999, "https://a.example", "");
  EXPECT_EQ(methods(), Strings{});
  EXPECT_TRUE(networkEvents.empty());
}

}  // namespace
}  // namespace services::network
