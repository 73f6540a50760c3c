// The saved addresses screen over the stand-in's address book: what an answer of the service
// tells QML, the lookups per network mode, and the reloads.
#include <algorithm>

#include "libmirvok.h"
#include "modules/main/wallet_section/saved_addresses/module.h"
#include "section_fixture.h"
#include "services/network/event_args.h"
#include "services/saved_address/event_args.h"
#include "services/settings/service.h"

namespace wallet_section_test {
namespace {

using services::wallet_account::testing::fake;
namespace saved = modules::main::wallet_section::saved_addresses;

constexpr const char* kAlice = "0x00000000000000000000000000000000000a11ce";
constexpr const char* kZeroAddress = "0x0000000000000000000000000000000000000000";

class SavedAddressesScreen : public WalletSectionTest {
 protected:
  saved::Module& screen() { return static_cast<saved::Module&>(section->savedAddressesModule()); }
  saved::View& view() { return screen().view(); }
  // QML's call, and the service's answer delivered.
  void save(const std::string& name, const std::string& address) {
    fake().callSlot(view().vptr(), "createOrUpdateSavedAddress",
                    {name, address, std::string(), std::string("blue")});
    deliverTaskResults();
  }
  void remove(const std::string& address) {
    fake().callSlot(view().vptr(), "deleteSavedAddress", {address});
    deliverTaskResults();
  }
  Strings addedOrUpdated() { return emitsNamed(view(), "savedAddressAddedOrUpdated"); }
  std::string json(const std::string& address) {
    return std::get<std::string>(
        fake().callSlot(view().vptr(), "getSavedAddressAsJson", {address}));
  }
  bool nameExists(const std::string& name) {
    return std::get<bool>(fake().callSlot(view().vptr(), "savedAddressNameExists", {name}));
  }
};

TEST_F(SavedAddressesScreen, ANewEntryIsAddedItsEditIsNotAndTheZeroAddressAlwaysIs) {
  buildAndLoad();
  clearLines();
  save("Alice", kAlice);
  save("Alice B", kAlice);
  save("Nobody", kZeroAddress);
  save("Nobody again", kZeroAddress);
  EXPECT_EQ(
      addedOrUpdated(),
      (Strings{
          std::string("savedAddressAddedOrUpdated(true, Alice, ") + kAlice + ", )",
          std::string("savedAddressAddedOrUpdated(false, Alice B, ") + kAlice + ", )",
          std::string("savedAddressAddedOrUpdated(true, Nobody, ") + kZeroAddress + ", )",
          std::string("savedAddressAddedOrUpdated(true, Nobody again, ") + kZeroAddress + ", )"}));
  EXPECT_EQ(view().model().getCount(), 2);
}

// `added` says whether this create added the address, known when it was asked for: by its
// answer the list may hold the entries of creates under way beside it. A refused create added
// nothing, and reaches QML in its own mode.
TEST_F(SavedAddressesScreen, AddedSaysWhetherThisCreateAddedTheAddress) {
  buildAndLoad();
  constexpr const char* kBob = "0x00000000000000000000000000000000000000b0";
  constexpr const char* kCy = "0x00000000000000000000000000000000000000c0";
  const auto ask = [&](const std::string& name, const std::string& address) {
    fake().callSlot(view().vptr(), "createOrUpdateSavedAddress",
                    {name, address, std::string(), std::string("blue")});
  };
  struct Case {
    const char* name;
    bool testNetworks;
    bool refused;
    std::vector<std::pair<std::string, std::string>> creates;  // asked for together
    Strings told;
  };
  const std::vector<Case> cases = {
      {"two new addresses together",
       false,
       false,
       {{"Alice", kAlice}, {"Bob", kBob}},
       {std::string("savedAddressAddedOrUpdated(true, Alice, ") + kAlice + ", )",
        std::string("savedAddressAddedOrUpdated(true, Bob, ") + kBob + ", )"}},
      {"an edit of a listed one",
       false,
       false,
       {{"Alice A", kAlice}},
       {std::string("savedAddressAddedOrUpdated(false, Alice A, ") + kAlice + ", )"}},
      {"a new one and its edit together",
       false,
       false,
       {{"Cy", kCy}, {"Cy C", kCy}},
       {std::string("savedAddressAddedOrUpdated(true, Cy, ") + kCy + ", )",
        std::string("savedAddressAddedOrUpdated(false, Cy C, ") + kCy + ", )"}},
      {"a refused create on the test networks", true, true, {{"Dee", kAlice}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    settingsService->settings.testNetworksEnabled = c.testNetworks;
    if (c.refused) standin_script_error("tevuext_upsertSavedAddress", -32000, "refused");
    clearLines();
    for (const auto& [name, address] : c.creates) ask(name, address);
    deliver(takeResults(c.creates.size()));
    // Creates asked for together answer in either order.
    Strings told = addedOrUpdated();
    std::sort(told.begin(), told.end());
    Strings expected = c.told;
    std::sort(expected.begin(), expected.end());
    if (c.refused) {
      ASSERT_EQ(told.size(), 1u);
      EXPECT_EQ(told[0].rfind(std::string("savedAddressAddedOrUpdated(false, Dee, ") + kAlice, 0),
                0u)
          << told[0];
      EXPECT_NE(told[0].find("refused"), std::string::npos) << told[0];
    } else {
      EXPECT_EQ(told, expected);
    }
  }
}

TEST_F(SavedAddressesScreen, LookupsFollowTheModeAndTheJsonIgnoresLetterCase) {
  buildAndLoad();
  save("Alice", kAlice);
  std::string upper = kAlice;
  for (std::size_t i = 2; i < upper.size(); ++i)
    upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[i])));
  EXPECT_EQ(json(upper), std::string(R"({"name":"Alice","address":")") + kAlice +
                             R"(","ens":"","colorId":"BLUE","isTest":false})");
  struct Case {
    const char* name;
    bool exists;
  };
  for (const auto& c : {Case{"Alice", true}, Case{"alice", false}, Case{"Alic", false}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(nameExists(c.name), c.exists);
  }
  // In the other mode the entry is neither found nor its name taken.
  settingsService->settings.testNetworksEnabled = true;
  EXPECT_EQ(json(kAlice), "");
  EXPECT_FALSE(nameExists("Alice"));
}

TEST_F(SavedAddressesScreen, DeletingAnUnknownAddressGivesAnEmptyNameAndAKnownOneItsName) {
  buildAndLoad();
  save("Alice", kAlice);
  clearLines();
  remove("0x00000000000000000000000000000000000b0b00");
  remove(kAlice);
  EXPECT_EQ(emitsNamed(view(), "savedAddressDeleted"),
            (Strings{"savedAddressDeleted(, 0x00000000000000000000000000000000000b0b00, )",
                     std::string("savedAddressDeleted(Alice, ") + kAlice + ", )"}));
  EXPECT_EQ(view().model().getCount(), 0);
}

TEST_F(SavedAddressesScreen, AnEventOfTheOtherModeChangesNothing) {
  buildAndLoad();
  save("Alice", kAlice);
  clearLines();
  for (const bool deleted : {false, true}) {
    auto args = std::make_shared<services::saved_address::SavedAddressArgs>();
    args->address = kAlice;
    args->isTestAddress = true;
    if (deleted)
      backend::emit(*bus, services::saved_address::savedAddressDeleted, args);
    else
      backend::emit(*bus, services::saved_address::savedAddressUpdated, args);
  }
  EXPECT_EQ(linesOf(view()), Strings{});
  EXPECT_EQ(linesOf(view().model()), Strings{});
}

TEST_F(SavedAddressesScreen, AnEnableChangeReloadsWithTheCountThenEachItem) {
  buildAndLoad();
  save("Alice", kAlice);
  save("Nobody", kZeroAddress);
  clearLines();
  backend::emit(*bus, services::network::networkEnabledUpdated);
  EXPECT_EQ(linesOf(view().model()),
            (Strings{"reset", "countChanged", std::string("itemChanged(") + kAlice + ")",
                     std::string("itemChanged(") + kZeroAddress + ")"}));
}

TEST_F(SavedAddressesScreen, RowsAnswerTheirRolesAndNothingOutside) {
  buildAndLoad();
  save("Alice", kAlice);
  const auto& model = view().model();
  const auto value = [&](int row, int role) { return fake().data(model.vptr(), row, role); };
  EXPECT_EQ(value(0, 257), test_support::FakeValue(std::string("Alice")));
  EXPECT_EQ(value(0, 261), test_support::FakeValue(std::string("BLUE")));
  EXPECT_EQ(value(0, 262), test_support::FakeValue(false));
  for (const auto& [row, role] : {std::pair{1, 257}, std::pair{-1, 257}, std::pair{0, 263}}) {
    SCOPED_TRACE(std::to_string(row) + " " + std::to_string(role));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(value(row, role)));
  }
}

}  // namespace
}  // namespace wallet_section_test
