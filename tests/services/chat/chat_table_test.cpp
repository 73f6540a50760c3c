// The chat table: the active-chats load, lookups and the category rule, unread counts, the
// chats of "messages.new", and the replies of sends and chat operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "chat_fixture.h"
#include "core/tasks/read_ahead.h"
#include "global/user_profile.h"
#include "libmirvok.h"
#include "services/chat/active_chats_reply.h"

namespace services::chat::testing {
namespace {

// The ids come back sorted, so a test compares which chats are there and not the order the table
// holds them in.
Strings idsOf(const std::vector<ChatDto>& chats) {
  Strings ids;
  for (const auto& chat : chats) ids.push_back(chat.id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

using ChatTable = ChatTest;

TEST_F(ChatTable, TheFiveSlotsInOrderAndAnEmptyTableOfRoomForMore) {
  const auto meta = fake().metaObjectOf(chatService->vptr());
  ASSERT_TRUE(meta);
  EXPECT_EQ(meta->className, "Service");
  Strings slots;
  for (const auto& slot : meta->slots) {
    slots.push_back(slot.name);
    // The assertion ends the test here if a slot has no parameter, because parameters[0] is read
    // below without a check.
    ASSERT_EQ(slot.parameters.size(), 1u);
  }
  // The order counts as much as the names: the indexes 1 and 4 used below point at the right slots
  // only while it holds.
  EXPECT_EQ(slots, (Strings{"onAsyncGetActiveChatsResponse", "onAsyncSendImagesDone",
                            "onAsyncSendMessageDone", "onAsyncCheckChannelPermissionsDone",
                            "onAsyncCheckAllChannelsPermissionsDone"}));
  EXPECT_EQ(meta->slots[1].parameters[0].name, "rpcResponseJson");
  EXPECT_EQ(meta->slots[4].parameters[0].name, "rpcResponse");
  EXPECT_TRUE(chatService->getAllChats().empty());
}

TEST_F(ChatTable, InitListensAndLoadsTheStoredActiveChats) {
  // The second chat is inactive, so only the first may turn up in the table after the load.
  seed({{"chats", JsonNode::array({chatJson(keyOf('a'), 1), chatJson(keyOf('b'), 1, false)})}});
  chatService->init();
  EXPECT_EQ(bus->handlerCount("signal:messages.new"), 1u);
  deliverTaskResults();
  EXPECT_EQ(eventNames(), Strings{"activeChatsLoaded"});
  EXPECT_EQ(idsOf(chatService->getAllChats()), Strings{keyOf('a')});
  // The vector has one element, so the load asked the backend once, with an empty parameter list.
  EXPECT_EQ(paramsOf("tevuext_activeChats"), std::vector<JsonNode>{JsonNode::array()});
  // The handler that init registered has to be gone after release, or the bus would go on calling
  // a service that has stopped.
  chatService->release();
  EXPECT_EQ(bus->handlerCount("signal:messages.new"), 0u);
}

// The backend's chats reach the table read once, by the chat reader, through the load task: a
// chat with a repeated member keeps the later value instead of costing the whole load; a reply
// the backend refused still fails the load as before.
TEST_F(ChatTable, TheRepliedChatsAreReadByTheChatReader) {
  // The second chat is written as raw text because a JSON object built in code holds one value per
  // key and could not repeat "name". The reader has to end up with "B", the later of the two.
  const std::string reply = R"({"jsonrpc":"2.0","id":1,"result":[)" + chatJson("a", 1).dump() +
                            R"(,{"id":"b","chatType":3,"active":true,"name":"Old","name":"B"}]})";
  standin_script_reply("tevuext_activeChats", reply.c_str());
  chatService->init();
  deliverTaskResults();
  EXPECT_EQ(eventNames(), Strings{"activeChatsLoaded"});
  EXPECT_EQ(idsOf(chatService->getAllChats()), (Strings{"a", "b"}));
  EXPECT_EQ(chatService->getChatById("b").name, "B");

  chatService->release();
  // The failure is tried on a new service, so the chats and the event of the first load cannot be
  // mistaken for results of the second.
  chatService = chat::newService(bus, pool, service);
  events.clear();
  standin_script_error("tevuext_activeChats", -32000, "refused");
  chatService->init();
  deliverTaskResults();
  EXPECT_EQ(eventNames(), Strings{"chatsLoadingFailed"});
  const auto failed = errorLines("error get active chats: ");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_NE(failed[0].find("refused"), std::string::npos) << failed[0];
}

// The load task reads its reply on the worker; the slot takes those records and reads the text
// only when nothing was kept for it. Here the task's reading and the text disagree on purpose,
// to show which one the table gets.
TEST_F(ChatTable, TheSlotTakesWhatTheTaskReadAndElseReadsTheText) {
  seed({{"chats", JsonNode::array({chatJson("a", 1)})}});
  chatService->init();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The queue is polled without delivering, since the payload has to be looked at before the slot
  // takes it. The deadline turns a load that never finishes into a failed assertion instead of a
  // hanging test.
  while (fake().queuedSignals().empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(fake().queuedSignals().size(), 1u);
  // The prefix shows that the worker queued a payload for records it had already read, not the
  // bare reply text.
  EXPECT_TRUE(fake().queuedSignals()[0].payload.starts_with("{\"readAhead\":"));
  fake().deliverSignals();
  EXPECT_EQ(idsOf(chatService->getAllChats()), Strings{"a"});

  // The task's argument is filled by hand: the service's object pointer as an integer and the
  // slot's name say where the result is delivered.
  core::tasks::QObjectTaskArg arg;
  arg.vptr = reinterpret_cast<std::uintptr_t>(chatService->vptr());
  arg.slot = "onAsyncGetActiveChatsResponse";
  // The text names chat "c" while the reader below returns chat "b", so the id that appears in the
  // table tells which of the two was used.
  const JsonNode text = {{"chats", JsonNode::array({chatJson("c", 1)})}, {"error", nullptr}};
  core::tasks::finishReadAhead(arg, text, [](std::string_view) {
    chat::ActiveChatsReply read;
    read.hasChats = true;
    read.chats.push_back(chat::toChatDto(chatJson("b", 1)));
    return read;
  });
  // The payload is copied before delivery so that the very same text can be given to the slot a
  // second time.
  const std::string sent = fake().queuedSignals().at(0).payload;
  fake().deliverSignals();
  // "a" is still there from the first load: a later reply adds its chats to the table and does not
  // empty it first.
  EXPECT_EQ(idsOf(chatService->getAllChats()), (Strings{"a", "b"}));
  // The same text again: its records were taken, so the slot reads the text.
  chatService->onAsyncGetActiveChatsResponse(sent);
  EXPECT_EQ(idsOf(chatService->getAllChats()), (Strings{"a", "b", "c"}));
}

TEST_F(ChatTable, ActiveChatsReplies) {
  const JsonNode active = chatJson("a", 1);
  struct Case {
    const char* name;
    std::string reply;
    Strings stored;
    std::string event;
    std::string logged;  // the failure's text, or empty
  };
  // Of the "error" values here, only a text with content fails the load by itself. Null and an
  // object let the chats through, and the empty text gets as far as the missing "chats" member,
  // which then fails it. Null chats count as a successful load of nothing.
  const Case cases[] = {
      {"null chats", R"({"chats":null,"error":null})", {}, "activeChatsLoaded", ""},
      {"inactive, Unknown and id-less chats left out",
       JsonNode{{"chats", JsonNode::array({active, chatJson("b", 1, false), chatJson("c", 0),
                                           chatJson("", 3)})},
                {"error", nullptr}}
           .dump(),
       {"a"},
       "activeChatsLoaded",
       ""},
      {"a failure object",
       R"({"error":"backend gone"})",
       {},
       "chatsLoadingFailed",
       "msg=\"backend gone\""},
      {"an error object is no failure",
       JsonNode{{"chats", JsonNode::array({active})},
                {"error", {{"code", -32000}, {"message", "partial"}}}}
           .dump(),
       {"a"},
       "activeChatsLoaded",
       ""},
      {"no chats member", R"({"error":""})", {}, "chatsLoadingFailed", "key not found: chats"},
      {"not JSON", "{oops", {}, "chatsLoadingFailed", "msg="},
      {"chats of another kind", R"({"chats":{},"error":null})", {}, "chatsLoadingFailed", "msg="},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is torn down and set up by hand so that each row starts with an empty table and
    // no events. Otherwise chat "a" of the second row would still be stored when the third expects
    // none. The calls stay paired, as gtest itself runs the first SetUp and the last TearDown.
    TearDown();
    SetUp();
    clearConsole();
    chatService->onAsyncGetActiveChatsResponse(c.reply);
    EXPECT_EQ(eventNames(), Strings{c.event});
    EXPECT_EQ(idsOf(chatService->getAllChats()), c.stored);
    const auto lines = logLines("error get active chats: ");
    // An empty text means that no failure line may appear at all. Otherwise there must be exactly
    // one, and it only has to contain the given part, so the JSON library's own wording is not
    // fixed here.
    if (c.logged.empty()) {
      EXPECT_TRUE(lines.empty());
    } else {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
    }
  }
}

TEST_F(ChatTable, LookupsCopiesAndTheCategoryRule) {
  // The false turns off the warning for an unknown id. The same lookup without it, a few lines
  // down, logs one line.
  ChatDto missing = chatService->getChatById("nope", false);
  EXPECT_TRUE(missing.id.empty());
  EXPECT_FALSE(missing.canPost);  // every field at its zero value
  EXPECT_TRUE(logLines("unexisting chat id").empty());
  chatService->getChatById("nope");
  EXPECT_EQ(logLines("trying to get chat data for an unexisting chat id").size(), 1u);

  ChatDto channel = toChatDto(chatJson("0x02general", 6, true, "0x02"));
  channel.categoryId = "cat-1";
  chatService->updateOrAddChat(channel);
  // A chat stored for the first time keeps its category; later the table's wins.
  EXPECT_EQ(chatService->getChatById("0x02general").categoryId, "cat-1");
  // One record brings both a new category and a new name, so a single store shows that "cat-1"
  // stays while "renamed" is taken over.
  channel.categoryId = "cat-2";
  channel.name = "renamed";
  chatService->updateOrAddChat(channel);
  EXPECT_EQ(chatService->getChatById("0x02general").categoryId, "cat-1");
  EXPECT_EQ(chatService->findChatById("0x02general", false).name, "renamed");
  ASSERT_EQ(eventNames(), (Strings{"chatAddedOrUpdated", "chatAddedOrUpdated"}));
  const auto args = argsAt<ChatArgs>(0);
  EXPECT_EQ(args->communityId, "0x02");
  EXPECT_EQ(args->chatId, "0x02general");

  // After mark, eventNames and argsAt start from the events that follow it. The chat stored next
  // has an empty id and must cause none.
  mark();
  chatService->updateOrAddChat(toChatDto(chatJson("", 1)));
  EXPECT_TRUE(eventNames().empty());

  // Lookups hand out copies; a peek reads the stored chat, which a later store changes.
  ChatDto copy = chatService->getChatById("0x02general");
  copy.name = "changed outside";
  EXPECT_EQ(chatService->getChatById("0x02general").name, "renamed");
  // The reference is taken before the store and read after it, so storing a known chat has to
  // write into the existing record and not put another in its place.
  const ChatDto& peeked = chatService->peekChatById("0x02general");
  channel.name = "stored again";
  chatService->updateOrAddChat(channel);
  EXPECT_EQ(peeked.name, "stored again");
  EXPECT_TRUE(chatService->peekChatById("nope", false).id.empty());
  EXPECT_FALSE(chatService->peekChatById("nope", false).canPost);
  chatService->peekChatById("nope");
  // The count carries on from the getChatById warning above: the peeks that pass false add
  // nothing, the plain one adds the second line.
  EXPECT_EQ(logLines("trying to get chat data for an unexisting chat id").size(), 2u);
  // A chat's brief follows every store; an unknown one is empty and warns alike.
  const auto& brief = chatService->peekChatBriefById("0x02general");
  EXPECT_EQ(brief.name, "stored again");
  EXPECT_EQ(brief.communityId, "0x02");
  EXPECT_EQ(brief.chatType, ChatType::CommunityChat);
  EXPECT_TRUE(chatService->peekChatBriefById("nope", false).id.empty());
  EXPECT_FALSE(chatService->peekChatBriefById("nope", false).canView);
  chatService->peekChatBriefById("nope");
  // The brief lookup uses the same warning text, so its one line brings the total to three.
  EXPECT_EQ(logLines("trying to get chat data for an unexisting chat id").size(), 3u);
}

TEST_F(ChatTable, PersonalChatsAndChatsOfTypes) {
  // Of these seven, only "one" (type 1) and "group" (type 3) are both active and personal. "left"
  // is inactive, and types 2, 4, 5 and 6 do not belong in the list.
  storeChats({chatJson("one", 1), chatJson("group", 3), chatJson("left", 1, false),
              chatJson("0x02c", 6, true, "0x02"), chatJson("public", 2), chatJson("profile", 4),
              chatJson("timeline", 5)});
  // Inactive chats never enter through the active-chats reply; one stored otherwise still
  // stays out of the personal list.
  chatService->updateOrAddChat(toChatDto(chatJson("inactive", 3, false)));
  EXPECT_EQ(idsOf(chatService->getActivePersonalChats()), (Strings{"group", "one"}));
  Strings peeked;
  chatService->visitActivePersonalChats([&](const ChatDto& chat) { peeked.push_back(chat.id); });
  // The briefs come in the same order.
  Strings briefs;
  chatService->visitActivePersonalChatBriefs(
      [&](const services::chat::ChatBrief& chat) { briefs.push_back(chat.id); });
  // This comparison has to come before peeked is sorted, because it is the order of the two visits
  // that must agree.
  EXPECT_EQ(briefs, peeked);
  std::sort(peeked.begin(), peeked.end());
  EXPECT_EQ(peeked, (Strings{"group", "one"}));
  EXPECT_TRUE(chatService->getChatsOfChatTypes({}).empty());
  // A type given twice does not return its chats twice. Unlike the personal list, this lookup also
  // returns inactive chats, hence "inactive" in the result.
  EXPECT_EQ(idsOf(chatService->getChatsOfChatTypes(
                {ChatType::PrivateGroupChat, ChatType::PrivateGroupChat})),
            (Strings{"group", "inactive"}));
}

TEST_F(ChatTable, UnreadCountsOfASection) {
  const std::string own = "own";  // stands for the user's own key, which each case makes anew
  auto chat = [](const std::string& id, const std::string& community, int messages, int mentions,
                 bool muted) {
    JsonNode json = chatJson(id, community.empty() ? 1 : 6, true, community);
    json["unviewedMessagesCount"] = messages;
    json["unviewedMentionsCount"] = mentions;
    json["muted"] = muted;
    return json;
  };
  struct Case {
    const char* name;
    std::vector<JsonNode> chats;
    std::string section;
    bool sectionMuted;
    std::pair<std::int64_t, std::int64_t> expected;
  };
  // A chat adds to the sums when neither it nor its section is muted, or when it has at least one
  // mention. In the second case all its unread messages count as well: a muted chat with 5
  // messages and 1 mention gives {5, 1}, and with no mention {0, 0}.
  const Case cases[] = {
      {"empty table", {}, own, false, {0, 0}},
      {"muted chat, no mention", {chat("a", "", 5, 0, true)}, own, false, {0, 0}},
      {"muted chat, one mention", {chat("a", "", 5, 1, true)}, own, false, {5, 1}},
      {"muted section", {chat("a", "", 5, 0, false)}, own, true, {0, 0}},
      {"muted section, mentions count", {chat("a", "", 5, 2, false)}, own, true, {5, 2}},
      {"own key counts the chats outside communities",
       {chat("a", "", 3, 0, false), chat("0x02b", "0x02", 7, 1, false)},
       own,
       false,
       {3, 0}},
      {"a community section",
       {chat("a", "", 3, 0, false), chat("0x02b", "0x02", 7, 1, false)},
       "0x02",
       false,
       {7, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    storeChats(c.chats);
    // The key can only be filled in here, after SetUp has made it. A key copied into the table of
    // cases would be out of date by the time its row ran.
    const std::string section = c.section == own ? ownKey : c.section;
    // The service is expected to tell the personal section from a community by the user's key, so
    // the profile must hold the same key the test passes.
    EXPECT_EQ(global::userProfileInstance()->pubKey, ownKey);
    EXPECT_EQ(chatService->sectionUnreadMessagesAndMentionsCount(section, c.sectionMuted),
              c.expected);
  }
}

// The sums follow each chat as it is stored again: new counts, a mute, another community, a
// second load, and a chat left elsewhere (kept inactive, still counted).
TEST_F(ChatTable, UnreadCountsFollowEachStoredChat) {
  using Counts = std::pair<std::int64_t, std::int64_t>;
  // Builds the record directly instead of through JSON, so each store below differs from the one
  // before it just in the values under test.
  const auto record = [](const std::string& id, const std::string& community, int messages,
                         int mentions, bool muted) {
    ChatDto chat;
    chat.id = id;
    chat.chatType = community.empty() ? ChatType::OneToOne : ChatType::CommunityChat;
    chat.communityId = community;
    chat.active = true;
    chat.unviewedMessagesCount = messages;
    chat.unviewedMentionsCount = mentions;
    chat.muted = muted;
    return chat;
  };
  const auto counts = [&](const std::string& section, bool sectionMuted = false) {
    return chatService->sectionUnreadMessagesAndMentionsCount(section, sectionMuted);
  };
  const std::string a = keyOf('a');
  JsonNode channel = chatJson("0x02b", 6, true, "0x02");
  channel["unviewedMessagesCount"] = 7;
  channel["unviewedMentionsCount"] = 1;
  JsonNode personal = chatJson(a, 1);
  personal["unviewedMessagesCount"] = 3;
  storeChats({personal, channel});
  EXPECT_EQ(counts(ownKey), (Counts{3, 0}));
  EXPECT_EQ(counts("0x02"), (Counts{7, 1}));

  // The same chat is stored three times with one change each: 5 messages instead of 3, then muted,
  // which takes it out of the sum, then 2 mentions, which bring it back with all 5 messages.
  chatService->updateOrAddChat(record(a, "", 5, 0, false));
  EXPECT_EQ(counts(ownKey), (Counts{5, 0}));
  chatService->updateOrAddChat(record(a, "", 5, 0, true));
  EXPECT_EQ(counts(ownKey), (Counts{0, 0}));
  chatService->updateOrAddChat(record(a, "", 5, 2, true));
  EXPECT_EQ(counts(ownKey), (Counts{5, 2}));
  // The mentions also outweigh a muted section, so both mutes together still leave {5, 2}.
  EXPECT_EQ(counts(ownKey, true), (Counts{5, 2}));

  // Storing the channel under another community has to take its 7 messages and 1 mention out of
  // "0x02" before it counts for "0x03". The new record has no mention, so muting the section hides
  // it.
  chatService->updateOrAddChat(record("0x02b", "0x03", 7, 0, false));
  EXPECT_EQ(counts("0x02"), (Counts{0, 0}));
  EXPECT_EQ(counts("0x03"), (Counts{7, 0}));
  EXPECT_EQ(counts("0x03", true), (Counts{0, 0}));

  // The loaded record replaces the muted one with 5 messages and 2 mentions. Adding without first
  // taking those out would give {6, 2} instead of {1, 0}.
  personal["unviewedMessagesCount"] = 1;
  storeChats({personal});
  EXPECT_EQ(counts(ownKey), (Counts{1, 0}));

  JsonNode left = chatJson(a, 1, false);
  signalMessagesNew({{"chats", JsonNode::array({left})}});
  EXPECT_FALSE(chatService->getChatById(a).active);
  EXPECT_EQ(counts(ownKey), (Counts{1, 0}));
}

TEST_F(ChatTable, ChatsOfMessagesNew) {
  JsonNode channel = chatJson("0x02general", 6, true, "0x02");
  channel["position"] = 3;
  channel["categoryId"] = "stored-cat";
  JsonNode one = chatJson(keyOf('a'), 1);
  one["members"] = {{keyOf('a'), {{"joined", true}, {"role", 0}}}};
  storeChats({channel, one, chatJson("group", 3)});
  mark();

  struct Case {
    const char* name;
    JsonNode event;
    Strings events;
  };
  // The signal's channel differs from the stored one in three ways at once: its position and
  // category must be ignored, its name must be taken.
  JsonNode movedChannel = channel;
  movedChannel["position"] = 9;
  movedChannel["categoryId"] = "signal-cat";
  movedChannel["name"] = "general (renamed)";
  JsonNode samePositionMoved = one;
  samePositionMoved["position"] = 5;
  // Built from the copy already at position 5, so that against what the row before it stored, only
  // the member's role is different.
  JsonNode otherMembers = samePositionMoved;
  otherMembers["members"] = {{keyOf('a'), {{"joined", true}, {"role", 4}}}};
  // In these rows a signal with chats ends in one "chatUpdate", after the events of the chat
  // itself. Cleared histories send one event each, and without chats no "chatUpdate" follows.
  const Case cases[] = {
      {"two cleared histories and no chats",
       {{"clearedHistories", JsonNode::array({{{"chatId", "group"}, {"clearedAt", 1}},
                                              {{"chatId", keyOf('a')}, {"clearedAt", 2}}})}},
       {"chatHistoryCleared", "chatHistoryCleared"}},
      {"a known channel keeps its place",
       {{"chats", JsonNode::array({movedChannel})}},
       {"chatAddedOrUpdated", "chatUpdate"}},
      {"a one-to-one chat with the same members",
       {{"chats", JsonNode::array({samePositionMoved})}},
       {"chatAddedOrUpdated", "chatUpdate"}},
      {"a one-to-one chat with other members",
       {{"chats", JsonNode::array({otherMembers})}},
       {"chatMembersChanged", "chatAddedOrUpdated", "chatUpdate"}},
      {"an active chat left elsewhere",
       {{"chats", JsonNode::array({chatJson("group", 3, false)})}},
       {"channelLeft", "chatUpdate"}},
  };
  // The rows share one service and are not reset in between, so their order matters: each signal
  // meets what the earlier ones stored, and the checks after the loop read the final state.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mark();
    signalMessagesNew(c.event);
    EXPECT_EQ(eventNames(), c.events);
  }
  // The channel kept the table's position and category, took the signal's name.
  const ChatDto stored = chatService->getChatById("0x02general");
  // The signal said 9 and "signal-cat"; the values stored before it stay.
  EXPECT_EQ(stored.position, 3);
  EXPECT_EQ(stored.categoryId, "stored-cat");
  EXPECT_EQ(stored.name, "general (renamed)");
  // A one-to-one chat takes the signal's position.
  EXPECT_EQ(chatService->getChatById(keyOf('a')).position, 5);
  // The role went from 0 to 4 in the signal, and 4 is read as Admin.
  EXPECT_EQ(chatService->getChatById(keyOf('a')).members.at(0).role, MemberRole::Admin);
  // The chat left elsewhere stays in the table, inactive.
  EXPECT_TRUE(chatService->hasChat("group"));
  EXPECT_FALSE(chatService->getChatById("group").active);
  EXPECT_FALSE(chatService->peekChatBriefById("group").active);

  // The left chat's events: "channelLeft" with the id only, then an empty "chatUpdate".
  mark();
  // The loop left the group inactive. It is stored as active again so that the next signal is a
  // real change from active to left, and the second mark hides the event of this store.
  chatService->updateOrAddChat(toChatDto(chatJson("group", 3)));
  mark();
  signalMessagesNew({{"chats", JsonNode::array({chatJson("group", 3, false)})}});
  ASSERT_EQ(eventNames(), (Strings{"channelLeft", "chatUpdate"}));
  EXPECT_EQ(argsAt<ChatArgs>(0)->chatId, "group");
  EXPECT_EQ(argsAt<ChatArgs>(0)->communityId, "");
  EXPECT_TRUE(argsAt<ChatUpdateArgs>(1)->chats.empty());
  // An inactive chat the table never held is ignored.
  mark();
  // The closing "chatUpdate" is sent even though the signal's only chat was dropped.
  signalMessagesNew({{"chats", JsonNode::array({chatJson("unknown", 3, false)})}});
  EXPECT_EQ(eventNames(), Strings{"chatUpdate"});
  EXPECT_FALSE(chatService->hasChat("unknown"));
}

TEST_F(ChatTable, RepliesOfSendsAndGroupOperations) {
  auto reply = [](const JsonNode& result) {
    backend::RpcResponse response;
    response.result = result;
    return response;
  };
  // A result with an "error" text stores nothing.
  const auto failed = chatService->parseGroupChatResponse(
      reply({{"error", "refused"}, {"chats", JsonNode::array({chatJson("a", 1)})}}));
  // The refused result also carries chat "a", so its absence from the table shows that the error
  // is looked at before anything is stored.
  EXPECT_TRUE(failed.chats.empty() && failed.messages.empty());
  EXPECT_FALSE(chatService->hasChat("a"));
  EXPECT_EQ(logLines("Error in parseGroupChatResponse: ").size(), 1u);
  EXPECT_NE(logLines("Error in parseGroupChatResponse: ")[0].find("errDesription=refused"),
            std::string::npos);
  clearConsole();
  // A result with neither error nor content is not a failure for this parser: it returns empty
  // lists and logs nothing.
  const auto empty = chatService->parseGroupChatResponse(reply(JsonNode::object()));
  EXPECT_TRUE(empty.chats.empty() && empty.messages.empty());
  EXPECT_TRUE(logLines("chat-service").empty());

  // Chats [A], messages [m of A, n of B]: one success, and A is announced as created.
  mark();
  // Both messages are returned, but "n" belongs to chat "B", which the reply does not include, so
  // only "m" gets a success event. The chat is stored first, then announced, then the message is
  // reported, which is why the success sits at index 2.
  const auto sent = chatService->processMessageUpdateAfterSend(
      reply({{"chats", JsonNode::array({chatJson("A", 1)})},
             {"messages", JsonNode::array({messageJson("m", "A", keyOf('1'), "hi", 1),
                                           messageJson("n", "B", keyOf('1'), "ho", 2)})}}));
  EXPECT_EQ(sent.messages.size(), 2u);
  ASSERT_EQ(eventNames(), (Strings{"chatAddedOrUpdated", "chatCreated", "messageSendingSuccess"}));
  EXPECT_EQ(argsAt<MessageSendingSuccessArgs>(2)->message.id, "m");
  EXPECT_EQ(argsAt<MessageSendingSuccessArgs>(2)->chat.id, "A");
  // The same chat again: known and active, so no "chatCreated".
  mark();
  // Only the message is new here. "A" was stored as active by the call above, and that alone
  // removes "chatCreated" from the events.
  chatService->processMessageUpdateAfterSend(
      reply({{"chats", JsonNode::array({chatJson("A", 1)})},
             {"messages", JsonNode::array({messageJson("m2", "A", keyOf('1'), "again", 3)})}}));
  EXPECT_EQ(eventNames(), (Strings{"chatAddedOrUpdated", "messageSendingSuccess"}));
  // Chats but no messages: stored, nothing sent, the ERROR of the empty parse.
  mark();
  clearConsole();
  // "C" is new to the table, and yet no "chatCreated" is sent for it when the reply has no
  // messages.
  chatService->processMessageUpdateAfterSend(
      reply({{"chats", JsonNode::array({chatJson("C", 1)})}}));
  EXPECT_EQ(eventNames(), Strings{"chatAddedOrUpdated"});
  EXPECT_EQ(logLines("no chats or messages in the parsed response").size(), 1u);

  // A group reply ("chat") with an error changes nothing.
  mark();
  // This reply carries a single "chat" object where the ones above have a "chats" array. The error
  // must stop it before "G" is stored, leaving one log line and no event.
  chatService->processGroupChatResponse(reply({{"chat", chatJson("G", 3)}, {"error", "no"}}));
  EXPECT_TRUE(eventNames().empty());
  EXPECT_FALSE(chatService->hasChat("G"));
  EXPECT_EQ(logLines("Received an error in the ProcessGroupChatResponse: ").size(), 1u);
}

}  // namespace
}  // namespace services::chat::testing
