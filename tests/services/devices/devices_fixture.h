#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/subscriptions.h"
#include "service_fixture.h"
#include "services/accounts/service.h"
#include "services/devices/event_args.h"
#include "services/devices/service.h"
#include "services/settings/service.h"
#include "services/wallet_account/event_args.h"
#include "services/wallet_account/service.h"

namespace services::devices::testing {

using core::json::JsonNode;
using services::testing::fake;

// The devices service with the services it holds, over the stand-in and the fake bridge; every
// event it emits is recorded.
class DevicesTest : public services::testing::ServiceTest {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // A profile created in the stand-in and logged in, known to the accounts service and the user
  // profile as the loading after login would make it; gives its key uid.
  std::string logInProfile(const std::string& password);
  // Hands the signals the stand-in delivered so far to the bus, as the signals manager does.
  void feedSignals();
  // Waits for a task result (10 s at most), hands the signals to the bus, then delivers the
  // results: the order in which a pairing's steps and its end reach the UI thread.
  void feedSignalsThenTaskResults();
  // The names of the recorded events, in order.
  std::vector<std::string> names() const;
  template <class T>
  std::shared_ptr<T> argsOf(std::size_t index) const {
    return backend::argsAs<T>(events.at(index).second);
  }
  // The state each "localPairingStatusUpdate" carried when it was emitted, in order (the events
  // all carry the one status object).
  std::vector<LocalPairingState> statesSeen;
  std::unique_ptr<backend::Subscriptions> subscriptions;
  // TMPDIR of this test alone, so that its pairing offers share a folder with no other test's.
  std::filesystem::path temporaryFolder;

  std::shared_ptr<settings::Service> settingsService;
  std::shared_ptr<accounts::Service> accountsService;
  std::shared_ptr<wallet_account::Service> walletAccountService;
  std::shared_ptr<Service> service;

 private:
  std::optional<std::string> savedTmpdir_;
};

}  // namespace services::devices::testing
