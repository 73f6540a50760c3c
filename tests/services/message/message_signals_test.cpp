// The message service's bus handlers, driven through the bus as the signals manager would: new,
// edited and misplaced messages, pins, removals, deletions, reactions, and what makes cursors
// stale.
#include <gtest/gtest.h>

#include "backend/signals/decode.h"
#include "backend/signals/signal_type.h"
#include "chat_fixture.h"
#include "services/chat/event_args.h"

namespace services::message::testing {
namespace {

using chat::testing::chatJson;
using chat::testing::keyOf;
using chat::testing::messageJson;
using chat::testing::Strings;
using core::json::JsonNode;
using services::testing::fake;

// Feeds backend signals as JSON through the decoder onto the bus, where the message service's
// handlers pick them up, and checks which events come out, in which order and with which
// arguments. Cursors and pinned counts decide much of what the handlers do, so the helpers set
// them up by calling the service's slots with ready-made replies. In several tests one case leaves
// chats, counts or cursors behind for the next, which makes the order of the cases part of the
// test.
class MessageSignals : public chat::testing::ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    // Connects the handlers to the bus; after release() the service no longer reacts to signals.
    // The base set-up goes first because this line already uses its messageService.
    messageService->init();
  }
  // A backend signal of this type and event, onto the bus.
  void signal(const std::string& type, const JsonNode& event) {
    const auto decoded = backend::signals::decode({{"type", type}, {"event", event}});
    // A failed assertion leaves this helper but not the calling test, so a signal that does not
    // decode shows up there as missing events too.
    ASSERT_TRUE(decoded);
    // The event name is derived from the decoded type, so a test gives the backend's type string
    // and never the bus name.
    bus->emit(backend::signals::toEventName(decoded->signalType), decoded);
  }
  void messagesNew(const JsonNode& event) { signal("messages.new", event); }
  // A page of the chat as its slot would store it: the cursor at the message's position.
  void storePage(const std::string& chatId, const std::string& cursor) {
    // Calls the slot by name on the service's object. For a chat without a cursor this is a first
    // page and queues a request for the pinned messages, so the caller has to take in one result
    // for each chat stored this way.
    fake().callSlot(messageService->vptr(), "onAsyncLoadMoreMessagesForChat",
                    {JsonNode{{"chatId", chatId},
                              {"messages", JsonNode::array()},
                              {"messagesCursor", cursor},
                              {"reactions", JsonNode::array()}}
                         .dump()});
  }
  void storePinnedCount(const std::string& chatId, int count) {
    // The count the service keeps comes from the length of this list. The empty cursor in the
    // reply also marks the chat's pinned history as complete.
    JsonNode pinned = JsonNode::array();
    for (int i = 0; i < count; ++i)
      pinned.push_back(
          {{"pinnedAt", 1},
           {"pinnedBy", keyOf('b')},
           {"message", messageJson("0xp" + std::to_string(i), chatId, keyOf('b'), "pinned", 1)}});
    fake().callSlot(messageService->vptr(), "onAsyncLoadPinnedMessagesForChat",
                    {JsonNode{{"chatId", chatId},
                              {"pinnedMessages", pinned},
                              {"pinnedMessagesCursor", ""},
                              {"reactions", JsonNode::array()}}
                         .dump()});
  }
};

TEST_F(MessageSignals, AFirstLoadTwiceAsksOnceAndAfterLeavingAgain) {
  const std::string chat = keyOf('a');
  messageService->loadInitialMessagesForChat(chat);
  // The first load is silent until its reply arrives; the new cursor with its pending flag is the
  // sign that the request is under way.
  EXPECT_TRUE(eventNames().empty());
  ASSERT_TRUE(messageService->msgCursor().contains(chat));
  EXPECT_TRUE(messageService->msgCursor().at(chat)->pending);
  // Still in flight: an empty answer at once.
  messageService->loadInitialMessagesForChat(chat);
  ASSERT_EQ(eventNames(), Strings{"messagesLoaded"});
  const auto loaded = argsAt<MessagesLoadedArgs>(0);
  EXPECT_EQ(loaded->chatId, chat);
  EXPECT_TRUE(loaded->messages.empty());
  EXPECT_TRUE(loaded->reactions.empty());
  deliverResults(2);  // the page, then the pinned page it asks for

  auto left = std::make_shared<chat::ChatArgs>();
  left->chatId = chat;
  // Leaving a channel removes its cursor. Without that, the load below would find one and answer
  // at once with an empty list instead of asking again.
  bus->emit(chat::channelLeft, left);
  EXPECT_FALSE(messageService->msgCursor().contains(chat));
  mark();
  messageService->loadInitialMessagesForChat(chat);
  EXPECT_TRUE(eventNames().empty());
  EXPECT_TRUE(messageService->msgCursor().at(chat)->pending);
  deliverResults(1);
}

TEST_F(MessageSignals, WhatASignalBringsIsAnnouncedInOrder) {
  const std::string a = keyOf('a');
  const std::string b = keyOf('b');
  const std::string ownPin = ownKey;
  struct Case {
    const char* name;
    JsonNode event;
    Strings events;
  };
  // The pin names its chat and message with chat_id and message_id, while the removal and the
  // reaction use chatId and messageId; each has to be spelled as its reader expects.
  const JsonNode pin = {{"chat_id", a}, {"message_id", "0xm1"}, {"localChatId", a},
                        {"from", b},    {"clock", 2},           {"pinned", true}};
  const JsonNode removed = {{"chatId", a}, {"messageId", "0xm2"}, {"deletedBy", b}};
  const JsonNode reaction = {{"id", "0xr"},      {"clock", 3}, {"chatId", a},
                             {"localChatId", a}, {"from", b},  {"messageId", "0xm1"},
                             {"emoji", "+1"}};
  const JsonNode message = messageJson("0xm3", a, a, "hi", 10);
  // The last two cases send the same event. The first of them makes the chat known, so the second
  // gets newMessageReceived alone; swapping or removing one changes what the other sees.
  const Case cases[] = {
      {"messages without chats: only the rest goes out",
       {{"messages", JsonNode::array({message})},
        {"pinMessages", JsonNode::array({pin})},
        {"removedMessages", JsonNode::array({removed})},
        {"deletedMessages", {{a, JsonNode::array({"0xm4"})}}},
        {"emojiReactions", JsonNode::array({reaction})}},
       {"messagePinned", "messageRemoved", "messagesDeleted", "messageReactionFromOthers"}},
      {"chats without messages: no message handling",
       {{"chats", JsonNode::array({chatJson(a, 1)})}, {"deletedMessages", JsonNode::object()}},
       {}},
      {"an unknown chat is announced before its messages",
       {{"chats", JsonNode::array({chatJson(a, 1)})}, {"messages", JsonNode::array({message})}},
       {"chatAddedOrUpdated", "chatUpdate", "newMessageReceived"}},
      {"a known chat: only its messages",
       {{"chats", JsonNode::array({chatJson(a, 1)})}, {"messages", JsonNode::array({message})}},
       {"newMessageReceived"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mark();
    messagesNew(c.event);
    EXPECT_EQ(eventNames(), c.events);
  }
  // The first case's records, looked at once more.
  mark();
  // Sending the first event again yields the same four events, so indexes 0 to 3 below are the
  // pin, the removal, the deletion and the reaction.
  messagesNew(cases[0].event);
  const auto pinned = argsAt<MessagePinnedArgs>(0);
  EXPECT_EQ(pinned->chatId, a);  // no count known, still named
  EXPECT_EQ(pinned->actionInitiatedBy, b);
  EXPECT_EQ(argsAt<MessageDeletedArgs>(1)->deletedBy, b);
  const auto deleted = argsAt<MessagesDeletedArgs>(2);
  EXPECT_TRUE(deleted->communityId.empty());
  ASSERT_EQ(deleted->deletedMessages.size(), 1u);
  // Deletions are held as pairs of a chat and its message ids; this is the id list of the single
  // pair.
  EXPECT_EQ(deleted->deletedMessages[0].second, Strings{"0xm4"});
  const auto reacted = argsAt<MessageAddRemoveReactionArgs>(3);
  EXPECT_EQ(reacted->reactionId, "0xr");
  EXPECT_EQ(reacted->reactionFrom, b);
  EXPECT_EQ(reacted->chatId, a);
  (void)ownPin;
}

TEST_F(MessageSignals, NewMessagesAreSortedToTheirChats) {
  const std::string a = keyOf('a');
  const std::string c = keyOf('c');
  // Stored beforehand so that these chats are not announced as new, which would add events to the
  // expected lists. The chat "odd" is left out, as its type gets it skipped.
  storeChats({chatJson(a, 1), chatJson(c, 1), chatJson("group", 3)});
  const std::string mention = "@" + c + " look";
  JsonNode edited = messageJson("0xe", a, a, "changed", 20);
  // A message carrying an edit time is treated as an edit: it goes out as messageEdited and is not
  // put in the list of new messages.
  edited["editedAt"] = 21;
  struct Case {
    const char* name;
    JsonNode chats;
    JsonNode messages;
    Strings events;
    // An edit gives {0}: the event for new messages still goes out, with nothing in it.
    std::vector<std::size_t> delivered;  // per "newMessageReceived", the number of messages
  };
  // In the second case the group is inactive, so its message 0xg is dropped and the one delivered
  // message is 0xc. The handler has to pass over such a chat and go on to the next.
  const Case cases[] = {
      {"an edit is announced apart, the list stays empty",
       JsonNode::array({chatJson(a, 1)}),
       JsonNode::array({edited}),
       {"messageEdited", "newMessageReceived"},
       {0}},
      {"an inactive first chat no longer hides the others",
       JsonNode::array({chatJson("group", 3, false), chatJson(c, 1)}),
       JsonNode::array(
           {messageJson("0xg", "group", c, "g", 5), messageJson("0xc", c, c, mention, 6)}),
       {"newMessageReceived"},
       {1}},
      {"an unknown chat type is skipped, the others handled",
       JsonNode::array({chatJson("odd", 0), chatJson(a, 1)}),
       JsonNode::array({messageJson("0xa", a, a, "x", 7)}),
       {"newMessageReceived"},
       {1}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    mark();
    messagesNew({{"chats", tc.chats}, {"messages", tc.messages}});
    EXPECT_EQ(eventNames(), tc.events);
    std::size_t received = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
      // Other events share the list, so the position in the delivered counts advances on
      // newMessageReceived alone. The assertion below keeps that position inside the vector.
      if (events[i].first != std::string_view(newMessageReceived)) continue;
      ASSERT_LT(received, tc.delivered.size());
      EXPECT_EQ(argsAt<MessagesArgs>(i)->messages.size(), tc.delivered[received++]);
    }
  }
  // The console is not cleared between the cases, so this counts over the whole loop: the chat of
  // type 0 is reported once.
  EXPECT_EQ(logLines("new message with an unknown chat type received").size(), 1u);
  // The one-to-one chat's section is the user's own key; mentions are shown as names.
  const auto received = argsAt<MessagesArgs>(0);
  EXPECT_EQ(received->sectionId, ownKey);
  EXPECT_EQ(received->chatId, a);
  EXPECT_EQ(received->chatType, chat::ChatType::OneToOne);
}

// Where an arriving message lies against the loaded history decides its road: before the
// oldest loaded message it waits for the next page; the oldest loaded message itself, and any
// message of a history loaded to its beginning, has been delivered, so its edit goes out as
// "messageEdited" and no page is asked for again.
TEST_F(MessageSignals, AMessageFindsItsPlaceAgainstTheLoadedHistory) {
  const std::string a = keyOf('a');
  storeChats({chatJson(a, 1)});
  // The loaded history now reaches back to clock 5. The position is 63 zeros, "5" and "0xm5"; the
  // fixed width makes positions with non-negative clocks sort as text in the order of their
  // clocks.
  storePage(a, messagePosition(5, "0xm5"));
  deliverResults(1);  // the pinned page the first page asks for
  auto cursor = messageService->msgCursor().at(a);
  struct Case {
    const char* name;
    bool complete;
    std::int64_t clock;
    const char* id;
    bool edited;
    Strings events;
    std::size_t delivered;
  };
  // With the cursor at clock 5, clock 4 is held back, edited or not, clock 5 with the same id goes
  // out as an edit, and clock 6 is delivered. Once the history is complete the position no longer
  // holds anything back: the edit at clock 2 is announced, and the unedited message at clock 1 is
  // delivered as new.
  const Case cases[] = {
      {"before the oldest loaded: the next page brings it",
       false,
       4,
       "0xm4",
       false,
       {"newMessageReceived"},
       0},
      {"its edit too", false, 4, "0xm4", true, {"newMessageReceived"}, 0},
      {"the oldest loaded, edited",
       false,
       5,
       "0xm5",
       true,
       {"messageEdited", "newMessageReceived"},
       0},
      {"the oldest loaded again: delivered already",
       false,
       5,
       "0xm5",
       false,
       {"messageEdited", "newMessageReceived"},
       0},
      {"after it: new", false, 6, "0xm6", false, {"newMessageReceived"}, 1},
      {"a complete history: an old message's edit",
       true,
       2,
       "0xm2",
       true,
       {"messageEdited", "newMessageReceived"},
       0},
      {"a complete history: an old clock is still news",
       true,
       1,
       "0xm1b",
       false,
       {"newMessageReceived"},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Switches the service's own cursor between a partly loaded and a complete history, so one
    // stored page serves all the cases.
    cursor->mostRecent = c.complete;
    mark();
    JsonNode message = messageJson(c.id, a, a, "t", c.clock);
    if (c.edited) message["editedAt"] = 99;
    messagesNew(
        {{"chats", JsonNode::array({chatJson(a, 1)})}, {"messages", JsonNode::array({message})}});
    ASSERT_EQ(eventNames(), c.events);
    // newMessageReceived comes last whether or not an edit precedes it, so size() - 1 finds it in
    // lists of one and of two.
    EXPECT_EQ(argsAt<MessagesArgs>(c.events.size() - 1)->messages.size(), c.delivered);
    if (c.events.size() == 2) {
      EXPECT_EQ(argsAt<MessageEditedArgs>(0)->message.id, c.id);
    }
    // Nothing asks for a page again: a complete history stays complete.
    EXPECT_EQ(cursor->mostRecent, c.complete);
    EXPECT_EQ(cursor->value, messagePosition(5, "0xm5"));
  }
  // Negative clocks keep their sign in front of the zeros.
  EXPECT_EQ(messagePosition(-12, "x"), "-" + std::string(61, '0') + "12x");
  // 64 characters for the clock and four for "0xm5". The sign counts towards the 64: for -12 it is
  // the dash, 61 zeros and two digits.
  EXPECT_EQ(messagePosition(5, "0xm5").size(), 64u + 4u);
}

TEST_F(MessageSignals, PinsMoveTheCountsOfOthersOnly) {
  const std::string a = keyOf('a');
  const std::string b = keyOf('b');
  // Gives the chat a known count for the pins to move.
  storePinnedCount(a, 2);
  ASSERT_EQ(messageService->getNumOfPinnedMessages(a), 2);
  auto pinBy = [&](const std::string& from, bool pinned) {
    return JsonNode{{"pinMessages", JsonNode::array({{{"chat_id", a},
                                                      {"message_id", "0xm"},
                                                      {"localChatId", a},
                                                      {"from", from},
                                                      {"pinned", pinned}}})}};
  };
  struct Case {
    const char* name;
    JsonNode event;
    const char* emitted;
    std::int64_t count;
  };
  // The count carries over from case to case: 2 becomes 3, stays 3 for the user's own pin, and
  // returns to 2 when the other member unpins.
  const Case cases[] = {
      {"another member pins", pinBy(b, true), "messagePinned", 3},
      {"the user's own pin is not counted here", pinBy(ownKey, true), "messagePinned", 3},
      {"another member unpins", pinBy(b, false), "messageUnpinned", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mark();
    messagesNew(c.event);
    ASSERT_EQ(eventNames(), Strings{c.emitted});
    // Pinning and unpinning send the same argument type; the event name tells them apart.
    EXPECT_EQ(argsAt<MessagePinnedArgs>(0)->chatId, a);
    EXPECT_EQ(messageService->getNumOfPinnedMessages(a), c.count);
  }
}

TEST_F(MessageSignals, StaleCursorsAreDropped) {
  // The first two chat ids begin with the community's id, which ties them to it; "other" does not,
  // and has to survive the archive signal.
  storePage("communityX-1", "c1");
  storePage("communityX-2", "c2");
  storePage("other", "c3");
  // Three first pages, each of which queued a pinned request. Taking in the replies fills the
  // pinned table that is counted below.
  deliverResults(3);
  storePinnedCount("other", 1);
  ASSERT_EQ(messageService->pinnedMsgCursor().size(), 3u);
  struct Case {
    const char* name;
    std::string type;
    JsonNode event;
    std::size_t cursorsLeft;
    std::size_t pinnedLeft;
    Strings events;
  };
  // The first case leaves the single cursor of "other" in both tables, and the second removes it.
  // Each also sends reloadMessages.
  const Case cases[] = {
      {"an archive of the community",
       "community.downloadingHistoryArchivesFinished",
       {{"communityId", "communityX"}},
       1,
       1,
       {"reloadMessages"}},
      {"a reset with an empty id drops every cursor",
       "community.discordCommunityImportFinished",
       {{"communityId", ""}},
       0,
       0,
       {"reloadMessages"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mark();
    signal(c.type, c.event);
    EXPECT_EQ(eventNames(), c.events);
    EXPECT_EQ(messageService->msgCursor().size(), c.cursorsLeft);
    EXPECT_EQ(messageService->pinnedMsgCursor().size(), c.pinnedLeft);
  }

  // A channel import asks for a fresh first page of the channel.
  storePage("chan", "c4");
  deliverResults(1);
  mark();
  signal("community.discordChannelImportFinished", {{"communityId", "x"}, {"channelId", "chan"}});
  // The old position "c4" is gone and a request is under way, so the reply starts the channel
  // again from its newest messages.
  EXPECT_TRUE(messageService->msgCursor().at("chan")->pending);
  EXPECT_TRUE(messageService->msgCursor().at("chan")->value.empty());
  deliverResults(1);

  // The backup empties both tables and keeps the pinned counts.
  signal("local.message.backup.done", JsonNode::object());
  EXPECT_TRUE(messageService->msgCursor().empty());
  EXPECT_TRUE(messageService->pinnedMsgCursor().empty());
  // The pinned cursor of "other" was dropped by the earlier reset, yet its count of 1 outlives
  // both that and the backup: counts are kept apart from the cursors.
  EXPECT_EQ(messageService->getNumOfPinnedMessages("other"), 1);
}

TEST_F(MessageSignals, DeliveryAndEnvelopesAndAppendedMessages) {
  mark();
  signal("message.delivered", {{"chatID", "c"}, {"messageID", "m"}});
  signal("envelope.sent", {{"ids", JsonNode::array({"m1", "m2"})}});
  signal("envelope.expired", {{"ids", JsonNode::array({"m3"})}});
  ASSERT_EQ(eventNames(), (Strings{"messageDelivered", "envelopeSent", "envelopeExpired"}));
  EXPECT_EQ(argsAt<EnvelopeSentArgs>(1)->messagesIds, (Strings{"m1", "m2"}));
  EXPECT_EQ(argsAt<EnvelopeExpiredArgs>(2)->messagesIds, Strings{"m3"});

  struct Case {
    const char* name;
    // Tells a field that was not given from one that holds JSON null; the cases expect both to
    // bring no messages.
    std::optional<JsonNode> messages;
    Strings events;
  };
  const Case cases[] = {
      {"no messages", std::nullopt, {"appendChatMessages"}},
      {"null", JsonNode(), {"appendChatMessages"}},
      // One that cannot be read is left out: the request that brought them still works.
      {"two messages and an unreadable one",
       JsonNode::array({messageJson("0x1", "c", "c", "a", 1),
                        {{"id", "0xbad"}, {"links", "x"}},
                        messageJson("0x2", "c", "c", "b", 2)}),
       {"appendChatMessages", "messagesLoaded"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mark();
    auto args = std::make_shared<contacts::ChatMessagesArgs>();
    args->chatId = "c";
    args->messages = c.messages;
    // The recorder sees this event as well, so appendChatMessages heads each expected list and the
    // service's answer, if there is one, follows at index 1.
    bus->emit(contacts::appendChatMessages, args);
    EXPECT_EQ(eventNames(), c.events);
  }
  // Reads the last case: of the three messages the unreadable one is left out and two remain.
  EXPECT_EQ(argsAt<MessagesLoadedArgs>(1)->messages.size(), 2u);
}

TEST_F(MessageSignals, AReleasedServiceHearsNothing) {
  // The signals below are still decoded and put on the bus. One would bring envelopeExpired's
  // sibling envelopeSent and the other messagePinned, were the handlers still connected.
  messageService->release();
  mark();
  signal("envelope.sent", {{"ids", JsonNode::array({"m1"})}});
  messagesNew(
      {{"pinMessages",
        JsonNode::array(
            {{{"chat_id", "c"}, {"message_id", "m"}, {"from", keyOf('b')}, {"pinned", true}}})}});
  EXPECT_TRUE(eventNames().empty());
}

}  // namespace
}  // namespace services::message::testing
