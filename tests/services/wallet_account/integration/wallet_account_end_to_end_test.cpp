// The wallet account service's lookups end to end, over the real bridge offscreen and the
// stand-in: a derived-address request and a name request run on the pool, come back through
// finish and the bridge's queued slot call on the UI thread, and reach the bus and the store.
#include <gtest/gtest.h>
#include <unistd.h>

#include "backend/rpc.h"
#include "global/text_helpers.h"
#include "libmirvok.h"
#include "services/general/service.h"
#include "services/wallet_account/event_args.h"
#include "services/wallet_account/service.h"
#include "support/client_fixture.h"

namespace {

using services::wallet_account::DerivedAddressesArgs;

constexpr const char* kPassword = "correct-horse-battery-staple";

class WalletAccountEndToEnd : public test_support::ClientTest {
 protected:
  services::wallet_account::Service& wallet() { return *controller().walletAccountService(); }

  void createAndLoad() {
    const auto& started = watch(services::general::messengerStartedSignal);
    ASSERT_EQ(controller().accountsService()->createAccountAndLogin(kPassword, {}, false), "");
    ASSERT_TRUE(pumpUntil([&] { return !started.empty(); }));
  }
};

TEST_F(WalletAccountEndToEnd, DerivedAddressesAndNamesComeBackToTheirSlots) {
  startClient();
  createAndLoad();
  const auto keypairs = wallet().getKeypairs();
  ASSERT_EQ(keypairs.size(), 1u);
  const auto profile = keypairs[0];
  std::string walletAddress;
  for (const auto& account : profile->accounts)
    if (!account->isChat) walletAddress = account->address;
  ASSERT_FALSE(walletAddress.empty());

  // The loading after login asked for the names of the wallet and the chat account; neither
  // has one yet.
  ASSERT_TRUE(pumpUntil([&] { return callCount("ens_getName") == 2u; }));
  // The name the stand-in knows for the wallet account lands on the stored account.
  standin_set_ens_name("alice.eth", "0x04alice", walletAddress.c_str());
  const auto& updated = watch(services::wallet_account::walletAccountUpdated);
  wallet().fetchENSNamesForAddresses({walletAddress}, 1);
  const auto stored = wallet().getAccountByAddress(walletAddress);
  ASSERT_NE(stored, nullptr);
  ASSERT_TRUE(pumpUntil([&] { return stored->ens == "alice.eth"; }));
  EXPECT_EQ(updated.size(), 1u);
  EXPECT_EQ(callCount("ens_getName"), 3u);

  // Derived addresses: the event carries what the stand-in derives, on the UI thread.
  pid_t emittedOn = 0;
  backend::Lifetime lifetime;
  const backend::Uuid handler = backend::newUuid();
  foundation().events->on(services::wallet_account::derivedAddressesFetched, handler, lifetime,
                          [&](const backend::ArgsPtr&) { emittedOn = ::gettid(); });
  const auto& fetched = watch(services::wallet_account::derivedAddressesFetched);
  const std::vector<std::string> paths = {"m/44'/60'/0'/0/0", "m/44'/60'/0'/0/1"};
  const std::string hashed = global::hashPassword(kPassword);
  wallet().fetchDerivedAddresses(hashed, profile->derivedFrom, paths);
  ASSERT_TRUE(pumpUntil([&] { return !fetched.empty(); }));
  EXPECT_EQ(emittedOn, uiThread());
  const auto args = backend::argsAs<DerivedAddressesArgs>(fetched[0]);
  EXPECT_EQ(args->error, "");
  const auto expected =
      backend::callPrivateRPC("wallet_getDerivedAddresses",
                              {hashed, profile->derivedFrom, {paths[0], paths[1]}})
          .result;
  ASSERT_EQ(args->derivedAddresses.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(args->derivedAddresses[i].address, expected[i]["address"]);
    EXPECT_EQ(args->derivedAddresses[i].publicKey, expected[i]["public-key"]);
    EXPECT_EQ(args->derivedAddresses[i].path, paths[i]);
  }
  EXPECT_EQ(args->derivedAddresses[0].address, walletAddress);
  EXPECT_TRUE(args->derivedAddresses[0].alreadyCreated);
  EXPECT_FALSE(args->derivedAddresses[1].alreadyCreated);
  foundation().events->disconnect(handler);
}

}  // namespace
