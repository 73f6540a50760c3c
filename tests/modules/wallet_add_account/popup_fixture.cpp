/*
 * Gives each test its own accounts service and at most one live popup over the base fixture's
 * profile. Each popup that open makes shares that service. Task answers are handed over by polling
 * deliverUntil, so a test acts first and then waits for the state it expects.
 */
#include "popup_fixture.h"

#include <chrono>
#include <thread>

namespace add_account_test {

void PopupTest::SetUpTestSuite() {
  WalletSectionTest::SetUpTestSuite();
  declare(services::accounts::Service::staticClassInfo());
}

void PopupTest::SetUp() {
  WalletSectionTest::SetUp();
  if (!service->getKeypairByKeyUidFromLocalStore(keyUid)) loadStore();
  ASSERT_NE(service->getKeypairByKeyUidFromLocalStore(keyUid), nullptr);
  accountsService = services::accounts::newService(bus, pool);
}

void PopupTest::TearDown() {
  close();
  accountsService->release();
  WalletSectionTest::TearDown();
}

waa::Module& PopupTest::open(bool watchOnly) {
  close();
  auto services = screenServices();
  services.accountsService = accountsService;
  popup = std::make_unique<waa::Module>(owner, services);
  popup->loadForAddingAccount(watchOnly);
  // Drops what loading recorded, so a test's counts start from a loaded popup.
  clearLines();
  return *popup;
}

void PopupTest::close() {
  // With no popup this does nothing, so open and TearDown may both call it.
  if (popup) popup->release();
  popup.reset();
}

bool PopupTest::deliverUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    fake().deliverSignals();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Asked once more after the loop, so an answer in the last delivery counts even past the
  // deadline.
  return done();
}

JsonNode PopupTest::lastDerivation() {
  const auto calls = paramsOf("wallet_getDerivedAddresses");
  return calls.empty() ? JsonNode() : calls.back();
}

}  // namespace add_account_test
