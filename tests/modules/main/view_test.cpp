/*
 * Tests the main window's View against a recording module and a fake bridge. Slots are called by
 * name through callSlot, as the bridge would, and RecordingDelegate writes each call the view
 * makes as one line of text. A test acts and then takes the lines with calls(), which empties the
 * record, so a check covers just what happened since the one before; newConsole() does the same
 * for log text. Signals and connections are read back from the fake bridge. The class's table of
 * properties, signals and slots is compared as a whole, without making a view.
 */
#include "modules/main/view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/class_list.h"
#include "core/logging/log_fixture.h"
#include "dispatch/slot_call.h"
#include "modules/main/section_rows.h"
#include "modules/shared/bridge_events.h"
#include "modules/shared/class_table.h"

namespace {

using dispatch::QVariant;
using dispatch_test::callSlot;
using dispatch_test::params;
using modules::main::NotificationDetails;
using modules::main::SectionItem;
using modules::main::SectionType;
using modules::main::TransactionToast;
using modules::main::View;
using shared_test::fake;
using shared_test::objectOf;
using Lines = std::vector<std::string>;

// Copies the view into a string, since the lines below are joined with + and a std::string does
// not take a string_view there.
std::string text(std::string_view value) {
  return std::string(value);
}

// Counts matches that do not overlap, as the search goes on behind the last match: "aa" occurs
// once in "aaa". The needle must not be empty, or the position would never advance and the loop
// would not end.
std::size_t countOf(const std::string& haystack, std::string_view needle) {
  std::size_t count = 0;
  for (auto at = haystack.find(needle); at != std::string::npos;
       at = haystack.find(needle, at + needle.size())) {
    ++count;
  }
  return count;
}

// A main module that writes down every call its view makes and answers with set values.
class RecordingDelegate : public modules::main::ModuleInterface {
 public:
  // One line per call, in the order of arrival. The fixture's calls() moves the lines out and
  // leaves an empty list behind.
  Lines calls;
  // Null until a test sets it, which gives the case of no app network. The test that sets an item
  // also releases it.
  services::network::NetworkItemPtr appNetwork;

  services::network::NetworkItemPtr getAppNetwork() override {
    calls.push_back("getAppNetwork");
    return appNetwork;
  }
  void meMentionedCountChanged(std::int64_t count) override {
    calls.push_back("meMentionedCountChanged " + std::to_string(count));
  }
  // Writes out the arguments one by one, so that two swapped strings or numbers change the line.
  // The details are reduced to whether they equal a default-made value, because the slot has no
  // parameter for them.
  void displayEphemeralNotification(std::string_view title, std::string_view subTitle,
                                    std::string_view image, std::string_view icon,
                                    std::string_view iconColor, bool loading,
                                    std::int64_t ephNotifType, std::int64_t actionType,
                                    std::string_view actionData, std::string_view url,
                                    const NotificationDetails& details) override {
    calls.push_back("displayEphemeralNotification " + text(title) + " " + text(subTitle) + " " +
                    text(image) + " " + text(icon) + " " + text(iconColor) + " " +
                    (loading ? "loading" : "done") + " " + std::to_string(ephNotifType) + " " +
                    std::to_string(actionType) + " " + text(actionData) + " " + text(url) +
                    (details == NotificationDetails{} ? " no details" : " details"));
  }
  void removeEphemeralNotification(std::int64_t id) override {
    calls.push_back("removeEphemeralNotification " + std::to_string(id));
  }
  void ephemeralNotificationClicked(std::int64_t id) override {
    calls.push_back("ephemeralNotificationClicked " + std::to_string(id));
  }
  void viewDidLoad() override { calls.push_back("viewDidLoad"); }
  // Writes the id alone, in brackets, so that a call with an empty item still shows clearly, as
  // "setActiveSection []".
  void setActiveSection(const SectionItem& item) override {
    calls.push_back("setActiveSection [" + item.id + "]");
  }
  void setActiveSectionById(std::string_view id) override {
    calls.push_back("setActiveSectionById " + text(id));
  }
  void setCurrentUserStatus(std::int64_t status) override {
    calls.push_back("setCurrentUserStatus " + std::to_string(status));
  }
  // The text is returned so that a test can see the view pass the module's own answer on; the
  // search module's getter does likewise with another word.
  QVariant getChatSectionModuleAsVariant() override {
    calls.push_back("getChatSectionModuleAsVariant");
    return QVariant("chats");
  }
  // An empty id gets a null variant and any other id a text that contains it. The test of the
  // prepared community relies on this to tell a remembered id from a forgotten one.
  QVariant getCommunitySectionModule(std::string_view id) override {
    calls.push_back("getCommunitySectionModule [" + text(id) + "]");
    return id.empty() ? QVariant() : QVariant("community " + text(id));
  }
  QVariant getAppSearchModule() override {
    calls.push_back("getAppSearchModule");
    return QVariant("search");
  }
  std::string getOwnerTokenAsJson(std::string_view id) override {
    calls.push_back("getOwnerTokenAsJson " + text(id));
    return "{}";
  }
  bool isEnsVerified(std::string_view key) override {
    calls.push_back("isEnsVerified " + text(key));
    return true;
  }
  // The reason is written in brackets because the slot has no such parameter: the view fills in an
  // empty one, and the line then ends in "[]".
  void resolveENS(std::string_view name, std::string_view uuid, std::string_view reason) override {
    calls.push_back("resolveENS " + text(name) + " " + text(uuid) + " [" + text(reason) + "]");
  }
  // The message is bracketed for the same cause: the slot takes a section and a chat, and the view
  // adds an empty message.
  void switchTo(std::string_view section, std::string_view chat,
                std::string_view message) override {
    calls.push_back("switchTo " + text(section) + " " + text(chat) + " [" + text(message) + "]");
  }
  bool isConnected() override {
    calls.push_back("isConnected");
    return true;
  }
  void prepareAuthenticationModule() override { calls.push_back("prepareAuthenticationModule"); }
  void destroyAuthenticationModule() override { calls.push_back("destroyAuthenticationModule"); }
  // A null variant reads as an empty string, so in the table of forwarding slots this getter has
  // "" as its result, just like a slot that returns nothing.
  QVariant getAuthenticationModule() override {
    calls.push_back("getAuthenticationModule");
    return QVariant();
  }
  void prepareSigningModule() override { calls.push_back("prepareSigningModule"); }
  void destroySigningModule() override { calls.push_back("destroySigningModule"); }
  QVariant getSigningModule() override {
    calls.push_back("getSigningModule");
    return QVariant();
  }
  void prepareQuenletManagementModule() override {
    calls.push_back("prepareQuenletManagementModule");
  }
  void destroyQuenletManagementModule() override {
    calls.push_back("destroyQuenletManagementModule");
  }
  QVariant getQuenletManagementModule() override {
    calls.push_back("getQuenletManagementModule");
    return QVariant();
  }
  void activateMirvokDeepLink(std::string_view link) override {
    calls.push_back("activateMirvokDeepLink " + text(link));
  }
  void windowActivated() override { calls.push_back("windowActivated"); }
  void windowDeactivated() override { calls.push_back("windowDeactivated"); }
  void connectionChange(std::string_view type, bool expensive) override {
    calls.push_back("connectionChange " + text(type) + (expensive ? " expensive" : " cheap"));
  }
  void setCommunityIdToSpectate(std::string_view id) override {
    calls.push_back("setCommunityIdToSpectate " + text(id));
  }
  void addressWasShown(std::string_view address) override {
    calls.push_back("addressWasShown " + text(address));
  }
  void startTokenHoldersManagement(std::string_view id, std::int64_t chainId,
                                   std::string_view address) override {
    calls.push_back("startTokenHoldersManagement " + text(id) + " " + std::to_string(chainId) +
                    " " + text(address));
  }
  void stopTokenHoldersManagement() override { calls.push_back("stopTokenHoldersManagement"); }
  void loadMembersForSectionId(std::string_view id) override {
    calls.push_back("loadMembersForSectionId " + text(id));
  }
  // std::to_string takes the bool as an int, so the line has 1 or 0 and not true or false.
  void requestGetCredentialFromKeychainResult(bool success, std::string_view secret) override {
    calls.push_back("requestGetCredentialFromKeychainResult " + std::to_string(success) + " " +
                    text(secret));
  }
  void credentialStoredToKeychainResult(bool success) override {
    calls.push_back("credentialStoredToKeychainResult " + std::to_string(success));
  }
  void signOutAndQuit() override { calls.push_back("signOutAndQuit"); }
};

// Makes a section row with just the fields these tests vary. The enabled flag and the count are
// set after sectionRow, so the arguments win over whatever it puts there.
SectionItem section(const std::string& id, SectionType type, bool enabled = true,
                    std::int64_t notificationsCount = 0) {
  SectionItem item = main_test::sectionRow(id, type);
  item.enabled = enabled;
  item.notificationsCount = notificationsCount;
  return item;
}

class MainViewTest : public logtest::LogTest {
 protected:
  void SetUp() override {
    LogTest::SetUp();
    // Must follow the base SetUp and come before the view is made. Tests count warnings in the
    // console text, so the level has to let them through.
    core::logging::setMinLevels(core::logging::LogLevel::TRACE, core::logging::LogLevel::NONE);
    fake();
    // Cleared before the view is made and not after, so that the connection set up while making it
    // stays on record for the test that checks it.
    shared_test::clearEvents();
    view = dispatch::make<View>(delegate);
  }
  void TearDown() override {
    // The view is released before the error check, so errors recorded during its release count
    // too. The log fixture is taken down last.
    view->release();
    EXPECT_EQ(fake().errors(), Lines{});
    LogTest::TearDown();
  }

  // What the console got since the last look.
  std::string newConsole() {
    std::string all = consoleText();
    // substr throws when the start lies beyond the end. The min covers a console text that has
    // become shorter than what was already seen; the result is then empty.
    std::string fresh = all.substr(std::min(consoleSeen, all.size()));
    consoleSeen = all.size();
    return fresh;
  }
  // The delegate's calls since the last look.
  Lines calls() { return std::exchange(delegate.calls, {}); }
  // Calls a slot by its name, the way the bridge does, so these tests cover the dispatch of names
  // and arguments as well as the method behind it.
  QVariant call(std::string_view slot, std::vector<QVariant> args = {}) {
    return callSlot(*view, slot, std::move(args));
  }

  // The view keeps using this object, so it is declared first: members are destroyed in reverse
  // order, and the delegate outlives the fixture's hold on the view.
  RecordingDelegate delegate;
  std::shared_ptr<View> view;
  // The length of console text already handed out by newConsole(), not a count of lines.
  std::size_t consoleSeen = 0;
};

// Works on the static class info, so no view is needed. Names and parameter names are compared
// letter for letter: renaming a parameter or changing its type counts as a change of the contract,
// even if the C++ code still builds.
TEST(MainViewClassTest, MetaObjectIsTheMainWindowsContract) {
  // Three groups: properties with their read slot and, where there is one, their notify signal,
  // then signals, then slots with their result type. appSearchModule has no notify signal. Whoever
  // adds a member to the view adds its line here.
  const shared_test::ClassTable expected{
      "View",
      {
          "property mainLoaded: bool read getMainLoaded notify mainLoadedChanged",
          "property appNetworkId: qlonglong read getAppNetworkId notify appNetworkChanged",
          "property sectionsModel: QVariant read getModel notify modelChanged",
          "property ephemeralNotificationModel: QVariant read getEphemeralNotificationModel "
          "notify ephemeralNotificationModelChanged",
          "property activeSection: QVariant read getActiveSection notify activeSectionChanged",
          "property sectionsLoaded: bool read getSectionsLoaded notify sectionsLoadedChanged",
          "property appSearchModule: QVariant read getAppSearchModule",
          "property isOnline: bool read isConnected notify onlineStatusChanged",
          "property notificationAvailable: bool read notificationAvailable notify "
          "notificationAvailableChanged",
          "property authenticationModule: QVariant read getAuthenticationModule notify "
          "authenticationModuleChanged",
          "property signingModule: QVariant read getSigningModule notify signingModuleChanged",
          "property quenletManagementModule: QVariant read getQuenletManagementModule notify "
          "quenletManagementModuleChanged",
      },
      {
          "signal mainLoadedChanged()",
          "signal appNetworkChanged()",
          "signal modelChanged()",
          "signal ephemeralNotificationModelChanged()",
          "signal playNotificationSound()",
          "signal openStoreToKeychainPopup()",
          "signal mailserverWorking()",
          "signal mailserverNotWorking()",
          "signal displayWindowsOsNotification(title: QString, message: QString)",
          "signal activeSectionChanged()",
          "signal sectionsLoadedChanged()",
          "signal resolvedENS(resolvedPubKey: QString, resolvedAddress: QString, uuid: QString)",
          "signal openActivityCenter(group: qlonglong)",
          "signal openCommunityMembershipRequestsView(sectionId: QString)",
          "signal onlineStatusChanged(connected: bool)",
          "signal notificationAvailableChanged()",
          "signal displayUserProfile(publicKey: QString)",
          "signal authenticationModuleChanged()",
          "signal signingModuleChanged()",
          "signal quenletManagementModuleChanged()",
          "signal showToastAccountAdded(name: QString)",
          "signal showToastAccountRemoved(name: QString)",
          "signal showToastKeypairRenamed(oldName: QString, newName: QString)",
          "signal showNetworkEndpointUpdated(name: QString, isTest: bool)",
          "signal showToastKeypairRemoved(keypairName: QString)",
          "signal showToastKeypairsImported(keypairName: QString, keypairsCount: qlonglong, error: "
          "QString)",
          "signal showToastPairingFallbackCompleted()",
          "signal requestGetCredentialFromKeychain(key: QString)",
          "signal requestStoreCredentialToKeychain(key: QString, password: QString)",
          "signal showTransactionToast(uuid: QString, txType: qlonglong, fromChainId: qlonglong, "
          "toChainId: "
          "qlonglong, fromAddr: QString, fromName: QString, toAddr: QString, toName: QString, "
          "txToAddr: QString, txToName: QString, txHash: QString, approvalTx: bool, fromAmount: "
          "QString, toAmount: QString, fromAsset: QString, toAsset: QString, username: QString, "
          "publicKey: QString, packId: QString, communityId: QString, communityName: QString, "
          "communityInvolvedTokens: qlonglong, communityTotalAmount: QString, communityAmount1: "
          "QString, communityAmountInfinite1: bool, communityAssetName1: QString, "
          "communityAssetDecimals1: qlonglong, communityAmount2: QString, "
          "communityAmountInfinite2: "
          "bool, communityAssetName2: QString, communityAssetDecimals2: qlonglong, "
          "communityInvolvedAddress: QString, communityNubmerOfInvolvedAddresses: qlonglong, "
          "communityOwnerTokenName: QString, communityMasterTokenName: QString, "
          "communityDeployedTokenName: QString, status: QString, error: QString)",
          "signal newsFeedEphemeralNotification(newsTitle: QString, notificationId: QString)",
          "signal communityMemberStatusEphemeralNotification(communityName: QString, memberName: "
          "QString, membershipState: qlonglong)",
          "signal openUrl(url: QString)",
          "signal navigateToMessageDetails()",
          "signal navigateToMessageList()",
          "signal wcLinkActivated(url: QString)",
      },
      {
          "slot getMainLoaded(): bool",
          "slot getAppNetworkId(): qlonglong",
          "slot getModel(): QVariant",
          "slot onNotificationsCountChanged(): void",
          "slot getEphemeralNotificationModel(): QVariant",
          "slot displayEphemeralNotification(title: QString, subTitle: QString, image: QString, "
          "icon: QString, iconColor: QString, loading: bool, ephNotifType: qlonglong, actionType: "
          "qlonglong, "
          "actionData: QString, url: QString): void",
          "slot removeEphemeralNotification(id: QString): void",
          "slot ephemeralNotificationClicked(id: QString): void",
          "slot getActiveSection(): QVariant",
          "slot setNthEnabledSectionActive(nth: qlonglong): void",
          "slot setActiveSectionById(sectionId: QString): void",
          "slot setActiveSectionBySectionType(sectionType: qlonglong): void",
          "slot switchTo(sectionId: QString, chatId: QString): void",
          "slot setCurrentUserStatus(status: qlonglong): void",
          "slot getSectionsLoaded(): bool",
          "slot prepareCommunitySectionModuleForCommunityId(communityId: QString): void",
          "slot getCommunitySectionModule(): QVariant",
          "slot getChatSectionModule(): QVariant",
          "slot getAppSearchModule(): QVariant",
          "slot getOwnerTokenAsJson(communityId: QString): QString",
          "slot isEnsVerified(publicKey: QString): bool",
          "slot resolveENS(ensName: QString, uuid: QString): void",
          "slot isConnected(): bool",
          "slot notificationAvailable(): bool",
          "slot prepareAuthenticationModule(): void",
          "slot destroyAuthenticationModule(): void",
          "slot getAuthenticationModule(): QVariant",
          "slot prepareSigningModule(): void",
          "slot destroySigningModule(): void",
          "slot getSigningModule(): QVariant",
          "slot prepareQuenletManagementModule(): void",
          "slot destroyQuenletManagementModule(): void",
          "slot getQuenletManagementModule(): QVariant",
          "slot activateMirvokDeepLink(mirvokDeepLink: QString): void",
          "slot windowActivated(): void",
          "slot windowDeactivated(): void",
          "slot connectionChange(connectionType: QString, isExpensive: bool): void",
          "slot setCommunityIdToSpectate(communityId: QString): void",
          "slot addressWasShown(address: QString): void",
          "slot startTokenHoldersManagement(communityId: QString, chainId: qlonglong, "
          "contractAddress: QString): void",
          "slot stopTokenHoldersManagement(): void",
          "slot loadMembersForSectionId(communityId: QString): void",
          "slot requestGetCredentialFromKeychainResult(success: bool, secret: QString): void",
          "slot credentialStoredToKeychainResult(success: bool): void",
          "slot signOutAndQuit(): void",
      },
  };
  const auto actual = shared_test::classTable(View::staticClassInfo());
  EXPECT_EQ(actual, expected);
  // The sizes follow from the comparison above but name the group that has grown or shrunk,
  // without a search through a long difference. A new entry changes both its table line and the
  // number here.
  EXPECT_EQ(actual.properties.size(), 12u);
  EXPECT_EQ(actual.signals.size(), 36u);
  EXPECT_EQ(actual.slots.size(), 45u);

  // The main window's classes are program classes.
  const auto classes = app::programClasses();
  // The search is for the address of each class info, so the program's list must hold these very
  // objects and not equal ones.
  for (const dispatch::ClassInfo* info :
       {&View::staticClassInfo(), &modules::main::SectionModel::staticClassInfo(),
        &modules::main::SectionDetails::staticClassInfo(),
        &modules::main::EphemeralNotificationModel::staticClassInfo()}) {
    EXPECT_NE(std::find(classes.begin(), classes.end(), info), classes.end()) << info->name();
  }
}

TEST_F(MainViewTest, StartsEmptyAndWiresTheBadgeRecountThroughTheEventLoop) {
  EXPECT_FALSE(call("getMainLoaded").toBool());
  EXPECT_FALSE(call("getSectionsLoaded").toBool());
  EXPECT_FALSE(call("notificationAvailable").toBool());
  // Compares the address inside the variant with that of the view's own object: the getters hand
  // out the live model, not a copy.
  EXPECT_EQ(objectOf(call("getModel")), view->model().vptr());
  EXPECT_EQ(objectOf(call("getActiveSection")), view->activeSection().vptr());
  EXPECT_EQ(objectOf(call("getEphemeralNotificationModel")),
            view->ephemeralNotificationModel().vptr());
  EXPECT_EQ(fake().rowCount(view->model().vptr()), 0);
  EXPECT_EQ(fake().rowCount(view->ephemeralNotificationModel().vptr()), 0);
  EXPECT_EQ(view->activeSection().getId(), "");
  // None of the reads above asked the module for anything; they were answered from the view's own
  // fields.
  EXPECT_EQ(calls(), Lines{});

  // One queued connection from the section model's count notice to the recount slot.
  const auto connections = fake().callsTo("dos_qobject_connect_static");
  // An assert and not an expect, because the lines below read connections[0].
  ASSERT_EQ(connections.size(), 1u);
  EXPECT_EQ(std::get<const void*>(connections[0].args[0]), view->model().vptr());
  // Qt's string form of a connection marks a signal with a leading 2 and a slot with a leading 1.
  // Both signatures must match the declared names, since such a connection is resolved by text at
  // run time.
  EXPECT_EQ(std::get<std::string>(connections[0].args[1]), "2notificationsCountChanged()");
  EXPECT_EQ(std::get<const void*>(connections[0].args[2]), view->vptr());
  EXPECT_EQ(std::get<std::string>(connections[0].args[3]), "1onNotificationsCountChanged()");
  // 2 is Qt::QueuedConnection: the slot runs later from the event loop, and not inside the model's
  // emit.
  EXPECT_EQ(std::get<int64_t>(connections[0].args[4]), 2);

  // The view's load() does no more towards the module than report itself, and only now, not while
  // it is made.
  view->load();
  EXPECT_EQ(calls(), Lines{"viewDidLoad"});
}

TEST_F(MainViewTest, UnknownSlotsWriteNothing) {
  for (const char* name : {"nosuch", "GetMainLoaded", "getmodel", ""}) {
    SCOPED_TRACE(name);
    // The last argument is what the result holds before the call. It comes back as it was, so an
    // unknown name writes no result at all. "getmodel" and "GetMainLoaded" show that upper and
    // lower case matter.
    EXPECT_EQ(callSlot(*view, name, {}, QVariant("untouched")).toString(), "untouched");
  }
  EXPECT_EQ(calls(), Lines{});
}

TEST_F(MainViewTest, ForwardingSlotsCallTheModule) {
  // One row of the table: the slot, its arguments, the lines the module must receive and the
  // result as text.
  struct Case {
    const char* slot;
    // A plain function pointer, which the lambdas convert to because they capture nothing. The
    // arguments are built anew when the case runs.
    std::vector<QVariant> (*args)();
    Lines calls;
    std::string result;  // "" for no result
  };
  const Case cases[] = {
      {"displayEphemeralNotification",
       [] {
         // Ten values, as the slot declares. The whole numbers are written as std::int64_t to
         // match its qlonglong parameters; a bare 2 would be an int. The view adds the eleventh
         // argument, default details, hence "no details" in the expected line.
         return params("Title", "Sub", "img", "icon", "red", true, std::int64_t{2}, std::int64_t{1},
                       "0xc0", "https://x");
       },
       {"displayEphemeralNotification Title Sub img icon red loading 2 1 0xc0 https://x no "
        "details"},
       ""},
      {"setActiveSectionById",
       [] { return params("wallet"); },
       {"setActiveSectionById wallet"},
       ""},
      {"switchTo", [] { return params("0xc0", "chat"); }, {"switchTo 0xc0 chat []"}, ""},
      {"getChatSectionModule", [] { return params(); }, {"getChatSectionModuleAsVariant"}, "chats"},
      {"getAppSearchModule", [] { return params(); }, {"getAppSearchModule"}, "search"},
      {"getOwnerTokenAsJson", [] { return params("0xc0"); }, {"getOwnerTokenAsJson 0xc0"}, "{}"},
      {"isEnsVerified", [] { return params("0x04"); }, {"isEnsVerified 0x04"}, "true"},
      {"resolveENS", [] { return params("ann.eth", "u1"); }, {"resolveENS ann.eth u1 []"}, ""},
      {"isConnected", [] { return params(); }, {"isConnected"}, "true"},
      {"prepareAuthenticationModule", [] { return params(); }, {"prepareAuthenticationModule"}, ""},
      {"destroyAuthenticationModule", [] { return params(); }, {"destroyAuthenticationModule"}, ""},
      {"getAuthenticationModule", [] { return params(); }, {"getAuthenticationModule"}, ""},
      {"prepareSigningModule", [] { return params(); }, {"prepareSigningModule"}, ""},
      {"destroySigningModule", [] { return params(); }, {"destroySigningModule"}, ""},
      {"getSigningModule", [] { return params(); }, {"getSigningModule"}, ""},
      {"prepareQuenletManagementModule",
       [] { return params(); },
       {"prepareQuenletManagementModule"},
       ""},
      {"destroyQuenletManagementModule",
       [] { return params(); },
       {"destroyQuenletManagementModule"},
       ""},
      {"getQuenletManagementModule", [] { return params(); }, {"getQuenletManagementModule"}, ""},
      {"activateMirvokDeepLink",
       [] { return params("mirvok-app://ac"); },
       {"activateMirvokDeepLink mirvok-app://ac"},
       ""},
      {"windowActivated", [] { return params(); }, {"windowActivated"}, ""},
      {"windowDeactivated", [] { return params(); }, {"windowDeactivated"}, ""},
      {"connectionChange",
       [] { return params("wifi", true); },
       {"connectionChange wifi expensive"},
       ""},
      {"setCommunityIdToSpectate",
       [] { return params("0xc0"); },
       {"setCommunityIdToSpectate 0xc0"},
       ""},
      {"addressWasShown", [] { return params("0x1"); }, {"addressWasShown 0x1"}, ""},
      {"startTokenHoldersManagement",
       [] { return params("0xc0", std::int64_t{10}, "0xa"); },
       {"startTokenHoldersManagement 0xc0 10 0xa"},
       ""},
      {"stopTokenHoldersManagement", [] { return params(); }, {"stopTokenHoldersManagement"}, ""},
      {"loadMembersForSectionId",
       [] { return params("0xc0"); },
       {"loadMembersForSectionId 0xc0"},
       ""},
      {"requestGetCredentialFromKeychainResult",
       [] { return params(true, "pw"); },
       {"requestGetCredentialFromKeychainResult 1 pw"},
       ""},
      {"credentialStoredToKeychainResult",
       [] { return params(false); },
       {"credentialStoredToKeychainResult 0"},
       ""},
      {"signOutAndQuit", [] { return params(); }, {"signOutAndQuit"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    const QVariant result = call(c.slot, c.args());
    // Compares the whole list, so a slot that called the module twice, or called something else
    // besides, would fail here. It also empties the record for the next case.
    EXPECT_EQ(calls(), c.calls);
    EXPECT_EQ(result.toString(), c.result);
  }
}

TEST_F(MainViewTest, ValuesTheViewLimitsOrParsesFirst) {
  // The user's status: 0 to 4 pass, anything else is Unknown.
  for (const auto& [given, passed] : std::vector<std::pair<std::int64_t, std::int64_t>>{
           {0, 0}, {3, 3}, {4, 4}, {5, 0}, {-1, 0}}) {
    // 5 and -1 lie just outside the range on either side and both reach the module as 0. The call
    // is still made; only the value is replaced.
    call("setCurrentUserStatus", params(given));
    EXPECT_EQ(calls(), Lines{"setCurrentUserStatus " + std::to_string(passed)}) << given;
  }

  // In-app notification ids arrive as decimal text.
  for (const char* slot : {"removeEphemeralNotification", "ephemeralNotificationClicked"}) {
    SCOPED_TRACE(slot);
    // This id has 19 digits. It fits a signed 64-bit number, but a double could not hold it
    // exactly, so the check shows that the text is parsed as a whole number without loss.
    call(slot, params("1709618828912345678"));
    call(slot, params("-5"));
    EXPECT_EQ(calls(),
              (Lines{std::string(slot) + " 1709618828912345678", std::string(slot) + " -5"}));
    // Throws away what was logged so far, so the counts below belong to the six bad ids.
    newConsole();
    // Empty text, a trailing letter, a leading space, a plus sign, a hex prefix, and 20 digits
    // that overflow 64 bits. The whole text must be a number: "12a" is not taken as 12. Each is
    // dropped with one warning and without a call to the module.
    for (const char* bad : {"", "12a", " 1", "+1", "0x10", "99999999999999999999"}) {
      call(slot, params(bad));
    }
    EXPECT_EQ(calls(), Lines{});
    const std::string console = newConsole();
    EXPECT_EQ(countOf(console, "WRN"), 6u);
    EXPECT_EQ(countOf(console, "topics=\"app-controller\""), 6u);
  }

  // The app network's chain id, 0 without one.
  EXPECT_EQ(call("getAppNetworkId").toInt64(), 0);
  core::json::records::NetworkDto network;
  network.chainId = 11155111;
  // The test makes this item and releases it itself a few lines on, after the last read. The
  // delegate just hands it out.
  delegate.appNetwork = services::network::newNetworkItem(network);
  EXPECT_EQ(call("getAppNetworkId").toInt64(), 11155111);
  delegate.appNetwork->release();
  // Two reads and two questions to the module: the view does not keep the network, so a change
  // there shows at the next read.
  EXPECT_EQ(calls(), (Lines{"getAppNetwork", "getAppNetwork"}));

  // One prepare serves one get.
  call("prepareCommunitySectionModuleForCommunityId", params("0xc0"));
  // Preparing calls no module operation; it just stores the id. The first get passes "0xc0" on and
  // clears it, so the second asks with an empty id and gets a null variant. A caller has to
  // prepare before each get.
  EXPECT_EQ(call("getCommunitySectionModule").toString(), "community 0xc0");
  EXPECT_TRUE(call("getCommunitySectionModule").isNull());
  EXPECT_EQ(calls(), (Lines{"getCommunitySectionModule [0xc0]", "getCommunitySectionModule []"}));
}

TEST_F(MainViewTest, SectionChoicesByPositionAndByType) {
  // Five rows, of which wallet, 0x04 and b are enabled. Counted among the enabled ones they are 0,
  // 1 and 2, though they stand in rows 1, 3 and 4.
  view->model().addItems({section("home", SectionType::HomePage, false),
                          section("wallet", SectionType::Wallet),
                          section("qr", SectionType::QrCodeScanner, false),
                          section("0x04", SectionType::Chat), section("b", SectionType::Browser)});
  struct Case {
    std::int64_t nth;
    const char* chosen;
  };
  // Disabled rows are skipped; past the enabled rows, or outside the rows, an empty row.
  const Case cases[] = {{0, "wallet"}, {1, "0x04"}, {2, "b"}, {3, ""}, {4, ""}, {5, ""}, {-1, ""}};
  // A position without an enabled row still leads to a call, with an empty item: 3 and 4 are valid
  // rows of the model but lie past the three enabled ones.
  for (const auto& c : cases) {
    call("setNthEnabledSectionActive", params(c.nth));
    EXPECT_EQ(calls(), Lines{"setActiveSection [" + std::string(c.chosen) + "]"}) << c.nth;
  }

  // Choosing by type does not look at the enabled flag, unlike choosing by position: type 0 finds
  // the disabled home row. A valid type that has no row, 9 here, passes an empty item on.
  call("setActiveSectionBySectionType", params(std::int64_t{10}));
  call("setActiveSectionBySectionType", params(std::int64_t{0}));  // the disabled home page
  call("setActiveSectionBySectionType", params(std::int64_t{9}));  // no Market row
  EXPECT_EQ(calls(),
            (Lines{"setActiveSection [b]", "setActiveSection [home]", "setActiveSection []"}));
  // Clears the console text so that the count below covers the two calls that follow.
  newConsole();
  // 11 and -1 are not section types. They are refused with a warning each and the module is not
  // called, which differs from a known type that merely has no row.
  call("setActiveSectionBySectionType", params(std::int64_t{11}));
  call("setActiveSectionBySectionType", params(std::int64_t{-1}));
  EXPECT_EQ(calls(), Lines{});
  EXPECT_EQ(countOf(newConsole(), "WRN"), 2u);
}

TEST_F(MainViewTest, TheBadgeCountsChatAndCommunitySectionsOnly) {
  // Chat 3 and the two communities 4 and 5 make 12. The disabled community counts as well, while
  // the wallet's 10 and the settings' 20 stay out.
  view->model().addItems({section("wallet", SectionType::Wallet, true, 10),
                          section("0x04", SectionType::Chat, true, 3),
                          section("settings", SectionType::ProfileSettings, true, 20),
                          section("0xc0", SectionType::Community, true, 4),
                          section("0xc1", SectionType::Community, false, 5)});
  // Called directly here, since the queued connection that normally leads to it is checked in a
  // test of its own.
  call("onNotificationsCountChanged");
  EXPECT_EQ(calls(), Lines{"meMentionedCountChanged 12"});
  // The change from 20 to 30 is in a section that does not count, so the sum stays 12. The module
  // is told again even though the number is the same.
  view->model().updateNotifications("settings", true, 30);
  call("onNotificationsCountChanged");
  EXPECT_EQ(calls(), Lines{"meMentionedCountChanged 12"});
}

TEST_F(MainViewTest, TheTransactionToastCarriesItsValuesInOrder) {
  // Sets a few fields spread over the whole struct, with differing values, so that a value left
  // out or inserted in the long signal would shift the later ones and show up.
  TransactionToast toast;
  toast.uuid = "u-1";
  toast.txType = 8;
  toast.fromChainId = 1;
  toast.toChainId = 10;
  toast.approvalTx = true;
  toast.communityNubmerOfInvolvedAddresses = 3;
  toast.error = "boom";
  // Drops what was recorded while the view was made, so that the toast's signal is the one
  // emission found below.
  shared_test::clearEvents();
  view->showTransactionToast(toast);
  const auto emitted = fake().callsTo("dos_qobject_signal_emit");
  ASSERT_EQ(emitted.size(), 1u);
  EXPECT_EQ(std::get<std::string>(emitted[0].args[1]), "showTransactionToast");
  // Four leading arguments, among them the emitting object and the signal's name, come before the
  // 38 signal values. The value at position n, counted from 0, is therefore args[4 + n]. This is
  // asserted because the lines below index up to 4 + 37.
  ASSERT_EQ(emitted[0].args.size(), 4u + 38u);
  EXPECT_EQ(shared_test::render(emitted[0].args[4]), "u-1");
  EXPECT_EQ(shared_test::render(emitted[0].args[5]), "8");
  // toChainId is the fourth value, position 3, so it stands at 4 + 3 = 7.
  EXPECT_EQ(shared_test::render(emitted[0].args[7]), "10");
  EXPECT_EQ(shared_test::render(emitted[0].args[4 + 11]), "true");
  // Position 32 counted from uuid at 0 in the signal's declaration. A parameter inserted before it
  // moves this index and the one for the error, which is the last, 37.
  EXPECT_EQ(shared_test::render(emitted[0].args[4 + 32]), "3");
  EXPECT_EQ(shared_test::render(emitted[0].args[4 + 37]), "boom");
}

// The base interface can be made on its own; its operations then report that they have no
// implementation. Such a failure must end as a log line at the bridge and not travel on into the
// caller.
TEST_F(MainViewTest, AnOperationTheModuleLacksIsLoggedAtTheBridgeBoundary) {
  modules::main::ModuleInterface bare;
  // A view of its own beside the fixture's, so it has to be released by hand at the end of the
  // test.
  auto lonely = dispatch::make<View>(bare);
  newConsole();
  // The operation failed before it gave an answer, so the result keeps its earlier content, as
  // with an unknown slot.
  EXPECT_EQ(callSlot(*lonely, "isConnected", {}, QVariant("untouched")).toString(), "untouched");
  callSlot(*lonely, "signOutAndQuit");
  const std::string console = newConsole();
  // One failure line for each of the two calls: a slot without a result is reported as well.
  EXPECT_EQ(countOf(console, "failure at the bridge boundary"), 2u);
  EXPECT_EQ(countOf(console, "No implementation available"), 2u);
  EXPECT_NE(console.find("isConnected"), std::string::npos);
  // Field-backed slots need nothing of the module.
  EXPECT_FALSE(callSlot(*lonely, "getMainLoaded").toBool());
  // Released inside the test, while bare still exists and before TearDown looks at the bridge's
  // errors.
  lonely->release();
}

}  // namespace
