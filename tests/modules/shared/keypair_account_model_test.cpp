/*
 * Checks one account object and the list model that holds such accounts, on a fake bridge that
 * records signals and row notices instead of running Qt. Slots are called by name, as QML would
 * call them, while operations kept from QML are called directly in C++. After a step, take() hands
 * back the events recorded for one object and empties them, so the next expectation starts from
 * nothing. The class tables pin the names, types and order that QML sees.
 */
#include "modules/shared/keypair_account_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge_events.h"
#include "class_table.h"
#include "dispatch/slot_call.h"

namespace {

using dispatch_test::callSlot;
using dispatch_test::params;
using modules::shared::KeyPairAccountItem;
using modules::shared::KeyPairAccountModel;
using modules::shared::newKeyPairAccountItem;
using services::currency::newCurrencyAmount;
using shared_test::objectOf;
using shared_test::take;

// The balance is 1.5 ETH but marked as not fetched, and the account is the default one. Later
// tests rely on both: one watches the fetched flag turn true, another expects getIsDefaultAccount
// to read true.
std::shared_ptr<KeyPairAccountItem> account(const std::string& address,
                                            const std::string& name = "Account") {
  return newKeyPairAccountItem(name, "m/44'/60'/0'/0/0", address, "0x04pub", "", "blue", "wallet",
                               newCurrencyAmount(1.5, "ETH", "ETH", 4, true), false, "fully", true,
                               false, false);
}

class KeyPairAccountTest : public ::testing::Test {
 protected:
  // The fake bridge must be in place before the first object is made. Events are cleared because
  // they are kept outside the fixture and would otherwise carry over from an earlier test.
  void SetUp() override {
    shared_test::fake();
    shared_test::clearEvents();
  }
};

TEST_F(KeyPairAccountTest, ClassTables) {
  using shared_test::ClassTable;
  // The comparison is exact, order included. The balance, its fetched flag, the default flag and
  // the hidden flag have no write entry, so QML can read but not set them. balanceFetched has no
  // signal of its own and shares balanceChanged, since both change together.
  EXPECT_EQ(
      shared_test::classTable(KeyPairAccountItem::staticClassInfo()),
      (ClassTable{
          "KeyPairAccountItem",
          {
              "property name: QString read getName write setName notify nameChanged",
              "property path: QString read getPath write setPath notify pathChanged",
              "property address: QString read getAddress write setAddress notify addressChanged",
              "property pubKey: QString read getPubKey write setPubKey notify pubKeyChanged",
              "property operability: QString read getOperability write setOperability notify "
              "operabilityChanged",
              "property emoji: QString read getEmoji write setEmoji notify emojiChanged",
              "property colorId: QString read getColorId write setColorId notify colorIdChanged",
              "property icon: QString read getIcon write setIcon notify iconChanged",
              "property balance: QVariant read getBalance notify balanceChanged",
              "property balanceFetched: bool read getBalanceFetched notify balanceChanged",
              "property isDefaultAccount: bool read getIsDefaultAccount notify "
              "isDefaultAccountChanged",
              "property hideFromTotalBalance: bool read hideFromTotalBalance notify "
              "hideFromTotalBalanceChanged",
          },
          {"signal nameChanged()", "signal pathChanged()", "signal addressChanged()",
           "signal pubKeyChanged()", "signal operabilityChanged()", "signal emojiChanged()",
           "signal colorIdChanged()", "signal iconChanged()", "signal balanceChanged()",
           "signal isDefaultAccountChanged()", "signal hideFromTotalBalanceChanged()"},
          {"slot getName(): QString",          "slot setName(value: QString): void",
           "slot getPath(): QString",          "slot setPath(value: QString): void",
           "slot getAddress(): QString",       "slot setAddress(value: QString): void",
           "slot getPubKey(): QString",        "slot setPubKey(value: QString): void",
           "slot getOperability(): QString",   "slot setOperability(value: QString): void",
           "slot getEmoji(): QString",         "slot setEmoji(value: QString): void",
           "slot getColorId(): QString",       "slot setColorId(value: QString): void",
           "slot getIcon(): QString",          "slot setIcon(value: QString): void",
           "slot getBalance(): QVariant",      "slot getBalanceFetched(): bool",
           "slot getIsDefaultAccount(): bool", "slot hideFromTotalBalance(): bool"}}));
  // Only the count is offered to QML. Adding, removing and replacing rows are missing from the
  // slot list, so they remain calls for the program.
  EXPECT_EQ(shared_test::classTable(KeyPairAccountModel::staticClassInfo()),
            (ClassTable{"KeyPairAccountModel",
                        {"property count: int read getCount notify countChanged"},
                        {"signal countChanged()"},
                        {"slot getCount(): int"}}));
  auto model = dispatch::make<KeyPairAccountModel>();
  // Custom roles start after Qt::UserRole, which is 256, so the first and only role here is 257.
  EXPECT_EQ(shared_test::fake().roleNames(model->vptr()),
            (std::map<int, std::string>{{257, "account"}}));
}

// Setters do not compare the new value with the old one. A binding that writes a value back to the
// same property would thus be signalled again.
TEST_F(KeyPairAccountTest, SetterSlotsEmitAlsoForTheStoredValue) {
  auto item = account("0xa");
  struct Case {
    const char* setter;
    const char* getter;
    const char* signal;
  } cases[] = {
      {"setName", "getName", "nameChanged"},
      {"setPath", "getPath", "pathChanged"},
      {"setAddress", "getAddress", "addressChanged"},
      {"setPubKey", "getPubKey", "pubKeyChanged"},
      {"setOperability", "getOperability", "operabilityChanged"},
      {"setEmoji", "getEmoji", "emojiChanged"},
      {"setColorId", "getColorId", "colorIdChanged"},
      {"setIcon", "getIcon", "iconChanged"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setter);
    // The present value is read through the getter first, so the first write below really is a
    // write of what is already stored.
    const std::string stored = callSlot(*item, c.getter).toString();
    callSlot(*item, c.setter, params(stored));
    callSlot(*item, c.setter, params("new"));
    // Two writes give two signals: one for the unchanged value and one for "new". No other
    // property may signal in between.
    EXPECT_EQ(take(*item), (std::vector<std::string>{c.signal, c.signal}));
    EXPECT_EQ(callSlot(*item, c.getter).toString(), "new");
  }
  // There is no slot for this setter, so it is called directly. The flag was already false, yet
  // the signal still goes out.
  item->setHideFromTotalBalance(false);
  EXPECT_EQ(take(*item), std::vector<std::string>{"hideFromTotalBalanceChanged"});
  EXPECT_TRUE(callSlot(*item, "getIsDefaultAccount").toBool());
  EXPECT_FALSE(callSlot(*item, "hideFromTotalBalance").toBool());
}

TEST_F(KeyPairAccountTest, BalanceIsSetByTheProgramOnly) {
  auto item = account("0xa");
  EXPECT_FALSE(callSlot(*item, "getBalanceFetched").toBool());
  // The variant must carry the pointer of the very object the item holds, not that of a copy.
  EXPECT_EQ(objectOf(callSlot(*item, "getBalance")), item->getBalance()->vptr());
  callSlot(*item, "setBalance", params("x"));  // not a slot: ignored
  EXPECT_TRUE(take(*item).empty());

  auto balance = newCurrencyAmount(2, "DAI", "DAI", 2, false);
  // Setting a balance also marks it as fetched. One balanceChanged covers both properties, so the
  // flag must already be true when the signal is handled.
  item->setBalance(balance);
  EXPECT_EQ(take(*item), std::vector<std::string>{"balanceChanged"});
  EXPECT_TRUE(callSlot(*item, "getBalanceFetched").toBool());
  EXPECT_EQ(objectOf(callSlot(*item, "getBalance")), balance->vptr());

  auto empty = modules::shared::newEmptyKeyPairAccountItem();
  EXPECT_EQ(empty->getOperability(), "fully");
  EXPECT_TRUE(empty->getBalanceFetched());
  EXPECT_EQ(empty->getBalance()->getAmount(), 0);
  EXPECT_TRUE(empty->getBalance()->isStripTrailingZeroesActive());
  // The joined text is empty only if all four parts are empty.
  EXPECT_EQ(empty->getName() + empty->getAddress() + empty->getPath() + empty->getIcon(), "");
  EXPECT_FALSE(empty->getIsDefaultAccount() || empty->hideFromTotalBalance() ||
               empty->areTestNetworksEnabled());
}

TEST_F(KeyPairAccountTest, ModelRowsAndRemoval) {
  auto model = dispatch::make<KeyPairAccountModel>();
  EXPECT_EQ(model->getCount(), 0);
  EXPECT_EQ(shared_test::dataText(*model, 0, 257), "<none>");
  auto a = account("0xAbC", "a");
  auto b = account("0xdef", "b");
  // This address differs from the first one only in letter case, which sets up two matches for the
  // removal further down.
  auto shared = account("0xabc", "shared");
  model->addItem(a);
  model->addItem(b);
  model->addItem(shared);
  // Rows are appended, so the insert position equals the count before the call. The row notice
  // precedes countChanged, and the two numbers are the first and last row of the range.
  EXPECT_EQ(take(*model), (std::vector<std::string>{"insert 0 0", "countChanged", "insert 1 1",
                                                    "countChanged", "insert 2 2", "countChanged"}));
  EXPECT_EQ(shared_test::fake().data(model->vptr(), 1, 257), test_support::FakeValue(b->vptr()));
  EXPECT_EQ(shared_test::dataText(*model, 0, 258), "<none>");
  EXPECT_EQ(shared_test::dataText(*model, 3, 257), "<none>");  // the row at count
  EXPECT_EQ(callSlot(*model, "getCount").toInt64(), 3);

  // None of these matches a row: -1 is below the range, 3 equals the count, and "0xabcd" merely
  // starts with a stored address. A removal that finds nothing must stay silent, countChanged
  // included.
  model->removeItemAtIndex(-1);
  model->removeItemAtIndex(3);
  model->removeItemByAddress("0xabcd");
  EXPECT_TRUE(take(*model).empty());

  // Both "0xAbC" and "0xabc" match; the lower row goes.
  model->removeItemByAddress("0XABC");
  EXPECT_EQ(take(*model), (std::vector<std::string>{"remove 0 0", "countChanged"}));
  // The account "shared" matches as well but stays, because one call removes one row.
  EXPECT_EQ(model->items(), (std::vector<KeyPairAccountModel::ItemPtr>{b, shared}));

  // Replacing the list is announced as a single reset rather than as removals and inserts,
  // followed by countChanged.
  model->setItems({a});
  EXPECT_EQ(take(*model), (std::vector<std::string>{"reset", "countChanged"}));
  EXPECT_EQ(model->getCount(), 1);
}

}  // namespace
