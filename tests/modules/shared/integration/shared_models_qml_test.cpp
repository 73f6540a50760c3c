// A QML document walks the key pair and member models over the real bridge: rows by role name,
// the key pair's accounts and their properties, count and data-changed notices, and what a row
// or role outside the model reads.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/class_list.h"
#include "dispatch/class_builder.h"
#include "dispatch/dos_api.h"
#include "dispatch/qml_application_engine.h"
#include "dispatch/qobject_base.h"
#include "dispatch/qvariant.h"
#include "modules/shared/keypair_model.h"
#include "modules/shared/member_model.h"
#include "support/build_paths.h"

namespace {

using modules::shared::KeyPairType;
using modules::shared::MemberItem;

// Lines land here in the order QML calls the slot, so the second half of the test can check order
// as well as content once the list has been cleared.
std::vector<std::string> reports;

// Exposed to the document as "probe". QML handlers can only call slots, so this object carries
// their text back into C++, where it can be compared.
class Probe : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  void report(const std::string& line) { reports.push_back(line); }
};

// The local static is built on the first call and handed out by reference afterwards, so the call
// made during set-up and later uses see one and the same class description.
const dispatch::ClassInfo& Probe::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<Probe>("Probe").slot("report", &Probe::report, {"line"}).build();
  return info;
}

// The required property names must match the models' role names, or the delegates would not be
// filled. The inner delegate also reads keyPair from the outer one. The "outside" line asks for
// the row at count and for unknown roles, expecting undefined, then reads role 257 of member row 0
// as a control: without that last check, a data() that returned nothing at all would pass.
constexpr const char* document = R"(
import QtQuick
Item {
  Repeater {
    model: keyPairs
    delegate: Item {
      required property var keyPair
      required property int index
      Repeater {
        model: keyPair.accounts
        delegate: Item {
          required property var account
          Component.onCompleted: probe.report("account " + keyPair.keyUid + " " + account.name +
              " " + account.address + " " + account.operability + " " + account.balance.amount +
              " " + account.balance.symbol + " " + account.balanceFetched + " " +
              account.isDefaultAccount + " " + account.hideFromTotalBalance)
        }
      }
      Component.onCompleted: probe.report("keyPair " + index + " " + keyPair.keyUid + " " +
          keyPair.name + " " + keyPair.pairType + " " + keyPair.operability + " " +
          keyPair.accounts.count + " " + keyPair.observedAccount.address + " " +
          keyPair.containsPathOutOfTheDefaultMirvokDerivationTree())
    }
  }
  Repeater {
    model: members
    delegate: Item {
      required property string pubKey
      required property string preferredDisplayName
      required property string ensName
      required property bool isVerified
      required property int trustStatus
      required property int memberRole
      Component.onCompleted: probe.report("member " + pubKey + " " + preferredDisplayName + " [" +
          ensName + "] " + isVerified + " " + trustStatus + " " + memberRole)
    }
  }
  Connections {
    target: members
    function onCountChanged() { probe.report("count " + members.count) }
    function onDataChanged(topLeft, bottomRight, roles) {
      probe.report("dataChanged " + topLeft.row + " " + bottomRight.row + " " + roles.join(","))
    }
  }
  Component.onCompleted: {
    probe.report("outside " + (keyPairs.data(keyPairs.index(keyPairs.count, 0), 257) === undefined)
        + " " + (keyPairs.data(keyPairs.index(0, 0), 258) === undefined)
        + " " + (members.data(members.index(members.count, 0), 257) === undefined)
        + " " + (members.data(members.index(0, 0), 999) === undefined)
        + " " + (members.data(members.index(0, 0), 257) === "0xa"))
  }
}
)";

// The key doubles as the stem of the alias name, so "0xa" stores "0xa.eth". The Admin role is what
// appears as the final 4 in the expected member lines.
std::shared_ptr<MemberItem> member(const std::string& key, const std::string& name) {
  auto item = std::make_shared<MemberItem>();
  item->pubKey = key;
  item->displayName = name;
  item->ensName = key + ".eth";  // not verified: reads empty
  item->memberRole = modules::shared::MemberRole::Admin;
  return item;
}

TEST(SharedModelsQmlTest, QmlWalksKeyPairsAccountsAndMembers) {
  // The bridge library has to be loaded before dosApi() is used, and the application object and
  // meta objects have to exist before any QObject or engine is made.
  dispatch::setDosApi(dispatch::loadDosApi(DOTHERSIDE_PATH));
  const dispatch::DosApi& api = dispatch::dosApi();
  api.dos_qguiapplication_create();
  app::buildMetaObjects();
  // Probe is local to this test, so its class is built here by hand, separately from the
  // application's own class list.
  Probe::staticClassInfo().build();
  {
    // Everything made in this inner scope is gone before the application object is deleted at the
    // end of the test.
    auto probe = dispatch::make<Probe>();
    auto keyPairs = modules::shared::newKeyPairModel();
    auto seed = modules::shared::newKeyPairItem("0xseed", "0x04", "Savings", "",
                                                KeyPairType::SeedImport, "0xm", 1, false, "");
    // address[2] is the digit after "0x". Account "0x1" is therefore partially operable, the
    // default one and counted in the total, while "0x2" is fully operable, not the default and
    // hidden from the total. Opposite flags show a mix-up between the two properties.
    for (const char* address : {"0x1", "0x2"}) {
      seed->accounts().addItem(modules::shared::newKeyPairAccountItem(
          std::string("Acc ") + address, "m/44'/60'/0'/0/1", address, "0x04", "", "blue", "wallet",
          services::currency::newCurrencyAmount(2.5, "ETH", "ETH", 4, true), true,
          address[2] == '1' ? "partially" : "fully", address[2] == '1', false, address[2] == '2'));
    }
    // The last account is "0x2", which is why the first keyPair line ends in "2 0x2 false". The
    // second pair has no accounts, so its observed address is empty and its line shows two spaces
    // after the 0.
    seed->setLastAccountAsObservedAccount();
    auto key = modules::shared::newKeyPairItem("0xkey", "0x04", "Imported", "objects",
                                               KeyPairType::PrivateKeyImport, "", 0, false, "");
    keyPairs->setItems({seed, key});
    auto members = dispatch::make<modules::shared::member_model::Model>();
    members->setItems({member("0xa", "Alice"), member("0xb", "")});

    dispatch::QmlApplicationEngine engine;
    dispatch::QVariant probeVariant(*probe);
    dispatch::QVariant keyPairsVariant(*keyPairs);
    dispatch::QVariant membersVariant(*members);
    engine.setRootContextProperty("probe", probeVariant);
    engine.setRootContextProperty("keyPairs", keyPairsVariant);
    engine.setRootContextProperty("members", membersVariant);
    engine.loadData(document);

    std::vector<std::string> loaded = reports;
    // The order in which delegates complete is not what is checked here, so both sides are
    // compared in sorted order.
    std::sort(loaded.begin(), loaded.end());
    EXPECT_EQ(loaded, (std::vector<std::string>{
                          "account 0xseed Acc 0x1 0x1 partially 2.5 ETH true true false",
                          "account 0xseed Acc 0x2 0x2 fully 2.5 ETH true false true",
                          "keyPair 0 0xseed Savings 1 partially 2 0x2 false",
                          "keyPair 1 0xkey Imported 2 fully 0  false",
                          "member 0xa Alice [] false 0 4",
                          "member 0xb zzz [] false 0 4",  // no verified name, no name, no alias
                          "outside true true true true true",
                      }));

    // Changes made by the program after loading reach QML.
    reports.clear();
    // The new row's delegate completes before the count handler runs, so the member line comes
    // ahead of "count 3".
    members->addItem(member("0xc", "Carol"));
    // "0xa" sits in row 0 and is the only row touched, so the notice starts and ends at 0. The
    // roles are compared in the order they were sent.
    members->updateItem("0xa", "Alice", "", false, "", "", "", false, false,
                        modules::shared::TrustStatus::Trusted,
                        modules::shared::ContactRequestState::None);
    EXPECT_EQ(reports, (std::vector<std::string>{"member 0xc Carol [] false 0 4", "count 3",
                                                 "dataChanged 0 0 273,272,271"}));
    // The engine goes first, so that no delegate is still bound to a model when the models are
    // released.
    engine.release();
    keyPairs->release();
    members->release();
  }
  api.dos_qguiapplication_delete();
}

}  // namespace
