#include "devices_fixture.h"

#include <stdlib.h>

#include <chrono>
#include <thread>

#include "backend/backend_calls.h"
#include "backend/signals_manager.h"
#include "global/global_singleton.h"
#include "global/text_helpers.h"
#include "global/user_profile.h"

namespace services::devices::testing {

void DevicesTest::SetUpTestSuite() {
  declare(Service::staticClassInfo());
  declare(settings::Service::staticClassInfo());
  declare(accounts::Service::staticClassInfo());
  declare(wallet_account::Service::staticClassInfo());
  declare(global::UserProfile::staticClassInfo());
}

void DevicesTest::SetUp() {
  ServiceTest::SetUp();
  temporaryFolder = dataDirectory / "tmp-pairing";
  std::filesystem::create_directories(temporaryFolder);
  if (const char* tmpdir = ::getenv("TMPDIR")) savedTmpdir_ = tmpdir;
  ::setenv("TMPDIR", temporaryFolder.c_str(), 1);
  record({devicesLoaded, devicesErrorLoading, updateDevice, installationNameUpdated,
          backupCompleted, pairingFallbackCompleted, localPairingStatusUpdate,
          wallet_account::importedKeypairs, backend::parseRawActivityCenterNotifications});
  subscriptions = std::make_unique<backend::Subscriptions>(bus);
  subscriptions->on<LocalPairingStatus>(
      localPairingStatusUpdate,
      [this](const LocalPairingStatus& status) { statesSeen.push_back(status.state); });
  settingsService = settings::newService(bus);
  accountsService = accounts::newService(bus, pool);
  walletAccountService = wallet_account::newService(bus, pool, settingsService, accountsService,
                                                    nullptr, nullptr, nullptr);
  service = newService(bus, pool, settingsService, accountsService, walletAccountService);
  service->init();
}

void DevicesTest::TearDown() {
  service->release();
  walletAccountService->release();
  accountsService->release();
  settingsService->release();
  subscriptions.reset();
  if (auto& profile = global::instanceSlot<global::UserProfile>()) profile->release();
  global::instanceSlot<global::UserProfile>().reset();
  if (savedTmpdir_) {
    ::setenv("TMPDIR", savedTmpdir_->c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
  ServiceTest::TearDown();
}

std::string DevicesTest::logInProfile(const std::string& password) {
  accounts::AccountDto account;
  account.keyUid = logIn(global::hashPassword(password));
  account.name = "alice";
  accountsService->setLoggedInAccount(account);
  global::userProfileInstance()->keyUid = account.keyUid;
  settingsService->init();
  return account.keyUid;
}

void DevicesTest::feedSignals() {
  for (const auto& signal : signals()) backend::receiveSignal(*bus, signal.dump());
}

void DevicesTest::feedSignalsThenTaskResults() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (fake().queuedSignals().empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_FALSE(fake().queuedSignals().empty()) << "no task result arrived";
  feedSignals();
  fake().deliverSignals();
}

std::vector<std::string> DevicesTest::names() const {
  std::vector<std::string> out;
  for (const auto& [name, args] : events) out.push_back(name);
  return out;
}

}  // namespace services::devices::testing
