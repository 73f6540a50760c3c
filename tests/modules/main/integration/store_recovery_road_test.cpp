// A profile whose store files were cut short between two runs, end to end over the real bridge
// offscreen: the backend moves the file aside; after a cut wallet file the next login gets the
// profile's key pair back, and the main window loads with the profile's wallet account as
// before; after a cut settings file QML shows the profile's name and keys as before; after a
// cut key store the login fails with the key store's own error, not the wrong password's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "backend/rpc.h"
#include "core/config/runtime_values.h"
#include "global/text_helpers.h"
#include "modules/main/module.h"
#include "services/general/service.h"
#include "services/wallet_account/service.h"
#include "support/client_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPassword = "store-recovery-road";

class StoreRecoveryRoad : public test_support::ClientTest {
 protected:
  // The profile's file under the backend's data folder.
  static fs::path storeFile(std::string_view folder, const std::string& keyUid) {
    return fs::path(core::config::published().backendDataDir) / folder / (keyUid + ".json");
  }
  // Cuts the file to a third of its length.
  static void cut(const fs::path& file) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    std::ofstream(file, std::ios::trunc) << text.str().substr(0, text.str().size() / 3);
  }
};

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

TEST_F(StoreRecoveryRoad, ACutSettingsFileKeepsTheProfilesNameKeysAndAddresses) {
  startClient();
  logInAndWaitFor(services::general::messengerStartedSignal, true, kPassword);
  ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  const std::string keyUid = controller().accountsService()->loggedInAccount().keyUid;
  const auto shown = [&] {
    return std::vector<std::string>{qmlValue("userProfile.keyUid"), qmlValue("userProfile.name"),
                                    qmlValue("userProfile.pubKey")};
  };
  const auto before = shown();
  ASSERT_FALSE(before[2].empty());
  const auto settingsBefore =
      backend::callPrivateRPC("settings_getSettings", nlohmann::ordered_json::array());
  const auto addresses = controller().walletAccountService()->getWalletAddresses();
  restartClient();
  cut(storeFile("settings", keyUid));
  logInAndWaitFor(services::general::messengerStartedSignal, false, kPassword);
  ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  EXPECT_EQ(shown(), before);
  EXPECT_EQ(controller().walletAccountService()->getWalletAddresses(), addresses);
  const auto settings =
      backend::callPrivateRPC("settings_getSettings", nlohmann::ordered_json::array());
  for (const char* key : {"key-uid", "name", "public-key", "address", "wallet-root-address"})
    EXPECT_EQ(settings.result[key], settingsBefore.result[key]) << key;
}

TEST_F(StoreRecoveryRoad, ACutKeyStoreFailsTheLoginWithItsOwnError) {
  startClient();
  logInAndWaitFor(services::general::messengerStartedSignal, true, kPassword);
  const std::string keyUid = controller().accountsService()->loggedInAccount().keyUid;
  restartClient();
  cut(storeFile("keystore", keyUid));
  auto& accounts = *controller().accountsService();
  const auto listed = accounts.openedAccounts();
  ASSERT_EQ(listed.size(), 1u);
  accounts.login(listed[0], global::hashPassword(kPassword));
  ASSERT_TRUE(pumpUntil([&] {
    return logText().find("the key store of this profile cannot be read") != std::string::npos;
  }));
  EXPECT_EQ(logText().find("file is not a database"), std::string::npos);
  EXPECT_FALSE(controller().mainModule() != nullptr && controller().mainModule()->isLoaded());
}

}  // namespace
