/*
 * Puts a fresh onboarding module under each test, with services that share one event bus and one
 * task pool, and turns what the module's view emits into readable lines. The meta objects are
 * built once, the services are created before the module that receives them, and teardown starts
 * with the module and ends with the base fixture. Tests drive the module by emitting events on the
 * bus and read the outcome with take(), which remembers how far into the recorded bridge calls it
 * has read.
 */
#include "onboarding_fixture.h"

#include <nlohmann/json.hpp>
#include <variant>

#include "backend/signals/signal_type.h"
#include "core/tasks/thread_pool.h"
#include "dispatch/class_info.h"
#include "global/local_account_settings.h"
#include "global/shared_types.h"
#include "modules/quenlet_management/view.h"
#include "modules/shared/keypair_account_model.h"
#include "modules/shared/keypair_model.h"
#include "services/accounts/event_args.h"
#include "services/chat/event_args.h"
#include "services/devices/event_args.h"

namespace modules::onboarding::testing {

using backend::signals::SignalType;
using backend::signals::toEventName;
using services::testing::fake;

void OnboardingTest::SetUpTestSuite() {
  fake();
  static const dispatch::ClassInfo* const classes[] = {
      &services::accounts::Service::staticClassInfo(),
      &services::general::Service::staticClassInfo(),
      &services::quenlet_v2::Service::staticClassInfo(),
      &services::settings::Service::staticClassInfo(),
      &services::devices::Service::staticClassInfo(),
      &global::LocalAccountSettings::staticClassInfo(),
      &View::staticClassInfo(),
      &LoginAccountsModel::staticClassInfo(),
      &quenlet_management::View::staticClassInfo(),
      &shared::KeyPairItem::staticClassInfo(),
      &shared::KeyPairModel::staticClassInfo(),
      &shared::KeyPairAccountItem::staticClassInfo(),
      &shared::KeyPairAccountModel::staticClassInfo()};
  // The comma expression yields true whatever the call returns, and the function-local static runs
  // the build once per process, even if the suite is set up again in a repeated run.
  static const bool built = (dispatch::buildMetaObjects(classes), true);
  (void)built;
}

void OnboardingTest::SetUp() {
  ServiceTest::SetUp();
  card.start();
  settings = services::settings::newService(bus);
  accounts = services::accounts::newService(bus, pool);
  general = services::general::newService(bus, pool);
  // Takes the settings and accounts services, so both must exist by now.
  devices = services::devices::newService(bus, pool, settings, accounts, nullptr);
  cardService = services::quenlet_v2::newService(bus, pool);
  modules::shared::Services services;
  services.events = bus;
  services.accountsService = accounts;
  services.generalService = general;
  services.devicesService = devices;
  services.quenletServiceV2 = cardService;
  module = newModule(delegate, services, nullptr);
}

void OnboardingTest::TearDown() {
  module.reset();
  standin_card_force_state("internal-error");
  // The pool was handed to the services at creation, so it goes down before they are released.
  core::tasks::teardown(*pool);
  cardService->release();
  card.stop();
  fake().takeSignals();
  // Released ahead of the accounts and settings services it was created with.
  devices->release();
  general->release();
  accounts->release();
  settings->release();
  ServiceTest::TearDown();
}

std::string OnboardingTest::flowData(const std::string& changes) {
  auto data = nlohmann::ordered_json::parse(kDataTemplate);
  const auto wanted = nlohmann::ordered_json::parse(changes);
  for (auto it = wanted.begin(); it != wanted.end(); ++it) {
    // A null removes the member: {"keyUid":null} drops keyUid, while {"password":"x"} replaces the
    // password in place and an unknown key is appended.
    if (it->is_null()) {
      data.erase(it.key());
    } else {
      data[it.key()] = *it;
    }
  }
  return data.dump();
}

Strings OnboardingTest::take() {
  const auto calls = fake().callsTo("dos_qobject_signal_emit");
  Strings out;
  for (std::size_t i = signalCallsSeen_; i < calls.size(); ++i) {
    const auto& call = calls[i];
    // hasView() is tested first so that view() is not called without a view. Argument 0 is the
    // emitting object, and calls from other objects are skipped.
    if (!module->hasView() || std::get<const void*>(call.args[0]) != module->view().vptr())
      continue;
    std::string line = std::get<std::string>(call.args[1]);
    // The signal's own arguments start at index 4, so a signal with "a" and true becomes "name: a,
    // true". A value that is neither string nor bool leaves just its separator.
    for (std::size_t a = 4; a < call.args.size(); ++a) {
      line += a == 4 ? ": " : ", ";
      if (const auto* text = std::get_if<std::string>(&call.args[a])) line += *text;
      if (const auto* flag = std::get_if<bool>(&call.args[a])) line += *flag ? "true" : "false";
    }
    out.push_back(line);
  }
  // Also moves past the skipped calls, so a later take() starts with signals emitted after this
  // one.
  signalCallsSeen_ = calls.size();
  return out;
}

std::size_t OnboardingTest::handlers() const {
  // Sums the handlers per event name, whoever registered them, so compare the result with an
  // earlier count.
  std::size_t count = 0;
  for (const std::string& name :
       {toEventName(SignalType::NodeLogin),
        std::string(services::devices::localPairingStatusUpdate),
        std::string("quenletStateUpdated"), std::string("quenletLoginFinished"),
        std::string(services::accounts::errorWhileLogin),
        toEventName(SignalType::DbReEncryptionStarted),
        toEventName(SignalType::DbReEncryptionFinished),
        std::string(services::accounts::convertingProfileKeypair), std::string("signalMainLoaded"),
        std::string(services::chat::chatsLoadingFailed),
        std::string(services::general::messengerStartedSignal)})
    count += bus->handlerCount(name);
  return count;
}

void OnboardingTest::emitNodeLogin(const std::string& error, const std::string& name,
                                   const std::string& keyUid) {
  auto signal = std::make_shared<backend::signals::NodeSignal>();
  signal->signalType = SignalType::NodeLogin;
  signal->error = error;
  signal->account.name = name;
  signal->account.keyUid = keyUid;
  bus->emit(toEventName(SignalType::NodeLogin), signal);
}

void OnboardingTest::emitMessengerStarted(const std::string& error) {
  auto args = std::make_shared<global::ErrorArgs>();
  args->error = error;
  bus->emit(services::general::messengerStartedSignal, args);
}

void OnboardingTest::emitConverted(bool success) {
  auto args = std::make_shared<services::accounts::ResultArgs>();
  args->success = success;
  bus->emit(services::accounts::convertingProfileKeypair, args);
}

}  // namespace modules::onboarding::testing
