// The section's subscriptions on the bus: which events a personal and a community section hear,
// the section tests each handler applies, and nothing heard after the release.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "modules/main/chat_section/controller.h"
#include "modules/main/chat_section/io_interface.h"
#include "section_fixture.h"
#include "services/chat/event_args.h"
#include "services/community/admin_events.h"
#include "services/community/event_args.h"
#include "services/community/join_events.h"
#include "services/contacts/event_args.h"
#include "services/mailservers/event_args.h"
#include "services/message/event_args.h"

namespace modules::main::chat_section {
namespace {

using services::chat::testing::keyOf;
using services::chat::testing::Strings;
namespace chat = services::chat;
namespace community = services::community;
namespace contacts = services::contacts;
namespace mailservers = services::mailservers;
namespace message = services::message;

// The id of the `own` section and the one the table's events are sent with.
constexpr const char* kCommunity = "0xc";
// The only chat a Recorder claims to hold. Any other id, such as "0xelsewhere", counts as
// belonging to no section.
constexpr const char* kHeldChat = "0xheld";

// Names the operations its controller calls; it holds one chat screen, `kHeldChat`.
class Recorder : public ModuleInterface {
 public:
  // Only names are kept, in the order of the calls, and arguments are dropped. The tests can
  // therefore tell how often and which operation was called, but not with what.
  Strings calls;
  void seen(const char* name) { calls.emplace_back(name); }

  void updateRequestToJoinState(RequestToJoinProgress) override {
    seen("updateRequestToJoinState");
  }
  // Answers without recording itself. It is a question a controller may ask while it decides
  // whether to act, and an entry for it would upset the exact counts of the tests.
  bool communityContainsChat(std::string_view chatId) override { return chatId == kHeldChat; }
  ItemPtr addOrUpdateChat(const chat::ChatDto&, bool, bool, bool) override {
    // The null returned below means that no item was made; for these tests the call alone counts.
    seen("addOrUpdateChat");
    return nullptr;
  }
  void updateLastMessage(std::string_view, std::int64_t, const chat::MessageDto&) override {
    seen("updateLastMessage");
  }
  void onNewMessagesReceived(std::string_view, std::string_view, chat::ChatType, std::int64_t,
                             const chat::MessageDto&) override {
    seen("onNewMessagesReceived");
  }
  void onContactDetailsUpdated(std::string_view) override { seen("onContactDetailsUpdated"); }
  void onAcceptRequestToJoinFailedNoPermission(std::string_view, std::string_view) override {
    seen("onAcceptRequestToJoinFailedNoPermission");
  }
  void createOneToOneChat(std::string_view, std::string_view) override {
    seen("createOneToOneChat");
  }
  void changeMutedOnChat(std::string_view, bool) override { seen("changeMutedOnChat"); }
  void onGroupChatDetailsUpdated(std::string_view, std::string_view, std::string_view,
                                 std::string_view) override {
    seen("onGroupChatDetailsUpdated");
  }
  void onChatRenamed(std::string_view, std::string_view) override { seen("onChatRenamed"); }
  void onCommunityChannelDeletedOrChatLeft(std::string_view) override {
    seen("onCommunityChannelDeletedOrChatLeft");
  }
  void setCommunityMetrics() override { seen("setCommunityMetrics"); }
  void onCommunityCheckChannelPermissionsResponse(
      std::string_view, const chat::CheckChannelPermissionsResponseDto&) override {
    seen("onCommunityCheckChannelPermissionsResponse");
  }
  void onMarkAllMessagesRead(const chat::ChatDto&) override { seen("onMarkAllMessagesRead"); }
  void onMarkMessageAsUnread(const chat::ChatDto&) override { seen("onMarkMessageAsUnread"); }
  void onSectionMutedChanged() override { seen("onSectionMutedChanged"); }
  void contactsStatusUpdated(const std::vector<chat::StatusUpdateDto>&) override {
    seen("contactsStatusUpdated");
  }
  void setLoadingHistoryMessagesInProgress(bool) override {
    seen("setLoadingHistoryMessagesInProgress");
  }
  void onContactAdded(std::string_view, bool) override { seen("onContactAdded"); }
  void onContactRejected(std::string_view) override { seen("onContactRejected"); }
  void onContactBlocked(std::string_view) override { seen("onContactBlocked"); }
  void onContactUnblocked(std::string_view) override { seen("onContactUnblocked"); }
  void onCommunityChannelEdited(const chat::ChatDto&) override { seen("onCommunityChannelEdited"); }
  void onCommunityCategoryCreated(const chat::Category&,
                                  const std::vector<chat::ChatDto>&) override {
    seen("onCommunityCategoryCreated");
  }
  void onCommunityCategoryDeleted(const chat::Category&,
                                  const std::vector<chat::ChatDto>&) override {
    seen("onCommunityCategoryDeleted");
  }
  void onCommunityCategoryEdited(const chat::Category&,
                                 const std::vector<chat::ChatDto>&) override {
    seen("onCommunityCategoryEdited");
  }
  void onReorderCategory(std::string_view, std::int64_t) override { seen("onReorderCategory"); }
  void onCategoryNameChanged(const chat::Category&) override { seen("onCategoryNameChanged"); }
  void onReorderChat(const chat::ChatDto&) override { seen("onReorderChat"); }
  void onReorderChats(const std::vector<chat::ChatDto>&) override { seen("onReorderChats"); }
  void onCategoryMuted(std::string_view) override { seen("onCategoryMuted"); }
  void onCategoryUnmuted(std::string_view) override { seen("onCategoryUnmuted"); }
  void onCommunityTokenPermissionCreationOrUpdateSucceeded() override {
    seen("onCommunityTokenPermissionCreationOrUpdateSucceeded");
  }
  void onCommunityTokenPermissionDeletionFailed(std::string_view) override {
    seen("onCommunityTokenPermissionDeletionFailed");
  }
  void onCommunityTokenPermissionCreationFailed(std::string_view) override {
    seen("onCommunityTokenPermissionCreationFailed");
  }
  void onCommunityTokenPermissionUpdateFailed(std::string_view) override {
    seen("onCommunityTokenPermissionUpdateFailed");
  }
  void onCommunityTokenPermissionCreated(std::string_view,
                                         const community::CommunityTokenPermissionDto&) override {
    seen("onCommunityTokenPermissionCreated");
  }
  void onCommunityTokenPermissionUpdated(std::string_view,
                                         const community::CommunityTokenPermissionDto&) override {
    seen("onCommunityTokenPermissionUpdated");
  }
  void onCommunityTokenPermissionDeleted(std::string_view,
                                         const community::CommunityTokenPermissionDto&) override {
    seen("onCommunityTokenPermissionDeleted");
  }
  void onCommunityCheckPermissionsToJoinResponse(
      const community::CheckPermissionsToJoinResponseDto&) override {
    seen("onCommunityCheckPermissionsToJoinResponse");
  }
  void setPermissionsToJoinCheckOngoing(bool) override { seen("setPermissionsToJoinCheckOngoing"); }
  void onWaitingOnNewCommunityOwnerToConfirmRequestToRejoin() override {
    seen("onWaitingOnNewCommunityOwnerToConfirmRequestToRejoin");
  }
  void onKickedFromCommunity() override { seen("onKickedFromCommunity"); }
  void onJoinedCommunity() override { seen("onJoinedCommunity"); }
  void communityMemberReevaluationStatusUpdated(std::int64_t) override {
    seen("communityMemberReevaluationStatusUpdated");
  }
  void updateCommunityMemberList(const std::vector<chat::ChatMember>&) override {
    seen("updateCommunityMemberList");
  }
  void onCommunityMemberMessagesLoaded(const std::vector<chat::MessageDto>&) override {
    seen("onCommunityMemberMessagesLoaded");
  }
  void onCommunityMemberMessagesDeleted(const std::vector<std::string>&) override {
    seen("onCommunityMemberMessagesDeleted");
  }
};

// One event with its record filled for a community id (the section's, another's or none).
using Emit = std::function<void(backend::EventEmitter&, const std::string& communityId)>;

// Turns an event into a function that can be stored in the table. The event is a template
// argument, so its type names the record to create and the filler is checked against that record
// at compile time.
template <auto event>
Emit send(std::function<void(typename std::remove_cvref_t<decltype(event)>::RecordType&,
                             const std::string&)>
              fill = {}) {
  // The filler is captured by value, because the returned function lives on in the table after
  // this call has ended.
  return [fill](backend::EventEmitter& bus, const std::string& communityId) {
    // A fresh record for each emission, so no change made to one can carry over to the next row or
    // test.
    auto record = std::make_shared<typename std::remove_cvref_t<decltype(event)>::RecordType>();
    // Without a filler the record keeps its default values. The check is needed because calling an
    // empty std::function throws std::bad_function_call.
    if (fill) fill(*record, communityId);
    bus.emit(event, record);
  };
}

// For records with a `communityId` member of their own. The generic lambda is compiled for each
// record type; events that carry the id deeper, as in `r.chat.communityId`, need a filler written
// out in the table.
template <auto event>
Emit sendCommunityId() {
  return send<event>([](auto& r, const std::string& id) { r.communityId = id; });
}

// Who hears an event of the section's community.
enum Hears { Every, EveryCommunity, OwnCommunity };

// The name looks up handler counts on the bus, the function sends the event, and `hears` gives the
// calls expected of each section.
struct Row {
  const char* event;
  Emit emit;
  Hears hears;
};

// Every row of the table but those with tests of their own: a new message, a chat read or
// unread, the personal section's row, the reload of messages (which asks the message service)
// and deleted messages.
std::vector<Row> rows() {
  // A row expects one call from each section that hears it. With an event of `kCommunity`, Every
  // means one call each for personal, own and other; EveryCommunity means none for personal and
  // one each for own and other; OwnCommunity means a single call, to own. A new row has to keep to
  // one call per section, or the counts in the tests no longer fit.
  return {
      {"messageSendingSuccess", send<chat::messageSendingSuccess>(), Every},
      {"chatMuted", send<chat::chatMuted>(), Every},
      {"chatUnmuted", send<chat::chatUnmuted>(), Every},
      {"channelLeft", send<chat::channelLeft>(), Every},
      {"contactAdded", send<contacts::contactAdded>(), Every},
      {"contactRemoved", send<contacts::contactRemoved>(), Every},
      {"contactBlocked", send<contacts::contactBlocked>(), Every},
      {"contactUnblocked", send<contacts::contactUnblocked>(), Every},
      {"chatUpdate",
       send<chat::chatUpdate>([](auto& r, const std::string&) { r.chats.emplace_back(); }), Every},
      {"chatCreated", send<chat::chatCreated>(), Every},
      {"communityChannelCreated", send<community::communityChannelCreated>(), EveryCommunity},
      {"communityMetricsUpdated", sendCommunityId<community::communityMetricsUpdated>(),
       OwnCommunity},
      {"communityChannelDeleted", sendCommunityId<community::communityChannelDeleted>(),
       OwnCommunity},
      {"communityChannelEdited",
       send<community::communityChannelEdited>(
           [](auto& r, const std::string& id) { r.chat.communityId = id; }),
       OwnCommunity},
      {"communityCategoryCreated", sendCommunityId<community::communityCategoryCreated>(),
       OwnCommunity},
      {"communityCategoryDeleted", sendCommunityId<community::communityCategoryDeleted>(),
       OwnCommunity},
      {"communityCategoryEdited", sendCommunityId<community::communityCategoryEdited>(),
       OwnCommunity},
      {"communityCategoryReordered", sendCommunityId<community::communityCategoryReordered>(),
       OwnCommunity},
      {"communityCategoryNameEdited", sendCommunityId<community::communityCategoryNameEdited>(),
       OwnCommunity},
      {"communityChannelReordered", sendCommunityId<community::communityChannelReordered>(),
       OwnCommunity},
      {"communityChannelsReordered", sendCommunityId<community::communityChannelsReordered>(),
       OwnCommunity},
      {"communityChannelCategoryChanged",
       sendCommunityId<community::communityChannelCategoryChanged>(), OwnCommunity},
      {"categoryMuted", sendCommunityId<community::categoryMuted>(), OwnCommunity},
      {"categoryUnmuted", sendCommunityId<community::categoryUnmuted>(), OwnCommunity},
      {"communityTokenPermissionCreationOrUpdateSucceeded",
       sendCommunityId<community::communityTokenPermissionCreationOrUpdateSucceeded>(),
       OwnCommunity},
      {"communityTokenPermissionCreationFailed",
       sendCommunityId<community::communityTokenPermissionCreationFailed>(), OwnCommunity},
      {"communityTokenPermissionUpdateFailed",
       sendCommunityId<community::communityTokenPermissionUpdateFailed>(), OwnCommunity},
      {"communityTokenPermissionCreated",
       sendCommunityId<community::communityTokenPermissionCreated>(), OwnCommunity},
      {"communityTokenPermissionUpdated",
       sendCommunityId<community::communityTokenPermissionUpdated>(), OwnCommunity},
      {"communityTokenPermissionDeleted",
       sendCommunityId<community::communityTokenPermissionDeleted>(), OwnCommunity},
      {"communityTokenPermissionDeletionFailed",
       sendCommunityId<community::communityTokenPermissionDeletionFailed>(), OwnCommunity},
      {"checkPermissionsToJoinResponse",
       sendCommunityId<community::checkPermissionsToJoinResponse>(), OwnCommunity},
      {"checkPermissionsToJoinFailed", sendCommunityId<community::checkPermissionsToJoinFailed>(),
       OwnCommunity},
      {"checkChannelPermissionsResponse", sendCommunityId<chat::checkChannelPermissionsResponse>(),
       OwnCommunity},
      {"checkAllChannelsPermissionsFailed",
       sendCommunityId<chat::checkAllChannelsPermissionsFailed>(), OwnCommunity},
      {"waitingOnNewCommunityOwnerToConfirmRequestToRejoin",
       sendCommunityId<community::waitingOnNewCommunityOwnerToConfirmRequestToRejoin>(),
       OwnCommunity},
      {"communityKicked", send<community::communityKicked>([](auto& r, const std::string& id) {
         // This record carries a whole community, so the id to match lies in that object and not
         // beside it.
         r.community.id = id;
       }),
       OwnCommunity},
      {"communityJoined", send<community::communityJoined>([](auto& r, const std::string& id) {
         r.community.id = id;
       }),
       OwnCommunity},
      {"acceptRequestToJoinFailedNoPermission",
       sendCommunityId<community::acceptRequestToJoinFailedNoPermission>(), OwnCommunity},
      {"communityMemberReevaluationStatus",
       sendCommunityId<community::communityMemberReevaluationStatus>(), OwnCommunity},
      {"communityMuted", sendCommunityId<community::communityMuted>(), OwnCommunity},
      {"communityMembersChanged", sendCommunityId<community::communityMembersChanged>(),
       OwnCommunity},
      {"communityMyRequestAdded",
       send<community::communityMyRequestAdded>(
           [](auto& r, const std::string& id) { r.communityRequest.communityId = id; }),
       OwnCommunity},
      {"requestToJoinCommunityCanceled",
       sendCommunityId<community::requestToJoinCommunityCanceled>(), OwnCommunity},
      {"communityMemberAllMessages",
       send<message::communityMemberAllMessages>([](auto& r, const std::string& id) {
         // Filled by hand because the record needs a message besides the id, so the row stands for
         // a list that is not empty.
         r.communityId = id;
         r.messages.emplace_back();
       }),
       OwnCommunity},
      {"contactNicknameChanged", send<contacts::contactNicknameChanged>(), Every},
      {"contactUpdated", send<contacts::contactUpdated>(), Every},
      {"contactUntrustworthy", send<contacts::contactUntrustworthy>(), Every},
      {"contactTrusted", send<contacts::contactTrusted>(), Every},
      {"removedTrustStatus", send<contacts::removedTrustStatus>(), Every},
      {"chatRenamed", send<chat::chatRenamed>(), Every},
      {"groupChatDetailsUpdated", send<chat::groupChatDetailsUpdated>(), Every},
      {"contactsStatusUpdated", send<contacts::contactsStatusUpdated>(), Every},
      {"historyRequestStarted", send<mailservers::historyRequestStarted>(), Every},
      {"historyRequestCompleted", send<mailservers::historyRequestCompleted>(), Every},
  };
}

// Three controllers listen on one bus, each reporting to its own Recorder: a personal section and
// two communities. The second community differs from the first by its id, which shows whether a
// handler tests the id or merely that the section is a community.
class Subscriptions : public testing::SectionTest {
 protected:
  void SetUp() override {
    SectionTest::SetUp();
    // One set of services for the three controllers, so they share the bus on which the tests
    // emit.
    SectionServices services = sectionServices();
    personal = std::make_unique<Controller>(ownKey, false, services);
    own = std::make_unique<Controller>(kCommunity, true, services);
    other = std::make_unique<Controller>("0xother", true, services);
    // The controllers are wired to their recorders here; the tests rely on their handlers being on
    // the bus from now on.
    personal->init(personalCalls);
    own->init(ownCalls);
    other->init(otherCalls);
  }
  void TearDown() override {
    // Comes before the base fixture goes down, since the handlers sit on its bus. It also runs
    // after tests that released the controllers or disconnected one of them, so a second release
    // has to be harmless.
    for (auto* c : {personal.get(), own.get(), other.get()}) c->release();
    SectionTest::TearDown();
  }
  // Needed before each emission that is counted, because the recorders otherwise add up the calls
  // of all rows sent so far.
  void clear() {
    for (auto* r : {&personalCalls, &ownCalls, &otherCalls}) r->calls.clear();
  }
  // Declared before the controllers. Members are destroyed in reverse order, so a controller never
  // outlives the recorder it reports to.
  Recorder personalCalls, ownCalls, otherCalls;
  std::unique_ptr<Controller> personal, own, other;
};

// The personal section's 25 are the 20 rows marked Every plus five events tested below: a new
// message, a chat read, a chat unread, deleted messages and the switch to a one-to-one chat. Of
// the community's 60, 55 are the rows of the table. A subscription added or dropped changes these
// numbers, and usually the table too.
TEST_F(Subscriptions, APersonalSectionHoldsTwentyFiveAndACommunityOneSixty) {
  EXPECT_EQ(personal->subscriptionCount(), 25u);
  EXPECT_EQ(own->subscriptionCount(), 60u);
}

// Each section registers every handler under its own one id: disconnecting that id, and nothing
// else, takes all of them off the bus, and the other sections keep theirs.
TEST_F(Subscriptions, EachSectionHoldsAllItsHandlersUnderOneId) {
  // Compared pair by pair, because with a shared id disconnecting one section would silence
  // another as well.
  EXPECT_NE(own->handlerId(), personal->handlerId());
  EXPECT_NE(own->handlerId(), other->handlerId());
  EXPECT_NE(personal->handlerId(), other->handlerId());
  // The counts are taken as a baseline because the bus may carry handlers of other listeners for
  // the same events. Only the difference says something about the section.
  std::vector<std::size_t> before;
  for (const auto& row : rows()) before.push_back(bus->handlerCount(row.event));
  // Done on the bus directly and not through the controller's release, so that nothing but the id
  // can account for the handlers that disappear.
  bus->disconnect(own->handlerId());
  // Runs in step with the loop. rows() builds its list anew at each call but in the same order, so
  // the index still finds the right baseline.
  std::size_t at = 0;
  for (const auto& row : rows()) {
    SCOPED_TRACE(row.event);
    // The section's one handler of the event is gone; every other stays.
    EXPECT_EQ(bus->handlerCount(row.event), before[at++] - 1);
    clear();
    row.emit(*bus, kCommunity);
    // The event names the section's own community, which it would have heard, so the silence comes
    // from the lost handler and not from the id test.
    EXPECT_TRUE(ownCalls.calls.empty());
    // For communityChannelCreated, an EveryCommunity row, this gives 0 for the personal section
    // and 1 for the other community; for an OwnCommunity row both are 0.
    EXPECT_EQ(personalCalls.calls.size(), row.hears == Every ? 1u : 0u);
    EXPECT_EQ(otherCalls.calls.size(), row.hears == OwnCommunity ? 0u : 1u);
  }
}

TEST_F(Subscriptions, CommunityEventsReachOnlyTheirCommunitysSection) {
  // One event at a time, with the row's name in the trace, so a wrong count points to the handler
  // concerned.
  for (const auto& row : rows()) {
    SCOPED_TRACE(row.event);
    clear();
    row.emit(*bus, kCommunity);
    EXPECT_EQ(personalCalls.calls.size(), row.hears == Every ? 1u : 0u);
    // The one expectation that does not depend on `hears`: the community addressed gets each row
    // exactly once. A handler registered twice would give 2.
    EXPECT_EQ(ownCalls.calls.size(), 1u);
    // The other community has the same kind of section and hears the same events. Where 0 is
    // expected, only the comparison of ids can have stopped the call.
    EXPECT_EQ(otherCalls.calls.size(), row.hears == OwnCommunity ? 0u : 1u);
  }
}

TEST_F(Subscriptions, ANewMessageNeedsTheSectionAndAMessage) {
  // The second case differs from the first only by the missing message, the third only by the
  // section id. Each 0 therefore has a single cause.
  const struct {
    std::string sectionId;
    bool withMessage;
    std::size_t heard;
  } cases[] = {{ownKey, true, 1}, {ownKey, false, 0}, {kCommunity, true, 0}};
  for (const auto& c : cases) {
    clear();
    auto args = std::make_shared<message::MessagesArgs>();
    args->sectionId = c.sectionId;
    // One default message is enough, since what counts is whether the list is empty.
    if (c.withMessage) args->messages.emplace_back();
    bus->emit(message::newMessageReceived, args);
    // The values printed on failure name the case, because this loop sets no trace.
    EXPECT_EQ(personalCalls.calls.size(), c.heard) << c.sectionId << c.withMessage;
  }
}

TEST_F(Subscriptions, OnlyThePersonalSectionOpensOneToOneChatsFromTheEvent) {
  auto args = std::make_shared<chat::OneToOneChatArgs>();
  args->chatId = "0xpeer";
  bus->emit(chat::switchToOrCreateOneToOneChat, args);
  // The whole list is compared, so the event must lead to this one operation and to no further
  // call.
  EXPECT_EQ(personalCalls.calls, Strings{"createOneToOneChat"});
  EXPECT_TRUE(ownCalls.calls.empty());
}

TEST_F(Subscriptions, DeletedMessagesReachTheSectionsThatHoldTheirChats) {
  // Two chats are reported, one held and one not. Without a community id each section acts for
  // "0xheld" alone, which gives 1, 1, 1. With "0xc" the own section acts for both chats without
  // regard to which it holds, which gives 2, while the others stay at 0 although they hold the
  // first chat.
  const struct {
    std::string communityId;
    std::size_t personal, own, other;
  } cases[] = {
      // Without a community id: each section that holds a chat, once per such chat.
      {"", 1, 1, 1},
      // With one: that community's section, for every chat.
      {kCommunity, 0, 2, 0},
  };
  for (const auto& c : cases) {
    clear();
    auto args = std::make_shared<message::MessagesDeletedArgs>();
    args->communityId = c.communityId;
    // Pairs a chat id with the ids of its deleted messages. Each chat has one message here, so the
    // numbers above count chats.
    args->deletedMessages = {{kHeldChat, {"0xm1"}}, {"0xelsewhere", {"0xm2"}}};
    bus->emit(message::messagesDeleted, args);
    EXPECT_EQ(personalCalls.calls.size(), c.personal) << c.communityId;
    EXPECT_EQ(ownCalls.calls.size(), c.own) << c.communityId;
    EXPECT_EQ(otherCalls.calls.size(), c.other) << c.communityId;
  }
}

TEST_F(Subscriptions, AReadOrUnreadChatIsHeardByItsOwnSectionOnly) {
  // A chat the chat service does not know has no community: the personal section's.
  for (const bool read : {true, false}) {
    // Read and unread are separate events with record types of their own, so each pass starts from
    // empty recorders.
    clear();
    if (read) {
      auto args = std::make_shared<message::MessagesMarkedAsReadArgs>();
      args->chatId = "0xunknown";
      bus->emit(message::messagesMarkedAsRead, args);
    } else {
      auto args = std::make_shared<message::MessageMarkedAsUnreadArgs>();
      args->chatId = "0xunknown";
      bus->emit(message::messageMarkedAsUnread, args);
    }
    // The communities stay silent although the event itself names no section: the owner is worked
    // out from the chat.
    EXPECT_EQ(personalCalls.calls.size(), 1u);
    EXPECT_TRUE(ownCalls.calls.empty());
    EXPECT_TRUE(otherCalls.calls.empty());
  }
}

TEST_F(Subscriptions, AReleasedSectionHearsNoneOfItsEvents) {
  // Released here and once more in TearDown.
  personal->release();
  own->release();
  other->release();
  // The count kept by the controller has to drop as well; the silence checked below shows only the
  // side of the bus.
  EXPECT_EQ(own->subscriptionCount(), 0u);
  // The own section hears each of these rows while it is connected, so an empty recorder can only
  // come from the release.
  for (const auto& row : rows()) row.emit(*bus, kCommunity);
  auto args = std::make_shared<chat::OneToOneChatArgs>();
  bus->emit(chat::switchToOrCreateOneToOneChat, args);
  auto deleted = std::make_shared<message::MessagesDeletedArgs>();
  // Sent without a community id and with the held chat, which is the case that would reach all
  // three sections if they were still subscribed.
  deleted->deletedMessages = {{kHeldChat, {"0xm1"}}};
  bus->emit(message::messagesDeleted, deleted);
  EXPECT_TRUE(personalCalls.calls.empty());
  EXPECT_TRUE(ownCalls.calls.empty());
  EXPECT_TRUE(otherCalls.calls.empty());
}

TEST_F(Subscriptions, AChatMadeFromTheSectionReachesTheListTwice) {
  // Once from the creation itself, once from the chat service's "chatCreated".
  clear();
  personal->createOneToOneChat(keyOf('d'));
  // Only this operation is counted, so other calls made during the creation do not matter. A
  // change that drops either of the two ways would give 1.
  EXPECT_EQ(std::count(personalCalls.calls.begin(), personalCalls.calls.end(), "addOrUpdateChat"),
            2);
  // Without this the two calls of the one-to-one chat would be added to those of the group chat
  // and the count would be 4.
  clear();
  personal->createGroupChat("", "G", {keyOf('e')});
  EXPECT_EQ(std::count(personalCalls.calls.begin(), personalCalls.calls.end(), "addOrUpdateChat"),
            2);
}

}  // namespace
}  // namespace modules::main::chat_section
