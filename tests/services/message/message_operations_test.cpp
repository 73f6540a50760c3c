// The message service's single operations: reactions, the read-state and search results, and
// the single lookups. Results reach the slots through the service's slot router, as a finished
// task's text would.
#include <gtest/gtest.h>

#include "backend/uuid.h"
#include "chat_fixture.h"
#include "libmirvok.h"
#include "services/message/dto/seen_unseen_messages.h"

namespace services::message::testing {
namespace {

using chat::testing::chatJson;
using chat::testing::keyOf;
using chat::testing::messageJson;
using chat::testing::Strings;
using core::json::JsonNode;
using services::testing::fake;

class MessageOperations : public chat::testing::ChatTest {
 protected:
  // Takes raw text so that a test can pass something that is not JSON at all. Callers wrap a
  // literal in std::string to pick this overload.
  void callSlot(std::string_view slot, const std::string& text) {
    fake().callSlot(messageService->vptr(), slot, {text});
  }
  void callSlot(std::string_view slot, const JsonNode& result) { callSlot(slot, result.dump()); }
  // A one-to-one chat with one message from its partner.
  std::string seedChatWithMessage(char digit, const std::string& messageId) {
    // The partner's key serves both as the chat id and as the sender of the message.
    const std::string chatId = keyOf(digit);
    seed({{"chats", JsonNode::array({chatJson(chatId, 1)})},
          {"messages", JsonNode::array({messageJson(messageId, chatId, chatId, "hello", 1)})}});
    return chatId;
  }
};

// Compares the whole list, so a slot that is added, renamed or moved fails here until the expected
// table is changed with it.
TEST_F(MessageOperations, TheServiceFaceListsItsSlotsInTheTableOrder) {
  const auto meta = fake().metaObjectOf(messageService->vptr());
  ASSERT_TRUE(meta);
  Strings slots;
  for (const auto& slot : meta->slots) slots.push_back(slot.name);
  EXPECT_EQ(slots,
            (Strings{"onAsyncLoadReactionsForMessage", "onAsyncLoadPinnedMessagesForChat",
                     "onAsyncLoadMoreMessagesForChat", "onAsyncLoadCommunityMemberAllMessages",
                     "onAsyncAddReaction", "onAsyncRemoveReaction", "onAsyncGetMessageById",
                     "onAsyncSearchMessages", "onMarkAllMessagesRead", "onAsyncMarkMessageAsUnread",
                     "onMarkCertainMessagesRead", "onGetFirstUnseenMessageIdFor",
                     "onAsyncGetTextURLsToUnfurl", "onAsyncUnfurlUrlsFinished"}));
  // Each slot takes exactly one argument, the result text, which is why callSlot can serve them
  // all. The parameter's name is part of the checked face too.
  for (const auto& slot : meta->slots) {
    ASSERT_EQ(slot.parameters.size(), 1u);
    EXPECT_EQ(slot.parameters[0].name,
              slot.name == "onAsyncGetTextURLsToUnfurl" ? "responseString" : "response");
  }
}

// The arguments are checked before any work starts: no signal is queued, the backend is not
// called, and the failure event is there without deliverResults. The add has an empty emoji, the
// removal an empty message id.
TEST_F(MessageOperations, AnEmptyTextFailsAReactionAtOnce) {
  messageService->addReactionAsync("chat", "msg", "");
  messageService->removeReactionAsync("r1", "chat", "", "+1");
  EXPECT_TRUE(fake().queuedSignals().empty());
  EXPECT_EQ(callsSinceMark("tevuext_sendEmojiReaction"), 0u);
  ASSERT_EQ(eventNames(), (Strings{"messageReactionActionFailed", "messageReactionActionFailed"}));
  const auto add = argsAt<MessageReactionActionFailedArgs>(0);
  EXPECT_EQ(add->chatId, "chat");
  EXPECT_EQ(add->messageId, "msg");
  EXPECT_TRUE(add->addAction);
  // The add and the removal have different texts, because only a removal needs a reaction id.
  EXPECT_EQ(add->error, "empty chat id, message id or emoji");
  const auto remove = argsAt<MessageReactionActionFailedArgs>(1);
  EXPECT_FALSE(remove->addAction);
  EXPECT_EQ(remove->reactionId, "r1");
  EXPECT_EQ(remove->error, "empty reaction id, chat id, message id or emoji");
  EXPECT_EQ(logLines("error adding a reaction").size(), 1u);
  EXPECT_EQ(logLines("error removing a reaction").size(), 1u);
}

TEST_F(MessageOperations, AReactionIsStoredAndTakenBack) {
  const std::string chat = seedChatWithMessage('a', "0xm1");
  messageService->addReactionAsync(chat, "0xm1", "+1");
  // The event comes from the slot, so it shows up only once the one pending result is delivered.
  deliverResults(1);
  ASSERT_EQ(eventNames(), Strings{"messageReactionAdded"});
  const auto added = argsAt<MessageAddRemoveReactionArgs>(0);
  EXPECT_EQ(added->chatId, chat);
  EXPECT_EQ(added->emoji, "+1");
  // Asserted rather than expected, since the removal further down needs this id to find the
  // reaction.
  ASSERT_FALSE(added->reactionId.empty());
  EXPECT_TRUE(added->reactionFrom.empty());
  // The paging reads see it.
  const auto stored = paramsOf("tevuext_sendEmojiReaction");
  ASSERT_EQ(stored.size(), 1u);
  // The backend takes its parameters by position: chat id, message id, emoji.
  EXPECT_EQ(stored[0], JsonNode::array({chat, "0xm1", "+1"}));

  mark();
  messageService->removeReactionAsync(added->reactionId, chat, "0xm1", "+1");
  deliverResults(1);
  ASSERT_EQ(eventNames(), Strings{"messageReactionRemoved"});
  EXPECT_EQ(argsAt<MessageAddRemoveReactionArgs>(0)->reactionId, added->reactionId);

  // The stand-in refuses an unknown message and an unknown reaction: the failure event
  // carries its text.
  mark();
  messageService->addReactionAsync(chat, "0xnone", "+1");
  messageService->removeReactionAsync(added->reactionId, chat, "0xm1", "+1");
  deliverResults(2);
  ASSERT_EQ(eventNames(), (Strings{"messageReactionActionFailed", "messageReactionActionFailed"}));
  // Nothing here depends on which of the two results arrives first: the loop checks what both
  // failures share, and the comparison after it only asks that one is an add and the other a
  // removal.
  for (std::size_t i = 0; i < 2; ++i) {
    const auto failed = argsAt<MessageReactionActionFailedArgs>(i);
    EXPECT_NE(failed->error.find("not found"), std::string::npos) << failed->error;
    EXPECT_EQ(failed->chatId, chat);
  }
  EXPECT_NE(argsAt<MessageReactionActionFailedArgs>(0)->addAction,
            argsAt<MessageReactionActionFailedArgs>(1)->addAction);
}

TEST_F(MessageOperations, ReactionResults) {
  struct Case {
    const char* name;
    const char* slot;
    std::string text;
    const char* event;
    std::string chatId;
    std::string reactionId;
    std::string error;
  };
  // A missing or mistyped member is no failure: without emojiReactions the reaction id is empty,
  // and a chat id of 5 is read as the empty text. With several reactions returned the first one
  // counts, so r2 is expected and not r1. A result fails when it has an error text or is not an
  // object; in the second case there is no chat id to report.
  const Case cases[] = {
      {"an add without emojiReactions", "onAsyncAddReaction",
       R"({"chatId":"c","messageId":"m","emoji":"+1","error":""})", "messageReactionAdded", "c", "",
       ""},
      {"the first returned reaction's id", "onAsyncAddReaction",
       R"({"chatId":"c","messageId":"m","emoji":"+1","error":"","emojiReactions":[{"id":"r2"},{"id":"r1"}]})",
       "messageReactionAdded", "c", "r2", ""},
      {"a number as chat id", "onAsyncAddReaction",
       R"({"chatId":5,"messageId":"m","emoji":"+1","error":""})", "messageReactionAdded", "", "",
       ""},
      {"an error text", "onAsyncAddReaction",
       R"({"chatId":"c","messageId":"m","emoji":"+1","error":"refused"})",
       "messageReactionActionFailed", "c", "", "refused"},
      {"an array", "onAsyncAddReaction", "[]", "messageReactionActionFailed", "", "",
       "add reaction response is not a json object"},
      {"a removal array", "onAsyncRemoveReaction", "[1]", "messageReactionActionFailed", "", "",
       "remove reaction response is not a json object"},
      {"a removal", "onAsyncRemoveReaction",
       R"({"reactionId":"r","chatId":"c","messageId":"m","emoji":"+1","error":""})",
       "messageReactionRemoved", "c", "r", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mark();
    callSlot(c.slot, c.text);
    ASSERT_EQ(eventNames(), Strings{c.event});
    if (std::string_view(c.event) == "messageReactionActionFailed") {
      const auto failed = argsAt<MessageReactionActionFailedArgs>(0);
      EXPECT_EQ(failed->chatId, c.chatId);
      EXPECT_EQ(failed->error, c.error);
      // The expected flag is derived from the slot, so an add and a removal that fail alike can
      // still be told apart by the receiver.
      EXPECT_EQ(failed->addAction, std::string_view(c.slot) == "onAsyncAddReaction");
      // A failure is also logged under the name of the slot that handled it.
      EXPECT_FALSE(logLines(std::string("procName=") + c.slot).empty());
    } else {
      const auto done = argsAt<MessageAddRemoveReactionArgs>(0);
      EXPECT_EQ(done->chatId, c.chatId);
      EXPECT_EQ(done->reactionId, c.reactionId);
    }
  }
}

// Lists, for each result, the events in the order they are sent and whether the service logs a
// line about it.
TEST_F(MessageOperations, ReadStateAndSearchResults) {
  // Only the chat "known" is in the chat table. The two unread rows differ by this: a known chat
  // is updated and announced first, an unknown one gets the message event alone.
  storeChats({chatJson("known", 1)});
  const JsonNode notifications = {{"notifications", JsonNode::array({{{"id", "n1"}}})}};
  struct Case {
    const char* name;
    const char* slot;
    JsonNode result;
    Strings events;
    const char* log;  // a text of the one ERR or WRN line, or none
  };
  // Marking fewer messages than asked, here 1 of 3, is logged but still announced. An array in
  // place of an object counts as an empty result for mark-certain, yet stops mark-all with a
  // logged line and no event. The notifications event is sent only where the result has that
  // member, even if it holds an empty array. A search always answers with its event: null messages
  // mean no hits and log nothing, while a missing member or a text in its place adds a line.
  const Case cases[] = {
      {"fewer marked than asked",
       "onMarkCertainMessagesRead",
       {{"chatId", "c"},
        {"messagesIds", {"a", "b", "x"}},
        {"count", 1},
        {"countWithMentions", 0},
        {"activityCenterNotifications", notifications},
        {"error", ""}},
       {"messagesMarkedAsRead", "parseRawActivityCenterNotifications"},
       "errDescription=\"not all messages has been marked as read\""},
      {"no ids",
       "onMarkCertainMessagesRead",
       {{"chatId", "c"}, {"count", 0}, {"error", ""}},
       {"messagesMarkedAsRead"},
       nullptr},
      {"a mark-certain array",
       "onMarkCertainMessagesRead",
       JsonNode::array(),
       {"messagesMarkedAsRead"},
       nullptr},
      {"a mark-certain error",
       "onMarkCertainMessagesRead",
       {{"chatId", "c"}, {"error", "no message has updated"}},
       {},
       "errDesription=\"no message has updated\""},
      {"a mark-all array",
       "onMarkAllMessagesRead",
       JsonNode::array(),
       {},
       "mark all messages read response is not an json object"},
      {"mark all",
       "onMarkAllMessagesRead",
       {{"chatId", "c"}, {"activityCenterNotifications", JsonNode::array()}, {"error", ""}},
       {"messagesMarkedAsRead", "parseRawActivityCenterNotifications"},
       nullptr},
      {"unread in a chat the table lacks",
       "onAsyncMarkMessageAsUnread",
       {{"chatId", "unknown"},
        {"messageId", "m"},
        {"messagesCount", 3},
        {"messagesWithMentionsCount", 1},
        {"error", ""}},
       {"messageMarkedAsUnread"},
       nullptr},
      {"unread in a known chat",
       "onAsyncMarkMessageAsUnread",
       {{"chatId", "known"},
        {"messageId", "m"},
        {"messagesCount", 4},
        {"messagesWithMentionsCount", 2},
        {"error", ""}},
       {"chatAddedOrUpdated", "messageMarkedAsUnread"},
       nullptr},
      {"a first-unseen error",
       "onGetFirstUnseenMessageIdFor",
       {{"chatId", "c"}, {"messageId", ""}, {"error", "gone"}},
       {},
       "procName=onGetFirstUnseenMessageIdFor"},
      {"a search with null messages",
       "onAsyncSearchMessages",
       {{"communityIds", JsonNode::array()},
        {"messages", {{"messages", nullptr}}},
        {"error", nullptr}},
       {"searchMessagesLoaded"},
       nullptr},
      {"a search without messages",
       "onAsyncSearchMessages",
       {{"communityIds", JsonNode::array()}, {"error", nullptr}},
       {"searchMessagesLoaded"},
       "search messages response doesn't contain messages property"},
      {"a search with a text as messages",
       "onAsyncSearchMessages",
       {{"messages", {{"messages", "x"}}}},
       {"searchMessagesLoaded"},
       "expected messages json array is neither of JArray nor JNull type"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mark();
    // Taken after mark and before the slot runs, so that lines logged by earlier rows do not enter
    // the difference.
    const auto before = logLines("messages-service").size();
    callSlot(c.slot, c.result);
    EXPECT_EQ(eventNames(), c.events);
    EXPECT_EQ(logLines("messages-service").size() - before, c.log != nullptr ? 1u : 0u);
    if (c.log != nullptr) {
      // The first check counts lines of the service, this one looks for the row's own text, so a
      // wrong message cannot pass as the expected one.
      EXPECT_EQ(logLines(c.log).size(), 1u);
    }
  }
}

// Looks at the values inside the events, and at the chat counters that an unread result changes.
TEST_F(MessageOperations, ReadStateEventsCarryTheirValues) {
  storeChats({chatJson("known", 1)});
  mark();
  callSlot("onMarkCertainMessagesRead", JsonNode{{"chatId", "c"},
                                                 {"messagesIds", {"a", 7, "x"}},
                                                 {"count", 1},
                                                 {"countWithMentions", 1},
                                                 {"error", ""}});
  const auto marked = argsAt<MessagesMarkedAsReadArgs>(0);
  // The 7 is no text and becomes an empty entry instead of being dropped, so the ids that follow
  // it keep their positions.
  EXPECT_EQ(marked->messagesIds, (Strings{"a", "", "x"}));
  // This is the count the backend reported, not the number of ids, which is 3.
  EXPECT_EQ(marked->messagesCount, 1);
  EXPECT_FALSE(marked->allMessagesMarked);

  mark();
  callSlot("onAsyncMarkMessageAsUnread", JsonNode{{"chatId", "known"},
                                                  {"messageId", "m"},
                                                  {"messagesCount", 4},
                                                  {"messagesWithMentionsCount", 2},
                                                  {"error", ""}});
  // The counters are read back from the chat service: the slot must store 4 and 2 in the chat, not
  // just pass them on in its event.
  const auto chat = chatService->getChatById("known");
  EXPECT_EQ(chat.unviewedMessagesCount, 4);
  EXPECT_EQ(chat.unviewedMentionsCount, 2);
  mark();
  callSlot("onAsyncMarkMessageAsUnread",
           JsonNode{{"chatId", "unknown"}, {"messagesCount", 4}, {"error", ""}});
  // An empty id means that the chat was not found: an unread result for an unknown chat must not
  // add it to the table.
  EXPECT_TRUE(chatService->getChatById("unknown", false).id.empty());

  mark();
  // The messages array sits one level down, inside an object that is itself named "messages".
  callSlot("onAsyncSearchMessages",
           JsonNode{{"messages", {{"messages", {messageJson("0xm1", "c", "c", "found", 1)}}}}});
  const auto found = argsAt<MessagesArgs>(0);
  // The event itself names no chat, although the message found belongs to chat "c".
  EXPECT_TRUE(found->chatId.empty());
  ASSERT_EQ(found->messages.size(), 1u);
  EXPECT_EQ(found->messages[0].text, "found");
}

// Whatever the reply looks like, exactly one getMessageFinished must follow. The rows split into
// replies that could be read, which keep their request id, and replies whose processing broke off,
// which lose it.
TEST_F(MessageOperations, MessageById) {
  const std::string uuid = "0e8f2c5a-1b3d-4c6e-8f70-9a1b2c3d4e5f";
  struct Case {
    const char* name;
    JsonNode result;
    std::string error;
    // True where processing broke off: the event then has a default UUID and an empty message id,
    // and one line is logged.
    bool zeroId;
  };
  // An error from the backend is passed on as it is, even though the message is null; the slot
  // adds its own "message doesn't exist" only for a message with an empty id. A request id of four
  // groups cannot be parsed, so its row expects the default UUID. The row without a message member
  // breaks off as well, but its error text is left open.
  const Case cases[] = {
      {"found",
       {{"requestId", uuid},
        {"messageId", "0xm1"},
        {"message", messageJson("0xm1", "c", "c", "t", 1)},
        {"error", ""}},
       "",
       false},
      {"an empty message id",
       {{"requestId", uuid}, {"messageId", "0xm1"}, {"message", {{"id", ""}}}, {"error", ""}},
       "message doesn't exist",
       false},
      {"a backend error is kept",
       {{"requestId", uuid}, {"messageId", "0xm1"}, {"message", nullptr}, {"error", "db closed"}},
       "db closed",
       false},
      {"four groups",
       {{"requestId", "0e8f2c5a-1b3d-4c6e-8f70"}, {"messageId", "0xm1"}, {"error", ""}},
       "invalid UUID: \"0e8f2c5a-1b3d-4c6e-8f70\"",
       true},
      {"no message member", {{"requestId", uuid}, {"messageId", "0xm1"}, {"error", ""}}, "", true},
      {"not an object", JsonNode::array(), "getMessageById response is not an json object", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mark();
    const auto before = logLines("response processing failed").size();
    callSlot("onAsyncGetMessageById", c.result);
    ASSERT_EQ(eventNames(), Strings{"getMessageFinished"});
    const auto got = argsAt<GetMessageResult>(0);
    // An empty expected error means that the text is not compared. This covers both the row that
    // succeeds and the one without a message member.
    if (!c.error.empty()) {
      EXPECT_EQ(got->error, c.error);
    }
    EXPECT_EQ(got->requestId == backend::Uuid{}, c.zeroId);
    if (c.zeroId) {
      EXPECT_TRUE(got->messageId.empty());
      const auto lines = logLines("response processing failed");
      ASSERT_EQ(lines.size(), before + 1);
      // The logged procName is that of the request, not of the slot that was called.
      EXPECT_NE(lines.back().find("procName=asyncGetMessageByMessageId"), std::string::npos);
    } else {
      EXPECT_EQ(backend::toString(got->requestId), uuid);
      EXPECT_EQ(logLines("response processing failed").size(), before);
    }
    if (c.error.empty()) {
      // A reply that broke off must not leave a half-filled message behind.
      EXPECT_EQ(got->message.id, c.zeroId ? "" : "0xm1");
    }
  }
}

// Reading the reply stops at the first missing member, and the error text names it.
TEST_F(MessageOperations, AMessageByIdReplyWithoutARequiredMemberFails) {
  const std::string uuid = "0e8f2c5a-1b3d-4c6e-8f70-9a1b2c3d4e5f";
  struct Case {
    JsonNode result;
    const char* error;
  };
  // The last row lacks both ids and reports requestId, the first one to be read. All rows lack
  // "message" too, yet none reports it, so the three required members come before it.
  const Case cases[] = {
      {{{"messageId", "0xm1"}, {"error", ""}}, "key not found: requestId"},
      {{{"requestId", uuid}, {"error", ""}}, "key not found: messageId"},
      {{{"requestId", uuid}, {"messageId", "0xm1"}}, "key not found: error"},
      {{{"error", "db closed"}}, "key not found: requestId"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    mark();
    callSlot("onAsyncGetMessageById", c.result);
    ASSERT_EQ(eventNames(), Strings{"getMessageFinished"});
    EXPECT_EQ(argsAt<GetMessageResult>(0)->error, c.error);
  }
  // A plan without "urls" fails with the missing key; each entry that is no object is an empty
  // one.
  try {
    // A try block is used rather than EXPECT_THROW so that the text of the exception can be
    // compared; ADD_FAILURE catches the case where nothing is thrown.
    toUrlUnfurlingPlan(JsonNode{{"url", "u"}});
    ADD_FAILURE() << "no failure";
  } catch (const core::KeyError& error) {
    EXPECT_STREQ(error.what(), "key not found: urls");
  }
  const auto plan = toUrlUnfurlingPlan(JsonNode{{"urls", {5, {{"url", "u"}}}}});
  // The 5 keeps its place as an empty entry, so an index into the plan still matches the index in
  // the JSON array.
  ASSERT_EQ(plan->urls.size(), 2u);
  EXPECT_EQ(plan->urls[0]->url, "");
  EXPECT_EQ(plan->urls[1]->url, "u");
}

// Covers what the parser accepts and how a UUID is written back, since request ids travel as text
// between a request and its result.
TEST_F(MessageOperations, UuidTexts) {
  // Short groups are filled with zeros on the left up to 8, 4, 4, 4 and 12 digits, so the last 5
  // becomes 000000000005.
  EXPECT_EQ(backend::toString(backend::parseUuid("1-2-3-4-5")),
            "00000001-0002-0003-0004-000000000005");
  // Upper case is accepted on input, but the output is lower case, so comparing texts is reliable
  // only after a round trip.
  EXPECT_EQ(backend::toString(backend::parseUuid("0E8F2C5A-1B3D-4C6E-8F70-9A1B2C3D4E5F")),
            "0e8f2c5a-1b3d-4c6e-8f70-9a1b2c3d4e5f");
  // In order: nothing at all, too few groups, too many, nine digits in a group of eight, a
  // character that is not hexadecimal, an empty group, a trailing space, and five digits in a
  // group of four.
  for (const char* bad : {"", "1-2-3-4", "1-2-3-4-5-6", "123456789-2-3-4-5", "1-2-3-4-x",
                          "1--3-4-5", "1-2-3-4-5 ", "1-12345-3-4-5"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(backend::parseUuid(bad), core::ValueError);
  }
}

// Two loading slots that, unlike the reaction and unfurl slots, send no event when the result has
// an error: the reader finds only a log line.
TEST_F(MessageOperations, ReactionsOfAMessageAndAMembersMessages) {
  callSlot("onAsyncLoadReactionsForMessage",
           JsonNode{{"chatId", "c"},
                    {"messageId", "m"},
                    {"reactions", {{{"id", "r1"}, {"emojiId", 1}}, {{"id", "r2"}}}}});
  ASSERT_EQ(eventNames(), Strings{"signalReactionsForMessageLoaded"});
  const auto loaded = argsAt<ReactionsLoadedArgs>(0);
  ASSERT_EQ(loaded->reactions.size(), 2u);
  // The second reaction has no emojiId and is still delivered: one incomplete entry does not cost
  // the list.
  EXPECT_EQ(loaded->reactions[1].id, "r2");

  mark();
  callSlot("onAsyncLoadReactionsForMessage", JsonNode{{"chatId", "c"}, {"error", "gone"}});
  EXPECT_TRUE(eventNames().empty());
  EXPECT_EQ(logLines("Error load reactions for message async").size(), 1u);

  mark();
  // Null messages are an accepted reply with nothing to tell, so there is neither an event nor a
  // log line.
  callSlot("onAsyncLoadCommunityMemberAllMessages",
           JsonNode{{"communityId", "k"}, {"error", ""}, {"messages", nullptr}});
  EXPECT_TRUE(eventNames().empty());
  EXPECT_TRUE(logLines("onAsyncLoadCommunityMemberAllMessages").empty());
  // An object in the same place is a wrong type and is logged as an RpcException; the event stays
  // away here too.
  callSlot("onAsyncLoadCommunityMemberAllMessages",
           JsonNode{{"communityId", "k"}, {"error", ""}, {"messages", JsonNode::object()}});
  EXPECT_TRUE(eventNames().empty());
  const auto lines = logLines("procName=onAsyncLoadCommunityMemberAllMessages");
  // One line in total also confirms that the null reply before it logged nothing.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("errName=RpcException"), std::string::npos);
  EXPECT_NE(lines[0].find("errDesription=\"invalid messages type in response\""), std::string::npos)
      << lines[0];

  mark();
  callSlot("onAsyncLoadCommunityMemberAllMessages",
           JsonNode{{"communityId", "k"},
                    {"error", ""},
                    {"messages", {messageJson("0xm1", "c", "c", "one", 1)}}});
  ASSERT_EQ(eventNames(), Strings{"communityMemberAllMessages"});
  const auto messages = argsAt<CommunityMemberMessagesArgs>(0);
  EXPECT_EQ(messages->communityId, "k");
  ASSERT_EQ(messages->messages.size(), 1u);
}

// The reader never converts between kinds: the text "3" does not count as 3, nor the number 1 as
// true. A member of the wrong kind, or a missing one, keeps its default, and an unknown one is
// ignored.
TEST_F(MessageOperations, ReadCountersTakeOnlyTheirKinds) {
  const auto wrong = toSeenUnseenMessagesDto(
      JsonNode{{"chatId", 5}, {"count", "3"}, {"seen", 1}, {"extra", true}});
  EXPECT_EQ(wrong.chatId, "");
  EXPECT_EQ(wrong.count, 0);
  EXPECT_EQ(wrong.countWithMentions, 0);
  EXPECT_FALSE(wrong.seen);
  const auto right = toSeenUnseenMessagesDto(
      JsonNode{{"chatId", "c"}, {"count", 3}, {"countWithMentions", 2}, {"seen", true}});
  EXPECT_EQ(right.chatId, "c");
  EXPECT_EQ(right.count, 3);
  EXPECT_EQ(right.countWithMentions, 2);
  EXPECT_TRUE(right.seen);
  // A node that is no object gives the defaults instead of throwing.
  EXPECT_EQ(toSeenUnseenMessagesDto(JsonNode::array()).count, 0);
}

// Checks how one plan entry is read, above all which permission results when the number is out of
// range or absent.
TEST_F(MessageOperations, PlanEntries) {
  struct Case {
    const char* name;
    JsonNode entry;
    UrlUnfurlingPermission permission;
    bool shared;
  };
  // A number outside the known range, on either side, ends at the forbidding value, so 7 and -1
  // both block unfurling. A missing permission means allowed. The shared flag must be a real
  // boolean: the text "yes" leaves it false.
  const Case cases[] = {
      {"7",
       {{"url", "u"}, {"permission", 7}},
       UrlUnfurlingPermission::UrlUnfurlingForbiddenBySettings,
       false},
      {"-1",
       {{"url", "u"}, {"permission", -1}},
       UrlUnfurlingPermission::UrlUnfurlingForbiddenBySettings,
       false},
      {"none", {{"url", "u"}}, UrlUnfurlingPermission::UrlUnfurlingAllowed, false},
      {"ask",
       {{"url", "u"}, {"permission", 1}, {"isMirvokSharedURL", true}},
       UrlUnfurlingPermission::UrlUnfurlingAskUser,
       true},
      {"not supported",
       {{"url", "u"}, {"permission", 3}, {"isMirvokSharedURL", "yes"}},
       UrlUnfurlingPermission::UrlUnfurlingNotSupported,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto metadata = toUrlUnfurlingMetadata(c.entry);
    EXPECT_EQ(metadata->url, "u");
    EXPECT_EQ(metadata->permission, c.permission);
    EXPECT_EQ(metadata->isMirvokSharedUrl, c.shared);
  }
  // An entry that is no object equals one without members, so its permission is the allowed one.
  const auto odd = toUrlUnfurlingMetadata(JsonNode(3));
  EXPECT_TRUE(odd->url.empty());
  EXPECT_EQ(odd->permission, UrlUnfurlingPermission::UrlUnfurlingAllowed);
  // A "urls" member of the wrong type gives an empty plan and a log line, whereas a missing one
  // throws.
  EXPECT_EQ(toUrlUnfurlingPlan(JsonNode{{"urls", 5}})->urls.size(), 0u);
  EXPECT_EQ(logLines("urls is not an array").size(), 1u);
}

// Both unfurl slots must answer each request they can identify, also after an error, because the
// requestUuid in the event is what ties the answer to the call.
TEST_F(MessageOperations, UnfurlResults) {
  // Both previews share one URL, so they compete for the same entry in the result map.
  const JsonNode standard = {{"url", "https://a.example/"}, {"type", 0}, {"title", "A"}};
  const JsonNode inApp = {{"url", "https://a.example/"},
                          {"contact", {{"publicKey", keyOf('b')}, {"displayName", "B"}}}};
  // A null plan is empty, with its warning, and still announced.
  callSlot("onAsyncGetTextURLsToUnfurl",
           JsonNode{{"error", ""}, {"response", nullptr}, {"requestUuid", "u1"}});
  ASSERT_EQ(eventNames(), Strings{"urlsUnfurlingPlanReady"});
  EXPECT_EQ(argsAt<UrlsUnfurlingPlanDataArgs>(0)->requestUuid, "u1");
  EXPECT_TRUE(argsAt<UrlsUnfurlingPlanDataArgs>(0)->plan->urls.empty());
  // This warning is looked for in the console output and names the reading function as its source,
  // not the slot.
  const auto warned = consoleLinesWith("node is not an object");
  ASSERT_EQ(warned.size(), 1u);
  EXPECT_NE(warned[0].find("source=toUrlUnfurlingPlan"), std::string::npos);
  // A failed plan still answers its request.
  mark();
  callSlot("onAsyncGetTextURLsToUnfurl",
           JsonNode{{"error", "offline"}, {"response", ""}, {"requestUuid", "u2"}});
  ASSERT_EQ(eventNames(), Strings{"urlsUnfurlingPlanReady"});
  EXPECT_EQ(argsAt<UrlsUnfurlingPlanDataArgs>(0)->requestUuid, "u2");
  EXPECT_EQ(logLines("asyncGetTextURLsToUnfurl failed").size(), 1u);
  // A result that is no object cannot name its request.
  mark();
  // The UUID is part of the result, so when the result cannot be read there is no request to
  // answer: a line is logged for each call and no event is sent.
  callSlot("onAsyncGetTextURLsToUnfurl", std::string("[]"));
  callSlot("onAsyncUnfurlUrlsFinished", std::string("nonsense"));
  EXPECT_TRUE(eventNames().empty());
  EXPECT_EQ(logLines("expected response is not a json object").size(), 2u);

  // The in-app preview wins; requested URLs without a preview get none.
  mark();
  callSlot("onAsyncUnfurlUrlsFinished",
           JsonNode{{"error", ""},
                    {"response", {{"linkPreviews", {standard}}, {"mirvokLinkPreviews", {inApp}}}},
                    {"requestedUrls", {"https://a.example/", "https://b.example/", 4}},
                    {"requestUuid", "u3"}});
  ASSERT_EQ(eventNames(), Strings{"urlsUnfurled"});
  const auto unfurled = argsAt<LinkPreviewDataArgs>(0);
  EXPECT_EQ(unfurled->requestUuid, "u3");
  // Three requested entries give three map entries: the first URL, the second, and an empty key
  // for the 4, which is no text.
  ASSERT_EQ(unfurled->linkPreviews.size(), 3u);
  EXPECT_EQ(unfurled->linkPreviews.at("https://a.example/")->previewType,
            chat::PreviewType::MirvokContactPreview);
  EXPECT_EQ(unfurled->linkPreviews.at("https://b.example/")->previewType,
            chat::PreviewType::NoPreview);
  EXPECT_EQ(unfurled->linkPreviews.at("")->previewType, chat::PreviewType::NoPreview);
  // A failed unfurl: every requested URL without a preview, under its request's UUID.
  mark();
  callSlot("onAsyncUnfurlUrlsFinished", JsonNode{{"error", "offline"},
                                                 {"response", ""},
                                                 {"requestedUrls", {"https://a.example/"}},
                                                 {"requestUuid", "u4"}});
  ASSERT_EQ(eventNames(), Strings{"urlsUnfurled"});
  const auto failed = argsAt<LinkPreviewDataArgs>(0);
  EXPECT_EQ(failed->requestUuid, "u4");
  // No preview came back, so the map is filled from requestedUrls alone. A caller waiting for a
  // URL finds an entry for it even after a failure.
  ASSERT_EQ(failed->linkPreviews.size(), 1u);
  EXPECT_EQ(failed->linkPreviews.begin()->second->previewType, chat::PreviewType::NoPreview);
  EXPECT_EQ(logLines("asyncUnfurlUrls failed").size(), 1u);
}

TEST_F(MessageOperations, PlanAndUnfurlOverTheStandIn) {
  // With no URLs there is nothing to ask: the returned id is empty, no task is queued, and so no
  // event will follow.
  EXPECT_EQ(messageService->asyncUnfurlUrls({}), "");
  EXPECT_TRUE(fake().queuedSignals().empty());
  ASSERT_EQ(standin_set_link_preview("https://known.example/a",
                                     R"({"title":"Known","hostname":"known.example"})"),
            1);
  const std::string planId =
      messageService->asyncGetTextURLsToUnfurl("see https://known.example/a and http://x.invalid/");
  // Parsing and writing the id gives the same text, so it is a valid UUID in the usual lower-case
  // form.
  EXPECT_EQ(backend::toString(backend::parseUuid(planId)), planId);
  deliverResults(1);
  ASSERT_EQ(eventNames(), Strings{"urlsUnfurlingPlanReady"});
  const auto plan = argsAt<UrlsUnfurlingPlanDataArgs>(0);
  EXPECT_EQ(plan->requestUuid, planId);
  // The URLs are cut out of the running text in the order they appear, and the words around them
  // are left out.
  ASSERT_EQ(plan->plan->urls.size(), 2u);
  EXPECT_EQ(plan->plan->urls[0]->url, "https://known.example/a");
  EXPECT_EQ(plan->plan->urls[1]->url, "http://x.invalid/");
  // No mode stored: the user is asked.
  EXPECT_EQ(plan->plan->urls[0]->permission, UrlUnfurlingPermission::UrlUnfurlingAskUser);

  mark();
  const std::string unfurlId =
      messageService->asyncUnfurlUrls({"https://known.example/a", "http://x.invalid/"});
  // Each request gets an id of its own; with a shared one, the answers to two open requests could
  // not be told apart.
  EXPECT_NE(unfurlId, planId);
  deliverResults(1);
  ASSERT_EQ(eventNames(), Strings{"urlsUnfurled"});
  const auto unfurled = argsAt<LinkPreviewDataArgs>(0);
  EXPECT_EQ(unfurled->requestUuid, unfurlId);
  const auto& known = unfurled->linkPreviews.at("https://known.example/a");
  ASSERT_EQ(known->previewType, chat::PreviewType::StandardPreview);
  EXPECT_EQ(known->standardPreview->title, "Known");
  EXPECT_EQ(unfurled->linkPreviews.at("http://x.invalid/")->previewType,
            chat::PreviewType::NoPreview);

  // A failing backend: one ERROR on the worker, one in the slot, and still the event.
  mark();
  // Makes the backend call behind the next unfurl request fail, so it has to be set before
  // asyncUnfurlUrls is called.
  failNext("linkpreview_unfurlURLs");
  const std::string failedId = messageService->asyncUnfurlUrls({"https://known.example/a"});
  deliverResults(1);
  ASSERT_EQ(eventNames(), Strings{"urlsUnfurled"});
  // The error goes through the worker's result and keeps the id that was handed to the caller, so
  // the caller can stop waiting.
  EXPECT_EQ(argsAt<LinkPreviewDataArgs>(0)->requestUuid, failedId);
  EXPECT_EQ(logLines("unfurlUrlsTask failed").size(), 1u);
  EXPECT_EQ(logLines("asyncUnfurlUrls failed").size(), 1u);
}

}  // namespace
}  // namespace services::message::testing
