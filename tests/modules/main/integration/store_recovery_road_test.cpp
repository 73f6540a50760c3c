// A profile whose wallet file was cut short between two runs, end to end over the real bridge
// offscreen: the backend moves the file aside, the next login gets the profile's key pair back,
// and the main window loads with the profile's wallet account as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/config/runtime_values.h"
#include "modules/main/module.h"
#include "services/general/service.h"
#include "services/wallet_account/service.h"
#include "support/client_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPassword = "store-recovery-road";

class StoreRecoveryRoad : public test_support::ClientTest {};

TEST_F(StoreRecoveryRoad, ACutWalletFileDoesNotKeepTheNextLoginFromLoading) {
  startClient();
  logInAndWaitFor(services::general::messengerStartedSignal, true, kPassword);
  ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  const std::string keyUid = controller().accountsService()->loggedInAccount().keyUid;
  const auto addresses = controller().walletAccountService()->getWalletAddresses();
  ASSERT_EQ(addresses.size(), 1u);
  const fs::path wallet =
      fs::path(core::config::published().backendDataDir) / "wallet" / (keyUid + ".json");
  // A new run; before its login the file is cut short.
  restartClient();
  std::stringstream text;
  text << std::ifstream(wallet).rdbuf();
  std::ofstream(wallet, std::ios::trunc) << text.str().substr(0, text.str().size() / 3);
  logInAndWaitFor(services::general::messengerStartedSignal, false, kPassword);
  ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  EXPECT_EQ(controller().walletAccountService()->getWalletAddresses(), addresses);
  // What the file held stays beside it.
  bool aside = false;
  for (const auto& entry : fs::directory_iterator(wallet.parent_path()))
    aside = aside || entry.path().filename().string().starts_with(keyUid + ".json.unreadable-");
  EXPECT_TRUE(aside);
}

}  // namespace
