// The add-account controller's subscriptions on a real event bus: the six events in order under
// kept ids, the details-id filter (also beside the key-pair import popup's), and nothing after
// release; and the store wrappers' refusal without a password.
#include "modules/wallet_add_account/controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bridge_events.h"
#include "modules/keypair_import/controller.h"

namespace {

namespace waa = modules::wallet_add_account;
namespace wa = services::wallet_account;
using Strings = std::vector<std::string>;

// The tests emit events by hand on a real bus and compare what the controller passes on to its
// module, which this double records as one string per call. Arrival, order and key values can thus
// be checked with a single list comparison. The fixture builds the controller but leaves init() to
// each test, because that call makes the subscriptions and release() ends them. Delivery happens
// within emit, so the lists are read straight afterwards without waiting.
class ModuleDouble : public waa::ModuleInterface {
 public:
  Strings calls;
  void onDerivedAddressesFetched(const waa::DerivedAddresses& list,
                                 const std::string& error) override {
    // An empty error still leaves the separating space, hence the expected "derived 0 " with a
    // blank at its end.
    calls.push_back("derived " + std::to_string(list.size()) + " " + error);
  }
  void onDerivedAddressesFromMnemonicFetched(const waa::DerivedAddresses&,
                                             const std::string&) override {
    calls.push_back("fromMnemonic");
  }
  void onAddressesFromNotImportedMnemonicFetched(const waa::Derivations& table,
                                                 const std::string&) override {
    calls.push_back("notImported " + std::to_string(table.size()));
  }
  void updateDerivedAddresses(const waa::DerivedAddresses& list, const std::string&,
                              bool fromDetails) override {
    // Two events share this callback and only the flag tells them apart. The list must not be
    // empty, as its first entry is read unchecked; emitDetails therefore puts in exactly one.
    calls.push_back(std::string(fromDetails ? "details " : "alreadyAdded ") + list.front().address);
  }
  void savedAddressDeleted(const std::string& address, const std::string& error) override {
    calls.push_back("savedAddressDeleted " + address + " " + error);
  }
  void release() override {}
};

class ControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shared_test::fake();
    // The bus goes into the services before the controller is built from them, as the controller
    // has no other way to reach it.
    services.events = bus;
    controller = std::make_unique<waa::Controller>(module, services);
  }
  void emitDetails(const char* event, const std::string& id, const std::string& address) {
    auto args = std::make_shared<wa::DerivedAddressesArgs>();
    args->uniqueId = id;
    args->derivedAddresses.push_back({});
    args->derivedAddresses.back().address = address;
    bus->emit(event, args);
  }
  // The order of emission here is the order the expected list is written in, so a new event
  // belongs at the same place in both.
  void emitAll() {
    bus->emit("walletAccount/derivedAddressesFetched",
              std::make_shared<wa::DerivedAddressesArgs>());
    bus->emit("walletAccount/derivedAddressesFromMnemonicFetched",
              std::make_shared<wa::DerivedAddressesArgs>());
    // This event carries the accounts service's own argument type, not the wallet account one used
    // above.
    bus->emit("derivedAddressesFromNotImportedMnemonicFetched",
              std::make_shared<services::accounts::DerivedAddressesArgs>());
    // No scan has been started at this point, so the id is whatever the controller begins with;
    // the filter compares for equality and lets it through.
    emitDetails("walletAccount/addressDetailsFetched", controller->uniqueFetchingDetailsId(),
                "0xa");
    emitDetails("walletAccount/addressAlreadyAddedFetched", "", "0xb");
    auto saved = std::make_shared<services::saved_address::SavedAddressArgs>();
    saved->address = "0xc";
    bus->emit("savedAddressDeleted", saved);
  }

  std::shared_ptr<backend::EventEmitter> bus = std::make_shared<backend::EventEmitter>();
  modules::shared::Services services;
  ModuleDouble module;
  // Declared last and so destroyed first, while the bus, services and module it was built on still
  // exist.
  std::unique_ptr<waa::Controller> controller;
};

TEST_F(ControllerTest, SixSubscriptionsUntilRelease) {
  controller->init();
  EXPECT_EQ(controller->connectionIds().size(), 6u);
  emitAll();
  EXPECT_EQ(module.calls, (Strings{"derived 0 ", "fromMnemonic", "notImported 0", "details 0xa",
                                   "alreadyAdded 0xb", "savedAddressDeleted 0xc "}));
  // Without this the six calls from the first round would hide whether anything arrives after
  // release.
  module.calls.clear();
  controller->release();
  EXPECT_TRUE(controller->connectionIds().empty());
  emitAll();
  EXPECT_TRUE(module.calls.empty());
}

TEST_F(ControllerTest, DetailsOfAnotherScanAreDropped) {
  controller->init();
  controller->fetchDetailsForAddresses({"0xa"});  // no service: only the id
  // Kept as a copy, because the next scan replaces the controller's id.
  const std::string first = controller->uniqueFetchingDetailsId();
  controller->fetchDetailsForAddresses({"0xb"});  // at once, as typing on does
  const std::string id = controller->uniqueFetchingDetailsId();
  ASSERT_FALSE(id.empty());
  EXPECT_NE(id, first);
  for (char c : id) EXPECT_TRUE(c >= '0' && c <= '9') << id;  // decimal
  // The stale answer is sent first and the current one second: three events go out and two are
  // recorded, "0xold" being the one dropped.
  emitDetails("walletAccount/addressDetailsFetched", first, "0xold");
  emitDetails("walletAccount/addressDetailsFetched", id, "0xnew");
  emitDetails("walletAccount/addressAlreadyAddedFetched", "", "0xchecked");  // never filtered
  EXPECT_EQ(module.calls, (Strings{"details 0xnew", "alreadyAdded 0xchecked"}));
}

// The key-pair import popup's controller, which hears the same details answers.
class ImportDouble : public modules::keypair_import::ModuleInterface {
 public:
  Strings calls;
  void onAddressDetailsFetched(const waa::DerivedAddresses& list, const std::string&) override {
    calls.push_back("details " + list.front().address);
  }
  void release() override {}
};

// Both popups may be open (the wallet section's add-account popup, the wallet settings' key-pair
// import popup) and scan one after the other: each takes only its own latest scan's answer, and
// no two scans of the run share an id.
TEST_F(ControllerTest, EachScanOfEitherPopupHasAnIdOfItsOwn) {
  ImportDouble importModule;
  // Built on the same services and so on the same bus, which means every details event below
  // reaches both controllers and only the id decides who takes it.
  modules::keypair_import::Controller importer(importModule, services);
  controller->init();
  importer.init();
  controller->fetchDetailsForAddresses({"0xa"});
  importer.fetchDetailsForAddresses({"0xb"});
  // The answers come in the reverse order of the scans, so neither controller can pass by simply
  // taking the first answer it hears.
  emitDetails("walletAccount/addressDetailsFetched", importer.uniqueFetchingDetailsId(), "0xb");
  emitDetails("walletAccount/addressDetailsFetched", controller->uniqueFetchingDetailsId(), "0xa");
  EXPECT_EQ(module.calls, Strings{"details 0xa"});
  EXPECT_EQ(importModule.calls, Strings{"details 0xb"});

  std::set<std::string> ids;
  // The two controllers take turns, 500 rounds with two scans each, so all 1000 ids must differ.
  // Separate counters starting at the same value would pass within each controller but leave only
  // 500 in the set.
  for (int i = 0; i < 500; ++i) {
    controller->fetchDetailsForAddresses({"0xa"});
    importer.fetchDetailsForAddresses({"0xb"});
    ids.insert(controller->uniqueFetchingDetailsId());
    ids.insert(importer.uniqueFetchingDetailsId());
  }
  EXPECT_EQ(ids.size(), 1000u);
}

TEST_F(ControllerTest, StoringWithoutAPasswordStopsBeforeTheService) {
  // No wallet account service: reaching it would fail the test.
  EXPECT_FALSE(controller->addNewPrivateKeyKeypair("0x1", true, "Keys", {}));
  EXPECT_FALSE(controller->addNewSeedPhraseKeypair("a b c", true, "Words", {}));
  EXPECT_FALSE(controller->addWalletAccount(true, true, "Name", "0xa", "m/0", "0x04", "uid",
                                            "generated", "blue", "", false));
  // Set only after the three refusals, since with a password the store calls would go on to the
  // service that this fixture does not provide.
  controller->setPassword("secret");
  controller->setAuthenticatedKeyUid("uid");
  EXPECT_EQ(controller->getPassword(), "secret");
  EXPECT_EQ(controller->getAuthenticatedKeyUid(), "uid");
}

}  // namespace
