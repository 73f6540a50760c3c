// Message pages and pinned messages over the stand-in: one request per chat in flight, pages of
// at most 40, the cursor rules, the pinned page after the first page, and the two steps every
// fetched message takes (mentions as names, payment requests completed from the tokens).
#include <gtest/gtest.h>

#include "chat_fixture.h"
#include "libmirvok.h"

namespace services::message::testing {
namespace {

using chat::testing::chatJson;
using chat::testing::keyOf;
using chat::testing::messageJson;
using chat::testing::Strings;
using core::json::JsonNode;
using services::testing::fake;

class MessagePaging : public chat::testing::ChatTest {
 protected:
  // A one-to-one chat of `count` messages from its partner, clocks 1..count.
  std::string seedChat(char digit, int count) {
    // The chat id doubles as the sender of each message, which is what makes the partner the
    // author. With a count of 3 the chat holds 0xm1 to 0xm3, and a page, being newest first,
    // starts with 0xm3.
    const std::string chatId = keyOf(digit);
    JsonNode messages = JsonNode::array();
    for (int i = 1; i <= count; ++i)
      messages.push_back(messageJson("0xm" + std::to_string(i), chatId, chatId,
                                     "message " + std::to_string(i), i));
    seed({{"chats", JsonNode::array({chatJson(chatId, 1)})}, {"messages", messages}});
    return chatId;
  }

  std::shared_ptr<MessagesLoadedArgs> lastLoaded() {
    const auto names = eventNames();
    // Counts down so that the latest event wins when several were recorded. The test runs before
    // the decrement, so the unsigned index visits size-1 down to 0 and an empty list ends at once.
    // The result is null when no such event was recorded; callers dereference it directly and so
    // need the event to have arrived.
    for (std::size_t i = names.size(); i-- > 0;)
      if (names[i] == "messagesLoaded") return argsAt<MessagesLoadedArgs>(i);
    return nullptr;
  }
  std::shared_ptr<PinnedMessagesLoadedArgs> lastPinned() {
    const auto names = eventNames();
    // Same backward search as in lastLoaded, with the same null result when no pinned page was
    // announced since the mark.
    for (std::size_t i = names.size(); i-- > 0;)
      if (names[i] == "pinnedMessagesLoaded") return argsAt<PinnedMessagesLoadedArgs>(i);
    return nullptr;
  }
  // A chat whose pinned messages are known to be complete: its pages ask for no pinned page.
  void noPinnedPages(const std::string& chatId) {
    // Must be set before the chat's first page is delivered. That page would otherwise queue a
    // pinned request of its own, and a test that takes in one result would find a second one
    // waiting.
    messageService->getOrCreatePinnedMessageCursor(chatId)->mostRecent = true;
  }
};

TEST_F(MessagePaging, TheServiceFaceListsItsSlotsInTheirPlaces) {
  const auto meta = fake().metaObjectOf(messageService->vptr());
  // Stops here on a null result, since the lines below read through the pointer.
  ASSERT_TRUE(meta);
  EXPECT_EQ(meta->className, "Service");
  // The paging slots keep their places in the table.
  ASSERT_GE(meta->slots.size(), 12u);
  // Slots are looked up by position, so a slot inserted ahead of these shifts them and fails the
  // test. The size check asks for 12 because 11 is the highest index read.
  EXPECT_EQ(meta->slots[1].name, "onAsyncLoadPinnedMessagesForChat");
  EXPECT_EQ(meta->slots[2].name, "onAsyncLoadMoreMessagesForChat");
  EXPECT_EQ(meta->slots[11].name, "onGetFirstUnseenMessageIdFor");
  EXPECT_EQ(meta->slots[2].parameters.at(0).name, "response");
  EXPECT_TRUE(meta->signals.empty());
}

TEST_F(MessagePaging, TwoRequestsBeforeTheReplyPostOnce) {
  const std::string chat = seedChat('a', 5);
  noPinnedPages(chat);
  // Both requests return true although one is posted: the second finds the cursor pending and adds
  // nothing. The result therefore means that messages are still to come, not that this call sent a
  // request.
  EXPECT_TRUE(messageService->asyncLoadMoreMessagesForChat(chat, 20));
  EXPECT_TRUE(messageService->asyncLoadMoreMessagesForChat(chat, 20));
  deliverResults(1);
  EXPECT_EQ(callsSinceMark("tevuext_chatMessages"), 1u);
  EXPECT_EQ(eventNames(), Strings{"messagesLoaded"});
  const auto loaded = lastLoaded();
  EXPECT_EQ(loaded->chatId, chat);
  // Five messages for a page of 20 exhaust the chat, which marks its cursor complete and leads to
  // the refusal checked below.
  ASSERT_EQ(loaded->messages.size(), 5u);
  EXPECT_EQ(loaded->messages.front().id, "0xm5");  // newest first
  // The whole history came: the next request has nothing to ask for.
  mark();
  EXPECT_FALSE(messageService->asyncLoadMoreMessagesForChat(chat, 20));
  EXPECT_TRUE(fake().queuedSignals().empty());
  EXPECT_EQ(callsSinceMark("tevuext_chatMessages"), 0u);
}

TEST_F(MessagePaging, APageHoldsAtMostForty) {
  // Pairs of the page size asked for and the size sent. 100 is cut to 40, 40 is the largest that
  // passes unchanged, and 20 and 1 go through as they are.
  const std::pair<std::int64_t, std::int64_t> cases[] = {{100, 40}, {20, 20}, {40, 40}, {1, 1}};
  char digit = 'a';
  for (const auto& [asked, sent] : cases) {
    SCOPED_TRACE(asked);
    // A new digit gives each case a chat without a cursor. Reusing one chat would fail: the first
    // case loads all three messages, and the next request would be turned down.
    const std::string chat = seedChat(digit++, 3);
    noPinnedPages(chat);
    mark();
    ASSERT_TRUE(messageService->asyncLoadMoreMessagesForChat(chat, asked));
    deliverResults(1);
    const auto params = paramsOf("tevuext_chatMessages");
    ASSERT_EQ(params.size(), 1u);
    // The empty string in the middle is the cursor of a chat that has loaded nothing yet; the last
    // element is the page size after the cut.
    EXPECT_EQ(params[0], JsonNode::array({chat, "", sent}));
    // The reactions are asked for with the same params.
    EXPECT_EQ(paramsOf("tevuext_emojiReactionsByChatID"), params);
  }
}

TEST_F(MessagePaging, PagesFollowTheCursorAndTheFirstAsksForThePinnedMessagesOnce) {
  // 45 messages at 20 a page give three pages: 0xm45 to 0xm26, 0xm25 to 0xm6, and the last five,
  // 0xm5 to 0xm1.
  const std::string chat = seedChat('a', 45);
  ASSERT_TRUE(messageService->asyncLoadMoreMessagesForChat(chat, 20));
  deliverResults(2);  // the page, then the pinned page it asked for
  EXPECT_EQ(eventNames(), (Strings{"messagesLoaded", "pinnedMessagesLoaded"}));
  EXPECT_EQ(callsSinceMark("tevuext_chatPinnedMessages"), 1u);
  EXPECT_EQ(lastLoaded()->messages.size(), 20u);
  const std::string cursor = messageService->msgCursor().at(chat)->value;
  // A cursor is the clock of the oldest message on the page, padded with zeros to 64 digits,
  // followed by that message's id. Here 62 zeros and "26" make the 64, then comes 0xm26.
  EXPECT_EQ(cursor, std::string(62, '0') + "26" + "0xm26");

  mark();
  ASSERT_TRUE(messageService->asyncLoadMoreMessagesForChat(chat, 20));
  deliverResults(1);
  EXPECT_EQ(callsSinceMark("tevuext_chatPinnedMessages"), 0u);
  // The second request carries the first page's cursor unchanged, and the page starts just below
  // it: 0xm26 was the last message delivered, so 0xm25 comes next.
  EXPECT_EQ(paramsOf("tevuext_chatMessages")[0], JsonNode::array({chat, cursor, 20}));
  EXPECT_EQ(lastLoaded()->messages.front().id, "0xm25");

  mark();
  ASSERT_TRUE(messageService->asyncLoadMoreMessagesForChat(chat, 20));
  deliverResults(1);
  EXPECT_EQ(lastLoaded()->messages.size(), 5u);
  // The last page brings fewer messages than asked for and no further cursor, so the chat is
  // complete and the next request returns false.
  EXPECT_TRUE(messageService->msgCursor().at(chat)->mostRecent);
  EXPECT_FALSE(messageService->asyncLoadMoreMessagesForChat(chat, 20));
  // The first load of a chat that has a cursor only says so.
  mark();
  // Nothing is posted here, yet the event still goes out with the chat's id and an empty list, so
  // whoever waits for a first load gets an answer.
  EXPECT_FALSE(messageService->loadInitialMessagesForChat(chat));
  ASSERT_EQ(eventNames(), Strings{"messagesLoaded"});
  EXPECT_EQ(lastLoaded()->chatId, chat);
  EXPECT_TRUE(lastLoaded()->messages.empty());
}

TEST_F(MessagePaging, AnEmptyChatIdAsksForNothing) {
  EXPECT_FALSE(messageService->asyncLoadMoreMessagesForChat("", 20));
  messageService->asyncLoadPinnedMessagesForChat("");
  // The id has to be checked before a cursor is fetched, because fetching creates a missing one
  // and would leave an entry under the empty id in these tables.
  EXPECT_TRUE(messageService->msgCursor().empty());
  EXPECT_TRUE(messageService->pinnedMsgCursor().empty());
  EXPECT_TRUE(fake().queuedSignals().empty());
  const auto lines = logLines("empty chat id");
  // One line per refused call, in the order of the calls, each naming the procedure that refused.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("procName=asyncLoadMoreMessagesForChat"), std::string::npos);
  EXPECT_NE(lines[1].find("procName=asyncLoadPinnedMessagesForChat"), std::string::npos);
}

TEST_F(MessagePaging, PageReplies) {
  // The contact has to be loaded before the replies arrive: the mention check at the end of the
  // test needs a display name for this key.
  seed({{"contacts", JsonNode::array({{{"id", keyOf('b')},
                                       {"displayName", "Bob"},
                                       {"added", true},
                                       {"hasAddedUs", true}}})}});
  initAndLoad();
  struct Case {
    const char* name;
    std::string cursorBefore;
    std::string reply;  // "%" stands for the chat id
    std::string cursorAfter;
    bool complete;
    std::size_t messages;
    std::string logged;  // the failure, or empty
  };
  // The cursor moves when the reply brings a non-empty one that differs from the stored one: "c1"
  // becomes "c2". An empty or repeated cursor keeps "c1" and completes the chat. A reply without a
  // cursor, or a failed one, keeps "c1" and leaves the chat incomplete.
  const Case cases[] = {
      {"a new cursor moves", "c1", R"({"chatId":"%","messages":[],"messagesCursor":"c2"})", "c2",
       false, 0, ""},
      {"an empty cursor completes", "c1", R"({"chatId":"%","messages":[],"messagesCursor":""})",
       "c1", true, 0, ""},
      {"the same cursor completes", "c1", R"({"chatId":"%","messages":[],"messagesCursor":"c1"})",
       "c1", true, 0, ""},
      {"null messages with a cursor", "c1",
       R"({"chatId":"%","messages":null,"messagesCursor":"c2","reactions":null})", "c2", false, 0,
       ""},
      {"no cursor moves nothing", "c1", R"({"chatId":"%","messages":[{"id":"0x1"}]})", "c1", false,
       1, ""},
      {"a failed page", "c1", R"({"chatId":"%","error":"backend down"})", "c1", false, 0,
       "msg=\"backend down\""},
      {"a page that is no object", "c1", "[]", "c1", false, 0,
       "load more messages response is not a json object"},
  };
  char digit = 'c';
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string chat = keyOf(digit++);
    // The returned cursor is the object the service itself works on, so values written here are
    // what the slot finds, and its changes can be read back through the same variable.
    auto cursor = messageService->getOrCreateMessageCursor(chat);
    cursor->value = c.cursorBefore;
    // Puts the chat in the state of a request under way; otherwise the check that the reply clears
    // the flag would pass without the slot doing anything.
    cursor->pending = true;
    std::string reply = c.reply;
    // The reply "[]" has no placeholder, and replace at npos would throw, hence the check.
    if (const auto at = reply.find('%'); at != std::string::npos) reply.replace(at, 1, chat);
    mark();
    clearConsole();
    messageService->onAsyncLoadMoreMessagesForChat(reply);
    EXPECT_EQ(cursor->value, c.cursorAfter);
    EXPECT_EQ(cursor->mostRecent, c.complete);
    // A failed page lets the chat ask again, unless the reply names no chat.
    EXPECT_EQ(cursor->pending, c.reply.starts_with("["));
    // The event goes out for failed pages as well, with an empty list. When the reply is no object
    // the chat id is empty too, as there is nothing to read it from.
    ASSERT_EQ(eventNames(), Strings{"messagesLoaded"});
    const auto loaded = lastLoaded();
    EXPECT_EQ(loaded->messages.size(), c.messages);
    EXPECT_EQ(loaded->chatId, c.reply.starts_with("[") ? "" : chat);
    const auto lines = logLines("Erorr load more messages for chat async");
    EXPECT_EQ(lines.size(), c.logged.empty() ? 0u : 1u);
    if (!lines.empty()) {
      EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
    }
    EXPECT_TRUE(fake().queuedSignals().empty());  // the cursor was set: no pinned page
  }

  // Mentions come back as names; reactions are read.
  const std::string chat = keyOf('b');
  // Unlike the chats in the loop, this one has no cursor value yet, so its page counts as a first
  // page and would ask for the pinned messages.
  noPinnedPages(chat);
  messageService->onAsyncLoadMoreMessagesForChat(JsonNode{
      {"chatId", chat},
      {"messages",
       JsonNode::array({messageJson("0x9", chat, chat, "hi @" + keyOf('b') + " and @0x04ff", 9)})},
      {"messagesCursor", "c9"},
      {"reactions",
       JsonNode::array({{{"id", "r1"}, {"messageId", "0x9"}, {"emoji", "+1"}, {"from", chat}}})}}
                                                     .dump());
  const auto loaded = lastLoaded();
  ASSERT_EQ(loaded->messages.size(), 1u);
  // The key of a known contact becomes its display name; 0x04ff matches no contact and stays as
  // written.
  EXPECT_EQ(loaded->messages[0].text, "hi @Bob and @0x04ff");
  ASSERT_EQ(loaded->reactions.size(), 1u);
  EXPECT_EQ(loaded->reactions[0].emoji, "+1");
}

// A message that fails its reader is left out with an ERROR; the page keeps its other messages
// and its cursor, so the next request asks for the page after it.
TEST_F(MessagePaging, AMessageThatCannotBeReadCostsThePageNothing) {
  struct Case {
    const char* name;
    const char* bad;
    const char* failure;
  };
  // Each bad message breaks its reader at a different point: a number or a text where a list is
  // expected, or a preview lacking a required key. All carry the id 0xbad so the log check can
  // find them.
  const Case cases[] = {
      {"links that are no list", R"({"id":"0xbad","links":7})", "array expected for"},
      {"a standard preview without its type",
       R"({"id":"0xbad","linkPreviews":[{"url":"https://a","title":"A"}],"text":"after"})",
       "key not found: type"},
      {"links given as text", R"({"id":"0xbad","links":"https://a"})", "array expected for"},
  };
  char digit = 'c';
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string chat = keyOf(digit++);
    noPinnedPages(chat);
    auto cursor = messageService->getOrCreateMessageCursor(chat);
    cursor->value = "c1";
    cursor->pending = true;
    mark();
    clearConsole();
    // The unreadable message sits between two good ones, which shows that reading goes on after
    // the failure and does not merely keep what came before it.
    messageService->onAsyncLoadMoreMessagesForChat(
        std::string(R"({"chatId":")") + chat + R"(","messages":[{"id":"0x1"},)" + c.bad +
        R"(,{"id":"0x3"}],"messagesCursor":"c2","reactions":[{"id":"r","messageId":"0x3"}]})");
    EXPECT_EQ(cursor->value, "c2");
    EXPECT_FALSE(cursor->pending);
    EXPECT_FALSE(cursor->mostRecent);
    ASSERT_EQ(eventNames(), Strings{"messagesLoaded"});
    const auto loaded = lastLoaded();
    EXPECT_EQ(loaded->chatId, chat);
    ASSERT_EQ(loaded->messages.size(), 2u);
    EXPECT_EQ(loaded->messages[0].id, "0x1");
    EXPECT_EQ(loaded->messages[1].id, "0x3");
    EXPECT_EQ(loaded->reactions.size(), 1u);
    // The page as a whole did not fail, so its own error line must be absent; the failure is
    // logged for the element instead.
    EXPECT_TRUE(logLines("Erorr load more messages for chat async").empty());
    const auto lines = logLines("element left out");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("ERR "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("member=messages"), std::string::npos) << lines[0];
    // The id is still reported although the message could not be read, which lets a reader of the
    // log tell which one is absent from the page.
    EXPECT_NE(lines[0].find("id=0xbad"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.failure), std::string::npos) << lines[0];
  }
}

TEST_F(MessagePaging, PinnedPages) {
  const std::string chat = keyOf('a');
  JsonNode messages = JsonNode::array();
  JsonNode reactions = JsonNode::array();
  for (int i = 1; i <= 4; ++i) {
    JsonNode message = messageJson("0xp" + std::to_string(i), chat, chat, "pin me", i);
    // Messages 1 to 3 are pinned and 4 is not, so three come back, newest first. 0xp3 leads with a
    // pinnedAt of 103, from 100 + 3.
    message["pinned"] = i != 4;
    message["pinnedBy"] = keyOf('b');
    message["pinnedAt"] = 100 + i;
    messages.push_back(message);
    reactions.push_back({{"id", "r" + std::to_string(i)},
                         {"chatId", chat},
                         {"messageId", "0xp" + std::to_string(i)},
                         {"emoji", "+1"}});
  }
  seed({{"chats", JsonNode::array({chatJson(chat, 1)})},
        {"messages", messages},
        {"reactions", reactions}});
  messageService->asyncLoadPinnedMessagesForChat(chat);
  messageService->asyncLoadPinnedMessagesForChat(chat);  // in flight: nothing more
  // One result is enough although each pinned message needs a reaction call: those calls are made
  // before the reply is posted, so the event already carries the reactions.
  deliverResults(1);
  EXPECT_EQ(callsSinceMark("tevuext_chatPinnedMessages"), 1u);
  EXPECT_EQ(paramsOf("tevuext_chatPinnedMessages")[0], JsonNode::array({chat, "", 40}));
  const auto pinned = lastPinned();
  ASSERT_EQ(pinned->pinnedMessages.size(), 3u);
  EXPECT_EQ(pinned->pinnedMessages[0].message.id, "0xp3");
  EXPECT_EQ(pinned->pinnedMessages[0].pinnedAt, 103);
  EXPECT_EQ(pinned->pinnedMessages[0].pinnedBy, keyOf('b'));
  // One reaction call per pinned message, in the list's order; their reactions in that order.
  const auto calls = paramsOf("tevuext_emojiReactionsByChatIDMessageID");
  ASSERT_EQ(calls.size(), 3u);
  Strings called, reacted;
  // The second parameter is the message id; the first is the chat's.
  for (const auto& params : calls) called.push_back(params[1]);
  for (const auto& reaction : pinned->reactions) reacted.push_back(reaction.messageId);
  EXPECT_EQ(called, (Strings{"0xp3", "0xp2", "0xp1"}));
  EXPECT_EQ(reacted, called);
  EXPECT_EQ(messageService->getNumOfPinnedMessages(chat), 3);
  // An empty cursor came back: the pinned history is complete.
  mark();
  messageService->asyncLoadPinnedMessagesForChat(chat);
  EXPECT_TRUE(fake().queuedSignals().empty());
  EXPECT_EQ(callsSinceMark("tevuext_chatPinnedMessages"), 0u);

  struct Case {
    const char* name;
    JsonNode result;  // the reply's result
    std::size_t pinned;
    std::size_t reactionCalls;
    std::string logged;
  };
  // An entry without a message still counts as pinned but has no id to ask reactions for. A
  // message without an id fails the whole page: nothing is delivered or counted, and the error is
  // logged.
  const Case cases[] = {
      {"no pinned messages", {{"pinnedMessages", JsonNode::array()}, {"cursor", ""}}, 0, 0, ""},
      {"null pinned messages", {{"pinnedMessages", nullptr}, {"cursor", ""}}, 0, 0, ""},
      {"an entry without a message",
       {{"pinnedMessages", JsonNode::array({{{"pinnedAt", 5}, {"pinnedBy", "x"}}})},
        {"cursor", ""}},
       1,
       0,
       ""},
      {"a message without an id",
       {{"pinnedMessages", JsonNode::array({{{"message", {{"text", "no id"}}}}})}, {"cursor", ""}},
       0,
       0,
       "key not found: id"},
  };
  char digit = 'c';
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string other = keyOf(digit++);
    scriptResult("tevuext_chatPinnedMessages", c.result);
    mark();
    clearConsole();
    messageService->asyncLoadPinnedMessagesForChat(other);
    deliverResults(1);
    const auto loaded = lastPinned();
    EXPECT_EQ(loaded->chatId, other);
    EXPECT_EQ(loaded->pinnedMessages.size(), c.pinned);
    EXPECT_EQ(callsSinceMark("tevuext_emojiReactionsByChatIDMessageID"), c.reactionCalls);
    const auto lines = logLines("Error load pinned messages for chat async");
    EXPECT_EQ(lines.size(), c.logged.empty() ? 0u : 1u);
    if (!lines.empty()) {
      EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
    }
    const auto cursor = messageService->pinnedMsgCursor().at(other);
    EXPECT_FALSE(cursor->pending);
    // A failed page clears the pending flag without marking the history complete, so the chat can
    // ask again.
    EXPECT_EQ(cursor->mostRecent, c.logged.empty());
    EXPECT_EQ(messageService->getNumOfPinnedMessages(other), static_cast<std::int64_t>(c.pinned));
  }
}

TEST_F(MessagePaging, PaymentRequestsAreCompletedFromTheTokensOfTheirChain) {
  // Varies the three fields that completion may fill in; receiver, amount and chain stay fixed.
  auto request = [](const char* tokenKey, const char* symbol, const char* logoUri) {
    chat::PaymentRequest out;
    out.receiver = "0xr";
    out.amount = "1";
    out.tokenKey = tokenKey;
    out.symbol = symbol;
    out.logoUri = logoUri;
    out.chainId = 1;
    return out;
  };
  struct Case {
    const char* name;
    chat::PaymentRequest given;
    std::string tokenKey, symbol, logoUri;
    std::size_t lookups;
    bool logged;
  };
  // A lookup needs a symbol and a missing key or logo; "kept" with "NOPE" shows that an empty logo
  // alone is enough. The symbol matches without regard to letter case, so "usds" becomes "USDS",
  // and a token's name matches too, so "ether" becomes "ETH". The key filled in is the chain id, a
  // dash and the token's address.
  const Case cases[] = {
      {"a symbol in another letter case", request("", "usds", ""),
       "1-0x5d5a00000000000000000000000000000000aa01", "USDS", "https://logos.invalid/usds.png", 1,
       false},
      {"a token's name", request("", "ether", ""), "1-0x0000000000000000000000000000000000000000",
       "ETH", "https://logos.invalid/eth.png", 1, false},
      {"key and logo set", request("k", "usds", "l"), "k", "usds", "l", 0, false},
      {"no symbol", request("", "", ""), "", "", "", 0, false},
      {"no token of that symbol", request("kept", "NOPE", ""), "kept", "NOPE", "", 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mark();
    clearConsole();
    chat::MessageDto message;
    message.paymentRequests = {c.given};
    // Completes the requests in place. When no token matches, the request keeps its given values
    // and a line is logged.
    messageService->checkPaymentRequestsInMessage(message);
    const auto& done = message.paymentRequests.at(0);
    EXPECT_EQ(done.tokenKey, c.tokenKey);
    EXPECT_EQ(done.symbol, c.symbol);
    EXPECT_EQ(done.logoUri, c.logoUri);
    EXPECT_EQ(callsSinceMark("wallet_getTokensByChain"), c.lookups);
    const auto lines = logLines("token is nil");
    EXPECT_EQ(lines.size(), c.logged ? 1u : 0u);
    if (c.logged) {
      EXPECT_NE(lines[0].find("tokenKey=kept"), std::string::npos);
      EXPECT_NE(lines[0].find("procName=checkPaymentRequestsInMessage"), std::string::npos);
    }
  }
}

TEST_F(MessagePaging, TheFirstUnseenMessage) {
  const std::string chat = seedChat('a', 3);
  messageService->getFirstUnseenMessageIdFor(chat);
  deliverResults(1);
  ASSERT_EQ(eventNames(), Strings{"firstUnseenMessageLoaded"});
  const auto found = argsAt<FirstUnseenMessageLoadedArgs>(0);
  EXPECT_EQ(found->chatId, chat);
  // 0xm1 has the lowest clock of the three seeded messages, none of which has been seen.
  EXPECT_EQ(found->messageId, "0xm1");
  mark();
  // An error reply is logged and announces nothing, unlike a failed page of messages, which still
  // sends its event.
  messageService->onGetFirstUnseenMessageIdFor(R"({"chatId":"x","messageId":"","error":"gone"})");
  EXPECT_TRUE(eventNames().empty());
  const auto lines = logLines("procName=onGetFirstUnseenMessageIdFor");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("errDesription=gone"), std::string::npos);
}

}  // namespace
}  // namespace services::message::testing
