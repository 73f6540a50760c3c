#pragma once

// The wallet section over a logged-in stand-in profile: its wallet account and three watch-only
// accounts (the third hidden from the total), balances and prices delivered by hand, and the
// section's module built over the real services and the recording fake bridge. What the bridge
// is told about each object (signals with their arguments, row notices) is kept as lines.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "after_login_fixture.h"
#include "modules/main/io_interface.h"
#include "modules/main/wallet_section/module.h"
#include "services/following_address/service.h"
#include "services/ramp/service.h"
#include "services/saved_address/service.h"

namespace wallet_section_test {

using core::json::JsonNode;
using services::wallet_account::testing::Strings;

inline constexpr const char* kHidden = "0xcccc00000000000000000000000000000000000c";

// The section's parent: counts the section's reports.
class MainDouble : public modules::main::ModuleInterface {
 public:
  int walletSectionDidLoadCalls = 0;
  void walletSectionDidLoad() override { ++walletSectionDidLoadCalls; }
  void release() override {}
};

class WalletSectionTest : public services::wallet_account::testing::AfterLoginTest {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // The fixture's services and the saved address, following address and ramp services.
  modules::main::Services screenServices() const;

  // The section, built and not loaded.
  modules::main::wallet_section::Module& build();
  // The section, built and loaded.
  modules::main::wallet_section::Module& buildAndLoad();

  // What the bridge was told about an object since the last `clearLines`: "name" or
  // "name(arg, ...)" for a signal, "insert a b", "remove a b", "reset", "dataChanged a b: roles".
  Strings linesOf(const dispatch::QObjectBase& object) const;
  Strings linesOfHandle(const void* handle) const;
  // Only its signals named `name`, with their arguments.
  Strings emitsNamed(const dispatch::QObjectBase& object, const std::string& name) const;
  void clearLines();
  // The root context properties set, in order.
  Strings publishedNames() const;

  // Prices of the chain-1 tokens in USD.
  void deliverPrices();

  std::shared_ptr<services::saved_address::Service> savedAddressService;
  std::shared_ptr<services::following_address::Service> followingAddressService;
  std::shared_ptr<services::ramp::Service> rampService;
  MainDouble parent;
  std::unique_ptr<modules::main::wallet_section::Module> section;
};

}  // namespace wallet_section_test
