// The chat and community sections: the three loading gates, the community section row, and
// the sections joined and left.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "global/local_account_sensitive_settings.h"
#include "global/settings_file.h"
#include "modules/main/chat_section/module.h"
#include "modules/main/main_fixture.h"
#include "modules/shared/bridge_events.h"
#include "services/community/event_args.h"

namespace main_test {
namespace {

using core::json::JsonNode;
using modules::shared::SectionType;
using services::community::CommunityArgs;
using services::community::CommunityDto;

// Exercises when the main module builds its chat and community sections and how joins, imports and
// leaves change them afterwards. The fixture helpers put community records into the service, build
// the module and send loading reports over the shared bus; the tests then read the section rows,
// the active section and the chat section modules back. Nothing is built until the three loading
// reports have arrived, so a test that needs rows must send them after loading the module. Tests
// that build the module more than once release the old one first, because the bus, services and
// settings outlive it.
std::string keyOf(char digit) {
  return "0x04" + std::string(128, digit);
}

// One flag sets both "joined" and "isMember". The record carries a single member and a single
// channel with the id "general", and later checks rely on both: a joined member count of 1, and
// "0xc2general" as the active item.
JsonNode communityRecord(const std::string& id, bool joined, bool spectated) {
  return {{"id", id},
          {"name", "Community " + id},
          {"joined", joined},
          {"spectated", spectated},
          {"isMember", joined},
          {"canJoin", true},
          {"color", "#abcdef"},
          {"members", {{keyOf('a'), {{"roles", {1}}}}}},
          {"chats", {{"general", {{"id", "general"}, {"name", "general"}}}}}};
}

// Adds to the main module fixture a count of the "signalMainLoaded" events and helpers that read
// the section rows as plain ids, so that order can be compared as a list.
class ChatSections : public MainModuleTest {
 protected:
  // The base set-up has to run first, since the subscription needs its bus. The handler captures
  // this fixture and adds to a counter that nothing resets when a module is rebuilt.
  void SetUp() override {
    MainModuleTest::SetUp();
    bindProfileSettings();
    bus->on("signalMainLoaded", backend::newUuid(), lifetime,
            [this](const backend::ArgsPtr&) { ++mainLoadedEvents; });
  }

  Lines rowIds() {
    Lines ids;
    for (const auto& item : view().model().items()) ids.push_back(item.id);
    return ids;
  }
  // The rows after the seven fixed ones.
  Lines sectionIds() {
    Lines ids = rowIds();
    // The min keeps the erase within the list when there are fewer than seven rows. With eight
    // rows it leaves one id, with five it leaves none.
    ids.erase(ids.begin(), ids.begin() + std::min<std::size_t>(7, ids.size()));
    return ids;
  }
  // Sends the three reports in one fixed order. The sections exist when this returns, because the
  // third report triggers the build within the emit.
  void reportAll() {
    for (const char* report : {"activeChatsLoaded", "communityDataLoaded", "contactsLoaded"})
      bus->emit(report);
  }
  // Returns the record as the service holds it. A copy can be changed by a test and handed to the
  // module without touching the service.
  CommunityDto cached(const std::string& id) { return communities->getCommunityById(id); }

  int mainLoadedEvents = 0;
};

TEST_F(ChatSections, TheBodyRunsOnceAtTheThirdReportInEveryOrder) {
  std::array<std::string, 3> reports = {"activeChatsLoaded", "communityDataLoaded",
                                        "contactsLoaded"};
  // std::next_permutation returns false after the last order in sorted sequence, so the loop must
  // start from the sorted one to visit all 3! = 6 orders.
  std::sort(reports.begin(), reports.end());
  int orders = 0;
  do {
    SCOPED_TRACE(reports[0] + " " + reports[1] + " " + reports[2]);
    // There is no module on the first pass, hence the test for null. On later passes the old one
    // is released before it is destroyed and a new one is built on the same bus.
    if (module) module->release();
    module.reset();
    // The subscription made in SetUp lasts through all six passes, so without this the later
    // passes would count the earlier events too.
    mainLoadedEvents = 0;
    buildAndLoad();
    bus->emit(reports[0]);
    bus->emit(reports[1]);
    // Two of three reports are not enough, whichever two they are: no row and no loaded flag yet.
    EXPECT_EQ(sectionIds(), Lines{});
    EXPECT_FALSE(view().getSectionsLoaded());
    bus->emit(reports[2]);
    // No community has been stored, so the build yields the personal section alone.
    EXPECT_EQ(sectionIds(), Lines{ownKey()});
    // A repeated report builds nothing more.
    bus->emit(reports[0]);
    bus->emit(reports[2]);
    EXPECT_EQ(sectionIds(), Lines{ownKey()});
    EXPECT_EQ(main().chatSectionModules().size(), 1u);
    EXPECT_EQ(mainLoadedEvents, 1);
    ++orders;
  } while (std::next_permutation(reports.begin(), reports.end()));
  EXPECT_EQ(orders, 6);
}

// One contact of the loaded list that its reader refuses (an object with a repeated key) is
// left out with one ERROR; the others load and the sections are still built.
TEST_F(ChatSections, AnUnreadableContactIsLeftOutAndTheSectionsStillBuild) {
  buildAndLoad();
  // Two of the gates are opened by hand; the third opens through the contacts service itself when
  // it handles the reply below.
  bus->emit("activeChatsLoaded");
  bus->emit("communityDataLoaded");
  const std::string good = R"({"id":")" + keyOf('a') + R"(","displayName":"Ann"})";
  // The repeated key "k" sits inside a nested object, yet it costs the whole contact and not just
  // its "emojiHash". The bad contact stands between two good ones to show that reading goes on
  // after it.
  const std::string bad = R"({"id":")" + keyOf('b') + R"(","emojiHash":[{"k":1,"k":2}]})";
  const std::string last = R"({"id":")" + keyOf('c') + R"(","displayName":"Cy"})";
  contacts->fetchContactsDone(R"({"response":{"result":[)" + good + "," + bad + "," + last +
                              R"(]},"error":""})");
  EXPECT_EQ(sectionIds(), Lines{ownKey()});
  EXPECT_TRUE(view().getSectionsLoaded());
  EXPECT_EQ(mainLoadedEvents, 1);
  EXPECT_EQ(contacts->getContactDetails(keyOf('a')).dto.displayName, "Ann");
  EXPECT_EQ(contacts->getContactDetails(keyOf('c')).dto.displayName, "Cy");
  EXPECT_EQ(contacts->getContacts().size(), 2u);
  const auto leftOut = consoleLinesWith("element left out");
  // An assertion that stops the test, since leftOut[0] is read next.
  ASSERT_EQ(leftOut.size(), 1u);
  for (const std::string& part :
       Lines{"ERR ", "member=result", "id=" + keyOf('b'), "Unexpected duplicated field name"})
    EXPECT_NE(leftOut[0].find(part), std::string::npos) << part << " in " << leftOut[0];
  // Dropping one element does not turn the reply as a whole into a failed fetch.
  EXPECT_TRUE(consoleLinesWith("error fetching contacts").empty());
}

TEST_F(ChatSections, MessagesThenTheJoinedAndSpectatedCommunitiesInStoredOrder) {
  // "0xleft" is neither joined nor spectated and gets no row. "0xc2" is stored ahead of "0xc1", so
  // a build that sorted by id would fail the order check.
  loadCommunities({communityRecord("0xc2", true, false), communityRecord("0xleft", false, false),
                   communityRecord("0xc1", false, true)});
  buildAndLoad();
  mark();
  reportAll();
  EXPECT_EQ(sectionIds(), (Lines{ownKey(), "0xc2", "0xc1"}));
  const auto messages = view().model().getItemById(ownKey());
  EXPECT_EQ(messages.sectionType, SectionType::Chat);
  EXPECT_EQ(messages.name, "Messages");
  EXPECT_EQ(messages.icon, "chat");
  EXPECT_TRUE(messages.joined);
  EXPECT_TRUE(messages.isMember);
  EXPECT_TRUE(messages.enabled);
  EXPECT_TRUE(messages.canJoin);
  EXPECT_TRUE(messages.canRequestAccess);
  EXPECT_FALSE(messages.hasNotification);
  EXPECT_EQ(messages.notificationsCount, 0);
  const auto spectated = view().model().getItemById("0xc1");
  EXPECT_FALSE(spectated.joined);
  EXPECT_TRUE(spectated.spectated);
  EXPECT_EQ(spectated.sectionType, SectionType::Community);
  // The personal section first, then the communities, each loaded and reported.
  Lines sections;
  // The container is walked in its own order, which has to match the order of the rows, not merely
  // hold the same ids.
  for (const auto& [id, section] : main().chatSectionModules()) {
    sections.push_back(id);
    EXPECT_TRUE(section->isLoaded()) << id;
  }
  EXPECT_EQ(sections, (Lines{ownKey(), "0xc2", "0xc1"}));
  EXPECT_TRUE(view().getSectionsLoaded());
  EXPECT_TRUE(view().getMainLoaded());
  EXPECT_EQ(mainLoadedEvents, 1);
  const Lines viewLines = shared_test::take(view());
  // Counting the exact line catches a second announcement, which a check of the final flag would
  // miss.
  EXPECT_EQ(std::count(viewLines.begin(), viewLines.end(), "mainLoadedChanged"), 1);
  EXPECT_EQ(std::count(viewLines.begin(), viewLines.end(), "sectionsLoadedChanged"), 1);
  // Every child and chat section has loaded: the application controller heard it once.
  EXPECT_EQ(app.mainDidLoadCalls, 1);
}

TEST_F(ChatSections, TheSavedSectionIsActivatedWhenItIsACommunityOrThePersonalChats) {
  struct Case {
    std::string saved;
    std::string active;
  };
  const Case cases[] = {{"0xc2", "0xc2"}, {"", "wallet"}, {"0xnone", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    if (module) module->release();
    module.reset();
    // The saved section and the communities are put in place before the module is built, so that
    // the load finds them. The setting is written anew on each pass because activating a section
    // may have changed it.
    global::localAccountSensitiveSettingsInstance()->setActiveSection(c.saved);
    loadCommunities(JsonNode::array({communityRecord("0xc2", true, false)}));
    buildAndLoad();
    reportAll();
    EXPECT_EQ(view().activeSection().getId(), c.active);
    EXPECT_EQ(main().getActiveSectionId(), c.active);
  }
  if (module) module->release();
  module.reset();
  // The personal section uses the user's own key as its id, so that key is also what is saved to
  // come back to Messages.
  global::localAccountSensitiveSettingsInstance()->setActiveSection(ownKey());
  buildAndLoad();
  reportAll();
  EXPECT_EQ(view().activeSection().getId(), ownKey());
  // The row's own flag is checked besides the view's active section, as the two are separate
  // pieces of state.
  EXPECT_TRUE(view().model().getItemById(ownKey()).active);
}

TEST_F(ChatSections, TheCommunitySectionRowFromItsRecord) {
  JsonNode record = communityRecord("0xc", true, false);
  // With role 4 the row reads as Admin and gets no members list, although the record has a member.
  record["memberRole"] = 4;
  record["isControlNode"] = true;
  record["description"] = "about";
  record["introMessage"] = "hi";
  record["outroMessage"] = "bye";
  record["images"] = {{"thumbnail", {{"uri", "thumb"}}}, {"banner", {{"uri", "banner"}}}};
  record["tags"] = {"Art"};
  record["permissions"] = {{"access", 3}, {"ens_only", true}};
  record["muted"] = true;
  record["encrypted"] = true;
  record["activeMembersCount"] = 12;
  record["canManageUsers"] = true;
  record["adminSettings"] = {{"pinMessageAllMembersEnabled", true}};
  loadCommunities(JsonNode::array({record}));
  // None of the three reports is sent. The item is made straight from the cached record and is
  // never put in the model.
  buildAndLoad();
  const auto item = main().createCommunitySectionItem(cached("0xc"));
  EXPECT_EQ(item.sectionType, SectionType::Community);
  EXPECT_EQ(item.id, "0xc");
  EXPECT_EQ(item.name, "Community 0xc");
  EXPECT_EQ(item.memberRole, modules::shared::MemberRole::Admin);
  EXPECT_TRUE(item.isControlNode);
  EXPECT_EQ(item.description, "about");
  EXPECT_EQ(item.introMessage, "hi");
  EXPECT_EQ(item.outroMessage, "bye");
  EXPECT_EQ(item.image, "thumb");
  EXPECT_EQ(item.bannerImageData, "banner");
  EXPECT_EQ(item.icon, "");
  EXPECT_EQ(item.color, "#abcdef");
  // The tags reach the row as JSON text, not as a list.
  EXPECT_EQ(item.tags, R"(["Art"])");
  EXPECT_TRUE(item.enabled);
  EXPECT_TRUE(item.joined);
  EXPECT_TRUE(item.canJoin);
  EXPECT_TRUE(item.canManageUsers);
  EXPECT_TRUE(item.isMember);
  EXPECT_TRUE(item.muted);
  EXPECT_EQ(item.access, 3);
  EXPECT_TRUE(item.ensOnly);
  // Counted from the record's one member, while the active count of 12 below is copied from its
  // own field and need not agree with it.
  EXPECT_EQ(item.joinedMembersCount, 1);
  EXPECT_TRUE(item.pinMessageAllMembersEnabled);
  EXPECT_TRUE(item.encrypted);
  EXPECT_EQ(item.activeMembersCount, 12);
  EXPECT_FALSE(item.isBanned);
  EXPECT_FALSE(item.active);
  // Not an owner or token master: no members, no tokens.
  EXPECT_EQ(item.membersModel->getCount(), 0);
}

TEST_F(ChatSections, OnlyABannedStateMakesTheUserBanned) {
  using State = std::pair<int, bool>;
  // Five states are tried and just state 0 bans. The others also place the user in the same map,
  // so being listed there is not enough to count as banned.
  for (const auto& [state, banned] :
       {State{0, true}, State{1, false}, State{2, false}, State{3, false}, State{4, false}}) {
    SCOPED_TRACE(state);
    // The service knows no such id and the test uses what it returns as a blank record, which then
    // gets a real id and the state under test.
    CommunityDto community = cached("0xnone");
    community.id = "0xc";
    // The entry is keyed by the user's own key, since the flag describes this user and not other
    // members.
    community.pendingAndBannedMembers[ownKey()] =
        static_cast<services::community::CommunityMemberPendingBanOrKick>(state);
    // One module serves all five states, as the item is made from the record passed in.
    if (!module) buildAndLoad();
    EXPECT_EQ(main().createCommunitySectionItem(community).isBanned, banned);
  }
}

TEST_F(ChatSections, AnOwnersRowKeepsItsMembersWhileTheCountsMatch) {
  // Both roles entitle the row to a members list, unlike role 4 in the record test above.
  for (const int role : {1, 5}) {
    SCOPED_TRACE(role);
    if (module) module->release();
    module.reset();
    JsonNode record = communityRecord("0xc", true, false);
    record["memberRole"] = role;
    loadCommunities(JsonNode::array({record}));
    buildAndLoad();
    reportAll();
    // The first row of an owner has no members: the row did not exist when it was built.
    auto first = view().model().getItemById("0xc");
    EXPECT_EQ(first.membersModel->getCount(), 0);
    // The counts match the row: its (empty) list is kept.
    EXPECT_EQ(main().createCommunitySectionItem(cached("0xc")).membersModel->getCount(), 0);
    // A new member rebuilds it; the row then keeps that list while nothing changes.
    CommunityDto grown = cached("0xc");
    // The cached record has one member, so this makes two and no longer matches the counts of the
    // row.
    grown.members.emplace_back().id = keyOf('b');
    const auto built = main().createCommunitySectionItem(grown);
    ASSERT_EQ(built.membersModel->getCount(), 2);
    // The rebuilt item must be stored in the model first, because the next call compares with the
    // row found there and takes over its list.
    view().model().updateItem(built);
    const auto row = view().model().getItemById("0xc");
    const auto reused = main().createCommunitySectionItem(grown);
    EXPECT_EQ(reused.membersModel->items(), row.membersModel->items());
    // A new declined request rebuilds it too.
    CommunityDto declined = grown;
    // The declined request adds a third entry to the two members, giving the count of 3 below.
    declined.declinedRequestsToJoin.push_back({"r1", keyOf('c'), "", "0xc", 2, "", {}});
    const auto rebuilt = main().createCommunitySectionItem(declined);
    EXPECT_EQ(rebuilt.membersModel->getCount(), 3);
    // The same member in a rebuilt list does not compare equal to the row's entry. The equality
    // checked earlier therefore proves that the list was reused, not that a similar one was made.
    EXPECT_NE(rebuilt.membersModel->items().at(0), row.membersModel->items().at(0));
  }
}

// ---- joined and left ----

// A community joined or spectated while the sections load: the build finds it already there
// and keeps its one row and module, which leaving removes.
TEST_F(ChatSections, ACommunityJoinedWhileTheSectionsLoadGetsOneRow) {
  for (const char* event : {"communityJoined", "communitySpectated"}) {
    SCOPED_TRACE(event);
    if (module) module->release();
    module.reset();
    // The record's flags follow the event, so that the stored community and the event's copy
    // agree: joined for the one, spectated for the other.
    const bool joined = std::string_view(event) == "communityJoined";
    const JsonNode record = communityRecord("0xc1", joined, !joined);
    loadCommunities(JsonNode::array({record}));
    buildAndLoad();
    bus->emit("activeChatsLoaded");
    auto args = std::make_shared<CommunityArgs>();
    args->community = services::community::toCommunityDto(record);
    // Sent after the first report and before the second, while the gates are still closed. The
    // build that follows meets the same community again in the service's list.
    bus->emit(event, args);
    bus->emit("communityDataLoaded");
    bus->emit("contactsLoaded");
    const Lines ids = rowIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "0xc1"), 1);
    // Messages and the community make two; a second module for "0xc1" would show here.
    EXPECT_EQ(main().chatSectionModules().size(), 2u);
    EXPECT_TRUE(main().chatSectionModules().contains(ownKey()));

    auto left = std::make_shared<services::community::CommunityIdArgs>();
    left->communityId = "0xc1";
    bus->emit("communityLeft", left);
    EXPECT_FALSE(view().model().hasItem("0xc1"));
    EXPECT_FALSE(main().chatSectionModules().contains("0xc1"));
    EXPECT_EQ(sectionIds(), Lines{ownKey()});
  }
}

// Starts with the sections already built and no community stored, so the events below act on a
// finished load with "wallet" active.
class JoinedAndLeft : public ChatSections {
 protected:
  void SetUp() override {
    ChatSections::SetUp();
    buildAndLoad();
    reportAll();
    mark();
  }
  // Joined, created and imported events share these arguments, but the user action flag weighs
  // differently: a join is activated when it is set, a created community even when it is not, an
  // imported one not even when it is.
  void emitCommunity(std::string_view event, const JsonNode& record, bool fromUserAction,
                     std::string error = {}) {
    auto args = std::make_shared<CommunityArgs>();
    args->community = services::community::toCommunityDto(record);
    args->fromUserAction = fromUserAction;
    args->error = std::move(error);
    bus->emit(event, args);
  }
  void emitLeft(const std::string& id) {
    auto args = std::make_shared<services::community::CommunityIdArgs>();
    args->communityId = id;
    bus->emit("communityLeft", args);
  }
};

TEST_F(JoinedAndLeft, TheFirstCommunityGoesBelowMessagesTheSecondAtTheEnd) {
  // The personal chats sit at the end of the fixed rows; put one fixed row after them.
  auto item = view().model().getItemById("profileSettings");
  view().model().removeItem("profileSettings");
  view().model().addItem(item);
  // Read after the move, because removing a row shifts the ones behind it.
  const auto messagesRow = view().model().getItemIndex(ownKey());

  emitCommunity("communityJoined", communityRecord("0xc1", true, false), false);
  // Lands between Messages and the moved "profileSettings" row, so "below Messages" can be told
  // from "at the end".
  EXPECT_EQ(view().model().getItemIndex("0xc1"), messagesRow + 1);
  emitCommunity("communityCreated", communityRecord("0xc2", true, false), false);
  EXPECT_EQ(rowIds().back(), "0xc2");
  // Created: made active, with its first channel.
  EXPECT_EQ(view().activeSection().getId(), "0xc2");
  // The cast is to a reference and throws if the stored module is of another type. It gives access
  // to the controller, which the interface is not used for here.
  auto& created =
      dynamic_cast<modules::main::chat_section::Module&>(*main().chatSectionModules().find("0xc2"));
  // The item id is the community id followed by the channel id: "0xc2" and "general".
  EXPECT_EQ(created.controller().activeItemId, "0xc2general");
  EXPECT_TRUE(created.isLoaded());

  // A second join of a known community changes nothing.
  const Lines before = rowIds();
  // Sent as a user action, which would activate a new community; for a known one even the active
  // section stays put.
  emitCommunity("communityJoined", communityRecord("0xc1", true, false), true);
  EXPECT_EQ(rowIds(), before);
  EXPECT_EQ(view().activeSection().getId(), "0xc2");
  EXPECT_EQ(main().chatSectionModules().size(), 3u);
}

TEST_F(JoinedAndLeft, ImportedCommunitiesAreAddedInactiveUnlessTheImportFailed) {
  // The failed import carries the same record as the good one after it, so the error text alone
  // decides, and the failure does not block a later import.
  emitCommunity("communityImported", communityRecord("0xi", true, false), true, "no");
  EXPECT_FALSE(view().model().hasItem("0xi"));
  emitCommunity("communityImported", communityRecord("0xi", true, false), true);
  EXPECT_TRUE(view().model().hasItem("0xi"));
  EXPECT_EQ(view().activeSection().getId(), "wallet");
}

TEST_F(JoinedAndLeft, LeavingTheActiveCommunityOpensMessagesAndForgetsItsChat) {
  emitCommunity("communityJoined", communityRecord("0xc1", true, false), true);
  // Without this the test could pass on a community that was never active.
  ASSERT_EQ(view().activeSection().getId(), "0xc1");
  auto* file = global::localAccountSensitiveSettingsInstance()->settings();
  file->beginGroup("LastSectionChat");
  // Two chats are saved in the same group, to show that leaving drops the entry of the community
  // left and spares its neighbour.
  file->setValue("0xc1", dispatch::QVariant(std::string("0xc1general")));
  file->setValue("0xother", dispatch::QVariant(std::string("kept")));
  file->endGroup();

  emitLeft("0xc1");
  EXPECT_FALSE(view().model().hasItem("0xc1"));
  EXPECT_EQ(view().activeSection().getId(), ownKey());
  EXPECT_FALSE(main().chatSectionModules().contains("0xc1"));
  file->beginGroup("LastSectionChat");
  EXPECT_EQ(file->text("0xc1"), "");
  EXPECT_EQ(file->text("0xother"), "kept");
  file->endGroup();

  // A second leave only warns.
  const Lines before = rowIds();
  emitLeft("0xc1");
  EXPECT_EQ(rowIds(), before);
  // One line after two leaves, so the first, ordinary leave logged no warning.
  EXPECT_EQ(consoleLinesWith("main-module, unexisting community key to leave").size(), 1u);
}

TEST_F(JoinedAndLeft, LeavingAnotherCommunityKeepsTheActiveSection) {
  // Joined without a user action, so "wallet" stays active and the community left is not the one
  // shown.
  emitCommunity("communityJoined", communityRecord("0xc1", true, false), false);
  emitLeft("0xc1");
  EXPECT_EQ(view().activeSection().getId(), "wallet");
  EXPECT_FALSE(view().model().hasItem("0xc1"));
}

}  // namespace
}  // namespace main_test
