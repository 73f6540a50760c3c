// The activity center's module over the stand-in backend: items made from notification
// records, the first page and the pages after it, the counters and the badge, news that
// arrives live, the filters, the membership states and the details QML asks for.
#include "modules/main/activity_center/module.h"

#include <gtest/gtest.h>

#include "chat_fixture.h"
#include "global/global_events.h"
#include "global/global_singleton.h"
#include "global/user_profile.h"
#include "services/activity_center/event_args.h"
#include "services/activity_center/service.h"
#include "services/chat/event_args.h"

namespace modules::main::activity_center {
namespace {

using core::json::JsonNode;
using services::chat::ActivityCenterNotificationDto;
using services::chat::testing::chatJson;
using services::chat::testing::keyOf;
using services::chat::testing::Strings;
using services::testing::fake;
using test_support::FakeValue;
using Type = ActivityCenterNotificationType;

// Stands in for the parent module and records its calls in order as short words. A test can
// therefore check the latest report with reports.back(), as the accepting test does with
// "updated".
class MainDouble : public main::ModuleInterface {
 public:
  void activityCenterDidLoad() override { reports.push_back("activityCenterDidLoad"); }
  void onActivityNotificationsUpdated() override { reports.push_back("updated"); }
  Strings reports;
};

JsonNode notificationJson(const std::string& id, int type, std::int64_t timestamp,
                          bool read = false) {
  return {{"id", id},           {"chatId", ""},     {"author", keyOf('b')},
          {"type", type},       {"read", read},     {"accepted", false},
          {"dismissed", false}, {"deleted", false}, {"timestamp", timestamp}};
}

// Builds a record directly, without going through JSON or the backend, for tests that hand it to
// the module themselves. Only the id, type and timestamp are set; a test fills in the fields its
// case depends on.
std::shared_ptr<ActivityCenterNotificationDto> notificationRecord(const std::string& id, Type type,
                                                                  std::int64_t timestamp = 1) {
  auto out = std::make_shared<ActivityCenterNotificationDto>();
  out->id = id;
  out->notificationType = type;
  out->timestamp = timestamp;
  return out;
}

class ActivityCenterModule : public services::chat::testing::ChatTest {
 protected:
  void SetUp() override {
    declare(services::activity_center::Service::staticClassInfo());
    declare(View::staticClassInfo());
    declare(ActivityCenterNotificationModel::staticClassInfo());
    declare(MessageItem::staticClassInfo());
    declare(TokenDataItem::staticClassInfo());
    declare(global::GlobalEvents::staticClassInfo());
    ChatTest::SetUp();
    // The own key has to be in the user profile because it doubles as the id of the personal
    // section: records without a community are expected to land under ownKey.
    global::userProfileInstance()->pubKey = ownKey;
    activityCenter = services::activity_center::newService(bus, pool, chatService);
    activityCenter->init();
    shared::Services services;
    services.events = bus;
    services.activityCenterService = activityCenter;
    services.chatService = chatService;
    services.contactsService = service;
    services.messageService = messageService;
    module = std::make_unique<Module>(parent, services);
    // Starts a new stretch of recorded calls, so that paramsOf in a test sees only what was asked
    // after set-up.
    mark();
  }
  // Goes in the reverse order of set-up: the module lets go of its subscriptions first, then the
  // service, and the base with the shared bus comes last. The subscription test releases the
  // module itself, so release has to bear a second call here.
  void TearDown() override {
    if (module) module->release();
    module.reset();
    activityCenter->release();
    ChatTest::TearDown();
  }
  ActivityCenterNotificationModel& model() { return module->view().model(); }
  // Lists the ids in the model's own order, so comparing against it checks the sorting and the
  // absence of duplicates as well as the contents.
  Strings rows() {
    Strings out;
    for (const auto& item : model().items()) out.push_back(item->id);
    return out;
  }
  // Loading alone brings no rows. The chats-loaded event makes the module ask for the first page
  // on a worker, and deliverResults(1) then hands that single answer back. Tests have to seed the
  // backend before calling this.
  void loadAndFirstPage() {
    module->load();
    bus->emit(services::chat::activeChatsLoaded.name);
    deliverResults(1);
  }

  MainDouble parent;
  std::shared_ptr<services::activity_center::Service> activityCenter;
  std::unique_ptr<Module> module;
};

// Converts ten records in one call and checks them by position, so the order of the list passed in
// has to match the row numbers used further down.
TEST_F(ActivityCenterModule, ItemsTakeTheirSectionMessagesAndTokenData) {
  auto personal = notificationRecord("p", Type::Mention);
  auto inCommunity = notificationRecord("c", Type::Mention);
  // A community id takes precedence: this item goes under "0xc", while the otherwise similar
  // personal one falls back to the own key.
  inCommunity->communityId = "0xc";
  auto replyWithout = notificationRecord("r1", Type::Reply);
  replyWithout->message.id = "m1";
  auto replyWith = notificationRecord("r2", Type::Reply);
  replyWith->message.id = "m2";
  // This link to the quoted message is what sets r2 apart from r1. Both are replies with a
  // message, but only r2 names what it responds to, so only r2 gets a replied item.
  replyWith->message.responseTo = "m0";
  replyWith->replyMessage.id = "m0";
  auto verification = notificationRecord("v", Type::ContactVerification);
  verification->message.id = "m3";
  auto mention = notificationRecord("m", Type::Mention);
  mention->message.id = "m4";
  auto noMessage = notificationRecord("n", Type::ContactVerification);
  auto album = notificationRecord("a", Type::Mention);
  album->message.id = "i1";
  album->message.albumId = "alb";
  for (const auto* image : {"one", "two", "three"}) {
    services::chat::MessageDto part;
    part.id = std::string("id-") + image;
    part.image = image;
    album->albumMessages.push_back(part);
  }
  // Carries the same three images as the album but has no album id. The images must then be left
  // out, which shows that the id decides and not the presence of parts.
  auto notAlbum = notificationRecord("na", Type::Mention);
  notAlbum->message.id = "i2";
  notAlbum->albumMessages = album->albumMessages;

  // Ten entries go in and nine come out: the null one is dropped without leaving a gap. It stands
  // last, so the positions of the others are unaffected.
  const auto items =
      module->convertToItems({personal, inCommunity, replyWithout, replyWith, verification, mention,
                              noMessage, album, notAlbum, nullptr});
  ASSERT_EQ(items.size(), 9u);
  EXPECT_EQ(items[0]->sectionId, ownKey);
  EXPECT_EQ(items[1]->sectionId, "0xc");
  EXPECT_EQ(items[0]->messageItem, nullptr);
  // Each case gives a row and whether it should have a message item and a replied item. Row 4, the
  // verification, has a replied item although nothing was set as its reply, and row 6 has neither
  // because its record has no message id.
  struct Case {
    std::size_t row;
    bool message;
    bool replied;
  };
  for (const Case c : {Case{2, true, false}, Case{3, true, true}, Case{4, true, true},
                       Case{5, true, false}, Case{6, false, false}}) {
    SCOPED_TRACE(items[c.row]->id);
    EXPECT_EQ(items[c.row]->messageItem != nullptr, c.message);
    EXPECT_EQ(items[c.row]->repliedMessageItem != nullptr, c.replied);
  }
  EXPECT_EQ(items[3]->repliedMessageItem->messageItem->id, "m0");
  // QML reads the album's images joined by single spaces, through the slot of that name.
  const auto images = [](const MessageItem& item) {
    return std::get<std::string>(fake().callSlot(item.vptr(), "albumMessageImages"));
  };
  EXPECT_EQ(images(*items[7]->messageItem), "one two three");
  EXPECT_EQ(images(*items[8]->messageItem), "");
  // Token data must exist on each item even though none of these records describes a token; the
  // chain id then stays 0. The chat type is Unknown because no record names a chat.
  for (const auto& item : items) {
    SCOPED_TRACE(item->id);
    ASSERT_NE(item->tokenDataItem, nullptr);
    EXPECT_EQ(item->tokenDataItem->chainId, 0);
    EXPECT_EQ(item->chatType, services::chat::ChatType::Unknown);
  }
}

TEST_F(ActivityCenterModule, TheFirstPageComesOnceAndLaterPagesUpsert) {
  seed({{"notifications", JsonNode::array({notificationJson("old", 3, 100)})}});
  loadAndFirstPage();
  // The first index picks the call and the second its single request object. The empty cursor
  // means starting from the beginning.
  const auto asked = paramsOf("tevuext_activityCenterNotifications");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0][0]["cursor"], "");
  EXPECT_EQ(asked[0][0]["limit"], 20);
  EXPECT_EQ(asked[0][0]["activityTypes"].size(), 24u);
  EXPECT_EQ(asked[0][0]["readType"], 3);
  EXPECT_EQ(rows(), Strings{"old"});
  // The seeded answer carries no cursor for a following page, so there is nothing more to offer.
  // The page fed in by hand below has the cursor "more" and turns this to true.
  EXPECT_FALSE(module->hasMoreToShow());
  EXPECT_EQ(module->view().counterOf(ActivityCenterGroup::Mentions), 1);

  // A second "activeChatsLoaded" asks for nothing. (Whatever was posted has run before each
  // look: a page is asked for on a worker.)
  mark();
  bus->emit(services::chat::activeChatsLoaded.name);
  pool->pool->syncAll();
  EXPECT_TRUE(paramsOf("tevuext_activityCenterNotifications").empty());

  // That was the last page: a fetch asks nothing (the empty cursor would ask for the first page
  // again, and its rows would come twice) and more is never offered.
  module->fetchActivityCenterNotifications();
  pool->pool->syncAll();
  EXPECT_TRUE(paramsOf("tevuext_activityCenterNotifications").empty());
  // Checked before delivering: a refused fetch must not leave a worker's answer waiting, since
  // delivering it would add rows.
  EXPECT_TRUE(fake().queuedSignals().empty());
  fake().deliverSignals();
  EXPECT_EQ(rows(), Strings{"old"});
  EXPECT_FALSE(module->hasMoreToShow());

  // A page onto rows upserts: the known row is updated in place, the new one goes by time.
  const JsonNode page = {{"cursor", "more"},
                         {"notifications", JsonNode::array({notificationJson("old", 3, 100, true),
                                                            notificationJson("new", 3, 200)})}};
  // Hands the page to the slot that receives a worker's answer, as JSON text, so no request is
  // needed. "new" at time 200 goes above "old" at 100, and "old" changes to read without appearing
  // twice.
  fake().callSlot(activityCenter->vptr(), "asyncActivityNotificationLoaded",
                  {JsonNode{{"activityNotifications", page}, {"error", nullptr}}.dump()});
  EXPECT_EQ(rows(), (Strings{"new", "old"}));
  EXPECT_TRUE(model().items()[1]->read);
  EXPECT_TRUE(module->hasMoreToShow());
}

// The flag passed along with the records tells a fetched page (true) from live news (false). Only
// the live case may raise the notification, otherwise old news would pop up again with each page.
TEST_F(ActivityCenterModule, NewsRaisesTheNotificationOnlyWhenItArrives) {
  module->load();
  const auto shown = [] {
    Strings out;
    // Goes through the recorded signal emissions. Argument 1 is the signal's name and the signal's
    // own arguments begin at index 4, so 4 and 5 are here the id and the title.
    for (const auto& call : fake().callsTo("dos_qobject_signal_emit")) {
      const auto* signal = std::get_if<std::string>(&call.args[1]);
      if (signal == nullptr || *signal != "showNewsMessageNotification") continue;
      out.push_back(std::get<std::string>(call.args.at(4)) + "|" +
                    std::get<std::string>(call.args.at(5)));
    }
    return out;
  };
  auto news = notificationRecord("news1", Type::ActivityCenterNotificationTypeNews, 5);
  news->newsTitle = "Hello";
  module->addActivityCenterNotifications({news}, true);
  EXPECT_TRUE(shown().empty());
  // The same record goes in a second time, now as live. One notification is raised, yet the model
  // still holds one row, because a known id is updated and not added again.
  module->addActivityCenterNotifications({news}, false);
  EXPECT_EQ(shown(), Strings{"news1|Hello"});
  EXPECT_EQ(rows(), Strings{"news1"});
}

// "a" is an unread mention and "b" a reply that is already read. That difference is what the
// change of read type below relies on.
TEST_F(ActivityCenterModule, TheGroupKeepsTheCountersAndTheReadTypeRecounts) {
  seed({{"notifications",
         JsonNode::array({notificationJson("a", 3, 1), notificationJson("b", 4, 2, true)})}});
  loadAndFirstPage();
  EXPECT_EQ(module->view().counterOf(ActivityCenterGroup::Mentions), 1);
  // The reply is counted although it is read, so a counter follows the chosen read type and is not
  // simply a count of unread items.
  EXPECT_EQ(module->view().counterOf(ActivityCenterGroup::Replies), 1);
  mark();
  // Choosing a group narrows the rows to "b" but leaves the counters valid for the other groups,
  // so no new count may be asked for.
  module->view().setActiveNotificationGroup(static_cast<int>(ActivityCenterGroup::Replies));
  EXPECT_EQ(rows(), Strings{"b"});
  EXPECT_TRUE(paramsOf("tevuext_activityCenterNotificationsCount").empty());

  // Changing the read type does affect the counts. "b" is read, so its row goes and Replies falls
  // from 1 to 0, while the unread mention keeps Mentions at 1 even though its group is not shown.
  module->view().setActivityCenterReadType(static_cast<int>(ActivityCenterReadType::Unread));
  EXPECT_EQ(rows(), Strings{});
  EXPECT_EQ(module->view().counterOf(ActivityCenterGroup::Replies), 0);
  EXPECT_EQ(module->view().counterOf(ActivityCenterGroup::Mentions), 1);

  // Values outside the filters change and fetch nothing.
  mark();
  // Neither number is accepted as a filter. The service must keep Replies and Unread from before,
  // and no page may be fetched.
  module->view().setActiveNotificationGroup(10);
  module->view().setActivityCenterReadType(0);
  EXPECT_TRUE(paramsOf("tevuext_activityCenterNotifications").empty());
  EXPECT_EQ(activityCenter->getActiveGroup(), ActivityCenterGroup::Replies);
  EXPECT_EQ(activityCenter->getReadType(), ActivityCenterReadType::Unread);
}

TEST_F(ActivityCenterModule, AFailedCountKeepsTheBadgeAndTheCounters) {
  seed({{"notifications", JsonNode::array({notificationJson("a", 3, 1)})}});
  loadAndFirstPage();
  EXPECT_EQ(module->view().unreadActivityCenterNotificationsCount(), 1);
  // Two count requests in a row are made to fail. Afterwards both the badge and the Mentions
  // counter must still show 1, since a failed answer says nothing about the real number and must
  // not be taken as 0.
  failNext("tevuext_activityCenterNotificationsCount");
  failNext("tevuext_activityCenterNotificationsCount");
  bus->emit(services::activity_center::activityCenterNotificationsCountMayChanged.name);
  EXPECT_EQ(module->view().unreadActivityCenterNotificationsCount(), 1);
  EXPECT_EQ(module->view().counterOf(ActivityCenterGroup::Mentions), 1);
}

// The module's calls do not return a result to check. The change travels through the service and
// its events back into the model, so the rows are examined after each call.
TEST_F(ActivityCenterModule, AcceptingAndMarkingComeBackThroughTheServicesEvents) {
  seed({{"notifications",
         JsonNode::array({notificationJson("m", 3, 2), notificationJson("req", 5, 1)})}});
  loadAndFirstPage();
  ASSERT_EQ(rows(), (Strings{"m", "req"}));
  module->markActivityCenterNotificationRead("m");
  EXPECT_TRUE(model().items()[0]->read);
  // Both records start unread, so marking one of them leaves a badge of 1.
  EXPECT_EQ(module->view().unreadActivityCenterNotificationsCount(), 1);
  module->acceptActivityCenterNotification("req");
  EXPECT_TRUE(model().items()[1]->accepted);
  EXPECT_EQ(parent.reports.back(), "updated");
}

TEST_F(ActivityCenterModule, OnlyKnownMembershipStatesChangeRows) {
  auto request = notificationRecord("r", Type::CommunityMembershipRequest);
  // The community and the author together identify the request in the update calls below, so both
  // have to be set for the row to be found.
  request->communityId = "0xc";
  request->author = keyOf('m');
  module->addActivityCenterNotifications({request}, true);
  using State = core::types::MembershipRequestState;
  // Canceled has no counterpart among the row's states and is ignored, leaving Idle. Declined does
  // have one and is taken over.
  module->updateCommunityMembershipStatus("0xc", keyOf('m'), State::Canceled);
  EXPECT_EQ(model().items()[0]->membershipStatus, ActivityCenterMembershipStatus::Idle);
  module->updateCommunityMembershipStatus("0xc", keyOf('m'), State::Declined);
  EXPECT_EQ(model().items()[0]->membershipStatus, ActivityCenterMembershipStatus::Declined);
}

TEST_F(ActivityCenterModule, DetailsDescribeThePersonalSectionAndTheContactOfAOneToOneChat) {
  const std::string contact = keyOf('c');
  storeChats({chatJson(contact, 1)});
  // Compared as plain text, which pins the order of the keys and the fact that chat fields are
  // present but empty when the chat is unknown.
  EXPECT_EQ(module->getDetails(ownKey, "nothing"),
            R"({"sType":"personal","sName":"Messages","sImage":"","sColor":"","cName":"",)"
            R"("cImage":"","cColor":"","cEmoji":""})");
  // For a one-to-one chat the name is looked up from the contact. The stored chat has a name of
  // its own, "chat " plus the key, and that one must not show.
  const JsonNode details = JsonNode::parse(module->getDetails(ownKey, contact));
  EXPECT_EQ(details["cName"], service->getContactNameAndImage(contact).name);
  EXPECT_NE(details["cName"], "chat " + contact);
  // A section id other than the own key is described as a community, even when no such community
  // is known.
  EXPECT_EQ(JsonNode::parse(module->getDetails("0xunknown", ""))["sType"], "community");
  EXPECT_EQ(module->getChatDetailsAsJson("nothing"),
            R"({"name":"","icon":"","color":"","emoji":""})");
}

}  // namespace
}  // namespace modules::main::activity_center

namespace modules::main::activity_center {
namespace {

TEST_F(ActivityCenterModule, TheQuotedAuthorIsTheSenderWhenTheyQuoteThemselves) {
  // Builds a message from one sender that quotes another. An empty quotedFrom stands for a message
  // that quotes nobody.
  const auto quoting = [](const std::string& id, const std::string& from,
                          const std::string& quotedFrom) {
    services::chat::MessageDto message;
    message.id = id;
    message.from = from;
    message.quotedMessage.edit().from = quotedFrom;
    return message;
  };
  const auto text = [](const MessageItem& item, std::string_view property) {
    return std::get<std::string>(fake().callSlot(item.vptr(), property));
  };
  const auto own = module->createActivityCenterMessageItem(quoting("self", keyOf('b'), keyOf('b')),
                                                           ownKey, nullptr);
  const auto other = module->createActivityCenterMessageItem(
      quoting("other", keyOf('b'), keyOf('c')), ownKey, nullptr);
  // Written by the same key that "other" quotes, so its sender name supplies the expected quoted
  // name without spelling it out here. It also covers the case without a quoted author, which must
  // give an empty name.
  const auto byC =
      module->createActivityCenterMessageItem(quoting("c", keyOf('c'), ""), ownKey, nullptr);
  const std::string sender = text(*own, "senderDisplayName");
  // Without this the comparison below could pass on two empty names.
  ASSERT_FALSE(sender.empty());
  EXPECT_EQ(text(*own, "quotedMessageAuthorDisplayName"), sender);
  EXPECT_EQ(text(*other, "quotedMessageAuthorDisplayName"), text(*byC, "senderDisplayName"));
  EXPECT_NE(text(*other, "quotedMessageAuthorDisplayName"), sender);
  EXPECT_EQ(text(*byC, "quotedMessageAuthorDisplayName"), "");
}

TEST_F(ActivityCenterModule, QmlMarksAllReadForAnEmptyAnswerAndMarksSeenKeepingTheFlag) {
  module->load();
  auto& view = module->view();
  // Argument 0 comes in holding a number: the slot's answer replaces it.
  EXPECT_EQ(
      fake().callSlot(view.vptr(), "markAllActivityCenterNotificationsRead", {}, std::int64_t{7}),
      FakeValue(std::string()));

  // Raises the flag first, because the point of the test is that marking as seen does not clear it
  // by itself.
  module->onUnseenChanged(true);
  const auto unseenSignals = [] {
    std::size_t count = 0;
    for (const auto& call : fake().callsTo("dos_qobject_signal_emit")) {
      const auto* signal = std::get_if<std::string>(&call.args[1]);
      if (signal != nullptr && *signal == "hasUnseenActivityCenterNotificationsChanged") ++count;
    }
    return count;
  };
  // Raising the flag may already have emitted the signal, so only the difference from here on is
  // compared.
  const auto before = unseenSignals();
  fake().callSlot(view.vptr(), "markAsSeenActivityCenterNotifications");
  EXPECT_EQ(unseenSignals(), before + 1);
  EXPECT_TRUE(view.hasUnseenActivityCenterNotifications());
}

// Release must drop every connection, since the bus outlives the module and would otherwise go on
// calling into it.
TEST_F(ActivityCenterModule, TheElevenSubscriptionsGoAtRelease) {
  module->load();
  EXPECT_EQ(module->controller().connectionIds().size(), 11u);
  module->release();
  EXPECT_TRUE(module->controller().connectionIds().empty());
  // A record that arrives after release must not reach the model. The module object still exists
  // at this point, so its rows can be read.
  auto late = std::make_shared<services::activity_center::ActivityCenterNotificationsArgs>();
  late->activityCenterNotifications = {notificationRecord("late", Type::Mention)};
  bus->emit(services::activity_center::activityCenterNotificationsReceived.name, late);
  EXPECT_TRUE(rows().empty());
}

}  // namespace
}  // namespace modules::main::activity_center
