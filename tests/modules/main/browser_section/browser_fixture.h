#pragma once

// The browser section built over its three real services, a wallet accounts service the test
// fills, the stand-in and the fake bridge; the signals the bridge is asked to emit are kept.

#include <memory>
#include <string>
#include <vector>

#include "modules/main/browser_section/module.h"
#include "service_fixture.h"
#include "services/bookmarks/service.h"
#include "services/browser_preferences/service.h"
#include "services/dapp_permissions/service.h"
#include "services/settings/service.h"
#include "services/wallet_account/service.h"

namespace browser_test {

using Strings = std::vector<std::string>;

class MainDouble : public modules::main::ModuleInterface {
 public:
  int browserSectionDidLoadCalls = 0;
  void browserSectionDidLoad() override { ++browserSectionDidLoadCalls; }
};

class BrowserTest : public services::testing::ServiceTest {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // A watch-only wallet account (the wallet's order is by position).
  std::shared_ptr<services::wallet_account::WalletAccountDto> addAccount(const std::string& address,
                                                                         const std::string& name,
                                                                         std::int64_t position);
  // The signals emitted on an object since the last look.
  static Strings signalsOf(const dispatch::QObjectBase& object);
  static void clearSignals();

  modules::main::browser_section::Module& browser() { return *module; }

  std::shared_ptr<services::bookmarks::Service> bookmarks;
  std::shared_ptr<services::dapp_permissions::Service> dapps;
  std::shared_ptr<services::browser_preferences::Service> preferences;
  std::shared_ptr<services::settings::Service> settings;
  std::shared_ptr<services::wallet_account::Service> walletAccounts;
  modules::main::Services services;
  MainDouble parent;
  std::unique_ptr<modules::main::browser_section::Module> module;
};

}  // namespace browser_test
