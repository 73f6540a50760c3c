#pragma once

// The add-account popup over the logged-in stand-in profile of the wallet section's tests, with
// an accounts service and its owner recorded. The services' tasks run on the pool; a test
// delivers their answers when it wants them.

#include <functional>
#include <memory>
#include <string>

#include "modules/wallet_add_account/module.h"
#include "section_fixture.h"
#include "services/accounts/service.h"

namespace add_account_test {

namespace waa = modules::wallet_add_account;
using core::json::JsonNode;
using services::testing::fake;
using services::wallet_account::testing::Strings;

class OwnerDouble : public waa::DelegateInterface {
 public:
  int loaded = 0;
  int destroyed = 0;
  void onAddAccountModuleLoaded() override { ++loaded; }
  void destroyAddAccountPopup() override { ++destroyed; }
};

class PopupTest : public wallet_section_test::WalletSectionTest {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // A new popup, loaded for adding.
  waa::Module& open(bool watchOnly = false);
  void close();
  waa::View& view() { return popup->view(); }

  // Delivers task answers until the derivation under way has been handled (10 s at most); false
  // when it was not.
  bool settleDerivation() {
    return deliverUntil([&] { return !popup->fetchingAddressesIsInProgress(); });
  }
  // Delivers task answers as they arrive until `done` holds (10 s at most); whether it does.
  bool deliverUntil(const std::function<bool()>& done);
  // The parameters of the last "wallet_getDerivedAddresses" call since the mark (the password
  // as the recorder keeps it, the key pair's address, the paths).
  JsonNode lastDerivation();
  // The View's signals named `name` since the last clearLines.
  Strings viewEmits(const std::string& name) const { return emitsNamed(popup->view(), name); }

  std::shared_ptr<services::accounts::Service> accountsService;
  OwnerDouble owner;
  std::unique_ptr<waa::Module> popup;
};

}  // namespace add_account_test
