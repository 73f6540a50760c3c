/*
 * Checks a key pair, the accounts it owns and the list model of key pairs, with a fake bridge
 * recording what would reach QML. A key pair derives its operability and its path check from its
 * accounts, and keeps one account as the observed one. Several tests fill accounts() directly and
 * then ask the key pair, which shows that the answers follow the account list. Where the order
 * between the key pair and its account model matters, takeAll() returns the events of all objects
 * in one sequence.
 */
#include "modules/shared/keypair_model.h"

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
using modules::shared::KeyPairItem;
using modules::shared::KeyPairModel;
using modules::shared::KeyPairType;
using modules::shared::newKeyPairAccountItem;
using modules::shared::newKeyPairItem;
using shared_test::objectOf;
using shared_test::take;

// Operability and path are parameters because the key pair works out its own answers from them.
// The remaining values are fixed and play no part in those answers.
std::shared_ptr<KeyPairAccountItem> account(const std::string& address,
                                            const std::string& operability = "fully",
                                            const std::string& path = "m/44'/60'/0'/0/0") {
  return newKeyPairAccountItem("Account " + address, path, address, "0x04", "", "blue", "wallet",
                               modules::shared::newZeroBalance(), true, operability, false, false,
                               false);
}

// The setter test below writes these same values back, so changing one here means changing its
// entry in that table too.
std::shared_ptr<KeyPairItem> keyPair(const std::string& keyUid = "0xkey") {
  return newKeyPairItem(keyUid, "0x04pub", "Main", "", KeyPairType::SeedImport, "0xmaster", 3,
                        false, "backup");
}

class KeyPairTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shared_test::fake();
    shared_test::clearEvents();
  }
};

TEST_F(KeyPairTest, ClassTables) {
  using shared_test::ClassTable;
  // Builds the line of a property that follows the usual naming. For example "keyUid" with
  // "QString" gives "property keyUid: QString read getKeyUid write setKeyUid notify
  // keyUidChanged".
  auto rw = [](const char* name, const char* type) {
    std::string cap = name;
    cap[0] = static_cast<char>(std::toupper(cap[0]));
    return std::string("property ") + name + ": " + type + " read get" + cap + " write set" + cap +
           " notify " + name + "Changed";
  };
  // Collected in the order the class declares its slots, because the tables are compared in order.
  // The ten pairs below give a getter and then a setter, which makes 20 lines.
  std::vector<std::string> slots;
  for (auto [name, type] :
       std::vector<std::pair<std::string, std::string>>{{"KeyUid", "QString"},
                                                        {"PubKey", "QString"},
                                                        {"Locked", "bool"},
                                                        {"Name", "QString"},
                                                        {"Image", "QString"},
                                                        {"Icon", "QString"},
                                                        {"PairType", "int"},
                                                        {"DerivedFrom", "QString"},
                                                        {"LastUsedDerivationIndex", "qlonglong"},
                                                        {"MigratedToColdWallet", "bool"}}) {
    slots.push_back("slot get" + name + "(): " + type);
    slots.push_back("slot set" + name + "(value: " + type + "): void");
  }
  // These eleven are written out because they break the pattern: operability has a getter alone,
  // and others take an index or an address instead of a value.
  for (const char* line :
       {"slot getOperability(): QString", "slot getSyncedFrom(): QString",
        "slot setSyncedFrom(value: QString): void", "slot getOwnershipVerified(): bool",
        "slot setOwnershipVerified(value: bool): void",
        "slot getObservedAccountAsVariant(): QVariant",
        "slot setAccountAtIndexAsObservedAccount(index: int): void",
        "slot getAccountsAsVariant(): QVariant", "slot removeAccountAtIndex(index: int): void",
        "slot removeAccountByAddress(address: QString): void",
        "slot containsPathOutOfTheDefaultMirvokDerivationTree(): bool"}) {
    slots.push_back(line);
  }
  // 20 generated lines plus 11 written ones. If this fails the test stops here, with a clearer
  // message than a mismatch between two long tables.
  ASSERT_EQ(slots.size(), 31u);
  // operability has no write entry because it is computed from the accounts. accounts has no
  // notify entry: the item keeps one account model, and changes inside it are announced by that
  // model.
  EXPECT_EQ(shared_test::classTable(KeyPairItem::staticClassInfo()),
            (ClassTable{
                "KeyPairItem",
                {rw("keyUid", "QString"), rw("pubKey", "QString"), rw("locked", "bool"),
                 rw("name", "QString"), rw("image", "QString"), rw("icon", "QString"),
                 rw("pairType", "int"), rw("derivedFrom", "QString"),
                 rw("lastUsedDerivationIndex", "qlonglong"), rw("migratedToColdWallet", "bool"),
                 "property operability: QString read getOperability notify "
                 "operabilityChanged",
                 rw("syncedFrom", "QString"), rw("ownershipVerified", "bool"),
                 "property observedAccount: QVariant read getObservedAccountAsVariant "
                 "notify observedAccountChanged",
                 "property accounts: QVariant read getAccountsAsVariant"},
                {"signal keyUidChanged()", "signal pubKeyChanged()", "signal lockedChanged()",
                 "signal nameChanged()", "signal imageChanged()", "signal iconChanged()",
                 "signal pairTypeChanged()", "signal derivedFromChanged()",
                 "signal lastUsedDerivationIndexChanged()", "signal migratedToColdWalletChanged()",
                 "signal operabilityChanged()", "signal syncedFromChanged()",
                 "signal ownershipVerifiedChanged()", "signal observedAccountChanged()"},
                slots}));
  EXPECT_EQ(shared_test::classTable(KeyPairModel::staticClassInfo()),
            (ClassTable{"KeyPairModel",
                        {"property count: int read getCount notify countChanged"},
                        {"signal countChanged()"},
                        {"slot getCount(): int"}}));
  auto model = modules::shared::newKeyPairModel();
  // A single role hands out the whole key pair object; its details are read as properties of that
  // object.
  EXPECT_EQ(shared_test::fake().roleNames(model->vptr()),
            (std::map<int, std::string>{{257, "keyPair"}}));
}

TEST_F(KeyPairTest, NewItemAndSetterSlots) {
  auto item = keyPair();
  EXPECT_EQ(item->getKeyUid(), "0xkey");
  EXPECT_FALSE(item->getLocked() || item->getOwnershipVerified());
  EXPECT_EQ(item->getImage(), "");
  // QML sees the type as a plain number, here 1 for SeedImport.
  EXPECT_EQ(callSlot(*item, "getPairType").toInt64(), 1);
  EXPECT_EQ(callSlot(*item, "getLastUsedDerivationIndex").toInt64(), 3);
  EXPECT_EQ(callSlot(*item, "getSyncedFrom").toString(), "backup");
  EXPECT_EQ(item->accounts().getCount(), 0);
  // A new item already observes the empty account.
  ASSERT_NE(item->observedAccount(), nullptr);
  // The variant refers to the item's own account object, so QML and C++ look at the same one.
  EXPECT_EQ(objectOf(callSlot(*item, "getObservedAccountAsVariant")),
            item->observedAccount()->vptr());
  EXPECT_EQ(item->observedAccount()->getOperability(), "fully");
  EXPECT_EQ(objectOf(callSlot(*item, "getAccountsAsVariant")), item->accounts().vptr());

  // value is a function rather than a stored variant, so one table can hold text, bool and number
  // values and make a fresh variant for each call. Lambdas without captures convert to that
  // pointer type.
  struct Case {
    const char* setter;
    const char* getter;
    dispatch::QVariant (*value)();
    const char* signal;
  } cases[] = {
      {"setKeyUid", "getKeyUid", [] { return dispatch::QVariant("0xkey"); }, "keyUidChanged"},
      {"setPubKey", "getPubKey", [] { return dispatch::QVariant("0x04pub"); }, "pubKeyChanged"},
      {"setLocked", "getLocked", [] { return dispatch::QVariant(false); }, "lockedChanged"},
      {"setName", "getName", [] { return dispatch::QVariant("Main"); }, "nameChanged"},
      {"setImage", "getImage", [] { return dispatch::QVariant(""); }, "imageChanged"},
      {"setIcon", "getIcon", [] { return dispatch::QVariant(""); }, "iconChanged"},
      {"setPairType", "getPairType", [] { return dispatch::QVariant(1); }, "pairTypeChanged"},
      {"setDerivedFrom", "getDerivedFrom", [] { return dispatch::QVariant("0xmaster"); },
       "derivedFromChanged"},
      {"setLastUsedDerivationIndex", "getLastUsedDerivationIndex",
       [] { return dispatch::QVariant(3); }, "lastUsedDerivationIndexChanged"},
      {"setMigratedToColdWallet", "getMigratedToColdWallet",
       [] { return dispatch::QVariant(false); }, "migratedToColdWalletChanged"},
      {"setSyncedFrom", "getSyncedFrom", [] { return dispatch::QVariant("backup"); },
       "syncedFromChanged"},
      {"setOwnershipVerified", "getOwnershipVerified", [] { return dispatch::QVariant(false); },
       "ownershipVerifiedChanged"},
  };
  // The values equal those given by keyPair() or the defaults of a new item, so nothing really
  // changes, and still exactly one signal is expected for each setter.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setter);
    std::vector<dispatch::QVariant> args;
    args.push_back(c.value());
    callSlot(*item, c.setter, std::move(args));  // the stored value
    EXPECT_EQ(take(*item), std::vector<std::string>{c.signal});
  }

  // Numbers outside -1 to 3 do not name a type. They are dropped without a signal, and the stored
  // type stays SeedImport.
  for (int refused : {-2, 4, 100}) callSlot(*item, "setPairType", params(refused));
  EXPECT_TRUE(take(*item).empty());
  EXPECT_EQ(item->pairType(), KeyPairType::SeedImport);
  // Both ends of the accepted range, -1 for Unknown and 3 for WatchOnly. The last one written
  // remains.
  for (int kind : {-1, 3}) callSlot(*item, "setPairType", params(kind));
  EXPECT_EQ(take(*item), (std::vector<std::string>{"pairTypeChanged", "pairTypeChanged"}));
  EXPECT_EQ(item->pairType(), KeyPairType::WatchOnly);
}

// The weakest account decides: one "no" makes the pair "no", otherwise one "partially" makes it
// "partially", otherwise it is "fully". A pair without accounts also reads "fully". The first two
// cases hold the same values in opposite order, so an answer taken from just the first or just the
// last account would fail one of them.
TEST_F(KeyPairTest, OperabilityComesFromTheAccounts) {
  struct Case {
    std::vector<std::string> operabilities;
    std::string expected;
  } cases[] = {
      {{"partially", "no"}, "no"},
      {{"no", "partially"}, "no"},
      {{"fully", "partially"}, "partially"},
      {{"fully", "fully"}, "fully"},
      {{}, "fully"},
  };
  for (const auto& c : cases) {
    auto item = keyPair();
    for (std::size_t i = 0; i < c.operabilities.size(); ++i) {
      // Accounts go straight into the model, past the key pair, so the slot must look at the
      // accounts as they are when it is called.
      item->accounts().addItem(account("0x" + std::to_string(i), c.operabilities[i]));
    }
    EXPECT_EQ(callSlot(*item, "getOperability").toString(), c.expected);
  }
}

// A path counts as inside when it is m/44'/60'/0'/0/ followed by one plain index, so "…/0/12"
// passes with its two digits. One account outside is enough for true, even when the first account
// is inside. An empty path counts as outside, whereas an empty account list has nothing to object
// to.
TEST_F(KeyPairTest, DefaultDerivationTree) {
  struct Case {
    std::vector<std::string> paths;
    bool outside;
  } cases[] = {
      {{"m/44'/60'/0'/0/0", "m/44'/60'/0'/0/12"}, false},
      {{"m/44'/60'/0'/0/0", "m/44'/60'/0'/0/1'"}, true},  // hardened last level
      {{"m/44'/60'/0'/0/1/2"}, true},                     // a sixth slash
      {{"m/44'/60'/1'/0/0"}, true},                       // another account level
      {{""}, true},
      {{}, false},  // no accounts
  };
  for (const auto& c : cases) {
    auto item = keyPair();
    for (std::size_t i = 0; i < c.paths.size(); ++i) {
      item->accounts().addItem(account("0x" + std::to_string(i), "fully", c.paths[i]));
    }
    // The failure message shows the last path of the case, which is the one that decides the
    // result in the cases with two accounts.
    EXPECT_EQ(callSlot(*item, "containsPathOutOfTheDefaultMirvokDerivationTree").toBool(),
              c.outside)
        << (c.paths.empty() ? "no accounts" : c.paths.back());
  }
}

TEST_F(KeyPairTest, ObservedAccount) {
  auto item = keyPair();
  auto first = account("0x1", "no");
  auto second = account("0x2");
  item->accounts().addItem(first);
  item->accounts().addItem(second);
  // Adding the accounts has already produced events, which would otherwise show up in the
  // sequences compared below.
  shared_test::clearEvents();

  callSlot(*item, "setAccountAtIndexAsObservedAccount", params(0));
  EXPECT_EQ(item->observedAccount(), first);
  // With two accounts, -1 and 2 lie just outside the valid rows. Such an index is not ignored: it
  // drops the current choice and puts an empty account in its place.
  for (int outside : {-1, 2}) {
    callSlot(*item, "setAccountAtIndexAsObservedAccount", params(outside));
    const auto& empty = item->observedAccount();
    EXPECT_NE(empty, first);
    EXPECT_NE(empty, second);
    EXPECT_EQ(empty->getOperability(), "fully");
    EXPECT_TRUE(empty->getBalanceFetched());
  }
  // Three calls, three signals. The third call replaces one empty account by another and is still
  // announced.
  EXPECT_EQ(take(*item),
            (std::vector<std::string>{"observedAccountChanged", "observedAccountChanged",
                                      "observedAccountChanged"}));

  // The address matches in spite of the capital X. The observed account was the empty one, and
  // after the removal it is the account that remains, so a removal chooses the observed account
  // anew.
  callSlot(*item, "removeAccountByAddress", params("0X2"));
  EXPECT_EQ(item->observedAccount(), first);
  EXPECT_EQ(callSlot(*item, "getOperability").toString(), "no");
  callSlot(*item, "removeAccountAtIndex", params(0));
  // takeAll() numbers objects by first appearance, so 0 is the account model and 1 the key pair.
  // The row is gone before observedAccountChanged and operabilityChanged are sent, so a handler
  // that reads the key pair then gets answers based on the remaining accounts.
  EXPECT_EQ(shared_test::takeAll(),
            (std::vector<std::string>{"0 remove 1 1", "0 countChanged", "1 observedAccountChanged",
                                      "1 operabilityChanged", "0 remove 0 0", "0 countChanged",
                                      "1 observedAccountChanged", "1 operabilityChanged"}));
  EXPECT_EQ(item->observedAccount()->getAddress(), "");  // the empty account
  EXPECT_EQ(callSlot(*item, "getOperability").toString(), "fully");
  callSlot(*item, "removeAccountAtIndex", params(0));  // nothing left to remove
  // The list is already empty, yet the key pair sends both signals, because it does not check
  // whether a row was really removed.
  EXPECT_EQ(take(*item),
            (std::vector<std::string>{"observedAccountChanged", "operabilityChanged"}));
}

TEST_F(KeyPairTest, SetItemCopiesInOrderAndSharesTheAccounts) {
  // "mine" differs from the "theirs" of the source, which makes it visible that this one field is
  // not copied.
  auto selected = newKeyPairItem("", "", "", "", KeyPairType::Unknown, "", 0, false, "mine");
  auto other = newKeyPairItem("0xk", "0xp", "Other", "objects", KeyPairType::PrivateKeyImport,
                              "0xd", 7, true, "theirs");
  other->setLocked(true);
  other->setImage("img");
  other->setOwnershipVerified(true);
  auto a = account("0xa", "partially");
  auto b = account("0xb");
  other->accounts().addItem(a);
  other->accounts().addItem(b);
  shared_test::clearEvents();

  selected->setItem(*other);
  // Here 0 is the key pair and 1 its account model. The accounts are replaced before
  // observedAccountChanged and operabilityChanged go out, so handlers of those two find the new
  // accounts. There is no syncedFromChanged, as that field is left alone.
  EXPECT_EQ(shared_test::takeAll(),
            (std::vector<std::string>{
                "0 keyUidChanged", "0 pubKeyChanged", "0 lockedChanged", "0 nameChanged",
                "0 imageChanged", "0 iconChanged", "0 pairTypeChanged", "0 derivedFromChanged",
                "0 migratedToColdWalletChanged", "0 lastUsedDerivationIndexChanged", "1 reset",
                "1 countChanged", "0 observedAccountChanged", "0 operabilityChanged",
                "0 ownershipVerifiedChanged"}));
  EXPECT_EQ(selected->getKeyUid(), "0xk");
  EXPECT_EQ(selected->getName(), "Other");
  EXPECT_EQ(selected->pairType(), KeyPairType::PrivateKeyImport);
  EXPECT_TRUE(selected->getLocked() && selected->getMigratedToColdWallet() &&
              selected->getOwnershipVerified());
  EXPECT_EQ(selected->getLastUsedDerivationIndex(), 7);
  EXPECT_EQ(selected->getSyncedFrom(), "mine");
  // The lists hold shared pointers, so equality means the same account objects and not just equal
  // contents.
  EXPECT_EQ(selected->accounts().items(), other->accounts().items());
  // After a copy the last account becomes the observed one, here b.
  EXPECT_EQ(selected->observedAccount(), b);
  // Account a is partially operable and b fully, so the pair takes the weaker value.
  EXPECT_EQ(selected->getOperability(), "partially");
  // One account object behind both: a change through one shows in both.
  a->setOperability("no");
  EXPECT_EQ(other->getOperability(), "no");
  EXPECT_EQ(selected->getOperability(), "no");
  // The two pairs share accounts but not the model around them, so adding or removing rows in one
  // does not alter the other.
  EXPECT_NE(&selected->accounts(), &other->accounts());

  // Clearing the selection: an empty item copied in leaves no accounts and the empty account.
  auto cleared = newKeyPairItem("", "", "", "", KeyPairType::Unknown, "", 0, false, "");
  selected->setItem(*cleared);
  EXPECT_EQ(selected->accounts().getCount(), 0);
  EXPECT_EQ(selected->observedAccount()->getAddress(), "");
  EXPECT_EQ(selected->getOperability(), "fully");
  // Emptying the selection removed rows from its own model only; the source still lists both
  // accounts.
  EXPECT_EQ(other->accounts().getCount(), 2);
}

TEST_F(KeyPairTest, KeyPairModel) {
  auto model = modules::shared::newKeyPairModel();
  // A search that finds nothing returns null, on an empty model too, so callers have to check the
  // result.
  EXPECT_EQ(model->findItemByKeyUid("0xk"), nullptr);
  // Two pairs share one key uid, to show that the model accepts duplicates and that a search
  // returns the earlier row.
  auto first = keyPair("0xk");
  auto second = keyPair("0xk");
  auto third = keyPair("0xm");
  model->setItems({first, second, third});
  EXPECT_EQ(take(*model), (std::vector<std::string>{"reset", "countChanged"}));
  EXPECT_EQ(model->findItemByKeyUid("0xk"), first);
  EXPECT_EQ(model->findItemByKeyUid("0xm"), third);
  // Key uids are compared exactly, unlike account addresses, where letter case is ignored.
  EXPECT_EQ(model->findItemByKeyUid("0xK"), nullptr);
  EXPECT_EQ(callSlot(*model, "getCount").toInt64(), 3);
  EXPECT_EQ(shared_test::fake().data(model->vptr(), 2, 257),
            test_support::FakeValue(third->vptr()));
  // Row 3 equals the count and is one past the last row; role 258 on the next line is one past the
  // only role. Both read as no value.
  EXPECT_EQ(shared_test::dataText(*model, 3, 257), "<none>");
  EXPECT_EQ(shared_test::dataText(*model, 0, 258), "<none>");
}

}  // namespace
