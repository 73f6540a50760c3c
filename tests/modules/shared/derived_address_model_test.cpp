/*
 * Checks the derived address item and its list model through what they report to the fake bridge
 * as well as through their getters. Tests build rows with a helper, act on the model directly or
 * through its slots by name, then take the recorded lines and compare their exact order. Taking
 * also empties an object's lines, so each comparison covers just the steps since the previous one.
 */
#include "modules/shared/derived_address_model.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bridge_events.h"
#include "class_table.h"
#include "dispatch/slot_call.h"

namespace {

using dispatch_test::callSlot;
using dispatch_test::params;
using modules::shared::DerivedAddressItem;
using modules::shared::DerivedAddressModel;
using modules::shared::newDerivedAddressItem;
using modules::shared::newDerivedAddressModel;
using shared_test::take;
using Strings = std::vector<std::string>;

// The order matters: setItem is compared with this list as a whole, so it is the order in which
// the item must emit.
const Strings kNineSignals{"orderChanged",
                           "addressChanged",
                           "publicKeyChanged",
                           "pathChanged",
                           "alreadyCreatedChanged",
                           "hasActivityChanged",
                           "alreadyCreatedCheckedChanged",
                           "detailsLoadedChanged",
                           "errorInScanningActivityChanged"};

class DerivedAddressTest : public ::testing::Test {
 protected:
  // The recorder is shared by the whole test program, so lines left by an earlier test are dropped
  // here.
  void SetUp() override {
    shared_test::fake();
    shared_test::clearEvents();
  }
};

// The public key and path are built from the address, so rows with different addresses differ in
// those too. All flags except loaded are false.
std::shared_ptr<DerivedAddressItem> row(const std::string& address, bool loaded = false,
                                        std::int64_t order = 0) {
  return newDerivedAddressItem(order, address, "0x04" + address, "m/44'/60'/0'/0/" + address, false,
                               false, false, loaded, false);
}

Strings addresses(const DerivedAddressModel& model) {
  Strings out;
  for (const auto& item : model.items()) out.push_back(item->getAddress());
  return out;
}

// The item's expected table is generated from the field list, as each field has the same shape: a
// property, a notify signal, a getter and a setter.
TEST_F(DerivedAddressTest, ClassTables) {
  using shared_test::ClassTable;
  struct Field {
    const char* name;
    const char* type;
  };
  const Field fields[] = {{"order", "qlonglong"},
                          {"address", "QString"},
                          {"publicKey", "QString"},
                          {"path", "QString"},
                          {"alreadyCreated", "bool"},
                          {"hasActivity", "bool"},
                          {"alreadyCreatedChecked", "bool"},
                          {"detailsLoaded", "bool"},
                          {"errorInScanningActivity", "bool"}};
  Strings properties, signals, slots;
  for (const auto& f : fields) {
    // Accessor names need a capital first letter: "publicKey" gives "getPublicKey" and
    // "setPublicKey".
    std::string cap = f.name;
    cap[0] = static_cast<char>(std::toupper(cap[0]));
    properties.push_back(std::string("property ") + f.name + ": " + f.type + " read get" + cap +
                         " write set" + cap + " notify " + f.name + "Changed");
    signals.push_back(std::string("signal ") + f.name + "Changed()");
    // Getter and setter go in as a pair per field, because the table compares slots in declaration
    // order.
    slots.push_back("slot get" + cap + "(): " + f.type);
    slots.push_back("slot set" + cap + "(value: " + f.type + "): void");
  }
  // Nine fields with two slots each make 18; this stops a shortened field list from passing
  // unnoticed.
  ASSERT_EQ(slots.size(), 18u);
  EXPECT_EQ(shared_test::classTable(DerivedAddressItem::staticClassInfo()),
            (ClassTable{"DerivedAddressItem", properties, signals, slots}));
  EXPECT_EQ(shared_test::classTable(DerivedAddressModel::staticClassInfo()),
            (ClassTable{"DerivedAddressModel",
                        {"property count: int read getCount notify countChanged",
                         "property loadedCount: int read getLoadedCount notify loadedCountChanged"},
                        {"signal countChanged()", "signal loadedCountChanged()"},
                        {"slot getCount(): int", "slot getLoadedCount(): int"}}));
  auto model = newDerivedAddressModel();
  // The model offers a single role, through which QML gets the whole item as an object.
  EXPECT_EQ(shared_test::fake().roleNames(model->vptr()),
            (std::map<int, std::string>{{257, "addressDetails"}}));
}

TEST_F(DerivedAddressTest, SetItemAndSettersAlwaysEmit) {
  auto item = newDerivedAddressItem();
  // The values differ from the defaults and are mixed, with hasActivity false between true flags,
  // so swapped fields would show up in the getters.
  auto other = newDerivedAddressItem(3, "0xA", "0x04a", "m/0", true, false, true, true, true);
  item->setItem(*other);
  EXPECT_EQ(take(*item), kNineSignals);
  EXPECT_EQ(item->getOrder(), 3);
  EXPECT_EQ(item->getAddress(), "0xA");
  EXPECT_TRUE(item->getAlreadyCreated());
  EXPECT_FALSE(item->getHasActivity());
  EXPECT_TRUE(item->getErrorInScanningActivity());
  item->setItem(*other);  // equal values still emit all nine
  EXPECT_EQ(take(*item), kNineSignals);
  // Setting an item from itself must keep its values, which the path check below confirms.
  item->setItem(*item);
  EXPECT_EQ(take(*item), kNineSignals);
  EXPECT_EQ(item->getPath(), "m/0");

  // Calls go by slot name, as QML makes them. The values equal the current ones, yet each setter
  // still emits its signal.
  callSlot(*item, "setAddress", params("0xA"));
  callSlot(*item, "setDetailsLoaded", params(true));
  callSlot(*item, "setOrder", params(3));
  EXPECT_EQ(take(*item), (Strings{"addressChanged", "detailsLoadedChanged", "orderChanged"}));
  EXPECT_EQ(callSlot(*item, "getOrder").toInt64(), 3);
}

TEST_F(DerivedAddressTest, DataAnswersOnlyRole257InsideTheRows) {
  auto model = newDerivedAddressModel();
  model->setItems({row("0xA"), row("0xB")});
  EXPECT_EQ(take(*model), (Strings{"reset", "countChanged", "loadedCountChanged"}));
  EXPECT_EQ(shared_test::dataText(*model, 1, 257), "<object>");
  // The cases sit just outside what is answered: the roles on either side of 257, and the rows
  // before and after the two that exist (0 and 1).
  for (auto [r, role] : std::vector<std::pair<int, int>>{{0, 256}, {0, 258}, {-1, 257}, {2, 257}}) {
    EXPECT_EQ(shared_test::dataText(*model, r, role), "<none>") << r << " " << role;
  }
  model->clear();
  // The loaded count was 0 before and after the clear, and its signal is still expected.
  EXPECT_EQ(take(*model), (Strings{"reset", "countChanged", "loadedCountChanged"}));
  EXPECT_EQ(model->getCount(), 0);
}

TEST_F(DerivedAddressTest, LoadedCountCountsLoadedRowsWhereverTheyStand) {
  auto model = newDerivedAddressModel();
  // The first row is not loaded, so a count that stopped at the first unloaded row would give 0
  // instead of 2.
  model->setItems({row("0xA"), row("0xB", true), row("0xC", true)});
  EXPECT_EQ(callSlot(*model, "getLoadedCount").toInt64(), 2);
  EXPECT_EQ(callSlot(*model, "getCount").toInt64(), 3);
}

// An answer rebuilds the row and moves it to just after the rows already loaded. With A loaded and
// B, C, D waiting, an answer for D removes row 3 and inserts it at 1, giving A, D, B, C. An answer
// that is not loaded moves its row as well but leaves the loaded count at 1, and an unknown
// address changes nothing and emits nothing. Addresses match regardless of case: "0xd" finds
// "0xD".
TEST_F(DerivedAddressTest, UpdateAddressDetailsMovesTheRowBelowTheLoadedOnes) {
  struct Case {
    const char* name;
    const char* address;
    bool loaded;
    Strings order;
    int loadedCount;
    Strings lines;
  } cases[] = {
      {"answer for D",
       "0xd",
       true,
       {"0xA", "0xD", "0xB", "0xC"},
       2,
       {"remove 3 3", "insert 1 1", "countChanged", "loadedCountChanged"}},
      {"not loaded still moves",
       "0xC",
       false,
       {"0xA", "0xC", "0xB", "0xD"},
       1,
       {"remove 2 2", "insert 1 1", "countChanged", "loadedCountChanged"}},
      {"unknown address", "0xE", true, {"0xA", "0xB", "0xC", "0xD"}, 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto model = newDerivedAddressModel();
    model->setItems({row("0xA", true), row("0xB"), row("0xC"), row("0xD", false, 7)});
    // Drops the lines of setItems, so that only those of the update are compared.
    shared_test::clearEvents();
    model->updateAddressDetails(c.address, true, c.loaded, false);
    EXPECT_EQ(addresses(*model), c.order);
    EXPECT_EQ(model->getLoadedCount(), c.loadedCount);
    EXPECT_EQ(take(*model), c.lines);
  }
  // The rebuilt row: checked, the old order, path and alreadyCreated, the answer's flags.
  auto model = newDerivedAddressModel();
  // The flags the update should set start out false here, so finding them true below proves that
  // the update set them.
  auto old = newDerivedAddressItem(7, "0xD", "0x04d", "m/7", true, false, false, false, false);
  model->setItems({old});
  model->updateAddressDetails("0XD", true, true, true);
  const auto& rebuilt = model->items().front();
  // The test still holds old, so its memory cannot be reused and a different pointer really means
  // a new item. Code that keeps a row's pointer across an update is left with the replaced one.
  EXPECT_NE(rebuilt, old);
  EXPECT_EQ(rebuilt->getOrder(), 7);
  EXPECT_EQ(rebuilt->getPath(), "m/7");
  EXPECT_TRUE(rebuilt->getAlreadyCreated() && rebuilt->getAlreadyCreatedChecked() &&
              rebuilt->getHasActivity() && rebuilt->getDetailsLoaded() &&
              rebuilt->getErrorInScanningActivity());
}

}  // namespace
