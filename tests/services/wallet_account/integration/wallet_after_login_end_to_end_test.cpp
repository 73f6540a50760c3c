// The wallet account service after a login through the stand-in, over the real bridge offscreen:
// the loading after login runs its initialisation, the debounced balance task reaches the
// stand-in and its balances come back folded, and a "messages.new" from the stand-in's own
// thread with a watch-only account synced from elsewhere ends in "walletAccount/accountSaved".
#include <gtest/gtest.h>

#include "backend/accounts.h"
#include "backend/rpc.h"
#include "core/types/uint256.h"
#include "libmirvok.h"
#include "services/general/service.h"
#include "services/wallet_account/event_args.h"
#include "services/wallet_account/service.h"
#include "support/client_fixture.h"

namespace {

using core::json::JsonNode;
using services::wallet_account::TokensRebuiltArgs;

constexpr const char* kPassword = "correct-horse-battery-staple";
constexpr const char* kZero = "0x0000000000000000000000000000000000000000";
constexpr const char* kWatched = "0xdddd00000000000000000000000000000000000d";

class WalletAfterLoginEndToEnd : public test_support::ClientTest {
 protected:
  services::wallet_account::Service& wallet() { return *controller().walletAccountService(); }
};

TEST_F(WalletAfterLoginEndToEnd, TheLoadingAfterLoginSyncsAndFoldsBalances) {
  startClient();
  const auto& rebuilt = watch(services::wallet_account::tokensRebuilt);
  const auto& started = watch(services::general::messengerStartedSignal);
  ASSERT_EQ(controller().accountsService()->createAccountAndLogin(kPassword, {}, false), "");
  ASSERT_TRUE(pumpUntil([&] { return !started.empty(); }));
  ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));

  // The store holds the profile key pair.
  const auto keypairs = wallet().getKeypairsFromLocalStore();
  ASSERT_EQ(keypairs.size(), 1u);
  EXPECT_EQ(keypairs[0]->keypairType, "profile");
  EXPECT_EQ(keypairs[0]->keyUid, controller().accountsService()->loggedInAccount().keyUid);
  const auto addresses = wallet().getWalletAddresses();
  ASSERT_EQ(addresses.size(), 1u);
  const std::string walletAddress = addresses[0];

  // The balances the stand-in holds for the wallet account come back folded.
  const JsonNode entries = JsonNode::array(
      {{{"tokenAddress", kZero}, {"tokenChainId", 1}, {"rawBalance", "42"}, {"hasError", false}}});
  backend::callPrivateRPC("standin_setWalletBalances", {walletAddress, entries});
  wallet().buildAllTokens({walletAddress}, true);
  std::shared_ptr<TokensRebuiltArgs> withBalance;
  ASSERT_TRUE(pumpUntil([&] {
    for (const auto& args : rebuilt) {
      auto one = backend::argsAs<TokensRebuiltArgs>(args);
      for (const auto& group : one->assets)
        for (const auto& balance : group->balancesPerAccount)
          if (balance->account == walletAddress && core::types::toDecimal(balance->balance) == "42")
            withBalance = one;
    }
    return withBalance != nullptr;
  }));
  EXPECT_EQ(withBalance->accountAddresses, std::vector<std::string>{walletAddress});
  bool asked = false;
  for (const auto& call : standinCalls())
    if (call["method"] == "wallet_fetchOrGetCachedWalletBalances") {
      const auto request = JsonNode::parse(call["args"][0].get<std::string>());
      asked = asked || request["params"][0] == JsonNode::array({walletAddress});
    }
  EXPECT_TRUE(asked);
  EXPECT_TRUE(wallet().hasBalanceCache());
  EXPECT_FALSE(wallet().getAccountByAddress(walletAddress)->assetsLoading);

  // A watch-only account another device added reaches the client as "messages.new" from the
  // stand-in's thread; the service pulls it and announces it.
  const JsonNode account =
      backend::accountObject(kWatched, "", false, false, "watch", "", "", "Synced", "", "", false);
  backend::callPrivateRPC("accounts_addAccount", {"", account});
  const auto& saved = watch(services::wallet_account::accountSaved);
  const JsonNode signal = {{"type", "messages.new"},
                           {"event", {{"watchOnlyAccounts", JsonNode::array({account})}}}};
  standin_emit_signal(signal.dump().c_str());
  ASSERT_TRUE(pumpUntil([&] { return !saved.empty(); }));
  const auto args = backend::argsAs<services::wallet_account::AccountArgs>(saved[0]);
  EXPECT_EQ(args->account->address, kWatched);
  EXPECT_EQ(args->account->name, "Synced");
  EXPECT_NE(wallet().getAccountByAddress(kWatched), nullptr);
}

}  // namespace
