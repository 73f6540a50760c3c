#pragma once

// The card-management module over the fake bridge, the backend stand-in (a logged-in profile)
// and the card stand-in (reset, no card, requests recorded): the owner's services on one bus,
// the card's status signals turned into bus events when the test pumps, and every signal the
// module's views emit recorded as "name" or "name: argument".

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "modules/quenlet_management/module.h"
#include "services/accounts/service.h"
#include "services/privacy/service.h"
#include "services/quenlet_v2/service.h"
#include "support/card_session.h"
#include "wallet_account_fixture.h"

namespace modules::quenlet_management::testing {

using Strings = std::vector<std::string>;
using Json = test_support::CardSession::Json;

inline constexpr const char* kPin = "123456";
inline constexpr const char* kPuk = "123456789012";
inline constexpr const char* kCardUid = "0a1b2c3d4e5f60718293a4b5c6d7e8f9";

// An owner: the module never calls it.
struct Owner : dispatch::ModuleBase {};

class CardModuleTest : public services::wallet_account::testing::WalletAccountTest {
 public:
  // Open to the case tables of the tests.
  using ServiceTest::bus;
  using ServiceTest::countOf;
  using ServiceTest::deliver;
  using ServiceTest::mark;
  using ServiceTest::takeResults;
  using StoreTest::service;

  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // An instance as the main module makes it (every service) or as onboarding does.
  std::unique_ptr<Module> mainInstance();
  std::unique_ptr<Module> onboardingInstance();
  // The bundle the onboarding module hands over: no wallet account and no privacy service.
  modules::shared::Services onboardingServices() const;

  // Delivers the queued task results (waiting for at least one), then hands the card's status
  // signals to the card service.
  void pump();
  // As `pump`, until the view has emitted `signal` since the last take (ten rounds at most).
  void pumpUntil(const Module& module, const std::string& signal);
  // Hands the card's status signals to the card service as the bridge would.
  void forwardCardSignals();
  // The signals of `module`'s view since its last take.
  Strings take(const Module& module);
  // The same without the property notices.
  Strings takeFlowSignals(const Module& module);
  // The card requests since the last take: action and parameters.
  std::vector<std::pair<std::string, Json>> takeCardRequests();
  // A new phrase of the stand-in, and its key uid.
  static std::string newPhrase();
  static std::string keyUidOf(const std::string& phrase);
  // The backend's account of `phrase` at `path` ({"publicKey", "address", ...}).
  static Json derivedOf(const std::string& phrase, const std::string& path);
  // Puts a card holding `phrase`'s key into the reader and lets the module see it.
  void insertLoadedCard(const std::string& phrase, const Json& extra = Json::object());
  void insertEmptyCard();
  // A seed key pair added to the backend and the store; its key uid.
  std::string addSeedKeypair(const std::string& phrase, const std::string& name = "Seeded");
  // The console lines holding any of the secrets.
  Strings linesWithSecrets(const Strings& secrets);

  test_support::CardSession card;
  Owner owner;
  std::shared_ptr<services::accounts::Service> accountsService;
  std::shared_ptr<services::quenlet_v2::Service> cardService;
  std::shared_ptr<services::privacy::Service> privacyService;

 private:
  std::map<const void*, std::size_t> signalCallsSeen_;  // per view
  std::size_t cardCallsSeen_ = 0;
};

}  // namespace modules::quenlet_management::testing
