// The least onboarding road over the fake bridge and the stand-in: what the module does with the
// node's login, a failed login and the messenger's start, and that its handlers go with it.
#include "modules/onboarding/module.h"

#include <gtest/gtest.h>

#include "backend/lib_bindings.h"
#include "backend/signals/signal_type.h"
#include "global/local_account_settings.h"
#include "global/shared_types.h"
#include "service_fixture.h"
#include "services/accounts/event_args.h"
#include "services/general/service.h"

namespace modules::onboarding {
namespace {

using backend::signals::SignalType;
using backend::signals::toEventName;

// Records the calls; `loadAfterLogin` drops the module as the controller does.
struct Delegate : DelegateInterface {
  void onboardingDidLoad() override { calls.push_back("onboardingDidLoad"); }
  std::string tryStartMessenger() override {
    calls.push_back("tryStartMessenger");
    return {};
  }
  void loadAfterLogin() override {
    calls.push_back("loadAfterLogin");
    module.reset();
  }
  std::vector<std::string> calls;
  std::unique_ptr<Module> module;
};

class OnboardingRoad : public services::testing::ServiceTest {
 protected:
  void SetUp() override {
    declare(services::accounts::Service::staticClassInfo());
    ServiceTest::SetUp();
    accounts = services::accounts::newService(bus, pool);
    delegate.module = newModule(delegate, bus, accounts);
  }
  void TearDown() override {
    delegate.module.reset();
    accounts->release();
    ServiceTest::TearDown();
  }

  void emitNodeLogin(const std::string& error, const std::string& name = {},
                     const std::string& keyUid = {}) {
    auto signal = std::make_shared<backend::signals::NodeSignal>();
    signal->signalType = SignalType::NodeLogin;
    signal->error = error;
    signal->account.name = name;
    signal->account.keyUid = keyUid;
    bus->emit(toEventName(SignalType::NodeLogin), signal);
  }
  void emitMessengerStarted(const std::string& error) {
    auto args = std::make_shared<global::ErrorArgs>();
    args->error = error;
    bus->emit(services::general::kMessengerStartedSignal, args);
  }
  std::size_t handlers() {
    return bus->handlerCount(toEventName(SignalType::NodeLogin)) +
           bus->handlerCount(services::accounts::kErrorWhileLogin) +
           bus->handlerCount(services::general::kMessengerStartedSignal);
  }

  std::shared_ptr<services::accounts::Service> accounts;
  Delegate delegate;
};

TEST_F(OnboardingRoad, ALoginCarriedThroughToTheLoadingAfterLogin) {
  delegate.module->load();
  EXPECT_EQ(delegate.calls, std::vector<std::string>{"onboardingDidLoad"});
  EXPECT_EQ(handlers(), 3u);

  emitNodeLogin("", "Brave Calm Otter", "0xb0b");
  EXPECT_EQ(accounts->loggedInAccount().keyUid, "0xb0b");
  EXPECT_EQ(global::localAccountSettingsInstance()->currentFileName(), "Brave Calm Otter");
  EXPECT_EQ(delegate.calls.back(), "tryStartMessenger");

  // The controller drops the module from inside its own handler; its handlers go with it.
  emitMessengerStarted("");
  EXPECT_EQ(delegate.calls.back(), "loadAfterLogin");
  EXPECT_EQ(delegate.module, nullptr);
  EXPECT_EQ(handlers(), 0u);
  emitMessengerStarted("");
  EXPECT_EQ(delegate.calls.size(), 3u);
}

TEST_F(OnboardingRoad, FailedLoginsAndAFailedStart) {
  delegate.module->load();
  emitNodeLogin("file is not a database");
  auto args = std::make_shared<services::accounts::LoginErrorArgs>();
  args->error = "the node is not running";
  bus->emit(services::accounts::kErrorWhileLogin, args);
  emitMessengerStarted("no account is logged in");

  const auto warnings = consoleLinesWith("failed to login");
  ASSERT_EQ(warnings.size(), 3u);
  for (const auto& line : warnings) {
    EXPECT_TRUE(line.starts_with("WRN")) << line;
    EXPECT_NE(line.find("topics=\"app-controller\""), std::string::npos) << line;
  }
  EXPECT_NE(warnings[0].find("wrongPassword=true"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("wrongPassword=false"), std::string::npos) << warnings[1];
  EXPECT_NE(warnings[1].find("error=\"the node is not running\""), std::string::npos);
  const auto started = errorLines("error starting messenger");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_NE(started[0].find("err=\"no account is logged in\""), std::string::npos) << started[0];

  // Nothing was started nor loaded, and the logged-in account stays empty.
  EXPECT_EQ(delegate.calls, std::vector<std::string>{"onboardingDidLoad"});
  EXPECT_EQ(accounts->loggedInAccount().keyUid, "");
  delegate.module->release();
  EXPECT_EQ(handlers(), 0u);
}

TEST_F(OnboardingRoad, ABackendLoggedInByNowSkipsTheScreen) {
  const core::json::JsonNode create = {
      {"rootDataDir", dataFolder.string() + "/"}, {"password", "0xpw"}, {"kdfIterations", 256000}};
  backend::takeLibraryText(CreateAccountAndLogin(create.dump().c_str()));
  const auto received = signals();
  ASSERT_EQ(received.size(), 1u);
  delegate.module->load();
  EXPECT_EQ(delegate.calls, std::vector<std::string>{"loadAfterLogin"});
  EXPECT_EQ(accounts->loggedInAccount().keyUid, received[0]["event"]["account"]["key-uid"]);
  EXPECT_EQ(handlers(), 0u);
}

}  // namespace
}  // namespace modules::onboarding
