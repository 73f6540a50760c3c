#pragma once

// The onboarding module over the fake bridge, the backend stand-in and the card stand-in: the
// services it is made with on one bus, a delegate that records what the module asks of the
// application controller, and the view's signals as "name" or "name: argument, argument".

#include <memory>
#include <string>
#include <vector>

#include "modules/onboarding/module.h"
#include "service_fixture.h"
#include "services/accounts/service.h"
#include "services/devices/service.h"
#include "services/general/service.h"
#include "services/quenlet_v2/service.h"
#include "services/settings/service.h"
#include "support/card_session.h"

namespace modules::onboarding::testing {

using Strings = std::vector<std::string>;

// Records the calls; keeps the module, as the application controller does after the loading.
struct Delegate : DelegateInterface {
  void onboardingDidLoad() override { calls.push_back("onboardingDidLoad"); }
  std::string tryStartMessenger() override {
    calls.push_back("tryStartMessenger");
    return {};
  }
  void loadAfterLogin() override { calls.push_back("loadAfterLogin"); }
  Strings calls;
};

inline constexpr const char* kDataTemplate =
    R"({"password":"Secret-1","seedphrase":"","quenletPin":"","keyUid":"","enableBiometrics":false,)"
    R"("backupImportFileUrl":"","thirdpartyServicesEnabled":false})";

class OnboardingTest : public services::testing::ServiceTest {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // The flow data with members replaced or added (a JSON object text of the changes).
  static std::string flowData(const std::string& changes = "{}");
  // The view's signals since the last take.
  Strings take();
  // Every handler the module's controller holds on the bus.
  std::size_t handlers() const;
  void emitNodeLogin(const std::string& error, const std::string& name = {},
                     const std::string& keyUid = {});
  void emitMessengerStarted(const std::string& error);
  void emitConverted(bool success);
  std::size_t loginCalls() { return countOf("LoginAccount"); }
  std::size_t profileCalls() {
    return countOf("CreateAccountAndLogin") + countOf("RestoreAccountAndLogin") + loginCalls();
  }

  test_support::CardSession card;
  Delegate delegate;
  std::shared_ptr<services::settings::Service> settings;
  std::shared_ptr<services::accounts::Service> accounts;
  std::shared_ptr<services::general::Service> general;
  std::shared_ptr<services::devices::Service> devices;
  std::shared_ptr<services::quenlet_v2::Service> cardService;
  std::unique_ptr<Module> module;

 private:
  std::size_t signalCallsSeen_ = 0;
};

}  // namespace modules::onboarding::testing
