/*
 * Sets up and drives a card-management module for tests: SetUp starts the card session and creates
 * the services on one bus, and the instance builders hand them to a module. Results of pool work
 * come back as queued signals of the fake bridge, and the card's own signals reach the bus when a
 * test forwards them. What a view emitted and what the card was asked are read from growing call
 * records through cursors that a take moves forward. A module should be gone before TearDown
 * releases the services.
 */
#include "card_module_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "backend/lib_bindings.h"
#include "core/config/runtime_values.h"
#include "global/local_account_settings.h"
#include "global/text_helpers.h"
#include "libmirvok.h"
#include "modules/shared/keypair_account_model.h"

namespace modules::quenlet_management::testing {

using services::testing::fake;

void CardModuleTest::SetUpTestSuite() {
  StoreTest::SetUpTestSuite();
  static const dispatch::ClassInfo* const classes[] = {
      &services::accounts::Service::staticClassInfo(),
      &services::quenlet_v2::Service::staticClassInfo(),
      &services::privacy::Service::staticClassInfo(),
      &global::LocalAccountSettings::staticClassInfo(),
      &View::staticClassInfo(),
      &shared::KeyPairItem::staticClassInfo(),
      &shared::KeyPairModel::staticClassInfo(),
      &shared::KeyPairAccountItem::staticClassInfo(),
      &shared::KeyPairAccountModel::staticClassInfo()};
  // The comma expression puts the call into a static's initialiser, so the meta objects are built
  // once per process although gtest calls SetUpTestSuite for each suite deriving from this
  // fixture.
  static const bool built = (dispatch::buildMetaObjects(classes), true);
  (void)built;
}

void CardModuleTest::SetUp() {
  WalletAccountTest::SetUp();
  card.start();
  standin_card_record_calls(1);
  accountsService = services::accounts::newService(bus, pool);
  accountsService->setLoggedInAccount(accountsService->fetchLoggedInAccount());
  cardService = services::quenlet_v2::newService(bus, pool);
  privacyService = services::privacy::newService(bus, settingsService, accountsService, pool);
  loadStore();
}

void CardModuleTest::TearDown() {
  // Card actions still queued fail at once instead of waiting for a card.
  standin_card_force_state("internal-error");
  // The pool is torn down before the services made on it are released, so this order must stay.
  core::tasks::teardown(*pool);
  cardService->release();
  card.stop();
  fake().takeSignals();
  privacyService->release();
  accountsService->release();
  WalletAccountTest::TearDown();
}

std::unique_ptr<Module> CardModuleTest::mainInstance() {
  modules::shared::Services services = onboardingServices();
  // Onboarding's bundle plus the two services it leaves null; the missing-service errors depend on
  // that difference.
  services.walletAccountService = service;
  services.privacyService = privacyService;
  return newQuenletManagementModule(owner, services);
}

std::unique_ptr<Module> CardModuleTest::onboardingInstance() {
  return newQuenletManagementModule(owner, onboardingServices());
}

modules::shared::Services CardModuleTest::onboardingServices() const {
  modules::shared::Services services;
  services.events = bus;
  services.quenletServiceV2 = cardService;
  services.accountsService = accountsService;
  return services;
}

void CardModuleTest::forwardCardSignals() {
  for (const auto& signal : card.takeSignals())
    services::quenlet_v2::receiveQuenletSignal(*bus, signal.dump());
}

void CardModuleTest::pump() {
  // Results first: the work behind them also drives the card, so the signals forwarded next
  // include those of that work.
  deliverTaskResults();
  forwardCardSignals();
}

void CardModuleTest::pumpUntil(const Module& module, const std::string& signal) {
  // An empty text means the signal was found; otherwise the text lists what the view emitted
  // instead, for the failure message. The cursor is read but not moved, so a later take still
  // returns these signals.
  auto emitted = [&] {
    std::string seen;
    const auto calls = fake().callsTo("dos_qobject_signal_emit");
    for (std::size_t i = signalCallsSeen_[module.view().vptr()]; i < calls.size(); ++i) {
      const auto& call = calls[i];
      if (std::get<const void*>(call.args[0]) != module.view().vptr()) continue;
      const std::string name = std::get<std::string>(call.args[1]);
      if (name == signal) return std::string();
      seen += " " + name;
      if (call.args.size() > 4)
        if (const auto* text = std::get_if<std::string>(&call.args[4])) seen += "(" + *text + ")";
    }
    return seen.empty() ? std::string(" nothing") : seen;
  };
  // Each round polls up to ten seconds for a queued result and gives up when none arrives. A flow
  // may need several rounds, as one delivered result can start the next task.
  for (int round = 0; round < 10; ++round) {
    if (emitted().empty()) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (fake().queuedSignals().empty() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (fake().queuedSignals().empty()) break;
    fake().deliverSignals();
    forwardCardSignals();
  }
  // Asked again because the loop checks only at the start of a round, so a signal emitted in the
  // tenth round would go unseen.
  const std::string seen = emitted();
  if (!seen.empty()) ADD_FAILURE() << "no " << signal << "; the view emitted" << seen;
}

Strings CardModuleTest::take(const Module& module) {
  const auto calls = fake().callsTo("dos_qobject_signal_emit");
  Strings out;
  // A reference into the map, created as 0 for a view not seen before, so the assignment at the
  // end moves this view's cursor and no other.
  std::size_t& seen = signalCallsSeen_[module.view().vptr()];
  for (std::size_t i = seen; i < calls.size(); ++i) {
    const auto& call = calls[i];
    if (std::get<const void*>(call.args[0]) != module.view().vptr()) continue;
    std::string line = std::get<std::string>(call.args[1]);
    // The text argument sits at index 4 of the recorded call. A signal without one, or with
    // another type there, yields the bare name.
    if (call.args.size() > 4) {
      if (const auto* text = std::get_if<std::string>(&call.args[4])) line += ": " + *text;
    }
    out.push_back(line);
  }
  seen = calls.size();
  return out;
}

Strings CardModuleTest::takeFlowSignals(const Module& module) {
  Strings out;
  for (auto& line : take(module))
    if (line.find("Changed") == std::string::npos) out.push_back(line);
  return out;
}

std::vector<std::pair<std::string, Json>> CardModuleTest::takeCardRequests() {
  const Json calls = test_support::takeJson(standin_card_calls());
  std::vector<std::pair<std::string, Json>> out;
  for (std::size_t i = cardCallsSeen_; i < calls.size(); ++i) {
    const Json request = Json::parse(calls[i].get<std::string>());
    std::string action = request["method"];
    // "quenlet.Load" becomes "Load", and only the first parameter object is kept.
    out.emplace_back(action.substr(std::string("quenlet.").size()), request["params"][0]);
  }
  cardCallsSeen_ = calls.size();
  return out;
}

std::string CardModuleTest::newPhrase() {
  return backend::takeLibraryText(GetRandomMnemonic());
}

std::string CardModuleTest::keyUidOf(const std::string& phrase) {
  return Json::parse(backend::takeLibraryText(ValidateMnemonic(phrase.c_str())))["keyUID"];
}

Json CardModuleTest::derivedOf(const std::string& phrase, const std::string& path) {
  const Json request = {{"mnemonicPhrase", phrase}, {"paths", {path}}};
  return Json::parse(backend::takeLibraryText(
      CreateAccountFromMnemonicAndDeriveAccountsForPaths(request.dump().c_str())))["derived"][path];
}

void CardModuleTest::insertLoadedCard(const std::string& phrase, const Json& extra) {
  Json description = {{"instanceUID", kCardUid},
                      {"mnemonic", phrase},
                      {"pin", kPin},
                      {"puk", kPuk},
                      {"name", "Card"}};
  // Merged last so a test can override a default or add a member: {"pinAttempts": 0} inserts a
  // card whose PIN is already blocked.
  description.update(extra);
  ASSERT_EQ(standin_card_insert(description.dump().c_str()), 0);
  forwardCardSignals();
}

void CardModuleTest::insertEmptyCard() {
  ASSERT_EQ(standin_card_insert(Json{{"instanceUID", kCardUid}}.dump().c_str()), 0);
  forwardCardSignals();
}

std::string CardModuleTest::addSeedKeypair(const std::string& phrase, const std::string& name) {
  backendResult("accounts_addKeypairViaSeedPhrase",
                {phrase,
                 global::hashPassword(services::wallet_account::testing::kPassword),
                 name,
                 "",
                 {{"name", name + " account"},
                  {"path", "m/44'/60'/0'/0/0"},
                  {"emoji", ""},
                  {"colorId", ""}}});
  // The new key pair joins the store; its account's name lookup is dropped.
  service->addNewAccountToLocalStoreAndNotify(false);
  takeResults(1);
  mark();
  return keyUidOf(phrase);
}

Strings CardModuleTest::linesWithSecrets(const Strings& secrets) {
  Strings out;
  for (const auto& secret : secrets)
    for (const auto& line : consoleLinesWith(secret)) out.push_back(line);
  return out;
}

}  // namespace modules::quenlet_management::testing
