// Without the application's own chain the client cannot run: it says so and asks to quit; the
// loop ends and the shutdown follows.
#include <gtest/gtest.h>

#include <chrono>

#include "dispatch/application_quit.h"
#include "libmirvok.h"
#include "support/client_fixture.h"

namespace {

using AppNetworkQuit = test_support::ClientTest;

TEST_F(AppNetworkQuit, AListWithoutTheAppChainEndsTheEventLoop) {
  startClient();
  standin_script_reply("wallet_getFlatEthereumChains",
                       R"({"jsonrpc":"2.0","id":1,"result":[{"chainId":10,"isActive":true},)"
                       R"({"chainId":11155111,"isTest":true}]})");
  EXPECT_FALSE(dispatch::quitBegun.load());
  EXPECT_EQ(controller().accountsService()->createAccountAndLogin("a password", {}, false), "");

  // The main module's load asks for the application's chain (the stickers screen's market
  // address): the loop ends at the exit the service asked for, not at the condition nor the
  // timeout, once the load has run to its end.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(pumpUntil([] { return false; }, std::chrono::seconds(60)));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  EXPECT_TRUE(dispatch::quitBegun.load());
  EXPECT_TRUE(controller().mainModule()->isLoaded());
  ASSERT_EQ(controller().networkService()->flatNetworks().size(), 2u);
  const std::string log = logText();
  const auto line = log.find("the app network cannot be resolved");
  ASSERT_NE(line, std::string::npos) << log;
  EXPECT_NE(log.rfind("ERR", line), std::string::npos);
  EXPECT_NE(log.find("topics=\"network-service\"", line), std::string::npos);
  EXPECT_EQ(controller().networkService()->getAppNetwork(), nullptr);
}

}  // namespace
