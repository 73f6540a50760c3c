// The network and RPC provider items and the wallet account items: their QML faces, the slots
// that read them, the setters that always emit, and the two conversions with the sending rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "bridge_events.h"
#include "class_table.h"
#include "core/error.h"
#include "dispatch/slot_call.h"
#include "modules/shared/network_item.h"
#include "modules/shared/wallet_account_item.h"

namespace {

using dispatch_test::callSlot;
using modules::shared::WalletAccountItem;
using modules::shared::wallet_accounts::Item;
using services::currency::CurrencyFormatDto;
using services::wallet_account::WalletAccountDto;
using shared_test::ClassTable;
using shared_test::objectOf;
using shared_test::take;
using Lines = std::vector<std::string>;

// Gives each test a prepared fake and an empty event record, so that notices of one test don't
// reach the next.
class SharedItems : public ::testing::Test {
 protected:
  void SetUp() override {
    shared_test::fake();
    shared_test::clearEvents();
  }
};

// "property name: type read slot" and "slot slot(): type", in order, for read-only faces.
ClassTable readOnlyFace(const std::string& className,
                        const std::vector<std::vector<std::string>>& fields) {
  // The signals stay empty and no setter is listed, so a class that gains either no longer
  // matches. The property name and its slot are given apart because they can differ, as with
  // providerType, which is read through getProviderType.
  ClassTable table{className, {}, {}, {}};
  for (const auto& f : fields) {
    table.properties.push_back("property " + f[0] + ": " + f[1] + " read " + f[2]);
    table.slots.push_back("slot " + f[2] + "(): " + f[1]);
  }
  return table;
}

TEST_F(SharedItems, ClassTables) {
  EXPECT_EQ(shared_test::classTable(modules::shared::RpcProviderItem::staticClassInfo()),
            readOnlyFace("RpcProviderItem", {{"id", "qlonglong", "id"},
                                             {"chainId", "qlonglong", "chainId"},
                                             {"name", "QString", "name"},
                                             {"url", "QString", "url"},
                                             {"isRpsLimiterEnabled", "bool", "isRpsLimiterEnabled"},
                                             {"providerType", "QString", "getProviderType"},
                                             {"isEnabled", "bool", "isEnabled"},
                                             {"authType", "QString", "getAuthType"},
                                             {"authLogin", "QString", "authLogin"},
                                             {"authPassword", "QString", "authPassword"},
                                             {"authToken", "QString", "authToken"}}));
  // Each network property is read by a slot of the same name, so a pair of name and type is enough
  // here and the name is used twice.
  std::vector<std::vector<std::string>> network;
  for (auto [name, type] :
       std::vector<std::pair<std::string, std::string>>{{"chainId", "qlonglong"},
                                                        {"layer", "qlonglong"},
                                                        {"chainName", "QString"},
                                                        {"iconUrl", "QString"},
                                                        {"shortName", "QString"},
                                                        {"chainColor", "QString"},
                                                        {"blockExplorerURL", "QString"},
                                                        {"nativeCurrencySymbol", "QString"},
                                                        {"nativeCurrencyName", "QString"},
                                                        {"nativeCurrencyDecimals", "qlonglong"},
                                                        {"isTest", "bool"},
                                                        {"isEnabled", "bool"},
                                                        {"relatedChainId", "qlonglong"},
                                                        {"isActive", "bool"},
                                                        {"communitiesSupported", "bool"}})
    network.push_back({name, type, name});
  EXPECT_EQ(shared_test::classTable(modules::shared::NetworkItem::staticClassInfo()),
            readOnlyFace("NetworkItem", network));

  // Filled by the loop below in field order, one signal for each field, since the plain account
  // item announces its fields where the two faces above have no signals.
  ClassTable account{"WalletAccountItem", {}, {}, {}};
  const std::vector<std::pair<std::string, std::string>> fields = {
      {"name", "QString"},       {"address", "QString"},     {"mixedcaseAddress", "QString"},
      {"colorId", "QString"},    {"emoji", "QString"},       {"walletType", "QString"},
      {"path", "QString"},       {"keyUid", "QString"},      {"migratedToColdWallet", "bool"},
      {"position", "qlonglong"}, {"operability", "QString"}, {"hideFromTotalBalance", "bool"}};
  for (const auto& [name, type] : fields) {
    account.signals.push_back("signal " + name + "Changed()");
    // These two fields have a setter besides the getter. For position the lines are a property
    // read by getPosition, written by setPosition and notified by positionChanged, then the slots
    // getPosition and setPosition; the other fields get one slot under their own name.
    if (name == "position" || name == "operability") {
      const std::string cap = name == "position" ? "Position" : "Operability";
      account.properties.push_back("property " + name + ": " + type + " read get" + cap +
                                   " write set" + cap + " notify " + name + "Changed");
      account.slots.push_back("slot get" + cap + "(): " + type);
      account.slots.push_back("slot set" + cap + "(value: " + type + "): void");
    } else {
      account.properties.push_back("property " + name + ": " + type + " read " + name + " notify " +
                                   name + "Changed");
      account.slots.push_back("slot " + name + "(): " + type);
    }
  }
  // The two read-write properties come first in the builder's property list.
  std::stable_partition(
      account.properties.begin(), account.properties.end(),
      [](const std::string& line) { return line.find(" write ") != std::string::npos; });
  // The partition moved property lines only and kept their relative order; signals and slots are
  // still in field order.
  EXPECT_EQ(shared_test::classTable(WalletAccountItem::staticClassInfo()), account);
  // The derived class lists just what it adds. The inherited members are left out of its table and
  // are reached through the base link checked next.
  EXPECT_EQ(shared_test::classTable(Item::staticClassInfo()),
            (ClassTable{"Item",
                        {"property currencyBalance: QVariant read getCurrencyBalanceAsQVariant "
                         "notify currencyBalanceChanged"},
                        {"signal currencyBalanceChanged()"},
                        {"slot getCurrencyBalanceAsQVariant(): QVariant"}}));
  // Compares addresses, so staticClassInfo must hand out the same object for a class on each call.
  EXPECT_EQ(Item::staticClassInfo().base(), &WalletAccountItem::staticClassInfo());
}

TEST_F(SharedItems, ProvidersAndNetworksAnswerTheirFields) {
  // The record and the item spell two names differently: blockExplorerUrl is answered by
  // blockExplorerURL, and relatedChainID by relatedChainId.
  core::json::records::NetworkDto network;
  network.chainId = 10;
  network.layer = 2;
  network.chainName = "Optimism";
  network.blockExplorerUrl = "https://explorer.invalid/oeth";
  network.relatedChainID = 11155420;
  network.isActive = true;
  // Built before a provider is added to the record, which covers the empty list; the provider set
  // further down goes into a second item.
  auto bare = modules::shared::newNetworkItem(network);
  EXPECT_TRUE(bare->rpcProviders().empty());
  EXPECT_EQ(callSlot(*bare, "blockExplorerURL").toString(), "https://explorer.invalid/oeth");
  EXPECT_EQ(callSlot(*bare, "relatedChainId").toInt64(), 11155420);
  EXPECT_EQ(callSlot(*bare, "layer").toInt64(), 2);
  EXPECT_TRUE(callSlot(*bare, "isActive").toBool());

  core::json::records::RpcProviderDto provider;
  provider.id = 7;
  provider.name = "mine";
  // The slots answer these enums as text: User reads "user" and BasicAuth reads "basic-auth".
  provider.providerType = core::json::records::RpcProviderType::User;
  provider.authType = core::json::records::RpcProviderAuthType::BasicAuth;
  provider.authLogin = "me";
  provider.authPassword = "secret";
  network.rpcProviders = {provider};
  auto item = modules::shared::newNetworkItem(network);
  // Stops the test if the list is empty, because the next line takes its first element.
  ASSERT_EQ(item->rpcProviders().size(), 1u);
  // Reached through the item's own list, so it is used only before the item is released at the
  // end.
  auto& rpc = *item->rpcProviders()[0];
  EXPECT_EQ(callSlot(rpc, "getProviderType").toString(), "user");
  EXPECT_EQ(callSlot(rpc, "getAuthType").toString(), "basic-auth");
  EXPECT_EQ(callSlot(rpc, "authLogin").toString(), "me");
  EXPECT_EQ(callSlot(rpc, "authPassword").toString(), "secret");
  EXPECT_EQ(callSlot(rpc, "id").toInt64(), 7);
  // No setters: an unknown slot changes nothing.
  callSlot(rpc, "setName", dispatch_test::params(std::string("other")));
  callSlot(*item, "setChainName", dispatch_test::params(std::string("other")));
  EXPECT_EQ(rpc.name(), "mine");
  EXPECT_EQ(item->chainName(), "Optimism");
  bare->release();
  item->release();
}

// An account at position 3 that is "fully" operable and, by the last argument, hidden from the
// total balance. The setter test stores these same values again, so a change here has to be
// repeated there. No mixed-case address is passed, which is why that slot answers an empty text.
std::shared_ptr<WalletAccountItem> plainItem() {
  return modules::shared::newWalletAccountItem("Main", "0xabc", "primary", "🙂", "generated",
                                               "m/44'/60'/0'/0/0", "0xkey", false, 3, "fully",
                                               false, true);
}

TEST_F(SharedItems, WalletAccountItemSlotsAndSettersThatAlwaysEmit) {
  auto item = plainItem();
  EXPECT_EQ(callSlot(*item, "name").toString(), "Main");
  EXPECT_EQ(callSlot(*item, "mixedcaseAddress").toString(), "");
  EXPECT_EQ(callSlot(*item, "getPosition").toInt64(), 3);
  EXPECT_TRUE(callSlot(*item, "hideFromTotalBalance").toBool());
  // Empties the record, so that the list compared below holds the setters' signals and nothing
  // from building the item.
  take(*item);
  // Position 3 is already stored, and the five calls after it repeat stored values too. A guard
  // against equal values in one of these setters would drop its signal from the list.
  callSlot(*item, "setPosition", dispatch_test::params(3));
  callSlot(*item, "setOperability", dispatch_test::params(std::string("fully")));
  item->setHideFromTotalBalance(true);
  item->setName("Main");
  item->setColorId("primary");
  item->setEmoji("🙂");
  // Six calls give six signals, in the order of the calls, whether the setter was reached through
  // a slot or called directly.
  EXPECT_EQ(take(*item),
            (Lines{"positionChanged", "operabilityChanged", "hideFromTotalBalanceChanged",
                   "nameChanged", "colorIdChanged", "emojiChanged"}));
  // The calls above left the value as it was, so this one shows that the slot really stores its
  // argument.
  callSlot(*item, "setPosition", dispatch_test::params(5));
  EXPECT_EQ(item->getPosition(), 5);
  // Not a slot of the plain item.
  EXPECT_TRUE(callSlot(*item, "getCurrencyBalanceAsQVariant").isNull());
  item->release();
}

// Only the inputs that decide about sending and loading vary; the rest is fixed so that the test
// can compare it for every row. The two address fields differ in case, which shows that
// mixedcaseAddress is taken from its own field.
WalletAccountDto record(const std::string& walletType, const std::string& operable,
                        bool assetsLoading = false) {
  WalletAccountDto out;
  out.name = "Acc";
  out.address = "0xabc";
  out.mixedcaseAddress = "0xAbC";
  out.walletType = walletType;
  out.operable = operable;
  out.assetsLoading = assetsLoading;
  out.position = 2;
  out.createdAt = 1700000000;
  out.isWallet = true;
  return out;
}

// Covers two rules of the conversion. An account can send when it isn't a "watch" account and its
// record is "fully" or "partially" operable; "no" and an empty text both refuse. The assets count
// as loading when either the record or the caller says so.
TEST_F(SharedItems, TheWalletScreensItemOfAnAccount) {
  const CurrencyFormatDto usd{"usd", "$", 2, true};
  // The first row is fully operable and still can't send, because of its wallet type. The third
  // row gets its loading state from the caller and the fourth from the record, so each side is
  // shown to be enough by itself.
  struct Case {
    std::string walletType, operable;
    bool recordLoading, callerLoading;
    bool canSend, assetsLoading;
  } cases[] = {
      {"watch", "fully", false, false, false, false},
      {"generated", "fully", false, false, true, false},
      {"seed", "partially", false, true, true, true},
      {"seed", "no", true, false, false, true},
      {"key", "", false, false, false, false},
  };
  for (const auto& c : cases) {
    auto item = modules::shared::walletAccountToWalletAccountsItem(
        record(c.walletType, c.operable, c.recordLoading), true, 12.5, usd, true, c.callerLoading);
    EXPECT_EQ(item->canSend(), c.canSend) << c.walletType << " " << c.operable;
    EXPECT_EQ(item->assetsLoading(), c.assetsLoading) << c.walletType << " " << c.operable;
    // Holds even for the records that say "partially", "no" or nothing: the record's operability
    // goes into canSend and isn't copied to the item. Code that needs to know whether an account
    // may send must therefore ask canSend, not getOperability.
    EXPECT_EQ(item->getOperability(), "fully");
    EXPECT_EQ(item->mixedcaseAddress(), "0xAbC");
    EXPECT_TRUE(item->migratedToColdWallet() && item->areTestNetworksEnabled());
    EXPECT_EQ(item->createdAt(), 1700000000);
    EXPECT_TRUE(item->isWallet());
    // The base's slots answer for the derived item; its own one hands out the balance.
    EXPECT_EQ(callSlot(*item, "getPosition").toInt64(), 2);
    // The checks below go through this pointer, so a missing balance has to end the test here.
    ASSERT_NE(item->currencyBalance(), nullptr);
    // Compares object identity: the slot has to hand out the balance the item holds, not an equal
    // one.
    EXPECT_EQ(objectOf(callSlot(*item, "getCurrencyBalanceAsQVariant")),
              item->currencyBalance()->vptr());
    EXPECT_DOUBLE_EQ(item->currencyBalance()->getAmount(), 12.5);
    EXPECT_EQ(item->currencyBalance()->getTokenKey(), "usd");
    EXPECT_EQ(item->currencyBalance()->getDisplayDecimals(), 2);
    // Leaves only the signal of the next call to be compared.
    take(*item);
    // The new balance has the same amount and format as the old one and is announced all the same,
    // like the equal values given to the base's setters.
    item->setCurrencyBalance(modules::shared::currencyAmountToItem(12.5, usd));
    EXPECT_EQ(take(*item), Lines{"currencyBalanceChanged"});
    item->release();
  }
}

TEST_F(SharedItems, AnAmountNeedsDecimalsThatAreNotNegative) {
  // The largest unsigned 64-bit number, 18446744073709551615, becomes -1 when it is taken as a
  // signed 64-bit number, so it stands for a negative count of decimals.
  CurrencyFormatDto format{"usd", "$", std::numeric_limits<std::uint64_t>::max(), true};
  // The conversion has to throw here; an item with negative decimals must not come out of it.
  EXPECT_THROW(modules::shared::currencyAmountToItem(1.0, format), core::ValueError);
  // Zero is the lowest value that passes, so the two calls sit on either side of the limit.
  format.displayDecimals = 0;
  auto amount = modules::shared::currencyAmountToItem(1.0, format);
  EXPECT_EQ(amount->getDisplayDecimals(), 0);
  amount->release();
}

}  // namespace
