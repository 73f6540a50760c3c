// A community section over the community, chat and message services, the stand-in and the
// recording fake bridge: the view's administration, channel and metrics slots reach the backend
// with the section's community and the right arguments; the metrics come back to the overview
// chart; channel permission checks decide whether every channel is hidden, signalled on change.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

#include "core/error.h"
#include "global/global_events.h"
#include "global/global_singleton.h"
#include "libmirvok.h"
#include "modules/main/chat_section/module.h"
#include "section_fixture.h"
#include "services/chat/event_args.h"
#include "services/community/admin_events.h"
#include "services/community/event_args.h"
#include "services/community/service.h"
#include "services/message/event_args.h"

namespace modules::main::chat_section {
namespace {

using services::chat::testing::chatJson;
using services::chat::testing::fake;
using services::chat::testing::JsonNode;
using services::chat::testing::keyOf;
using services::chat::testing::Strings;
using test_support::FakeValue;

// Chat ids in these tests are the community's id with the channel's short id appended, so channel
// a of "0xc" is "0xca" and channel b "0xcb". The literals "0xca" and "0xcb" below depend on this
// value and have to change with it.
constexpr const char* kCommunity = "0xc";

// The parent that the sections under test report to. It only counts the community sections that
// say they have loaded. The fixture keeps one for the whole test, so the count adds up over the
// sections opened in it.
class MainDouble : public testing::SectionParent {
 public:
  void chatSectionDidLoad() override {}
  void communitySectionDidLoad() override { ++communityReports; }
  int communityReports = 0;
  void onActiveChatChange(std::string_view, std::string_view) override {}
  void onDeactivateChatLoader(std::string_view, std::string_view) override {}
};

// A channel of a community, as the chat service holds it: hidden when the user lacks its
// permissions, and neither viewable nor writable until a check says otherwise.
JsonNode gatedChannel(const std::string& communityId, const std::string& id) {
  // The id is the full one ("0xc" + "a" gives "0xca"), while listedChannel keeps the short "a" the
  // community's own record uses. A section shows a channel only when both sides hold it, so the
  // two must be built from the same pair of ids.
  JsonNode chat = chatJson(communityId + id, 6, true, communityId);
  chat["canView"] = false;
  chat["canPost"] = false;
  chat["hideIfPermissionsNotMet"] = true;
  return chat;
}

// A channel as its community lists it: gated, hidden when the user lacks its permissions.
JsonNode listedChannel(const std::string& id, int position) {
  return {{"id", id},          {"name", id},       {"position", position},
          {"canView", false},  {"canPost", false}, {"hideIfPermissionsNotMet", true},
          {"tokenGated", true}};
}

// A community with channels a (position 0) and b (1) and one token permission with two
// criteria, the user in `role`.
JsonNode communityJson(const std::string& id, int role) {
  // The same criterion is listed twice in p1, so results can only be told apart by their place in
  // the list. Type 3 is a view permission, which asks nothing of someone who wants to join; the
  // join tests add or swap permissions for that reason.
  const JsonNode criterion = {{"type", 1}, {"symbol", "TK"}, {"amount", "1"}};
  // JsonNode turns a braced list into an object when its entries are all pairs that start with a
  // text. The permissions and chats are therefore objects keyed by id, and a test can replace one
  // entry with, for example, record["chats"]["a"].
  return {{"id", id},
          {"name", "C"},
          {"joined", true},
          {"isMember", true},
          {"memberRole", role},
          {"tokenPermissions",
           {{"p1", {{"id", "p1"}, {"type", 3}, {"token_criteria", {criterion, criterion}}}}}},
          {"chats", {{"a", listedChannel("a", 0)}, {"b", listedChannel("b", 1)}}}};
}

// Drives a section from both ends. start() seeds the backend and builds the community service,
// openSection() puts a module on top, and open() does both for the usual records. A test then
// calls slots as QML would, or emits events on the bus, and reads the recorded backend calls and
// the view's signals.
class CommunitySection : public testing::SectionTest {
 protected:
  void SetUp() override {
    declare(services::community::Service::staticClassInfo());
    declare(global::GlobalEvents::staticClassInfo());
    SectionTest::SetUp();
  }
  // The section goes first, then the community service it uses, then what the base fixture owns.
  // Both checks for null are needed because a test may open nothing, as the token key test does.
  // release() has to come before the pointer is dropped.
  void TearDown() override {
    if (section) section->release();
    section.reset();
    if (communities) communities->release();
    communities.reset();
    SectionTest::TearDown();
  }

  // The communities (id, the user's role) with their channels in the stand-in and the chat
  // service; the section of the first one loaded.
  void open(const std::vector<std::pair<std::string, int>>& held = {{kCommunity, 0}}) {
    // Makes two gated channels per community: {"0xr0", 0} and {"0xr1", 1} give 0xr0a, 0xr0b, 0xr1a
    // and 0xr1b, and the section opened is that of 0xr0. The list must hold at least one
    // community, since front() is read at the end.
    JsonNode records = JsonNode::array();
    std::vector<JsonNode> channels;
    for (const auto& [id, role] : held) {
      records.push_back(communityJson(id, role));
      channels.push_back(gatedChannel(id, "a"));
      channels.push_back(gatedChannel(id, "b"));
    }
    start(records, channels);
    openSection(held.front().first);
  }
  // The communities in the stand-in, the channels in the chat service.
  void start(const JsonNode& records, const std::vector<JsonNode>& channels) {
    // The records have to be in the backend before init(), because the service loads them from
    // there; delivering the task results then finishes that load. A test may call this again with
    // other records: `communities` is replaced, and the earlier section stays until the next
    // openSection().
    ASSERT_EQ(standin_seed_messenger(JsonNode{{"communities", records}}.dump().c_str()), 1);
    storeChats(channels);
    communities = services::community::newService(bus, pool, chatService, nullptr, messageService);
    communities->init();
    deliverTaskResults();
  }
  void openSection(const std::string& communityId, bool loadChats = true) {
    // The old section is released here, but its object is destroyed only when the new one is
    // assigned to the pointer. Opening several sections in a row is therefore fine, and the tests
    // that loop over communities do just that.
    if (section) section->release();
    SectionServices services = sectionServices();
    services.communityService = communities;
    services.tokenService = tokenService;
    // The `true` makes this a community section. The tests that need the personal section build
    // their own module with `false` there.
    section = std::make_unique<Module>(main, communityId, true, services);
    section->load(loadChats);
    // Both the record and the signal cursor are reset, so what a test sees afterwards comes from
    // its own actions and not from loading. With `loadChats` false the section loads empty and
    // takes its chats when it is activated.
    mark();  // clears the bridge's record too
    viewSignals();
  }

  // Calls the slot by its QML name through the bridge, so the conversion of arguments is tested
  // along with the method behind it. Whole numbers must be passed as std::int64_t, and a caller
  // that reads the result with std::get must name the type the slot returns.
  FakeValue call(std::string_view slot, std::vector<FakeValue> args = {}) {
    return fake().callSlot(section->view().vptr(), slot, std::move(args));
  }
  // The view's signals since the last call (or the last mark).
  Strings viewSignals() {
    // The record holds the signals of every object, so the sender in args[0] is compared with the
    // view and the name is taken from args[1]. seen_ counts positions in the whole record, not
    // just the view's signals.
    const auto calls = fake().callsTo("dos_qobject_signal_emit");
    Strings names;
    // After a mark() the record is shorter than the cursor: with seen_ at 5 and two signals
    // recorded since, reading starts again at 0 and finds both.
    if (seen_ > calls.size()) seen_ = 0;
    for (std::size_t i = seen_; i < calls.size(); ++i)
      if (std::get<const void*>(calls[i].args[0]) == section->view().vptr())
        names.push_back(std::get<std::string>(calls[i].args[1]));
    seen_ = calls.size();
    return names;
  }
  // Plays the answer to a channel permission check. `criteria` holds one result per criterion of
  // the permission, by position: {true, false} for channel "a" says that for "0xca" the first
  // criterion of p1 is met and the second is not. Only the view permissions carry criteria; for
  // posting there is just the overall flag.
  void checkOf(const std::string& communityId, const std::string& channel, bool view, bool post,
               std::vector<bool> criteria, const std::string& permissionId = "p1") {
    auto args = std::make_shared<services::chat::CheckChannelPermissionsResponseArgs>();
    args->communityId = communityId;
    args->chatId = communityId + channel;
    args->checkChannelPermissionsResponse.viewOnlyPermissions.satisfied = view;
    args->checkChannelPermissionsResponse.viewOnlyPermissions.permissions[permissionId].criteria =
        std::move(criteria);
    args->checkChannelPermissionsResponse.viewAndPostPermissions.satisfied = post;
    // The subscribers run inside emit(). The tests read the view right after it without delivering
    // any task results, and some reuse the same args object for a second event.
    bus->emit(services::chat::checkChannelPermissionsResponse, args);
  }

  // Declared before the section, which reports to it, so it is also destroyed after the section.
  MainDouble main;
  std::shared_ptr<services::community::Service> communities;
  std::unique_ptr<Module> section;

 private:
  std::size_t seen_ = 0;
};

const char* kBanner =
    R"({"imagePath":"file:///tmp/b.png","cropRect":{"x":1,"y":2,"width":3,"height":4}})";
// The crop starts at 0,0, so its width 8 and height 9 are also its far corner. The editCommunity
// case expects these two numbers as imageBx and imageBy.
const char* kLogo =
    R"({"imagePath":"file:///tmp/l.png","cropRect":{"x":0,"y":0,"width":8,"height":9}})";

TEST_F(CommunitySection, EachSlotReachesTheBackendForTheSectionsCommunity) {
  open();
  struct Case {
    std::string slot;
    std::vector<FakeValue> args;
    std::string method;
    // Each JSON pointer into the params, with the value it must hold; none: `method` may not be
    // called at all.
    std::vector<std::pair<std::string, JsonNode>> expected;
  };
  // The shift binds tighter than the `|`, so this is 4294967296 + 7 = 4294967303. Its low 32 bits
  // are 7, which is what a plain cut to 32 bits would leave and what a mute type could pass for.
  const std::int64_t huge = std::int64_t{1} << 32 | 7;
  // The cases run in this order on one section, so what a slot changes is there for the next one;
  // leaving the community comes last. In the share case the 5 in the user list is no text and
  // reaches the backend as "", which keeps the list's length.
  const std::vector<Case> cases = {
      {"setCommunityMuted",
       {std::int64_t{3}},
       "tevuext_setCommunityMuted",
       {{"", {{{"communityId", kCommunity}, {"mutedType", 3}}}}}},
      // Held at the top of int, not wrapped to 7: refused before any call.
      {"setCommunityMuted", {huge}, "tevuext_setCommunityMuted", {}},
      {"markAllReadInCommunity", {}, "tevuext_markAllReadInCommunity", {{"", {kCommunity}}}},
      {"shareCommunityToUsers",
       {std::string(R"(["0x04a",5])"), std::string("join us")},
       "tevuext_shareCommunity",
       {{"",
         {{{"communityId", kCommunity}, {"users", {"0x04a", ""}}, {"inviteMessage", "join us"}}}}}},
      {"exportCommunity", {}, "tevuext_exportCommunity", {{"", {kCommunity}}}},
      {"editCommunity",
       {std::string("N"), std::string("D"), std::string("in"), std::string("out"), std::int64_t{2},
        std::string("#123"), std::string(""), std::string(kLogo), std::string(kBanner), true,
        false},
       "tevuext_editCommunity",
       {{"/0/CommunityID", kCommunity},
        {"/0/membership", 2},
        {"/0/name", "N"},
        {"/0/introMessage", "in"},
        {"/0/tags", JsonNode::array()},
        {"/0/imageBx", 8},
        {"/0/imageBy", 9},
        {"/0/historyArchiveSupportEnabled", true},
        {"/0/pinMessageAllMembersEnabled", false}}},
      {"createCommunityChannel",
       {std::string("news"), std::string("about"), std::string("e"), std::string("#fff"),
        std::string("cat"), true, false},
       "tevuext_createCommunityChat",
       {{"/0", kCommunity},
        {"/1/identity/display_name", "news"},
        {"/1/category_id", "cat"},
        {"/1/viewers_can_post_reactions", true},
        {"/1/hide_if_permissions_not_met", false}}},
      {"editCommunityChannel",
       {std::string("0xca"), std::string("A"), std::string("d"), std::string("e"),
        std::string("#000"), std::string(""), std::int64_t{4}, false, true},
       "tevuext_editCommunityChat",
       {{"/0", kCommunity}, {"/1", "a"}, {"/2/position", 4}, {"/2/identity/display_name", "A"}}},
      // The list's place 0 is the backend's 1.
      {"reorderCommunityChat",
       {std::string("cat"), std::string("0xcb"), std::int64_t{0}},
       "tevuext_reorderCommunityChat",
       {{"",
         {{{"communityId", kCommunity},
           {"categoryId", "cat"},
           {"chatId", "0xcb"},
           {"position", 1}}}}}},
      // Only a channel the section holds.
      {"removeCommunityChat", {std::string("0xcz")}, "tevuext_deleteCommunityChat", {}},
      {"removeCommunityChat",
       {std::string("0xcb")},
       "tevuext_deleteCommunityChat",
       {{"", {kCommunity, "0xcb"}}}},
      {"leaveCommunity", {}, "tevuext_leaveCommunity", {{"", {kCommunity}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    // Forgets the calls of the case before, so the count below is this slot's alone. The slots in
    // this table reach the backend before they return, and no task results need delivering.
    mark();
    call(c.slot, c.args);
    const auto params = paramsOf(c.method);
    // This must stop the test on a mismatch, because params[0] is read next. A case that expects
    // no call has an empty list of pointers, so its loop body never runs and params[0] is not
    // touched.
    ASSERT_EQ(params.size(), c.expected.empty() ? 0u : 1u);
    // An empty pointer "" stands for the whole parameter list, while "/0/name" is the field `name`
    // of the first parameter. at() throws when a path is missing, so a field that is not sent
    // fails the test instead of comparing as null.
    for (const auto& [pointer, value] : c.expected)
      EXPECT_EQ(params[0].at(JsonNode::json_pointer(pointer)), value) << pointer;
  }
}

// The section's chat, group and category slots: each reaches its service with the section's
// values and QML's lists converted.
TEST_F(CommunitySection, ChatGroupAndCategorySlotsReachTheirServices) {
  open();
  struct Case {
    std::string slot;
    std::vector<FakeValue> args;
    std::string method;
    std::vector<std::pair<std::string, JsonNode>> expected;
  };
  // Written as an explicit array because an empty pair of braces would make a JSON null, which is
  // not equal to the empty list the backend should get.
  const JsonNode none = JsonNode::array();
  // A category's position is sent as given, with anything below 0 held at 0 (-3 becomes 0, 2 stays
  // 2), whereas a channel's position is shifted by one. For group members an object counts as an
  // empty list, and an entry that is no text becomes "". Removing members uses the community id
  // from the caller, here "0xq", and not the section's.
  const std::vector<Case> cases = {
      {"reorderCommunityCategories",
       {std::string("k"), std::int64_t{-3}},
       "tevuext_reorderCommunityCategories",
       {{"/0/communityId", kCommunity}, {"/0/categoryId", "k"}, {"/0/position", 0}}},
      {"reorderCommunityCategories",
       {std::string("k"), std::int64_t{2}},
       "tevuext_reorderCommunityCategories",
       {{"/0/position", 2}}},
      {"addGroupMembers",
       {std::string("0xca"), std::string("[]")},
       "chat_addMembers",
       {{"/0", kCommunity}, {"/1", "0xca"}, {"/2", none}}},
      {"addGroupMembers",
       {std::string("0xca"), std::string(R"({"a":"0x04a"})")},
       "chat_addMembers",
       {{"/2", none}}},
      {"addGroupMembers",
       {std::string("0xca"), std::string("[1]")},
       "chat_addMembers",
       {{"/2", JsonNode::array({""})}}},
      {"removeMembersFromGroupChat",
       {std::string("0xq"), std::string("0xca"), std::string(R"(["0x04a"])")},
       "chat_removeMember",
       {{"", JsonNode::array({"0xq", "0xca", "0x04a"})}}},
      {"renameGroupChat",
       {std::string("0xca"), std::string("N")},
       "chat_renameChat",
       {{"", JsonNode::array({kCommunity, "0xca", "N"})}}},
      {"muteChat",
       {std::string("0xca"), std::int64_t{5}},
       "tevuext_muteChatV2",
       {{"/0/chatId", "0xca"}, {"/0/mutedType", 5}}},
      {"muteCategory",
       {std::string("k"), std::int64_t{2}},
       "tevuext_muteCommunityCategory",
       {{"/0/communityId", kCommunity}, {"/0/categoryId", "k"}, {"/0/mutedType", 2}}},
      {"unmuteCategory",
       {std::string("k")},
       "tevuext_unmuteCommunityCategory",
       {{"", JsonNode::array({kCommunity, "k"})}}},
      {"createCommunityCategory",
       {std::string("N"), std::string(R"(["0xca","0xcb"])")},
       "tevuext_createCommunityCategory",
       {{"/0/communityId", kCommunity}, {"/0/categoryName", "N"}}},
      {"deleteCommunityCategory",
       {std::string("k")},
       "tevuext_deleteCommunityCategory",
       {{"/0/communityId", kCommunity}, {"/0/categoryId", "k"}}},
      {"deleteCommunityTokenPermission",
       {std::string("p1")},
       "tevuext_deleteCommunityTokenPermission",
       {{"/0/communityId", kCommunity}, {"/0/permissionId", "p1"}}},
      {"deleteCommunityMemberMessages",
       {std::string("0x04b"), std::string("m1"), std::string("0xca")},
       "tevuext_deleteCommunityMemberMessages",
       {{"/0/communityId", kCommunity},
        {"/0/memberPubKey", "0x04b"},
        {"/0/messages", JsonNode::array({{{"id", "m1"}, {"chat_id", "0xca"}}})},
        {"/0/deleteAll", false}}},
  };
  for (const auto& c : cases) {
    // Some slots appear more than once, so the first pointer is added to the trace to help tell
    // the cases apart. front() relies on every case here expecting at least one value.
    SCOPED_TRACE(c.slot + " " + c.expected.front().first);
    mark();
    call(c.slot, c.args);
    const auto params = paramsOf(c.method);
    ASSERT_EQ(params.size(), 1u);
    for (const auto& [pointer, value] : c.expected)
      EXPECT_EQ(params[0].at(JsonNode::json_pointer(pointer)), value) << pointer;
  }

  // Accepting or declining a request to join: QML gives the request first, the service takes
  // the community first (and looks the request up in it: none here).
  call("acceptRequestToJoinCommunity", {std::string("r1"), std::string("0xcother")});
  call("declineRequestToJoinCommunity", {std::string("r2"), std::string("0xcother")});
  // The logged id proves the order of the arguments: had the two been passed on unswapped, the
  // message would name "0xcother" as the request that was not found.
  EXPECT_EQ(logLines("Community request not found: r1").size(), 1u);
  EXPECT_EQ(logLines("Community request not found: r2").size(), 1u);

  // The list shows a collapse at once; the task stores it.
  mark();
  call("toggleCollapsedCommunityCategory", {std::string("k"), true});
  // The request is made by a task, so it shows up in the record only once one result has been
  // delivered, unlike the calls in the table above.
  deliverResults(1);
  const auto collapse = paramsOf("tevuext_toggleCollapsedCommunityCategory");
  ASSERT_EQ(collapse.size(), 1u);
  // The extra parentheses keep the preprocessor from taking the commas inside the braces as
  // separators between the macro's arguments. The same is done wherever a braced list with commas
  // is compared.
  EXPECT_EQ(collapse[0][0],
            (JsonNode{{"communityId", kCommunity}, {"categoryId", "k"}, {"collapsed", true}}));

  // Marking a chat read goes to the message service's task.
  mark();
  call("markAllMessagesRead", {std::string("0xca")});
  deliverResults(1);
  EXPECT_TRUE(logLines("No implementation available").empty());
  const auto read = paramsOf("tevuext_markAllRead");
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0][0], JsonNode("0xca"));
}

// In the personal section a group chat names no community.
TEST_F(CommunitySection, APersonalGroupChatNamesNoCommunity) {
  open();
  // This module lives on the stack and TearDown() knows only `section`, so the test has to release
  // it itself at the end.
  Module personal(main, "0x04me", false, sectionServices());
  mark();
  // The slot is called through the personal view's own pointer, because call() would reach the
  // fixture's community section.
  fake().callSlot(personal.view().vptr(), "renameGroupChat",
                  {std::string("0xg"), std::string("N")});
  const auto params = paramsOf("chat_renameChat");
  ASSERT_EQ(params.size(), 1u);
  // The same slot on the community section sends "0xc" as the first parameter, as the table test
  // above shows; here that place holds an empty text.
  EXPECT_EQ(params[0], JsonNode::array({"", "0xg", "N"}));
  personal.release();
}

// Follows one request all the way round: the slot starts a task, its result updates the service,
// the service announces the community on the bus, and the section signals the view, whose chart
// text then holds the intervals.
TEST_F(CommunitySection, MetricsComeBackToTheOverviewChartOfTheirCommunityOnly) {
  open();
  EXPECT_EQ(call("getOverviewChartData"), FakeValue(std::string("[]")));
  call("collectCommunityMetricsMessagesCount",
       {std::string(R"([{"startTimestamp":100,"endTimestamp":200}])")});
  deliverResults(1);
  const auto params = paramsOf("tevuext_collectCommunityMetrics");
  ASSERT_EQ(params.size(), 1u);
  EXPECT_EQ(params[0][0]["communityId"], kCommunity);
  EXPECT_EQ(params[0][0]["type"], 1);
  EXPECT_EQ(params[0][0]["intervals"][0]["endTimestamp"], 200);
  EXPECT_EQ(viewSignals(), Strings{"overviewChartDataChanged"});
  const auto chart = std::get<std::string>(call("getOverviewChartData"));
  // Compared as text and not as parsed JSON, so the order of the keys and the spaces after colons
  // and commas are part of what is checked. Only the beginning is fixed; the rest of the interval
  // is left open.
  EXPECT_TRUE(chart.starts_with(R"({"communityId": "0xc", "metricsType": "MessagesCount", )"
                                R"("intervals": [{"startTimestamp": 100, "endTimestamp": 200, )"))
      << chart;

  // Another community's metrics are not this chart's; the same metrics again redraw it.
  auto other = std::make_shared<services::community::CommunityMetricsArgs>();
  other->communityId = "0xother";
  bus->emit(services::community::communityMetricsUpdated, other);
  EXPECT_TRUE(viewSignals().empty());
  auto own = std::make_shared<services::community::CommunityMetricsArgs>();
  // Only the community's id is set in this event, yet the chart read afterwards equals the earlier
  // one. The event is thus just a notice, and the numbers do not come from it.
  own->communityId = kCommunity;
  bus->emit(services::community::communityMetricsUpdated, own);
  EXPECT_EQ(viewSignals(), Strings{"overviewChartDataChanged"});
  EXPECT_EQ(std::get<std::string>(call("getOverviewChartData")), chart);

  // Intervals that are not JSON post nothing.
  mark();
  call("collectCommunityMetricsMessagesTimestamps", {std::string("[{")});
  // The text is parsed before anything is posted, so a broken list leaves one line in the log and
  // no request at the backend.
  EXPECT_TRUE(paramsOf("tevuext_collectCommunityMetrics").empty());
  EXPECT_EQ(logLines("error reading the metrics intervals").size(), 1u);
}

TEST_F(CommunitySection, AHiddenActiveChannelGivesWayOnlyForAnUnprivilegedMember) {
  struct Case {
    int role;
    bool hidden;
  };
  // None, ManageUsers and ModerateContent see only what they may; Owner, Admin, TokenMaster all.
  const std::vector<Case> cases = {{0, true}, {1, false}, {2, true},
                                   {3, true}, {4, false}, {5, false}};
  // The role is part of the community's record, so each role gets a community of its own, "0xr0"
  // to "0xr5", and the loop opens a section for each.
  std::vector<std::pair<std::string, int>> held;
  for (const auto& c : cases) held.emplace_back("0xr" + std::to_string(c.role), c.role);
  open(held);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.role);
    const std::string id = "0xr" + std::to_string(c.role);
    openSection(id);
    // Channel a has position 0 and is active right after loading, although the user can neither
    // view it nor post in it. It gives way only once the check's answer has arrived.
    ASSERT_EQ(section->controller().activeItemId, id + "a");
    section->onActiveSectionChange(id);
    // The chat's first page, its pinned page, its first unseen message and the check.
    deliverResults(c.hidden ? 4 : 3);
    // Neither viewable nor writable: one check, and none for the privileged.
    EXPECT_EQ(paramsOf("tevuext_checkCommunityChannelPermissions").size(), c.hidden ? 1u : 0u);
    // The channels are the same for every role, with both permissions off, so the difference in
    // the result comes from the role alone. Role 2 reports true and loses its active channel,
    // while role 4 reports false and keeps it.
    EXPECT_EQ(call("getAllChannelsAreHiddenBecauseNotPermitted"), FakeValue(c.hidden));
    // The hidden active channel gives way to the first shown one: none here.
    EXPECT_EQ(section->controller().activeItemId, c.hidden ? "" : id + "a");
  }
}

TEST_F(CommunitySection, ChannelChecksMarkTheCriteriaTheUserMeets) {
  open();
  // Looks the row up anew on each call and returns the flags of its criteria together with the
  // row's overall flag, so one comparison covers both. The overall flag is true only in the step
  // where both criteria are met.
  const auto criteriaMet = [this] {
    std::vector<bool> met;
    const auto row = section->view().tokenPermissionsModel().getItemById("p1");
    for (const auto& criterion : row.tokenCriteria->items()) met.push_back(criterion.criteriaMet);
    return std::make_pair(met, row.tokenCriteriaMet);
  };
  ASSERT_EQ(criteriaMet(), std::make_pair(std::vector<bool>{false, false}, false));
  checkOf(kCommunity, "a", false, false, {true, false});
  EXPECT_EQ(criteriaMet(), std::make_pair(std::vector<bool>{true, false}, false));
  // Another community's check and a permission the community lacks change nothing; a result
  // with fewer criteria than the permission has counts the missing one as not met.
  checkOf("0xother", "b", true, true, {true, true});
  checkOf(kCommunity, "a", false, false, {true, true}, "p9");
  EXPECT_EQ(criteriaMet(), std::make_pair(std::vector<bool>{true, false}, false));
  checkOf(kCommunity, "a", false, false, {true, true});
  EXPECT_EQ(criteriaMet(), std::make_pair(std::vector<bool>{true, true}, true));
  // The second criterion was met one step earlier, and this result does not mention it. It goes
  // back to false, so a short result clears what it leaves out and does not keep the old value.
  checkOf(kCommunity, "a", false, false, {true});
  EXPECT_EQ(criteriaMet(), std::make_pair(std::vector<bool>{true, false}, false));
  // The rows' own flags stay the community's: every channel is still hidden.
  EXPECT_EQ(call("getAllChannelsAreHiddenBecauseNotPermitted"), FakeValue(true));
  // This points at the model's live row and is not a copy: the flag set through it below is the
  // one the next check clears.
  const auto a = section->view().model().getItemById("0xca");
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->requiresPermissions);
  EXPECT_TRUE(a->locked);
  // A check that changes nothing still ends the row's ongoing check.
  a->permissionsCheckOngoing = true;
  // The same answer as the one before, so no criterion changes. A handler that returned early on
  // an unchanged result would leave the row marked as being checked.
  checkOf(kCommunity, "a", false, false, {true});
  EXPECT_FALSE(a->permissionsCheckOngoing);
}

TEST_F(CommunitySection, CategoryRowsComeFirstAndTheCommunityPlacesItsChats) {
  // Built by hand and not with open(), because the community's record and the chat service's have
  // to disagree: wherever both give a value, the difference shows which one the row takes.
  JsonNode community = communityJson(kCommunity, 0);
  community["categories"] = {{"k2", {{"id", "k2"}, {"name", "Two"}, {"position", 1}}},
                             {"k1", {{"id", "k1"}, {"name", "One"}, {"position", 0}}}};
  JsonNode a = listedChannel("a", 7);
  a["categoryID"] = "k1";
  a["canPostReactions"] = false;
  community["chats"] = {{"a", a}, {"b", listedChannel("b", 3)}, {"z", listedChannel("z", 0)}};
  // The chat service says position 1 and reactions allowed, the community says 7 and not allowed.
  // The row ends up with the community's values for both but keeps the name the chat service gave.
  JsonNode heldA = gatedChannel(kCommunity, "a");
  heldA["position"] = 1;
  heldA["canPostReactions"] = true;
  // The chat service holds a and b, not z; a personal chat is not the community's.
  start(JsonNode::array({community}),
        {heldA, gatedChannel(kCommunity, "b"), chatJson(keyOf('e'), 1)});
  openSection(kCommunity);
  // Rows follow the order in which they are given and are not sorted by position: k2 (1) comes
  // before k1 (0), and a (7) before b (3). Channel z, known only to the community, and the
  // personal chat, known only to the chat service, get no row.
  Strings ids;
  for (const auto& row : section->view().model().items()) ids.push_back(row->id);
  // The categories in the community's order, then its chats in its order.
  EXPECT_EQ(ids, (Strings{"k2", "k1", "0xca", "0xcb"}));
  const auto row = section->view().model().getItemById("0xca");
  EXPECT_EQ(row->name, "chat 0xca");  // the chat service's
  EXPECT_EQ(row->position, 7);        // the community's
  EXPECT_EQ(row->categoryId, "k1");
  EXPECT_EQ(row->categoryPosition, 0);
  EXPECT_FALSE(row->canPostReactions);
  EXPECT_TRUE(isCategoryOf(*section->view().model().getItemById("k1")));
  // Only the two chats have a content module; the category rows in the same model have none.
  EXPECT_EQ(section->chatContentModules().size(), 2u);
}

TEST_F(CommunitySection, WithoutItsChatsASectionReportsAtItsViewsLoadAndFillsAtItsActivation) {
  open();
  // Replaces the section from open() with one that leaves its chats out. It counts as loaded with
  // an empty model, and that is when it reports to its parent.
  openSection(kCommunity, false);
  EXPECT_EQ(section->view().model().getCount(), 0);
  EXPECT_TRUE(section->isLoaded());
  // The section open() loaded holds chats not opened yet: only this one reported.
  EXPECT_EQ(main.communityReports, 1);
  EXPECT_FALSE(section->view().getChatsLoaded());
  // Activation is what fills the section: both channels are in the model when this returns,
  // without any task results delivered.
  section->onActiveSectionChange(kCommunity);
  EXPECT_TRUE(section->view().getChatsLoaded());
  EXPECT_EQ(section->view().model().getCount(), 2);
}

TEST_F(CommunitySection, OnlyAJoinPermissionIsNeededToJoin) {
  struct Case {
    int type;
    bool required;
  };
  // BecomeAdmin 1, BecomeMember 2 and BecomeTokenMaster 5 count; Unknown, View, ViewAndPost and
  // BecomeTokenOwner do not.
  const std::vector<Case> cases = {{0, false}, {1, true}, {2, true}, {3, false},
                                   {4, false}, {5, true}, {6, false}};
  JsonNode records = JsonNode::array();
  for (const auto& c : cases) {
    // Each community keeps p1, a view permission that does not count for joining, and gets p2 of
    // the type under test. Whether a permission is needed therefore depends on p2 alone, and the
    // permission model holds two rows each time.
    JsonNode community = communityJson("0xt" + std::to_string(c.type), 0);
    // Not joined yet: the permissions as loaded stand until a check answers.
    community["joined"] = false;
    community["tokenPermissions"]["p2"] = {{"id", "p2"}, {"type", c.type}};
    records.push_back(community);
  }
  start(records, {});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    openSection("0xt" + std::to_string(c.type), false);
    section->onActiveSectionChange("0xt" + std::to_string(c.type));
    const Strings signals = viewSignals();
    EXPECT_EQ(call("getRequiresTokenPermissionToJoin"), FakeValue(c.required));
    // The flag starts out false and is signalled only on a change: one signal when the type
    // counts, none when it does not.
    EXPECT_EQ(std::count(signals.begin(), signals.end(), "requiresTokenPermissionToJoinChanged"),
              c.required ? 1 : 0);
    EXPECT_EQ(section->view().tokenPermissionsModel().getCount(), 2);
  }
}

// The user has role 0, for which the test of the hidden channel sees a check and loses the active
// channel. With isControlNode set there is no check, so one result fewer is delivered and channel
// a stays active.
TEST_F(CommunitySection, TheControlNodeChecksNoChannel) {
  JsonNode community = communityJson(kCommunity, 0);
  community["isControlNode"] = true;
  start(JsonNode::array({community}),
        {gatedChannel(kCommunity, "a"), gatedChannel(kCommunity, "b")});
  openSection(kCommunity);
  section->onActiveSectionChange(kCommunity);
  deliverResults(3);  // the chat's first page, its pinned page and its first unseen message
  EXPECT_TRUE(paramsOf("tevuext_checkCommunityChannelPermissions").empty());
  EXPECT_EQ(section->controller().activeItemId, std::string(kCommunity) + "a");
}

}  // namespace
}  // namespace modules::main::chat_section

namespace modules::main::chat_section {
namespace {

// A message notification's title, or "" when none was raised.
std::string notifiedTitle() {
  // Finds the title in args[4] of the signal sent by the global events object. The first match is
  // returned, so callers must clear the record before each message or they will read the title of
  // an earlier one.
  const void* events = global::globalEventsInstance()->vptr();
  for (const auto& call : fake().callsTo("dos_qobject_signal_emit"))
    if (std::get<const void*>(call.args[0]) == events &&
        std::get<std::string>(call.args[1]) == "showMessageNotification")
      return std::get<std::string>(call.args[4]);
  return "";
}

// A section of a community whose channel a sits in category "Cat", both channels named
// "general"; B writes in channel a, then in b. The titles of the notifications raised.
class ChannelNotifications : public CommunitySection {
 protected:
  Strings titlesWhenBWrites(bool muted) {
    const std::string alice = keyOf('a');
    // The sender's name must be known before the message arrives, since the title is built from
    // it: "Alice" and not her key.
    service->processReceivedContacts(
        JsonNode::array({JsonNode{{"id", alice}, {"displayName", "Alice"}}}));
    // Role 1 sees every channel whatever its permissions, so neither channel is hidden although
    // both are gated.
    JsonNode record = communityJson(kCommunity, 1);
    record["muted"] = muted;
    record["categories"] = {{"cat", {{"id", "cat"}, {"name", "Cat"}, {"position", 0}}}};
    record["chats"]["a"]["categoryId"] = "cat";
    JsonNode a = gatedChannel(kCommunity, "a");
    a["name"] = "general";
    a["categoryId"] = "cat";
    JsonNode b = gatedChannel(kCommunity, "b");
    b["name"] = "general";
    start(JsonNode::array({record}), {a, b});
    openSection(kCommunity);
    section->onActiveSectionChange(kCommunity);
    Strings titles;
    // The loop variable is a std::string on purpose: with `auto` it would be a plain character
    // pointer, and kCommunity + channel would try to add two pointers, which does not compile.
    for (const std::string channel : {"a", "b"}) {
      mark();
      auto args = std::make_shared<services::message::MessagesArgs>();
      args->sectionId = kCommunity;
      args->chatId = kCommunity + channel;
      args->chatType = services::chat::ChatType::CommunityChat;
      services::chat::MessageDto message;
      message.id = "0xm" + channel;
      message.from = alice;
      message.text = "hi";
      args->messages.push_back(message);
      bus->emit(services::message::newMessageReceived, args);
      titles.push_back(notifiedTitle());
    }
    return titles;
  }
};

TEST_F(ChannelNotifications, NameTheChannelAndItsCategory) {
  // Both channels are called "general", so the category is the only thing that tells the titles
  // apart: a sits in "Cat" and gets ", Cat", b has no category and gets the bare name.
  EXPECT_EQ(titlesWhenBWrites(false), (Strings{"Alice (#general, Cat)", "Alice (#general)"}));
  // The message in channel a marks its category's row as unread. In the muted community below, the
  // same message leaves neither a notification nor this mark.
  EXPECT_TRUE(section->view().model().getItemById("cat")->hasUnreadMessages);
}

TEST_F(ChannelNotifications, NoneInAMutedCommunity) {
  EXPECT_EQ(titlesWhenBWrites(true), (Strings{"", ""}));
  EXPECT_FALSE(section->view().model().getItemById("cat")->hasUnreadMessages);
}

TEST_F(CommunitySection, AMemberItMayNotAcceptOpensThePopupAndTheMembersAreListed) {
  open();
  // Pins the number of events the controller listens to. A subscription added or dropped there
  // changes it, and this number has to be changed along with it.
  EXPECT_EQ(section->controller().subscriptionCount(), 60u);
  ASSERT_NE(section->membersListModule(), nullptr);
  EXPECT_TRUE(section->membersListModule()->isLoaded());
  EXPECT_NE(section->getSectionMemberList().vptr(), nullptr);
  EXPECT_TRUE(section->doesCatOrChatExist(std::string(kCommunity) + "a"));
  EXPECT_FALSE(section->doesCatOrChatExist("0xnone"));
  auto args = std::make_shared<services::community::CommunityMemberArgs>();
  args->communityId = kCommunity;
  args->pubKey = keyOf('m');
  args->requestId = "0xr";
  bus->emit(services::community::acceptRequestToJoinFailedNoPermission, args);
  args->communityId = "0xother";
  // The second event differs only in its community and must be ignored, so the view sends a single
  // signal for the two.
  bus->emit(services::community::acceptRequestToJoinFailedNoPermission, args);
  EXPECT_EQ(viewSignals(), Strings{"openNoPermissionsToJoinPopup"});
}

}  // namespace
}  // namespace modules::main::chat_section

namespace modules::main::chat_section {
namespace {

// A group chat's members come as QML's JSON list; anything else sends no keys, and text that is
// no JSON sends nothing.
TEST_F(CommunitySection, AGroupChatTakesOnlyTheTextsOfAJsonList) {
  open();
  Module personal(main, ownKey, false, sectionServices());
  // `sent` is the number of backend calls expected. An entry that is no text becomes "" and is not
  // dropped, so ["0x1", 2] still sends two members. `members` is compared only when a call is
  // expected, so its value in the last case does not matter.
  const struct {
    const char* keys;
    std::size_t sent;
    JsonNode members;
  } cases[] = {{R"(["0x1", 2])", 1, JsonNode::array({"0x1", ""})},
               {"[]", 1, JsonNode::array()},
               {R"({"a": "0x1"})", 1, JsonNode::array()},
               {"not json", 0, JsonNode::array()}};
  for (const auto& c : cases) {
    mark();
    personal.createGroupChat("", "G", c.keys);
    const auto params = paramsOf("chat_createGroupChat");
    ASSERT_EQ(params.size(), c.sent) << c.keys;
    if (c.sent) {
      EXPECT_EQ(params[0], JsonNode::array({"", "G", c.members})) << c.keys;
    }
  }
  personal.release();
}

TEST_F(CommunitySection, AOneToOneChatIsOnlyThePersonalSectionsToMake) {
  open();
  mark();
  // On a community section this does nothing: no backend call and no signal from any object. The
  // request has to go through createOneToOneChat(), which only announces it on the bus.
  section->switchToOrCreateOneToOneChat(keyOf('p'));
  EXPECT_TRUE(paramsOf("chat_createOneToOneChat").empty());
  EXPECT_TRUE(fake().callsTo("dos_qobject_signal_emit").empty());
  // From a community the request goes to the personal section through the chat service.
  Strings asked;
  // The handler stays registered as long as `held` lives and writes to `asked` by reference, so
  // `asked` is declared first and outlives it.
  auto held = backend::Subscriptions(bus);
  held.on(
      services::chat::switchToOrCreateOneToOneChat,
      [&](const services::chat::OneToOneChatArgs& a) { asked.push_back(a.chatId + a.ensName); });
  section->createOneToOneChat(keyOf('p'), "p.eth");
  EXPECT_EQ(asked, Strings{keyOf('p') + "p.eth"});
}

TEST_F(CommunitySection, JoiningAndKickingSetTheMembershipFlags) {
  open();
  auto& view = section->view();
  // Gives the join something to undo: the request state must read 0 again once the user has
  // joined.
  section->updateRequestToJoinState(RequestToJoinProgress::Requested);
  section->onWaitingOnNewCommunityOwnerToConfirmRequestToRejoin();
  section->onJoinedCommunity();
  EXPECT_TRUE(view.getAmIMember());
  EXPECT_FALSE(view.getWaitingOnNewCommunityOwnerToConfirmRequestToRejoin());
  EXPECT_EQ(view.getRequestToJoinState(), 0);
  section->onWaitingOnNewCommunityOwnerToConfirmRequestToRejoin();
  section->onKickedFromCommunity();
  EXPECT_FALSE(view.getAmIMember());
  // The service waits on no new owner for this community: the flag follows it.
  EXPECT_FALSE(view.getWaitingOnNewCommunityOwnerToConfirmRequestToRejoin());
}

TEST_F(CommunitySection, ACategoryCreatedTwiceChangesNothing) {
  open();
  services::chat::Category category;
  category.id = "k";
  category.name = "K";
  category.position = 3;
  // The event lists the channel as the service now holds it, in the new category.
  auto channel = chatService->getChatById(std::string(kCommunity) + "a");
  // Moved into the new category before the event, because the section takes a channel's category
  // from the list it is handed.
  channel.categoryId = "k";
  section->onCommunityCategoryCreated(category, {channel});
  const auto rows = section->view().model().getCount();
  EXPECT_EQ(section->view().model().getItemById(channel.id)->categoryId, "k");
  // The repeat carries another position (9, not 3) and takes the channel out of the category. None
  // of that may show, since a category whose id already has a row is left as it is. `rows` was
  // counted after the first creation, so it already includes that row.
  category.position = 9;
  channel.categoryId = "";
  section->onCommunityCategoryCreated(category, {channel});
  EXPECT_EQ(section->view().model().getCount(), rows);
  EXPECT_EQ(section->view().model().getItemById("k")->categoryPosition, 3);
  EXPECT_EQ(section->view().model().getItemById(channel.id)->categoryId, "k");
}

TEST_F(CommunitySection, AFailedSaveEndsTheSaveWithItsText) {
  open();
  const struct {
    bool update;
    const char* text;
  } cases[] = {{false, "Failed to create permission. Please try again."},
               {true, "Failed to update permission. Please try again."}};
  for (const auto& c : cases) {
    // Set again for each case, so that the failure handler is seen to clear it. If it stayed set,
    // the view would show a save that has already ended as still running.
    section->view().setPermissionSaveInProgress(true);
    if (c.update)
      section->onCommunityTokenPermissionUpdateFailed(kCommunity);
    else
      section->onCommunityTokenPermissionCreationFailed(kCommunity);
    EXPECT_FALSE(section->view().getPermissionSaveInProgress());
    EXPECT_EQ(section->view().getErrorSavingPermission(), c.text);
  }
}

TEST_F(CommunitySection, WithoutAMemberPermissionAnyoneMayJoin) {
  // The community's one permission is of type 3, not BecomeMember.
  open();
  services::community::CheckPermissionsToJoinResponseDto response;
  response.satisfied = false;
  // The answer is as negative as it can be: not satisfied, and both criteria of p1 unmet. The
  // requirements still count as met because no permission for members exists, and the check in
  // progress ends either way.
  response.permissions["p1"].criteria = {false, false};
  section->view().setPermissionsCheckOngoing(true);
  section->onCommunityCheckPermissionsToJoinResponse(response);
  EXPECT_FALSE(section->view().getRequiresTokenPermissionToJoin());
  EXPECT_TRUE(section->view().getAllTokenRequirementsMet());
  EXPECT_FALSE(section->view().getPermissionsCheckOngoing());
}

TEST_F(CommunitySection, NoMemberMessagesInsertNothing) {
  open();
  mark();
  section->onCommunityMemberMessagesLoaded({});
  section->onCommunityMemberMessagesDeleted({"0xm"});
  EXPECT_EQ(section->view().memberMessagesModel().rowCount(), 0u);
  // An empty batch has to stop before the model's insert. For no rows the range would run from 0
  // to -1, which Qt's beginInsertRows does not accept.
  EXPECT_TRUE(fake().callsTo("dos_qabstractitemmodel_beginInsertRows").empty());
}

}  // namespace
}  // namespace modules::main::chat_section

namespace modules::main::chat_section {
namespace {

TEST_F(CommunitySection, ACommunityTokenKeyDropsItsLeadingZerosAndItsTail) {
  // The first part is read as a number, which drops the zeros ("0010" becomes 10), the second is
  // kept letter for letter, and anything after a second dash is cut off. A key with no dash, or
  // with a first part that is no number, throws a ValueError.
  EXPECT_EQ(communityKeyToTokenKey("0010-0xabc-x"), "10-0xabc");
  EXPECT_EQ(communityKeyToTokenKey("1-0xAbC"), "1-0xAbC");
  try {
    communityKeyToTokenKey("abc");
    ADD_FAILURE() << "a key without a chain part";
  } catch (const core::ValueError& error) {
    EXPECT_STREQ(error.what(), "unsupported community token format");
  }
  EXPECT_THROW(communityKeyToTokenKey("x1-0xabc"), core::ValueError);
}

// What a save sends (the request of the backend's method) or the failure it ends in.
TEST_F(CommunitySection, ASavedPermissionResolvesItsKeysOrFailsTheSave) {
  open({{kCommunity, 1}});
  const char* kCreate = "Failed to create permission. Please try again.";
  const char* kUpdate = "Failed to update permission. Please try again.";
  const std::string app = R"([{"key":"0010-0xAbC","type":2,"amount":"3","symbol":"Q"}])";
  // One row per save. An empty id means a creation and a given id an edit, which decides the
  // backend method and the error text. The failing rows leave the two JSON fields null, and they
  // are not read.
  const struct {
    const char* name;
    const char* id;
    int type;
    std::string criteria;
    JsonNode chatIds;     // sent, when the save goes out
    JsonNode contracts;   // the first criterion's contract addresses, when sent
    const char* failure;  // the view's error text, when the save fails
  } cases[] = {
      {"a member permission drops the channels",
       "",
       2,
       app,
       JsonNode::array(),
       {{"10", "0xAbC"}},
       nullptr},
      {"a view permission keeps them",
       "",
       3,
       app,
       JsonNode::array({"a", "b"}),
       {{"10", "0xAbC"}},
       nullptr},
      {"an ENS criterion needs no token", "", 2,
       R"([{"key":"","type":5,"ensPattern":"*.eth","amount":"1"}])", JsonNode::array(),
       JsonNode::object(), nullptr},
      {"an unknown group key fails a creation",
       "",
       2,
       R"([{"key":"nothing","type":1}])",
       {},
       {},
       kCreate},
      {"and an edit", "p1", 2, R"([{"key":"nothing","type":1}])", {}, {}, kUpdate},
      {"criteria that are no JSON", "", 2, "[{", {}, {}, kCreate},
      {"criteria that are no list", "p1", 2, R"({"key":"1-0xabc"})", {}, {}, kUpdate},
      {"a chain that is no number", "", 2, R"([{"key":"x1-0xabc","type":2}])", {}, {}, kCreate},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mark();
    // The channels come from QML as one text, "a,b". A view permission (type 3) sends them as the
    // list ["a","b"]; a member permission (type 2) concerns the whole community and sends an empty
    // list.
    call("createOrEditCommunityTokenPermission",
         {std::string(c.id), std::int64_t{c.type}, c.criteria, std::string("a,b"), false});
    const auto sent = paramsOf(std::string("tevuext_") + (*c.id ? "edit" : "create") +
                               "CommunityTokenPermission");
    if (c.failure) {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(section->view().getErrorSavingPermission(), c.failure);
      EXPECT_FALSE(section->view().getPermissionSaveInProgress());
      continue;
    }
    ASSERT_EQ(sent.size(), 1u);
    const JsonNode& request = sent[0][0];
    EXPECT_EQ(request["communityId"], kCommunity);
    EXPECT_EQ(request["chat_ids"], c.chatIds);
    ASSERT_EQ(request["tokenCriteria"].size(), 1u);
    EXPECT_EQ(request["tokenCriteria"][0]["contract_addresses"], c.contracts) << request.dump();
    EXPECT_EQ(section->view().getErrorSavingPermission(), "");
  }
  // Two of the failing cases name the unknown key "nothing", one as a creation and one as an edit;
  // the others fail for different reasons and log something else. The log is counted over the
  // whole loop, as mark() does not empty it.
  EXPECT_EQ(logLines("unexisting key: ").size(), 2u);
}

TEST_F(CommunitySection, AJoinedMemberNeedsNoJoinCheck) {
  open();
  mark();
  section->onActiveSectionChange(kCommunity);
  // No join check is started: the community has no member permission, so anyone may join.
  EXPECT_FALSE(section->view().getPermissionsCheckOngoing());
  EXPECT_TRUE(section->view().getAllTokenRequirementsMet());
  EXPECT_FALSE(section->view().getRequiresTokenPermissionToJoin());
  deliverResults(3);
  EXPECT_TRUE(paramsOf("tevuext_checkPermissionsToJoinCommunity").empty());

  // Not joined: the check starts once and the section waits for it.
  JsonNode community = communityJson("0xn", 0);
  community["joined"] = false;
  start(JsonNode::array({community}), {});
  openSection("0xn", false);
  section->onActiveSectionChange("0xn");
  // Read before any task result is delivered, so the check is still running. The answer is what
  // would end it.
  EXPECT_TRUE(section->view().getPermissionsCheckOngoing());
}

TEST_F(CommunitySection, TheCommunitysNewMembersReplaceTheMemberList) {
  open();
  auto& members = section->membersListModule()->model();
  EXPECT_EQ(members.getCount(), 0);
  auto args = std::make_shared<services::community::CommunityMembersArgs>();
  args->communityId = kCommunity;
  // Only the ids are filled in. The event carries the whole new list, and the model is rebuilt
  // from it.
  args->members.resize(2);
  args->members[0].id = keyOf('d');
  args->members[1].id = keyOf('e');
  bus->emit(services::community::communityMembersChanged, args);
  ASSERT_EQ(members.getCount(), 2);
  EXPECT_EQ(members.items()[0]->pubKey, keyOf('d'));
  // Another community's members are not this list's.
  args->communityId = "0xother";
  // A different length on purpose: if the event for the other community were taken, the list would
  // shrink to one.
  args->members.resize(1);
  bus->emit(services::community::communityMembersChanged, args);
  EXPECT_EQ(members.getCount(), 2);
  // Every member has a contact record after.
  EXPECT_EQ(service->contactDetails(keyOf('e')).dto.id, keyOf('e'));
}

TEST_F(CommunitySection, AReloadAsksForTheActiveChatsFirstPageAgain) {
  open();
  const std::string active = section->controller().activeItemId;
  // With no active chat there would be no page to ask for, and the rest of the test would prove
  // nothing.
  ASSERT_FALSE(active.empty());
  mark();
  auto other = std::make_shared<services::message::ReloadMessagesArgs>();
  other->communityId = "0xother";
  bus->emit(services::message::reloadMessages, other);
  auto own = std::make_shared<services::message::ReloadMessagesArgs>();
  own->communityId = kCommunity;
  bus->emit(services::message::reloadMessages, own);
  deliverResults(2);  // the page and the pinned page
  const auto pages = paramsOf("tevuext_chatMessages");
  // Two reloads were announced, but a single page was requested, so the other community's event
  // was ignored.
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0][0], active);
}

TEST_F(CommunitySection, MetricsTwiceRedrawTheChartTwice) {
  open();
  auto own = std::make_shared<services::community::CommunityMetricsArgs>();
  own->communityId = kCommunity;
  bus->emit(services::community::communityMetricsUpdated, own);
  // The same event again, with nothing changed in between, still signals the view: chart updates
  // are not filtered for changes the way flags are.
  bus->emit(services::community::communityMetricsUpdated, own);
  EXPECT_EQ(viewSignals(), (Strings{"overviewChartDataChanged", "overviewChartDataChanged"}));
}

TEST_F(CommunitySection, LoadingAMembersMessagesEmptiesTheListAtOnce) {
  open();
  services::chat::MessageDto message;
  message.id = "0xm1";
  message.from = keyOf('d');
  message.clock = 5;
  section->onCommunityMemberMessagesLoaded({message});
  ASSERT_EQ(section->view().memberMessagesModel().rowCount(), 1u);
  mark();
  call("loadCommunityMemberMessages", {std::string(kCommunity), keyOf('d')});
  // Checked before the result is delivered: the slot itself clears the list, so one member's
  // messages are not shown while another's are being fetched.
  EXPECT_EQ(section->view().memberMessagesModel().rowCount(), 0u);
  deliverResults(1);
  const auto asked = paramsOf("tevuext_getCommunityMemberAllMessages");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0][0]["memberPublicKey"], keyOf('d')) << asked[0].dump();
}

// How many times the global events sent this signal since the fake last forgot its calls.
std::size_t sentOnGlobalEvents(const std::string& name) {
  std::size_t count = 0;
  // The sender is compared as well as the name, so a signal with the same name from another object
  // is not counted.
  const void* events = global::globalEventsInstance()->vptr();
  for (const auto& call : fake().callsTo("dos_qobject_signal_emit"))
    if (std::get<const void*>(call.args[0]) == events &&
        std::get<std::string>(call.args[1]) == name)
      ++count;
  return count;
}

TEST_F(CommunitySection, OnlyAnApprovedPermissionOfAMembersCommunityIsAnnounced) {
  JsonNode member = communityJson("0xm", 0);
  JsonNode outsider = communityJson("0xo", 0);
  outsider["isMember"] = false;
  JsonNode control = communityJson("0xk", 0);
  control["isControlNode"] = true;
  start(JsonNode::array({member, outsider, control}), {});
  using services::community::TokenPermissionState;
  // A permission is announced only if it is approved and the user is a member. A private one is
  // held back on top of that, except on the control node: the two private cases differ only in the
  // community, "0xm" or "0xk".
  const struct {
    const char* name;
    const char* community;
    TokenPermissionState state;
    bool isPrivate;
    bool announced;
  } cases[] = {
      {"approved", "0xm", TokenPermissionState::Approved, false, true},
      {"pending", "0xm", TokenPermissionState::AdditionPending, false, false},
      {"private", "0xm", TokenPermissionState::Approved, true, false},
      {"private on the control node", "0xk", TokenPermissionState::Approved, true, true},
      {"not a member", "0xo", TokenPermissionState::Approved, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    openSection(c.community);
    services::community::CommunityTokenPermissionDto permission;
    permission.id = "p9";
    permission.type = services::community::TokenPermissionType::View;
    permission.state = c.state;
    permission.isPrivate = c.isPrivate;
    // Cleared after the section has opened, so that only signals caused by the three calls below
    // are counted. Each call must raise its own notification once, or none at all.
    fake().clearCalls();
    section->onCommunityTokenPermissionCreated(c.community, permission);
    section->onCommunityTokenPermissionUpdated(c.community, permission);
    section->onCommunityTokenPermissionDeleted(c.community, permission);
    for (const char* signal : {"showCommunityTokenPermissionCreatedNotification",
                               "showCommunityTokenPermissionUpdatedNotification",
                               "showCommunityTokenPermissionDeletedNotification"})
      EXPECT_EQ(sentOnGlobalEvents(signal), c.announced ? 1u : 0u) << signal;
  }
}

TEST_F(CommunitySection, WithOnlyAnAdminPermissionAnyoneMayJoinWhateverTheCheckSays) {
  JsonNode community = communityJson(kCommunity, 0);
  // The only permission is now of type 1. For a community not joined yet, such a permission counts
  // as needed while no check has answered; here the answer arrives, and since there is no
  // permission for members, joining needs nothing whether `satisfied` is false or true.
  community["tokenPermissions"] = {{"pa", {{"id", "pa"}, {"type", 1}}}};
  start(JsonNode::array({community}), {});
  openSection(kCommunity);
  for (const bool satisfied : {false, true}) {
    services::community::CheckPermissionsToJoinResponseDto response;
    response.satisfied = satisfied;
    response.permissions["pa"].criteria = {false};
    section->onCommunityCheckPermissionsToJoinResponse(response);
    EXPECT_FALSE(section->view().getRequiresTokenPermissionToJoin());
    EXPECT_TRUE(section->view().getAllTokenRequirementsMet());
  }
}

}  // namespace
}  // namespace modules::main::chat_section
