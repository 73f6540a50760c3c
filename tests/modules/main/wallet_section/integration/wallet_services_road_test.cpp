// The wallet's transactions and support services end to end: a new profile logged in through
// the controller over the real bridge offscreen, the stand-in backend behind it. In the send
// screen's place the test asks a route, builds, signs and sends it, and QML sees the toasts;
// two chains reported down reach the network connection screen, which retries; the market
// screen fills a page and follows a price tick; a saved address gets its ENS name and another
// device deletes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/rpc.h"
#include "global/text_helpers.h"
#include "libmirvok.h"
#include "libmirvok_wallet_hooks.h"
#include "modules/main/module.h"
#include "services/general/service.h"
#include "services/network/service.h"
#include "services/network_connection/service.h"
#include "services/node/service.h"
#include "services/saved_address/event_args.h"
#include "services/saved_address/service.h"
#include "services/transaction/event_args.h"
#include "services/transaction/service.h"
#include "services/wallet_account/event_args.h"
#include "services/wallet_account/service.h"
#include "support/client_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using core::json::JsonNode;
namespace transaction = services::transaction;
namespace network_connection = services::network_connection;

constexpr const char* kPassword = "wallet-services-road";
constexpr const char* kRecipient = "0xbbbb00000000000000000000000000000000000b";

// What the screens tell QML while the test drives them; kept alive by the engine.
constexpr const char* kListener = R"(import QtQml
QtObject {
  property var toasts: Connections {
    target: mainModule
    function onShowTransactionToast() {
      // uuid, status, txHash, fromAmount, error
      console.info("road toast " + arguments[0] + "|" + arguments[36] + "|" + arguments[10] +
                   "|" + arguments[12] + "|" + arguments[37])
    }
  }
  property var sites: Connections {
    target: networkConnectionModule
    function onNetworkConnectionStatusUpdate(website, completelyDown, connectionState, chainIds) {
      console.info("road site " + website + " " + connectionState + " " + chainIds)
    }
  }
  property var market: Connections {
    target: marketSection.marketLeaderboardModel
    function onDataChanged(topLeft, bottomRight, roles) {
      console.info("road tick " + topLeft.row + " " + target.data(topLeft, 261))
    }
  }
}
)";

std::string provider(const char* status) {
  return JsonNode{{"name", "p"},
                  {"last_success_at", 5},
                  {"last_error_at", 6},
                  {"status", status},
                  {"total_duration_ms", 0},
                  {"total_requests", 0},
                  {"total_timeout_count", 0},
                  {"total_error_count", 0}}
      .dump();
}

// A blockchain health report: the first `down` chains down, the others up.
std::string healthSignal(const std::vector<std::int64_t>& chains, std::size_t down) {
  std::string perChain = "{";
  for (std::size_t i = 0; i < chains.size(); ++i) {
    if (i > 0) perChain += ",";
    perChain += "\"" + std::to_string(chains[i]) + "\":" + provider(i < down ? "down" : "up");
  }
  perChain += "}";
  return R"({"type":"networks.blockchainHealthChanged","event":{"status":)" + provider("up") +
         R"(,"statusPerChain":)" + perChain + R"(,"statusPerChainPerProvider":{}}})";
}

class WalletServicesRoad : public test_support::ClientTest {
 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }

  // The lines QML printed from the marker "road " on, since the test began.
  Lines road() { return consoleLinesFrom("road "); }
  Lines roadWith(std::string_view prefix) {
    Lines out;
    for (const auto& line : road())
      if (line.starts_with(prefix)) out.push_back(line);
    return out;
  }
  std::string qmlLine(std::string_view expression) {
    const Lines seen = runQml(
        "import QtQml\nQtObject { Component.onCompleted: console.info(\"road "
        "probe \" + (" +
        std::string(expression) + ")) }");
    for (const auto& line : seen)
      if (const auto at = line.find("road probe "); at != std::string::npos)
        return line.substr(at + 11);
    return "(nothing)";
  }

  void logInAndLoad() {
    startClient();
    logInAndWaitFor(services::general::messengerStartedSignal, true, kPassword);
    ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
    runQml(kListener);
  }
};

TEST_F(WalletServicesRoad, ASendItsToastsTheWebsitesTheMarketAndASavedAddress) {
  logInAndLoad();
  auto& wallet = *controller().walletAccountService();
  const std::string from = wallet.getWalletAddresses().at(0);

  // 0.001 ETH from account 1 to B, on chain 1.
  backend::callPrivateRPC(
      "standin_setWalletBalances",
      {from, JsonNode::array({{{"tokenAddress", "0x0000000000000000000000000000000000000000"},
                               {"tokenChainId", 1},
                               {"rawBalance", "1000000000000000000"},
                               {"hasError", false}}})});
  auto& transactions = *controller().transactionService();
  const auto& ready = watch(transaction::suggestedRoutesReady);
  transactions.suggestedRoutes("road-send", backend::SendType::Transfer, from, kRecipient,
                               "eth-native", false, "1000000000000000", "", "0", 1, 1, 0, {});
  ASSERT_TRUE(pumpUntil([&] { return !ready.empty(); }));
  const auto routes = backend::argsAs<transaction::SuggestedRoutesArgs>(ready.back());
  ASSERT_TRUE(routes);
  EXPECT_EQ(routes->uuid, "road-send");
  EXPECT_EQ(routes->errCode, "");
  ASSERT_FALSE(routes->routes.empty());

  const auto& toSign = watch(transaction::signRouterTransactions);
  ASSERT_EQ(transactions.transfer("road-send"), "");
  ASSERT_TRUE(pumpUntil([&] { return !toSign.empty(); }));
  const auto signing = backend::argsAs<transaction::RouterTransactionsForSigningArgs>(toSign[0]);
  ASSERT_TRUE(signing && signing->data.signingDetails);
  const auto hashes = signing->data.signingDetails->hashes;
  ASSERT_EQ(hashes.size(), 1u);
  backend::TransactionSignatures signatures;
  for (const auto& hash : hashes) {
    const auto signedHash = transactions.signMessage(from, global::hashPassword(kPassword), hash);
    ASSERT_EQ(signedHash.error, "");
    const auto parts = global::splitSignature(signedHash.signature);
    signatures[hash] = {parts.r, parts.s, parts.v};
  }
  ASSERT_EQ(transactions.sendRouterTransactions("road-send", signatures), "");
  // The toast of the send, then the one of its status.
  ASSERT_TRUE(pumpUntil([&] { return roadWith("road toast").size() >= 2; }));
  const std::string hash = hashes[0];
  EXPECT_EQ(roadWith("road toast"),
            (Lines{"road toast road-send|Sending|" + hash + "|1000000000000000|",
                   "road toast road-send|Success|" + hash + "|1000000000000000|"}));

  // Two chains down reach the screen; its retry shows Retrying, a healthy report Successful.
  const std::string peers = R"({"type":"discovery.summary","event":[{"enode":"enode://road"}]})";
  standin_emit_signal(peers.c_str());
  ASSERT_TRUE(pumpUntil([&] { return controller().nodeService()->connected(); }));
  const auto chains = controller().networkService()->getCurrentNetworksChainIds();
  ASSERT_GE(chains.size(), 3u);
  const std::string downChains = std::to_string(chains[0]) + ";" + std::to_string(chains[1]);
  const auto& sites = watch(network_connection::signalConnectionUpdate);
  standin_emit_signal(healthSignal(chains, 2).c_str());
  ASSERT_TRUE(pumpUntil([&] { return !sites.empty(); }));
  ASSERT_TRUE(pumpUntil([&] { return !roadWith("road site").empty(); }));
  EXPECT_EQ(roadWith("road site").back(), "road site blockchains 1 " + downChains);
  EXPECT_EQ(qmlLine("networkConnectionModule.blockchainNetworkConnection.chainIds"), downChains);
  EXPECT_EQ(qmlLine("(function() { networkConnectionModule.refreshBlockchainValues(); return "
                    "networkConnectionModule.blockchainNetworkConnection.connectionState })()"),
            "2");
  EXPECT_EQ(roadWith("road site").back(), "road site blockchains 2 " + downChains);
  standin_emit_signal(healthSignal(chains, 0).c_str());
  ASSERT_TRUE(pumpUntil([&] {
    return roadWith("road site").back() == "road site blockchains 0 " &&
           qmlLine("networkConnectionModule.blockchainNetworkConnection.connectionState") == "0";
  }));

  // A page of 50 tokens, and a tick that changes the third one's price.
  EXPECT_EQ(qmlLine("(function() { marketSection.requestMarketTokenPage(1, 50, 0); return "
                    "marketSection.marketLeaderboardLoading })()"),
            "true");
  ASSERT_TRUE(pumpUntil(
      [&] { return qmlLine("marketSection.marketLeaderboardModel.rowCount()") == "50"; }));
  EXPECT_EQ(qmlLine("marketSection.marketLeaderboardLoading"), "false");
  EXPECT_EQ(qmlLine("marketSection.totalMarketLeaderboardModelCount"), "500");
  EXPECT_EQ(qmlLine("(function(m) { return m.data(m.index(2, 0), 257) + ' ' + "
                    "m.data(m.index(49, 0), 257) })(marketSection.marketLeaderboardModel)"),
            "token-3 token-50");
  ASSERT_EQ(standin_leaderboard_tick(
                R"([{"id":"token-3","current_price":7.5,"price_change_percentage_24h":0.5}])"),
            1);
  ASSERT_TRUE(pumpUntil([&] { return !roadWith("road tick").empty(); }));
  EXPECT_EQ(roadWith("road tick"), Lines{"road tick 2 7.5"});

  // A saved address gets the name registered for it; another device deletes it.
  auto& saved = *controller().savedAddressService();
  standin_set_ens_name("bob.eth", "0x04bb", kRecipient);
  const auto& updated = watch(services::saved_address::savedAddressUpdated);
  saved.createOrUpdateSavedAddress("Bob", kRecipient, "", "primary");
  ASSERT_TRUE(pumpUntil([&] { return !updated.empty(); }));
  const auto entry = saved.getSavedAddress(kRecipient, false);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->name, "Bob");
  EXPECT_EQ(entry->ens, "bob.eth");
  const auto& deleted = watch(services::saved_address::savedAddressDeleted);
  const JsonNode removal = JsonNode::array({{{"name", "Bob"},
                                             {"address", kRecipient},
                                             {"colorId", "primary"},
                                             {"isTest", false},
                                             {"removed", true}}});
  ASSERT_EQ(standin_sync_saved_addresses(removal.dump().c_str()), 1);
  ASSERT_TRUE(pumpUntil([&] { return !deleted.empty(); }));
  const auto args = backend::argsAs<services::saved_address::SavedAddressArgs>(deleted[0]);
  ASSERT_TRUE(args);
  EXPECT_EQ(args->address, kRecipient);
  EXPECT_EQ(args->errorMsg, "");
  EXPECT_FALSE(saved.getSavedAddress(kRecipient, true));
}

}  // namespace
