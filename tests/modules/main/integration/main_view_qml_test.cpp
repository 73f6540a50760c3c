// A QML document reads the main view over the real bridge: the section rows by role name, the
// model's count and one section's JSON, the badge recount that waits for the event loop, and
// the transaction toast's arguments by their names.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/class_list.h"
#include "dispatch/class_builder.h"
#include "dispatch/dos_api.h"
#include "dispatch/qml_application_engine.h"
#include "dispatch/qobject_base.h"
#include "dispatch/qvariant.h"
#include "modules/main/section_rows.h"
#include "modules/main/view.h"
#include "support/build_paths.h"

namespace {

using modules::main::SectionItem;
using modules::main::SectionType;
using Lines = std::vector<std::string>;

// Shared by the probe and the test body, since the slot has no other way back to the test. Lines
// gather in the order QML reports them and stay until the test clears them, so each comparison
// covers everything since the last clear.
Lines reports;

// A main module that only writes down the badge counts its view hands it.
class RecordingDelegate : public modules::main::ModuleInterface {
 public:
  // Serves twice: the test compares it, and Probe::tick polls it to learn that the event loop has
  // done its work.
  Lines calls;
  // Keeps the count in the line, so a wrong sum fails the comparison as plainly as a missing call.
  void meMentionedCountChanged(std::int64_t count) override {
    calls.push_back("meMentionedCountChanged " + std::to_string(count));
  }
};

// QML reports through it; its ticks end the event loop once the delegate heard something.
class Probe : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  // Not owned, and tick reads it without a null check, so it must be set before the document's
  // timer can fire.
  const RecordingDelegate* delegate = nullptr;
  // Counts only the ticks that found no call yet.
  int ticks = 0;

  void report(const std::string& line) { reports.push_back(line); }
  void tick() {
    // The exit is queued: asked once, so that no second one ends a later run at once.
    if (exitAsked) return;
    // The left side is tested first, so ticks grows only while nothing has been heard. If no
    // recount comes, the 501st tick, about 2.5 seconds at the timer's 5 ms, ends the loop anyway;
    // the test then fails on the missing calls instead of hanging.
    if (!delegate->calls.empty() || ++ticks > 500) {
      exitAsked = true;
      dispatch::dosApi().dos_qguiapplication_exit(0);
    }
  }
  bool exitAsked = false;
};

// The names given here are the ones the document calls, probe.report and probe.tick, so renaming a
// slot means changing the QML text too.
const dispatch::ClassInfo& Probe::staticClassInfo() {
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<Probe>("Probe")
                                              .slot("report", &Probe::report, {"line"})
                                              .slot("tick", &Probe::tick)
                                              .build();
  return info;
}

// The document looks up mainModule and probe by name, so both must be context properties before it
// loads. A row prints "none" where it has no member or token model, which keeps that case apart
// from an empty model, printed as 0.
constexpr const char* document = R"(
import QtQuick
Item {
  Repeater {
    model: mainModule.sectionsModel
    delegate: Item {
      Component.onCompleted: probe.report("row " + index + " " + model.id + " " + name + " " +
          sectionType + " " + amIBanned + " " + (allMembers ? allMembers.count : "none") + " " +
          (communityTokens ? communityTokens.count : "none") + " " + notificationsCount)
    }
  }
  // The handler names the arguments it reads, so they come by name from the meta-object.
  Connections {
    target: mainModule
    onShowTransactionToast: probe.report("toast " + [uuid, txType, fromChainId, toChainId,
        fromAddr, fromName, toAddr, toName, txToAddr, txToName, txHash, approvalTx, fromAmount,
        toAmount, fromAsset, toAsset, username, publicKey, packId, communityId, communityName,
        communityInvolvedTokens, communityTotalAmount, communityAmount1,
        communityAmountInfinite1, communityAssetName1, communityAssetDecimals1, communityAmount2,
        communityAmountInfinite2, communityAssetName2, communityAssetDecimals2,
        communityInvolvedAddress, communityNubmerOfInvolvedAddresses, communityOwnerTokenName,
        communityMasterTokenName, communityDeployedTokenName, status, error].join("|"))
  }
  Timer {
    interval: 5
    repeat: true
    running: true
    onTriggered: probe.tick()
  }
  Component.onCompleted: {
    probe.report("count " + mainModule.sectionsModel.count + " loaded " + mainModule.mainLoaded +
        " " + mainModule.sectionsLoaded + " active [" + mainModule.activeSection.id + "]");
    probe.report("json " + mainModule.sectionsModel.getSectionByIdJson("0xc0"));
    probe.report("missing [" + mainModule.sectionsModel.getSectionByIdJson("none") + "]");
  }
}
)";

TEST(MainViewQmlTest, QmlReadsSectionsBadgeAndToast) {
  // The order matters: the function table comes first because the later bridge calls go through
  // it, then the application, then the meta-objects, and only then the objects that use them.
  dispatch::setDosApi(dispatch::loadDosApi(DOTHERSIDE_PATH));
  const dispatch::DosApi& api = dispatch::dosApi();
  api.dos_qguiapplication_create();
  app::buildMetaObjects();
  // Probe belongs to this test alone, so the application's own list cannot build it.
  Probe::staticClassInfo().build();
  {
    // Declared before the view, which calls back into it, so it is still alive when the view is
    // released at the end of the block.
    RecordingDelegate delegate;
    auto view = dispatch::make<modules::main::View>(delegate);
    auto probe = dispatch::make<Probe>();
    probe->delegate = &delegate;

    SectionItem chats = main_test::sectionRow("0x04", SectionType::Chat, "Messages");
    chats.notificationsCount = 1;
    SectionItem community = modules::shared::initSectionItem(
        "0xc0", SectionType::Community, "Cats", modules::shared::MemberRole::Admin, false,
        "All about cats", "", "", "", "", "", "#ff0000", "", true, 2, false, true, true, false,
        false, false, false, true, true, 1, false, false,
        {main_test::memberRow("0x1"), main_test::memberRow("0x2")}, 2, false, false, true, {}, 1);
    // The rows are in the model before the engine loads, so the document's first count is already
    // 3. Their order here gives the index each row prints.
    view->model().addItems(
        {main_test::sectionRow("wallet", SectionType::Wallet, "Wallet"), chats, community});

    dispatch::QmlApplicationEngine engine;
    dispatch::QVariant viewVariant(*view);
    dispatch::QVariant probeVariant(*probe);
    engine.setRootContextProperty("mainModule", viewVariant);
    engine.setRootContextProperty("probe", probeVariant);
    engine.loadData(document);

    // The order in which the components complete is not part of the test, so a sorted copy is
    // compared. The expected lines must therefore stand in sorted order: count, json, missing,
    // row.
    Lines loaded = reports;
    std::sort(loaded.begin(), loaded.end());
    // For example, "row 2 0xc0 Cats 3 true 2 0 2" reads: index 2, the id and name, section type 3,
    // banned, two members, a token model with no entries, two notifications.
    EXPECT_EQ(loaded,
              (Lines{
                  "count 3 loaded false false active []",
                  R"(json {"id":"0xc0","name":"Cats","memberRole":4,"isControlNode":false,)"
                  R"("description":"All about cats","introMessage":"","outroMessage":"",)"
                  R"("image":"","bannerImageData":"","icon":"","color":"#ff0000","tags":"",)"
                  R"("hasNotification":true,"notificationsCount":2,"active":false,)"
                  R"("enabled":true,"joined":true,"spectated":false,"canJoin":false,)"
                  R"("canManageUsers":false,"canRequestAccess":false,"isMember":true,)"
                  R"("amIBanned":true,"access":1,"ensOnly":false,"nbMembers":2,"encrypted":true})",
                  "missing []",
                  "row 0 wallet Wallet 1 false none none 0",
                  "row 1 0x04 Messages 2 false none none 1",
                  "row 2 0xc0 Cats 3 true 2 0 2",
              }));

    // The recount waits for the event loop; each announcement gives one, after both changes.
    reports.clear();
    view->model().updateNotifications("0x04", true, 5);
    view->model().updateNotifications("wallet", true, 40);  // no chat section: not counted
    // Still empty here, which proves that the updates did not call the delegate directly.
    EXPECT_EQ(delegate.calls, Lines{});
    api.dos_qguiapplication_exec();
    // The chat now has 5 and the community keeps its 2, which makes 7; counting the wallet's 40 as
    // well would give 47. Both calls carry the final sum.
    EXPECT_EQ(delegate.calls, (Lines{"meMentionedCountChanged 7", "meMentionedCountChanged 7"}));
    EXPECT_EQ(reports, Lines{});  // the rows changed in place, the delegates stayed

    // Every argument distinct, so each name must find its own value.
    modules::main::TransactionToast toast;
    toast.uuid = "u-1";
    toast.txType = 8;
    toast.fromChainId = 1;
    toast.toChainId = 10;
    toast.fromAddr = "0xfrom";
    toast.fromName = "Savings";
    toast.toAddr = "0xto";
    toast.toName = "Friend";
    toast.txToAddr = "0xrouter";
    toast.txToName = "Router";
    toast.txHash = "0xhash";
    toast.approvalTx = true;
    toast.fromAmount = "100";
    toast.toAmount = "99";
    toast.fromAsset = "ETH";
    toast.toAsset = "USDC";
    toast.username = "ann.eth";
    toast.publicKey = "0x04";
    toast.packId = "7";
    toast.communityId = "0xc0";
    toast.communityName = "Cats";
    toast.communityInvolvedTokens = 2;
    toast.communityTotalAmount = "300";
    toast.communityAmount1 = "200";
    toast.communityAmountInfinite1 = false;
    toast.communityAssetName1 = "Owner";
    toast.communityAssetDecimals1 = 18;
    toast.communityAmount2 = "100";
    toast.communityAmountInfinite2 = true;
    toast.communityAssetName2 = "Master";
    toast.communityAssetDecimals2 = 6;
    toast.communityInvolvedAddress = "0xinvolved";
    toast.communityNubmerOfInvolvedAddresses = 3;
    toast.communityOwnerTokenName = "Own";
    toast.communityMasterTokenName = "Mas";
    toast.communityDeployedTokenName = "Dep";
    toast.status = "Success";
    toast.error = "none";
    // The event loop does not run between this call and the check, so the handler has to run
    // within the call itself.
    view->showTransactionToast(toast);
    // The values follow the order of the array in the document, joined as text, so the number 8
    // and the flag true appear as plain words.
    EXPECT_EQ(reports, Lines{"toast u-1|8|1|10|0xfrom|Savings|0xto|Friend|0xrouter|Router|0xhash|"
                             "true|100|99|ETH|USDC|ann.eth|0x04|7|0xc0|Cats|2|300|200|false|"
                             "Owner|18|100|true|Master|6|0xinvolved|3|Own|Mas|Dep|Success|none"});

    // The engine goes first because its document still refers to the view and the probe.
    engine.release();
    view->release();
    probe->release();
  }
  // Stands outside the block, so the engine and the variants are destroyed while the application
  // still exists.
  api.dos_qguiapplication_delete();
}

}  // namespace
