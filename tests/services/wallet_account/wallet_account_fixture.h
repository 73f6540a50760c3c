#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "service_fixture.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/wallet_account/event_args.h"
#include "services/wallet_account/service.h"

namespace services::wallet_account::testing {

using core::json::JsonNode;
using services::testing::fake;
using KeypairPtr = Service::KeypairPtr;

// The password the test profiles are made with, as the user types it; the backend sees its hash.
inline constexpr const char* kPassword = "pw";

// An account record as a test builds it.
WalletAccountPtr account(const std::string& address, const std::string& keyUid = "",
                         std::int64_t position = 0, bool isChat = false);
// A key pair of `type` holding `accounts` (their key uids are set to the key pair's).
KeypairPtr keypair(const std::string& keyUid, std::vector<WalletAccountPtr> accounts,
                   const std::string& type = "seed");

// Every event of the wallet account service, to record.
const std::vector<std::string_view>& walletAccountEvents();

// The wallet account service alone, over the fake bridge: nobody is logged into the stand-in, so
// a backend query fails (and is logged). Every event of the service is recorded.
class StoreTest : public services::testing::ServiceTest {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;
  // Records every event of the service from now on, and marks.
  void recordEvents();

  template <class T>
  std::shared_ptr<T> argsOf(std::size_t index) const {
    return backend::argsAs<T>(events.at(index).second);
  }

  std::shared_ptr<Service> service;
};

// A profile created in the stand-in with kPassword and logged in, its settings and networks
// loaded, and the wallet account service over them; every event of the service is recorded and
// the recorder's calls read from the last mark.
class WalletAccountTest : public StoreTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Makes the profile and logs it in (a new one with kPassword); its key uid.
  virtual std::string logInProfile();

  // A backend call made as the client would (the user's password hashed where one is given);
  // the result, the call asserted to have worked.
  static JsonNode backendResult(const std::string& method,
                                const JsonNode& params = JsonNode::array());
  // A slot call with a text, as a task result would arrive.
  void callSlot(const std::string& slot, const std::string& text);
  // Fills the store from the backend without events and drops the name tasks it posts.
  void loadStore();
  // The fingerprint the recorder keeps in place of a secret.
  static std::string fingerprint(const std::string& secret);
  // A watch-only account as the backend takes it.
  static JsonNode watchOnlyJson(const std::string& address, const std::string& name);
  // The profile key pair's address at a path as the backend derives it ("address", "public-key").
  JsonNode derivedAt(const std::string& path);
  // The members of a JSON object, in order.
  static std::vector<std::string> keysOf(const JsonNode& object);

  std::string keyUid;
  std::string walletAddress;  // the profile's wallet account
  std::string chatAddress;    // the profile's chat account
  std::string masterAddress;  // what the profile key pair derives from
  std::shared_ptr<settings::Service> settingsService;
  std::shared_ptr<network::Service> networkService;
};

}  // namespace services::wallet_account::testing
