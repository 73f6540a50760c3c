// The activity center's pages, filter, counts and actions, over the stand-in's notification
// store and with scripted replies.
#include <gtest/gtest.h>

#include <functional>

#include "backend/backend_calls.h"
#include "chat_fixture.h"
#include "libmirvok.h"
#include "services/activity_center/event_args.h"
#include "services/activity_center/service.h"

namespace services::activity_center {
namespace {

using chat::testing::chatJson;
using chat::testing::keyOf;
using chat::testing::Strings;
using core::json::JsonNode;
using services::testing::fake;
using Type = chat::ActivityCenterNotificationType;

// Builds one notification in the JSON form the store and the signals carry. Only id, type, read,
// timestamp and deleted vary: the chat id stays empty, and accepted and dismissed stay false, so a
// test's filter or order can depend on nothing else.
JsonNode notificationJson(const std::string& id, int type, bool read, std::int64_t timestamp,
                          bool deleted = false) {
  return {{"id", id},          {"chatId", ""},           {"author", keyOf('b')},
          {"type", type},      {"timestamp", timestamp}, {"read", read},
          {"accepted", false}, {"dismissed", false},     {"deleted", deleted}};
}

// Runs a real service over the chat fixture's bus, pool and chat service. Tests drive it by direct
// calls, by events on the bus or by calling its slot, then compare what it emitted and which
// backend calls it made.
class ActivityCenter : public chat::testing::ChatTest {
 protected:
  // The base goes first because it provides the bus, the pool and the chat service that the new
  // service is built on. The closing mark() starts a fresh window, so nothing emitted during init
  // counts in a test.
  void SetUp() override {
    ChatTest::SetUp();
    declare(Service::staticClassInfo());
    activityCenter = newService(bus, pool, chatService);
    activityCenter->init();
    record({activityCenterNotificationsLoaded, activityCenterNotificationsReceived,
            activityCenterNotificationsRemoved, activityCenterNotificationsCountMayChanged,
            activityCenterNotificationsHasUnseenUpdated, activityCenterMarkAllNotificationsAsRead,
            activityCenterMarkNotificationsAsRead, activityCenterMarkNotificationsAsUnread,
            activityCenterNotificationsAccepted, activityCenterNotificationsDismissed});
    mark();
  }
  void TearDown() override {
    // Released before the base tears down, while the bus, pool and chat service it was built over
    // still exist.
    activityCenter->release();
    ChatTest::TearDown();
  }
  // Hands the service a batch of unparsed notifications over the bus, without a backend signal
  // around it.
  void raw(const JsonNode& notifications) {
    auto args = std::make_shared<backend::RawActivityCenterNotificationsArgs>();
    args->activityCenterNotifications = notifications;
    bus->emit(backend::parseRawActivityCenterNotifications, args);
  }
  // Only the activity center's own events and the two it shares.
  Strings ownEvents() {
    // Keeps the order of emission and any repeats, so comparing the result with a list checks the
    // sequence and the number of events, not just their presence.
    Strings out;
    for (const auto& name : eventNames())
      if (name.starts_with("activityCenter") || name == "messagesMarkedAsRead" ||
          name == "chatUpdate")
        out.push_back(name);
    return out;
  }

  std::shared_ptr<Service> activityCenter;
};

TEST_F(ActivityCenter, PagesAreAskedForAndStored) {
  // One stored notification against a page limit of 20, so the first page is also the last.
  seed({{"notifications", JsonNode::array({notificationJson("only", 3, false, 100)})}});
  activityCenter->asyncActivityNotificationLoad();
  // The load only posts work to the pool. Its reply has to be delivered before the service can
  // store the cursor and emit the page.
  deliverResults(1);
  const auto asked = paramsOf("tevuext_activityCenterNotifications");
  ASSERT_EQ(asked.size(), 1u);
  const JsonNode& request = asked[0][0];
  EXPECT_EQ(request["cursor"], "");
  EXPECT_EQ(request["limit"], 20);
  // No group or read type has been set yet, so this request shows the defaults. The types go out
  // as integers in a fixed order, which is why one position is checked as well as the size.
  EXPECT_EQ(request["activityTypes"].size(), 24u);
  EXPECT_EQ(request["activityTypes"][13], 16);  // 15 comes after 16 and 17
  EXPECT_EQ(request["readType"], 3);
  ASSERT_EQ(ownEvents(), Strings{"activityCenterNotificationsLoaded"});
  const auto loaded = argsAt<ActivityCenterNotificationsArgs>(0)->activityCenterNotifications;
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0]->id, "only");
  // The cursor can't tell this by itself: it is empty both before the first page, as the request
  // above shows, and after the last one. The service therefore keeps a separate flag.
  EXPECT_TRUE(activityCenter->lastPageLoaded());

  // That page was the last one: the next page, posted or at once, asks for nothing (its empty
  // cursor would ask for the first page again) and brings nothing.
  mark();
  activityCenter->asyncActivityNotificationLoad();
  // Waits for anything that was posted, so the empty signal queue below means that no reply is
  // coming, not that one is still on its way.
  pool->pool->syncAll();
  EXPECT_TRUE(fake().queuedSignals().empty());
  EXPECT_TRUE(activityCenter->getActivityCenterNotifications().empty());
  EXPECT_TRUE(paramsOf("tevuext_activityCenterNotifications").empty());
  fake().deliverSignals();
  EXPECT_TRUE(ownEvents().empty());

  // An empty page still goes out, and its cursor is kept, once the list starts over.
  mark();
  // Starting over also clears the last-page state. Without it the next load would ask for nothing
  // and the scripted reply would stay unused.
  activityCenter->resetCursor();
  scriptResult("tevuext_activityCenterNotifications",
               {{"cursor", "next"}, {"notifications", JsonNode::array()}});
  activityCenter->asyncActivityNotificationLoad();
  deliverResults(1);
  ASSERT_EQ(ownEvents(), Strings{"activityCenterNotificationsLoaded"});
  EXPECT_TRUE(argsAt<ActivityCenterNotificationsArgs>(0)->activityCenterNotifications.empty());
  EXPECT_EQ(activityCenter->getCursor(), "next");

  // A failed page leaves the cursor and emits nothing; null is no page.
  mark();
  // Calls the slot directly with a finished reply, bypassing pool and backend, so that odd replies
  // can be tried. The first has an error, the second has neither an error nor a page.
  fake().callSlot(activityCenter->vptr(), "asyncActivityNotificationLoaded",
                  {std::string(R"({"error":"boom"})")});
  fake().callSlot(activityCenter->vptr(), "asyncActivityNotificationLoaded",
                  {std::string(R"({"activityNotifications":null,"error":null})")});
  EXPECT_TRUE(ownEvents().empty());
  EXPECT_EQ(activityCenter->getCursor(), "next");
  // Two replies were refused but only one line is logged: the null page is skipped silently.
  const auto lines = logLines("Error loading activity notification async");
  ASSERT_EQ(lines.size(), 1u) << lines[0] << "\n" << lines[1];
  EXPECT_NE(lines[0].find("msg=boom"), std::string::npos) << lines[0];

  // The synchronous page: a null page keeps the cursor.
  scriptResult("tevuext_activityCenterNotifications", JsonNode());
  // The scripted null is returned as an empty list, and "next" remains the place to continue from.
  EXPECT_TRUE(activityCenter->getActivityCenterNotifications().empty());
  EXPECT_EQ(activityCenter->getCursor(), "next");
}

TEST_F(ActivityCenter, TheStoreIsPagedNewestFirst) {
  JsonNode stored = JsonNode::array();
  // Timestamps run from 100 to 124, so n24 is the newest. Even numbers are read, which leaves the
  // 12 odd ones, n1 to n23, unread.
  for (int i = 0; i < 25; ++i)
    stored.push_back(notificationJson("n" + std::to_string(i), 3, i % 2 == 0, 100 + i));
  // With timestamp 200 it would head the first page, and being unread it would raise the unread
  // count to 13. Neither happens, because deleted notifications are left out of both.
  stored.push_back(notificationJson("gone", 3, false, 200, true));
  seed({{"notifications", stored}});
  // 25 live notifications make a page of 20, n24 down to n5, and one of 5, n4 down to n0. The
  // second call continues from the cursor the first one left, and the cursor is empty after it.
  auto first = activityCenter->getActivityCenterNotifications();
  ASSERT_EQ(first.size(), 20u);
  EXPECT_EQ(first[0]->id, "n24");
  EXPECT_FALSE(activityCenter->getCursor().empty());
  auto second = activityCenter->getActivityCenterNotifications();
  ASSERT_EQ(second.size(), 5u);
  EXPECT_EQ(second[4]->id, "n0");
  EXPECT_TRUE(activityCenter->getCursor().empty());

  activityCenter->setReadType(ActivityCenterReadType::Unread);
  // Needed because the last page has been reached: a new read type would otherwise meet a list
  // that asks for nothing more.
  activityCenter->resetCursor();
  EXPECT_EQ(activityCenter->getActivityCenterNotifications().size(), 12u);
  // The count takes its own types and read type. A type that was asked for but has no
  // notifications comes back as 0 here, not as a gap.
  const auto counts = activityCenter->getUnreadActivityCenterNotificationsCount(
      {Type::Mention, Type::Reply}, ActivityCenterReadType::Unread);
  EXPECT_EQ(counts, (NotificationCounts{{Type::Mention, 12}, {Type::Reply, 0}}));

  EXPECT_TRUE(activityCenter->hasUnseenActivityCenterNotifications());
  activityCenter->markAsSeenActivityCenterNotifications();
  EXPECT_FALSE(activityCenter->hasUnseenActivityCenterNotifications());
}

// After the last page the empty cursor would ask for the first page again, and the screen would
// offer more for good: a further page asks nothing until the list starts over.
TEST_F(ActivityCenter, AfterTheLastPageNothingIsAskedUntilTheListStartsOver) {
  // 25 notifications again give two pages, 20 and 5, so the second load is the last.
  JsonNode stored = JsonNode::array();
  for (int i = 0; i < 25; ++i)
    stored.push_back(notificationJson("n" + std::to_string(i), 3, false, 100 + i));
  seed({{"notifications", stored}});
  // The steps share one service and build on each other, so their order matters: each expects the
  // cursor and the flag its predecessor left.
  struct Step {
    const char* name;
    std::function<void()> act;
    int asked;         // page requests it makes
    bool cursorEmpty;  // after it
    bool lastPage;
  };
  // Waits for exactly one reply, so it suits only steps that really send a request. The step that
  // should ask nothing calls the load directly.
  const auto async = [&] {
    activityCenter->asyncActivityNotificationLoad();
    deliverResults(1);
  };
  const Step steps[] = {
      {"the first page", async, 1, false, false},
      {"the last page", async, 1, true, true},
      {"a page after the last", [&] { activityCenter->asyncActivityNotificationLoad(); }, 0, true,
       true},
      {"a page at once after the last",
       [&] { EXPECT_TRUE(activityCenter->getActivityCenterNotifications().empty()); }, 0, true,
       true},
      {"the list starts over",
       [&] {
         activityCenter->resetCursor();
         EXPECT_EQ(activityCenter->getActivityCenterNotifications().size(), 20u);
       },
       1, false, false},
      {"a failed page keeps the state",
       [&] {
         // The request is sent and counted, but its failure leaves the cursor of the first page in
         // place. That is why the following step gets the remaining 5 and not the first 20 again.
         failNext("tevuext_activityCenterNotifications");
         activityCenter->asyncActivityNotificationLoad();
         deliverResults(1);
       },
       1, false, false},
      {"the last page again", async, 1, true, true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    // Restarts the record for each step, so the request count below belongs to that step alone.
    mark();
    step.act();
    EXPECT_EQ(paramsOf("tevuext_activityCenterNotifications").size(),
              static_cast<std::size_t>(step.asked));
    EXPECT_EQ(activityCenter->getCursor().empty(), step.cursorEmpty);
    EXPECT_EQ(activityCenter->lastPageLoaded(), step.lastPage);
    EXPECT_TRUE(fake().queuedSignals().empty());
  }
}

TEST_F(ActivityCenter, CountsTakeIntegersOnly) {
  // The reply is keyed by the type's number as a string. Type 3 has an integer and keeps it, type
  // 4 has text and becomes 0, and type 5 has no key, so ContactRequest is missing from the result.
  scriptResult("tevuext_activityCenterNotificationsCount", {{"3", 2}, {"4", "x"}});
  const auto counts = activityCenter->getUnreadActivityCenterNotificationsCount(
      {Type::Mention, Type::Reply, Type::ContactRequest}, ActivityCenterReadType::Unread);
  EXPECT_EQ(counts, (NotificationCounts{{Type::Mention, 2}, {Type::Reply, 0}}));
  EXPECT_EQ(paramsOf("tevuext_activityCenterNotificationsCount")[0].dump(),
            R"([{"activityTypes":[3,4,5],"readType":2}])");
  // On failure the map is empty, with not even a zero for the type asked for, and the reason goes
  // to the log.
  failNext("tevuext_activityCenterNotificationsCount");
  EXPECT_TRUE(
      activityCenter
          ->getUnreadActivityCenterNotificationsCount({Type::Mention}, ActivityCenterReadType::All)
          .empty());
  EXPECT_EQ(logLines("Error getting unread activity center notifications count").size(), 1u);
}

TEST_F(ActivityCenter, IncomingNotificationsAreFiltered) {
  const JsonNode unreadMention = notificationJson("u", 3, false, 1);
  const JsonNode readMention = notificationJson("r", 3, true, 2);
  const JsonNode deletedUnread = notificationJson("d", 3, false, 3, true);
  // events is the full sequence expected from one batch, and received lists the ids that the
  // received event carries after filtering.
  struct Case {
    const char* name;
    ActivityCenterGroup group;
    ActivityCenterReadType readType;
    JsonNode notifications;
    Strings events;
    Strings received;
  };
  // A batch that isn't empty announces a possible count change even when the filter lets nothing
  // through.
  const Strings countOnly = {"activityCenterNotificationsCountMayChanged"};
  const Strings receivedAndCount = {"activityCenterNotificationsReceived",
                                    "activityCenterNotificationsCountMayChanged"};
  // A notification has to pass both the active group and the read type. The type 3 used throughout
  // passes under All and Mentions but not under Replies or Transactions. Deletion doesn't block
  // it: a deleted one that passes is reported as received first and as removed after that.
  const Case cases[] = {
      {"Transactions passes nothing",
       ActivityCenterGroup::Transactions,
       ActivityCenterReadType::All,
       JsonNode::array({unreadMention, readMention}),
       countOnly,
       {}},
      {"All passes both",
       ActivityCenterGroup::All,
       ActivityCenterReadType::All,
       JsonNode::array({unreadMention, readMention}),
       receivedAndCount,
       {"u", "r"}},
      {"Read passes read ones",
       ActivityCenterGroup::Mentions,
       ActivityCenterReadType::Read,
       JsonNode::array({unreadMention, readMention}),
       receivedAndCount,
       {"r"}},
      {"Unread passes unread ones",
       ActivityCenterGroup::Mentions,
       ActivityCenterReadType::Unread,
       JsonNode::array({unreadMention, readMention}),
       receivedAndCount,
       {"u"}},
      {"another group's type",
       ActivityCenterGroup::Replies,
       ActivityCenterReadType::All,
       JsonNode::array({unreadMention}),
       countOnly,
       {}},
      {"a deleted unread one is received and removed",
       ActivityCenterGroup::All,
       ActivityCenterReadType::Unread,
       JsonNode::array({deletedUnread}),
       {"activityCenterNotificationsReceived", "activityCenterNotificationsRemoved",
        "activityCenterNotificationsCountMayChanged"},
       {"d"}},
      {"an empty batch does nothing",
       ActivityCenterGroup::All,
       ActivityCenterReadType::All,
       JsonNode::array(),
       {},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    activityCenter->setActiveGroup(c.group);
    activityCenter->setReadType(c.readType);
    // Marked after the filter is set, so only the batch itself can account for the events.
    mark();
    raw(c.notifications);
    EXPECT_EQ(ownEvents(), c.events);
    Strings received;
    // Gathers ids from every received event, so a notification sent twice would show up as a
    // repeated id.
    for (const auto& [name, args] : events) {
      if (name != std::string_view(activityCenterNotificationsReceived)) continue;
      for (const auto& n :
           backend::argsAs<ActivityCenterNotificationsArgs>(args)->activityCenterNotifications)
        received.push_back(n->id);
    }
    EXPECT_EQ(received, c.received);
  }
  // The same reaches it inside "messages.new".
  activityCenter->setActiveGroup(ActivityCenterGroup::All);
  activityCenter->setReadType(ActivityCenterReadType::All);
  mark();
  const JsonNode signal = {
      {"type", "messages.new"},
      {"event", {{"activityCenterNotifications", JsonNode::array({unreadMention})}}}};
  // Goes through the signal's own parser instead of the raw event, and has to end in the same two
  // events.
  bus->emit("signal:messages.new", backend::signals::MessageSignal::fromEvent(signal));
  EXPECT_EQ(ownEvents(), receivedAndCount);
}

TEST_F(ActivityCenter, EachActionsEventsInStepOrder) {
  // Two chats, so two messagesMarkedAsRead events are expected. The second has no
  // countWithMentions, which must not stop it from being reported.
  const JsonNode seen = JsonNode::array({{{"chatId", "c1"}, {"count", 2}, {"countWithMentions", 1}},
                                         {{"chatId", "c2"}, {"count", 1}}});
  const JsonNode state = {{"hasSeen", false}};
  // method is the backend call whose reply is scripted with result, act is the service call that
  // triggers it, and events is the exact sequence that must follow.
  struct Case {
    const char* name;
    const char* method;
    JsonNode result;
    std::function<void(Service&)> act;
    Strings events;
  };
  // Closes every action here that succeeds, except marking as seen, which emits nothing.
  const std::string last = "activityCenterNotificationsCountMayChanged";
  // What the reply contains decides the first events: one per counter entry, then the unseen
  // state, or one per accepted chat. The action's own event follows, then the count event. A step
  // that fails ends the sequence there, but events already sent stand: with a state lacking
  // hasSeen, the counter's event is the only one.
  const std::vector<Case> cases = {
      {"mark one read",
       "tevuext_markActivityCenterNotificationsRead",
       {{"seenAndUnseenMessages", seen}, {"activityCenterState", state}},
       [](Service& s) { s.markActivityCenterNotificationRead("n1"); },
       {"messagesMarkedAsRead", "messagesMarkedAsRead",
        "activityCenterNotificationsHasUnseenUpdated", "activityCenterMarkNotificationsAsRead",
        last}},
      {"mark all read without counters",
       "tevuext_markAllActivityCenterNotificationsRead",
       JsonNode::object(),
       [](Service& s) { s.markAllActivityCenterNotificationsRead(); },
       {"activityCenterMarkAllNotificationsAsRead", last}},
      {"mark unread",
       "tevuext_markActivityCenterNotificationsUnread",
       {{"activityCenterState", {{"hasSeen", true}}}},
       [](Service& s) { s.markActivityCenterNotificationUnread("n1"); },
       {"activityCenterNotificationsHasUnseenUpdated", "activityCenterMarkNotificationsAsUnread",
        last}},
      {"accept with two chats",
       "tevuext_acceptActivityCenterNotifications",
       {{"chats", JsonNode::array({chatJson("x1", 1), chatJson("x2", 1)})}},
       [](Service& s) { s.acceptActivityCenterNotification("n1"); },
       {"chatUpdate", "chatUpdate", "activityCenterNotificationsAccepted", last}},
      {"dismiss",
       "tevuext_dismissActivityCenterNotifications",
       JsonNode::object(),
       [](Service& s) { s.dismissActivityCenterNotification("n1"); },
       {"activityCenterNotificationsDismissed", last}},
      {"delete none",
       "tevuext_deleteActivityCenterNotifications",
       JsonNode::object(),
       [](Service& s) { s.deleteActivityCenterNotifications({}); },
       {"activityCenterNotificationsRemoved", last}},
      {"a state without hasSeen fails after the counters",
       "tevuext_markActivityCenterNotificationsRead",
       {{"seenAndUnseenMessages", JsonNode::array({seen[0]})},
        {"activityCenterState", JsonNode::object()}},
       [](Service& s) { s.markActivityCenterNotificationRead("n1"); },
       {"messagesMarkedAsRead"}},
      {"mark as seen emits nothing",
       "tevuext_markAsSeenActivityCenterNotifications",
       JsonNode::object(),
       [](Service& s) { s.markAsSeenActivityCenterNotifications(); },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mark();
    scriptResult(c.method, c.result);
    c.act(*activityCenter);
    EXPECT_EQ(ownEvents(), c.events);
  }
  // What the first case carried.
  mark();
  // Repeats the first case in a fresh window to look at the arguments. Positions 0 and 1 are the
  // counters of c1 and c2, and position 2 is the unseen state.
  scriptResult(cases[0].method, cases[0].result);
  cases[0].act(*activityCenter);
  const auto first = argsAt<message::MessagesMarkedAsReadArgs>(0);
  EXPECT_EQ(first->chatId, "c1");
  // The id carried is that of the notification that was marked, not something taken from the
  // reply.
  EXPECT_EQ(first->messagesIds, Strings{"n1"});
  EXPECT_EQ(first->messagesCount, 2);
  EXPECT_EQ(first->messagesWithMentionsCount, 1);
  // The value is inverted on the way: the reply's hasSeen false becomes hasUnseen true.
  EXPECT_TRUE(argsAt<ActivityCenterNotificationHasUnseenArgs>(2)->hasUnseen);
  // The ids travel as a list inside the parameter list, hence the double brackets for a single id.
  EXPECT_EQ(paramsOf("tevuext_markActivityCenterNotificationsRead")[0].dump(), R"([["n1"]])");
  // Relies on the accept case in the loop above: the chats in its reply were handed to the chat
  // service as well as announced.
  EXPECT_TRUE(chatService->getChatById("x2", false).active);

  // A failed call emits nothing at all, and says why.
  const char* methods[] = {"tevuext_markAllActivityCenterNotificationsRead",
                           "tevuext_acceptActivityCenterNotifications",
                           "tevuext_deleteActivityCenterNotifications"};
  // Each method gets its own failure, used up by the matching action below.
  for (const char* method : methods) failNext(method);
  mark();
  activityCenter->markAllActivityCenterNotificationsRead();
  activityCenter->acceptActivityCenterNotification("n1");
  activityCenter->deleteActivityCenterNotifications({"n1"});
  EXPECT_TRUE(ownEvents().empty());
  EXPECT_EQ(logLines("Error marking all as read").size(), 1u);
  EXPECT_EQ(logLines("Error accepting activity center notification").size(), 1u);
  EXPECT_EQ(logLines("Error deleting notifications").size(), 1u);
}

TEST_F(ActivityCenter, TheOwnerTokenSearchLeavesTheScreensCursor) {
  JsonNode stored = JsonNode::array();
  // Timestamps run from 100 to 129, and only t0, the oldest, belongs to "wanted". Newest first it
  // is the 30th, so a search that stopped after one page of 20 would miss it.
  for (int i = 0; i < 30; ++i) {
    JsonNode token = notificationJson("t" + std::to_string(i), 13, false, 100 + i);
    token["communityId"] = i == 0 ? "wanted" : "other";
    stored.push_back(token);
  }
  seed({{"notifications", stored}});
  // Loads the screen's first page so that its cursor isn't empty. Comparing two empty cursors
  // later would prove nothing.
  activityCenter->getActivityCenterNotifications();
  const std::string screenCursor = activityCenter->getCursor();
  ASSERT_FALSE(screenCursor.empty());
  const auto found = activityCenter->findOwnerTokenReceivedNotification("wanted");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->id, "t0");  // on the second page of its own query
  // With no match the search has to run through its pages, stop at the end and return nothing.
  EXPECT_FALSE(activityCenter->findOwnerTokenReceivedNotification("none"));
  EXPECT_EQ(activityCenter->getCursor(), screenCursor);
  // The screen's own request is recorded too, so the search's requests are picked out by their
  // type list, which holds 13 alone.
  for (const auto& params : paramsOf("tevuext_activityCenterNotifications"))
    if (params[0]["activityTypes"] == JsonNode::array({13})) {
      EXPECT_EQ(params[0]["readType"], 3);
    }
}

}  // namespace
}  // namespace services::activity_center
