// The message service's single-message operations (answered at once) and its posting
// operations for read state, lookups and search: the calls they make, their events and logs.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "backend/uuid.h"
#include "chat_fixture.h"
#include "libmirvok.h"
#include "services/message/task_args.h"

namespace services::message::testing {
namespace {

using chat::testing::chatJson;
using chat::testing::keyOf;
using chat::testing::messageJson;
using chat::testing::Strings;
using core::json::JsonNode;
using services::testing::fake;

// Checks the message service's calls, events and log lines, partly against scripted replies and
// partly against the fake backend's own stored messages. Operations on a single message have their
// effects in place when they return, so the tests check them directly; posted requests have theirs
// only after deliverResults. Between steps mark() starts a new count of events, and argsAt counts
// from there. Steps within a test often build on the state left by earlier ones, so their order
// matters.
class MessageEdits : public chat::testing::ChatTest {
 protected:
  std::string seedChatWithMessages(char digit, const JsonNode& messages) {
    const std::string chatId = keyOf(digit);
    seed({{"chats", JsonNode::array({chatJson(chatId, 1)})}, {"messages", messages}});
    return chatId;
  }
};

// One service runs through the whole table, and each case scripts the reply to a single call. That
// allows replies the fake backend would not normally give, such as an id that is a number.
TEST_F(MessageEdits, RepliesAreReadAsTheyCome) {
  const std::string a = keyOf('a');
  JsonNode edited = messageJson("0xm1", "chat-of-backend", a, "new", 3);
  edited["localChatId"] = a;
  // A value above zero marks the message as edited. The copy below sets it back to 0, and that
  // alone turns the reply into a refused edit.
  edited["editedAt"] = 4;
  JsonNode unedited = edited;
  unedited["editedAt"] = 0;
  auto pinReply = [&](const JsonNode& entry) {
    return JsonNode{{"pinMessages", JsonNode::array({entry})}};
  };
  struct Case {
    const char* name;
    const char* method;
    JsonNode result;
    // A std::function rather than a plain function pointer, because the pin cases capture the chat
    // id.
    std::function<void(Service&)> act;
    Strings events;
    const char* logged;  // "" for no ERROR line
    // The total after the case, not the change it makes: the count carries over from one case to
    // the next.
    std::int64_t pinnedCount;
  };
  // The order of the cases matters for the pinned count. It starts at 0, a confirmed pin makes it
  // 1, and a pin answered with false leaves it at 1. The two unpins then bring it to 0 and to -1,
  // since an unpin counts whatever the reply says and the count has no floor. The later cases
  // leave it at -1. Moving or adding a pin case changes the expected numbers of those after it.
  const std::vector<Case> cases = {
      {"two removed messages: one event, for the first",
       "tevuext_deleteMessageAndSend",
       {{"removedMessages", JsonNode::array({{{"chatId", a}, {"messageId", "0xm1"}},
                                             {{"chatId", a}, {"messageId", "0xm2"}}})}},
       [](Service& s) { s.deleteMessage("0xm1"); },
       {"messageRemoved"},
       "",
       0},
      {"a removed message without a text id",
       "tevuext_deleteMessageAndSend",
       {{"removedMessages", JsonNode::array({{{"chatId", a}, {"messageId", 7}}})}},
       [](Service& s) { s.deleteMessage("0xm1"); },
       {},
       "there is no set chat id or message id in response",
       0},
      {"no removed messages",
       "tevuext_deleteMessageAndSend",
       {{"removedMessages", JsonNode::array()}},
       [](Service& s) { s.deleteMessage("0xm1"); },
       {},
       "array has no message to remove",
       0},
      {"an edit not marked edited",
       "tevuext_editMessage",
       {{"messages", JsonNode::array({unedited})}},
       [](Service& s) { s.editMessage("0xm1", "new"); },
       {},
       "message is not edited",
       0},
      {"an edit",
       "tevuext_editMessage",
       {{"messages", JsonNode::array({edited, edited})}},
       [](Service& s) { s.editMessage("0xm1", "new"); },
       {"messageEdited"},
       "",
       0},
      {"a pin answered pinned",
       "tevuext_sendPinMessage",
       pinReply({{"from", keyOf('b')}, {"pinned", true}}),
       [&](Service& s) { s.pinUnpinMessage(a, "0xm1", true); },
       {"messagePinned"},
       "",
       1},
      {"a pin answered not pinned",
       "tevuext_sendPinMessage",
       pinReply({{"from", keyOf('b')}, {"pinned", false}}),
       [&](Service& s) { s.pinUnpinMessage(a, "0xm1", true); },
       {},
       "",
       1},
      {"an unpin without the member",
       "tevuext_sendPinMessage",
       pinReply({{"from", keyOf('b')}}),
       [&](Service& s) { s.pinUnpinMessage(a, "0xm1", false); },
       {"messageUnpinned"},
       "",
       0},
      {"an unpin answered not pinned counts the same",
       "tevuext_sendPinMessage",
       pinReply({{"from", keyOf('b')}, {"pinned", false}}),
       [&](Service& s) { s.pinUnpinMessage(a, "0xm1", false); },
       {"messageUnpinned"},
       "",
       -1},
      {"a pin reply with an error",
       "tevuext_sendPinMessage",
       {{"error", "no rights"}},
       [&](Service& s) { s.pinUnpinMessage(a, "0xm1", true); },
       {},
       "CatchableError",
       -1},
      {"a pin reply without pins: nothing, the chat service not asked",
       "tevuext_sendPinMessage",
       {{"pinMessages", JsonNode::array()}, {"messages", JsonNode::array({edited})}},
       [&](Service& s) { s.pinUnpinMessage(a, "0xm1", true); },
       {},
       "",
       -1},
      {"member messages deleted",
       "tevuext_deleteCommunityMemberMessages",
       {{"deletedMessages", {{"c1", JsonNode::array({"m1", 5})}, {"c2", JsonNode::array()}}}},
       [](Service& s) { s.deleteCommunityMemberMessages("com", "0xk", "", ""); },
       {"messagesDeleted"},
       "",
       -1},
      {"no deleted messages: nothing, no log",
       "tevuext_deleteCommunityMemberMessages",
       JsonNode::object(),
       [](Service& s) { s.deleteCommunityMemberMessages("com", "0xk", "m", "c"); },
       {},
       "",
       -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the log and restarts the event count, so that a case sees only its own output; the
    // pinned count is kept on purpose.
    clearConsole();
    mark();
    // Must come before the action, which sends its request and reads the reply in the same call.
    scriptResult(c.method, c.result);
    c.act(*messageService);
    EXPECT_EQ(eventNames(), c.events);
    if (*c.logged == '\0') {
      // The streamed text is evaluated only when the check fails, so [0] is never taken from an
      // empty list.
      EXPECT_TRUE(logLines("messages-service").empty()) << logLines("messages-service")[0];
    } else {
      EXPECT_EQ(logLines(c.logged).size(), 1u);
    }
    // Checked for every case, so an operation that has nothing to do with pins is also shown to
    // leave the count alone.
    EXPECT_EQ(messageService->getNumOfPinnedMessages(a), c.pinnedCount);
  }
}

TEST_F(MessageEdits, WhatTheEventsCarry) {
  const std::string a = keyOf('a');
  scriptResult("tevuext_deleteMessageAndSend",
               {{"removedMessages", JsonNode::array({{{"chatId", a}, {"messageId", "0xm1"}}})}});
  messageService->deleteMessage("0xm1");
  // The reply names no deleter, so deletedBy is filled in with the user's own key.
  const auto removed = argsAt<MessageDeletedArgs>(0);
  EXPECT_EQ(removed->chatId, a);
  EXPECT_EQ(removed->deletedBy, ownKey);

  mark();
  JsonNode edited = messageJson("0xm1", "backend-chat", a, "new", 3);
  edited["editedAt"] = 4;
  scriptResult("tevuext_editMessage", {{"messages", JsonNode::array({edited})}});
  messageService->editMessage("0xm1", "new");
  // editMessage is given no chat id, so the one in the event can only come from the message in the
  // reply.
  EXPECT_EQ(argsAt<MessageEditedArgs>(0)->chatId, "backend-chat");
  // Comparing the dumped text fixes the order of the members as well as their values.
  EXPECT_EQ(paramsOf("tevuext_editMessage")[0].dump(), R"([{"id":"0xm1","text":"new"}])");

  mark();
  scriptResult("tevuext_sendPinMessage",
               {{"pinMessages", JsonNode::array({{{"from", keyOf('b')}, {"pinned", true}}})}});
  messageService->pinUnpinMessage(a, "0xm1", true);
  // The event mixes two sources: who pinned comes from the reply's "from", here key b and not the
  // user, while the message id comes from the argument, as the reply has none.
  const auto pinned = argsAt<MessagePinnedArgs>(0);
  EXPECT_EQ(pinned->actionInitiatedBy, keyOf('b'));
  EXPECT_EQ(pinned->messageId, "0xm1");
  EXPECT_EQ(paramsOf("tevuext_sendPinMessage")[0].dump(),
            R"([{"message_id":"0xm1","pinned":true,"chat_id":")" + a + R"("}])");

  mark();
  scriptResult("tevuext_deleteCommunityMemberMessages",
               {{"deletedMessages", {{"c1", JsonNode::array({"m1", 5})}}}});
  messageService->deleteCommunityMemberMessages("com", "0xk", "", "");
  const auto deleted = argsAt<MessagesDeletedArgs>(0);
  EXPECT_EQ(deleted->communityId, "com");
  ASSERT_EQ(deleted->deletedMessages.size(), 1u);
  // An id that is not text keeps its place as an empty string: ["m1", 5] becomes {"m1", ""}, so
  // the list stays as long as in the reply.
  EXPECT_EQ(deleted->deletedMessages[0].second, (Strings{"m1", ""}));
}

TEST_F(MessageEdits, AMemberDeletionNamesOneMessageOrAll) {
  struct Case {
    const char* name;
    const char* messageId;
    const char* chatId;
    const char* params;  // "" when nothing may be sent
  };
  // The two ids go together. With both set, the list holds one message and deleteAll is false;
  // with neither, the list is empty and deleteAll is true. One without the other is refused, so a
  // half-filled call can never turn into a deletion of everything.
  const Case cases[] = {
      {"both ids: one message", "m", "c",
       R"([{"communityId":"com","memberPubKey":"0xk","messages":[{"id":"m","chat_id":"c"}],"deleteAll":false}])"},
      {"neither: all of them", "", "",
       R"([{"communityId":"com","memberPubKey":"0xk","messages":[],"deleteAll":true}])"},
      {"only a message id: refused", "m", "", ""},
      {"only a chat id: refused", "", "c", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clearConsole();
    mark();
    scriptResult("tevuext_deleteCommunityMemberMessages", JsonNode::object());
    messageService->deleteCommunityMemberMessages("com", "0xk", c.messageId, c.chatId);
    // Read before the extra call below that uses up the reply, so that call is not taken for one
    // of the service's.
    const auto sent = paramsOf("tevuext_deleteCommunityMemberMessages");
    if (*c.params == '\0') {
      EXPECT_TRUE(sent.empty());
      // A refusal leaves exactly one line, and it names the procedure.
      EXPECT_EQ(logLines("procName=deleteCommunityMemberMessages").size(), 1u);
      // The scripted reply is still waiting: use it up.
      backend::callPrivateRPC("tevuext_deleteCommunityMemberMessages");
    } else {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].dump(), c.params);
    }
  }
}

// No reply is scripted here: the fake backend keeps the messages and applies its own rules, so
// each step sees what the earlier ones changed.
TEST_F(MessageEdits, OverTheStandIn) {
  const std::string a = keyOf('a');
  JsonNode own = messageJson("0xown", a, ownKey, "mine", 1);
  // One message from the user and one from the peer, whose key is also the chat id; the sender
  // decides below which edits and deletions are accepted.
  seedChatWithMessages('a', JsonNode::array({own, messageJson("0xtheirs", a, a, "theirs", 2)}));

  // Editing: own messages only.
  messageService->editMessage("0xown", "changed");
  ASSERT_EQ(eventNames(), Strings{"messageEdited"});
  EXPECT_EQ(argsAt<MessageEditedArgs>(0)->message.text, "changed");
  EXPECT_GT(argsAt<MessageEditedArgs>(0)->message.editedAt, 0);
  mark();
  // The refusal comes back as a backend error: it is logged with its reason, and no event is sent.
  messageService->editMessage("0xtheirs", "changed");
  EXPECT_TRUE(eventNames().empty());
  const auto refused = logLines("procName=editMessage");
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_NE(refused[0].find("only the sender can edit"), std::string::npos) << refused[0];

  // Sending again and reading one message.
  EXPECT_EQ(messageService->resendChatMessage("0xown"), "");
  // The result is the error text, empty on success. A failed call is returned as text and does not
  // throw.
  failNext("tevuext_reSendChatMessage");
  EXPECT_TRUE(messageService->resendChatMessage("0xown").starts_with("RpcException: "));
  // Reads back the text from the edit above, which shows that the edit was stored and not only
  // announced.
  EXPECT_EQ(messageService->getMessageByMessageId("0xown").message.text, "changed");
  // An unknown id gives a result with its error set and a message left empty, so callers have to
  // look at the error first.
  const auto missing = messageService->getMessageByMessageId("0xnone");
  EXPECT_EQ(missing.error, "message with id: 0xnone doesn't exist");
  EXPECT_TRUE(missing.message.id.empty());

  // Pins move the count both ways; the reply's system message reaches the chat service.
  mark();
  messageService->pinUnpinMessage(a, "0xtheirs", true);
  Strings names = eventNames();
  // front() and back() are undefined on an empty list, so the test has to stop here if there were
  // no events.
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "messagePinned");
  // Only the first and last names are checked; what may come between them is left open.
  EXPECT_EQ(names.back(), "messageSendingSuccess");
  EXPECT_EQ(messageService->getNumOfPinnedMessages(a), 1);
  // Here the fake backend answers with the user as the one who pinned, unlike the scripted reply
  // with key b in the test before.
  EXPECT_EQ(argsAt<MessagePinnedArgs>(0)->actionInitiatedBy, ownKey);
  mark();
  messageService->pinUnpinMessage(a, "0xtheirs", false);
  names = eventNames();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "messageUnpinned");
  EXPECT_EQ(messageService->getNumOfPinnedMessages(a), 0);

  // Deleting: the sender only (in a one-to-one chat nobody administers).
  mark();
  messageService->deleteMessage("0xtheirs");
  // As the refused deletion leaves no event, the next check needs no new mark() to find exactly
  // one.
  EXPECT_TRUE(eventNames().empty());
  messageService->deleteMessage("0xown");
  ASSERT_EQ(eventNames(), Strings{"messageRemoved"});
  EXPECT_EQ(argsAt<MessageDeletedArgs>(0)->messageId, "0xown");
  // After the deletion the lookup gives an empty message again, as for an id that never existed.
  EXPECT_EQ(messageService->getMessageByMessageId("0xown").message.id, "");
}

TEST_F(MessageEdits, PostingChecksItsArguments) {
  struct Case {
    const char* name;
    std::function<void(Service&)> act;
    const char* logged;  // the ERROR line's text, "" when the request is posted
    const char* procName;
  };
  const Strings none;
  // Each case breaks a precondition. The search with neither ids nor a term breaks two, and the
  // message expected for it shows that the ids are checked first.
  const Case cases[] = {
      {"mark all read, no chat", [](Service& s) { s.markAllMessagesRead(""); }, "empty chat id",
       "markAllMessagesRead"},
      {"mark some read, no chat", [](Service& s) { s.markCertainMessagesRead("", {"m"}); },
       "empty chat id", "markCertainMessagesRead"},
      {"mark unread, no chat", [](Service& s) { s.markMessageAsUnread("", "m"); }, "empty chat id",
       "markMessageAsUnread"},
      {"reactions, no message", [](Service& s) { s.asyncLoadReactionsForMessage("c", ""); },
       "empty chat id or message id", "asyncLoadReactionsForMessage"},
      {"search without ids, also without a term",
       [&](Service& s) { s.asyncSearchMessages(none, none, ""); },
       "either community ids or chat ids or both must be set", "asyncSearchMessages"},
      {"search without a term", [&](Service& s) { s.asyncSearchMessages(none, {"c"}, ""); },
       "the searched term cannot be empty", "asyncSearchMessages"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clearConsole();
    c.act(*messageService);
    const auto lines = logLines("messages-service");
    // Exactly one line: a call stops at its first failed check and does not go on to report a
    // second one.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(std::string("procName=") + c.procName), std::string::npos) << lines[0];
  }
  // Nothing was posted by any of them.
  EXPECT_TRUE(fake().queuedSignals().empty());
  // The arguments are checked before any work is handed over, so neither a queued result nor a
  // backend call may exist after the whole table.
  EXPECT_TRUE(rpcCalls().empty());

  // The search argument carries its own lists first.
  AsyncSearchMessagesInChatsAndCommunitiesTaskArg arg;
  // The community ids and the case flag stay unset, yet both must appear among the encoded keys
  // below.
  arg.chatIds = {"c"};
  arg.searchTerm = "t";
  const JsonNode text = JsonNode::parse(encodeAsyncSearchMessagesInChatsAndCommunitiesTaskArg(arg));
  Strings keys;
  for (const auto& [key, value] : text.items()) keys.push_back(key);
  // The keys are compared in the order they were written, which is not alphabetical: the type
  // first, then the search's own fields, and vptr and slot last.
  EXPECT_EQ(keys, (Strings{"$type", "communityIds", "chatIds", "searchTerm", "caseSensitive",
                           "vptr", "slot"}));
}

// Each request is posted and answered later, so deliverResults is told how many answers to expect
// before the events are checked. The steps share one chat, and its read state runs through them.
TEST_F(MessageEdits, RequestsReachTheirSlots) {
  const std::string a = keyOf('a');
  // Holds the user's own key, so 0xm2 counts as a mention when the read counters are checked.
  const std::string mention = "hi @" + ownKey;
  seedChatWithMessages('a', JsonNode::array({messageJson("0xm1", a, a, "alpha Beta", 1),
                                             messageJson("0xm2", a, a, mention, 2)}));
  storeChats({chatJson(a, 1)});
  // Set after the chat is stored, so events caused by the preparation are not counted.
  mark();

  // Two lookups of one message: two ids, each answer its own.
  const backend::Uuid first = messageService->asyncGetMessageById("0xm1");
  const backend::Uuid second = messageService->asyncGetMessageById("0xm1");
  // The ids must differ even for the same message, since the id is all that ties an answer to its
  // request.
  EXPECT_NE(first, second);
  deliverResults(2);
  ASSERT_EQ(eventNames(), (Strings{"getMessageFinished", "getMessageFinished"}));
  // Collected in a set, because the two lookups may finish in either order.
  std::set<backend::Uuid> answered;
  for (std::size_t i = 0; i < 2; ++i) {
    const auto result = argsAt<GetMessageResult>(i);
    EXPECT_EQ(result->message.id, "0xm1");
    EXPECT_TRUE(result->error.empty());
    answered.insert(result->requestId);
  }
  EXPECT_EQ(answered, (std::set<backend::Uuid>{first, second}));

  // A search, case aside.
  mark();
  messageService->asyncSearchMessages({}, {a}, "BETA");
  deliverResults(1);
  ASSERT_EQ(eventNames(), Strings{"searchMessagesLoaded"});
  ASSERT_EQ(argsAt<MessagesArgs>(0)->messages.size(), 1u);
  EXPECT_EQ(argsAt<MessagesArgs>(0)->messages[0].id, "0xm1");
  // The term goes out as typed, "BETA", with false for case sensitivity as the last parameter.
  // Matching "alpha Beta" is therefore the backend's work, not the service's.
  EXPECT_EQ(paramsOf("tevuext_allMessagesFromChatsAndCommunitiesWhichMatchTerm")[0],
            JsonNode::array({JsonNode::array(), JsonNode::array({a}), "BETA", false}));

  // Read state: the counters are what really changed.
  mark();
  messageService->markCertainMessagesRead(a, {"0xm2"});
  deliverResults(1);
  ASSERT_EQ(eventNames(), Strings{"messagesMarkedAsRead"});
  EXPECT_EQ(argsAt<MessagesMarkedAsReadArgs>(0)->messagesCount, 1);
  // One message was read, and it was the one with the mention, so both counters are 1.
  EXPECT_EQ(argsAt<MessagesMarkedAsReadArgs>(0)->messagesWithMentionsCount, 1);
  mark();
  clearConsole();
  // The same call again: 0xm2 is already read, so nothing changes. That gives a log line and no
  // event, instead of an event with zero counts.
  messageService->markCertainMessagesRead(a, {"0xm2"});
  deliverResults(1);
  EXPECT_TRUE(eventNames().empty());
  EXPECT_EQ(logLines("no message has updated").size(), 1u);

  mark();
  messageService->markMessageAsUnread(a, "0xm1");
  deliverResults(1);
  // The chat update comes first, so the unread event is at index 1 below.
  ASSERT_EQ(eventNames(), (Strings{"chatAddedOrUpdated", "messageMarkedAsUnread"}));
  // Only 0xm1 was named, but the count is 2: the later 0xm2, read a moment ago, is unread again as
  // well.
  EXPECT_EQ(argsAt<MessageMarkedAsUnreadArgs>(1)->messagesCount, 2);
  mark();
  messageService->markAllMessagesRead(a);
  deliverResults(1);
  ASSERT_EQ(eventNames(), Strings{"messagesMarkedAsRead"});
  // Reading the whole chat is reported by a flag, so receivers must not rely on a list of single
  // messages here.
  EXPECT_TRUE(argsAt<MessagesMarkedAsReadArgs>(0)->allMessagesMarked);

  // First unseen: none left, so null, and no error.
  mark();
  // Depends on the step before, which read the whole chat; with an unread message left, an id
  // would come back.
  messageService->getFirstUnseenMessageIdFor(a);
  deliverResults(1);
  ASSERT_EQ(eventNames(), Strings{"firstUnseenMessageLoaded"});
  EXPECT_EQ(argsAt<FirstUnseenMessageLoadedArgs>(0)->messageId, "");

  // Reactions of a message and a member's messages.
  mark();
  messageService->asyncLoadReactionsForMessage(a, "0xm1");
  messageService->asyncLoadCommunityMemberAllMessages("com", a);
  deliverResults(2);
  const Strings names = eventNames();
  // A multiset ignores which of the two requests finishes first but would still notice an event
  // sent twice.
  EXPECT_EQ(std::multiset<std::string>(names.begin(), names.end()),
            (std::multiset<std::string>{"signalReactionsForMessageLoaded",
                                        "communityMemberAllMessages"}));
  // This request spells the member's key "memberPublicKey", while the deletion request uses
  // "memberPubKey"; the two names must not be made alike.
  EXPECT_EQ(paramsOf("tevuext_getCommunityMemberAllMessages")[0].dump(),
            R"([{"communityId":"com","memberPublicKey":")" + a + R"("}])");
}

}  // namespace
}  // namespace services::message::testing
