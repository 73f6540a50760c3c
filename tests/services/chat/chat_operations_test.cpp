// The chat operations over the stand-in: the calls each makes (in order, with their params),
// what it announces, and what it logs when it refuses or fails.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "backend/lib_bindings.h"
#include "chat_fixture.h"
#include "libmirvok.h"

namespace services::chat::testing {
namespace {

// An expected backend call: the method and, unless null, its exact params.
struct Call {
  std::string method;
  JsonNode params;
};

class ChatOperations : public ChatTest {
 protected:
  std::string newGroup(const Strings& members = {keyOf('b'), keyOf('c')}) {
    const auto created = chatService->createGroupChat("", "Friends", members);
    EXPECT_TRUE(created);
    return created ? created->id : std::string();
  }
  // A chat known to the stand-in and to the table.
  void storeEverywhere(const JsonNode& chat) {
    // Seeding lets the backend accept a call about the chat, and storing lets the service find it.
    // With one of the two missing, a test would exercise a failure path instead.
    seed({{"chats", JsonNode::array({chat})}});
    storeChats({chat});
  }
};

// Runs each operation from a fresh fixture and compares the full list of calls, the full list of
// events and the chat service's log. An unexpected extra call or event therefore fails a case just
// as a missing one does.
TEST_F(ChatOperations, EdgeCases) {
  const std::string bob = keyOf('b');
  const std::string carol = keyOf('c');
  // The lambdas below capture these by reference: a setup stores the group's id here and the
  // action reads it later.
  std::string group;
  std::optional<ChatDto> created;
  struct Case {
    const char* name;
    std::function<void()> setup;
    std::function<void()> action;
    // An empty list means that the operation must not reach the backend at all.
    std::vector<Call> calls;
    Strings events;
    std::string logged;  // a text of the one log line expected, or empty for none
  };
  const std::vector<Case> cases = {
      {"leaving with an empty table", [] {}, [&] { chatService->leaveChat(bob); }, {}, {}, ""},
      {"leaving an unknown id",
       [&] { storeChats({chatJson(bob, 1)}); },
       [&] { chatService->leaveChat("0x04unknown"); },
       {},
       {},
       "trying to leave chat for an unexisting chat id"},
      {"leaving a one-to-one chat",
       [&] { storeEverywhere(chatJson(bob, 1)); },
       [&] { chatService->leaveChat(bob); },
       {{"tevuext_deactivateChat", JsonNode::array({{{"ID", bob}, {"preserveHistory", true}}})}},
       {"channelLeft"},
       ""},
      {"leaving a group",
       [&] { group = newGroup(); },
       [&] { chatService->leaveChat(group); },
       {{"tevuext_leaveGroupChat", nullptr}, {"tevuext_deactivateChat", nullptr}},
       {"chatAddedOrUpdated", "chatUpdate", "channelLeft"},
       ""},
      {"leaving a channel",
       [&] { storeEverywhere(chatJson("0x02chan", 6, true, "0x02")); },
       [&] { chatService->leaveChat("0x02chan"); },
       {{"tevuext_deactivateChat",
         JsonNode::array({{{"ID", "0x02chan"}, {"preserveHistory", false}}})}},
       {"channelLeft"},
       ""},
      {"muting with an empty id",
       [] {},
       [&] { chatService->muteChat("", 1); },
       {},
       {},
       "error trying to mute chat with an empty id"},
      {"unmuting with an empty id",
       [] {},
       [&] { chatService->unmuteChat(""); },
       {},
       {},
       "error trying to unmute chat with an empty id"},
      {"muting a chat the table lacks",
       [] {},
       [&] { chatService->muteChat(carol, 0); },
       {{"tevuext_muteChatV2", JsonNode::array({{{"chatId", carol}, {"mutedType", 0}}})}},
       {},
       "errDesription=\"key not found: " + carol},
      {"muting passes the type unchanged",
       [&] { storeEverywhere(chatJson(bob, 1)); },
       [&] { chatService->muteChat(bob, -2); },
       {{"tevuext_muteChatV2", JsonNode::array({{{"chatId", bob}, {"mutedType", -2}}})}},
       {"chatAddedOrUpdated", "chatMuted"},
       ""},
      {"unmuting",
       [&] { storeEverywhere(chatJson(bob, 1)); },
       [&] { chatService->unmuteChat(bob); },
       {{"tevuext_unmuteChat", JsonNode::array({bob})}},
       {"chatAddedOrUpdated", "chatUnmuted"},
       ""},
      {"clearing the history of an empty id still asks the backend",
       [] {},
       [&] { chatService->clearChatHistory(""); },
       {{"tevuext_clearHistory", JsonNode::array({{{"id", ""}}})}},
       {},
       "chat not found"},
      {"clearing a history",
       [&] { storeEverywhere(chatJson(bob, 1)); },
       [&] { chatService->clearChatHistory(bob); },
       {{"tevuext_clearHistory", nullptr}},
       {"chatHistoryCleared"},
       ""},
      {"a one-to-one chat already stored",
       [&] { storeEverywhere(chatJson(bob, 1)); },
       [&] { created = chatService->createOneToOneChat(bob); },
       {{"chat_createOneToOneChat", JsonNode::array({"", bob, ""})}},
       {},
       ""},
      {"a new one-to-one chat",
       [] {},
       [&] { created = chatService->createOneToOneChat(carol); },
       {{"chat_createOneToOneChat", nullptr}},
       {"chatAddedOrUpdated", "chatCreated"},
       ""},
      {"a create reply without a chat",
       [] { ContactsTest::scriptResult("chat_createOneToOneChat", JsonNode::object()); },
       [&] { created = chatService->createOneToOneChat(carol); },
       {{"chat_createOneToOneChat", nullptr}},
       {},
       "error: response of creating chat doesn't contain created chats"},
      {"adding members",
       [&] { group = newGroup(); },
       [&] { chatService->addGroupMembers("", group, {keyOf('d')}); },
       {{"chat_addMembers", nullptr}},
       {"chatMemberAdded", "chatAddedOrUpdated", "messageSendingSuccess"},
       ""},
      {"removing no members",
       [&] { group = newGroup(); },
       [&] { chatService->removeMembersFromGroupChat("", group, {}); },
       {},
       {},
       ""},
      {"removing three members, the second no member",
       [&] {
         // Bob, Carol and a third member are in the group, so removing Bob and Carol can succeed
         // while keyOf('e') has nothing to be removed from.
         group = newGroup({bob, carol, keyOf('d')});
       },
       [&] {
         // A refusal in the middle doesn't stop the loop. Three ids give three calls, but just the
         // first and third give events, three each, so six events are expected beside one log
         // line.
         chatService->removeMembersFromGroupChat("", group, {bob, keyOf('e'), carol});
       },
       {{"chat_removeMember", nullptr},
        {"chat_removeMember", nullptr},
        {"chat_removeMember", nullptr}},
       {"chatMemberRemoved", "chatAddedOrUpdated", "messageSendingSuccess", "chatMemberRemoved",
        "chatAddedOrUpdated", "messageSendingSuccess"},
       "error while removing member from group: "},
      {"renaming",
       [&] { group = newGroup(); },
       [&] { chatService->renameGroupChat("", group, "Old friends"); },
       {{"chat_renameChat", nullptr}},
       {"chatAddedOrUpdated", "chatRenamed"},
       ""},
      {"a rename the stand-in refuses",
       [&] {
         const std::string peer = backend::takeLibraryText(standin_peer_create("Ben"));
         group = backend::takeLibraryText(standin_peer_create_group(
             peer.c_str(), "Ben's", JsonNode::array({ownKey}).dump().c_str()));
       },
       [&] { chatService->renameGroupChat("", group, "Mine now"); },
       {{"chat_renameChat", nullptr}},
       {},
       "error while renaming group chat: "},
      {"editing a group",
       [&] { group = newGroup(); },
       [&] {
         // This case checks the call and the order of the events. The exact values sent for the
         // crop and path are checked in WhatTheTableHoldsAfterwards.
         chatService->updateGroupChat(
             "", group, "New", "#fff",
             R"({"imagePath":"file:///tmp/pic%20a.png","cropRect":{"x":10.9,"y":-3.7,"width":"5","height":100}})");
       },
       {{"chat_editChat", nullptr}},
       {"chatAddedOrUpdated", "messageSendingSuccess", "groupChatDetailsUpdated"},
       ""},
      {"editing with an image that is no object",
       [&] { group = newGroup(); },
       [&] { chatService->updateGroupChat("", group, "New", "#fff", "[]"); },
       {},
       {},
       "error while updating group chat: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets new services and an empty table. The first TearDown undoes the SetUp that
    // GoogleTest ran before the body, and the last SetUp is undone by GoogleTest after it, so the
    // pairs stay balanced.
    TearDown();
    SetUp();
    // These two live outside the fixture and survive its reset, so a value from the previous case
    // has to be dropped by hand.
    group.clear();
    created.reset();
    c.setup();
    // The mark and the cleared console come after the setup, so that creating a group, for
    // example, adds nothing to the calls, events and log lines of the action.
    mark();
    clearConsole();
    c.action();
    const auto made = rpcCalls();
    // This stops the test on a mismatch, because the loop below uses the same index for both
    // lists.
    ASSERT_EQ(made.size(), c.calls.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
      EXPECT_EQ(made[i].first, c.calls[i].method);
      if (!c.calls[i].params.is_null()) {
        EXPECT_EQ(made[i].second, c.calls[i].params);
      }
    }
    // The comparison covers order as well as content: leaving a group, for instance, must announce
    // the update before channelLeft.
    EXPECT_EQ(eventNames(), c.events);
    // Filtering by the service's own topic keeps warnings from other parts of the fixture out of
    // the count.
    const auto lines = logLines("chat-service");
    if (c.logged.empty()) {
      // GoogleTest evaluates the streamed text just when the check fails, so front() isn't called
      // on an empty vector.
      EXPECT_TRUE(lines.empty()) << lines.front();
    } else {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
    }
  }
}

// Checks the chat table after the operations, where EdgeCases looks at calls and events. The steps
// share one fixture and build on each other: the chat muted in the middle is used again for the
// creation that follows.
TEST_F(ChatOperations, WhatTheTableHoldsAfterwards) {
  const std::string bob = keyOf('b');
  using Counts = std::pair<std::int64_t, std::int64_t>;
  // Gives the pair of unread messages and unread mentions. Chats without a community are counted
  // under the user's own key, so that key serves as the section id here.
  const auto personalCounts = [&] {
    return chatService->sectionUnreadMessagesAndMentionsCount(ownKey, false);
  };
  JsonNode unread = chatJson(bob, 1);
  unread["unviewedMessagesCount"] = 2;
  // With 2 unread messages and no mentions in the one stored chat, the section's sums are {2, 0}.
  storeEverywhere(unread);
  EXPECT_EQ(personalCounts(), (Counts{2, 0}));
  chatService->leaveChat(bob);
  EXPECT_FALSE(chatService->hasChat(bob));
  EXPECT_EQ(personalCounts(), (Counts{0, 0}));  // the section's sums lose the chat's share

  unread = chatJson(keyOf('c'), 1);
  unread["unviewedMessagesCount"] = 3;
  storeEverywhere(unread);
  EXPECT_EQ(personalCounts(), (Counts{3, 0}));
  // Muting takes the chat's 3 unread messages out of the section's sums, so {3, 0} becomes {0, 0}
  // although the chat stays in the table.
  chatService->muteChat(keyOf('c'), 3);
  EXPECT_TRUE(chatService->getChatById(keyOf('c')).muted);
  EXPECT_EQ(personalCounts(), (Counts{0, 0}));
  JsonNode withLast = chatJson(keyOf('d'), 1);
  withLast["unviewedMessagesCount"] = 4;
  withLast["lastMessage"] = messageJson("0xlast", keyOf('d'), keyOf('d'), "last", 7);
  storeEverywhere(withLast);
  // Clearing asks the backend and announces it, but leaves the table's record as it was: the 4
  // unread messages and the last message are still there.
  chatService->clearChatHistory(keyOf('d'));
  EXPECT_EQ(chatService->getChatById(keyOf('d')).unviewedMessagesCount, 4);
  EXPECT_EQ(chatService->getChatById(keyOf('d')).lastMessage.id, "0xlast");

  // The chat was muted above, so a muted result shows that an existing record isn't replaced by
  // the backend's reply.
  const auto stored = chatService->createOneToOneChat(keyOf('c'));
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->muted);  // the table's copy, not the reply's

  // The group's crop went as whole numbers and the file URL as a path; the details name the
  // caller's name and colour and the stored image.
  const auto group = chatService->createGroupChat("", "Friends", {bob});
  ASSERT_TRUE(group);
  // The creation above also made calls and events; after this mark, the edit is the one call that
  // paramsOf finds.
  mark();
  chatService->updateGroupChat(
      "", group->id, "New", "#fff",
      R"({"imagePath":"file:///tmp/pic%20a.png","cropRect":{"x":10.9,"y":-3.7,"width":"5","height":100}})");
  const auto edits = paramsOf("chat_editChat");
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits[0], JsonNode::array({"",
                                       group->id,
                                       "New",
                                       "#fff",
                                       {{"imagePath", "/tmp/pic a.png"},
                                        {"x", 10},
                                        {"y", -3},
                                        {"width", 0},
                                        {"height", 100}}}));
  // The details event is the last one an edit announces, so its index is the number of events less
  // one.
  const auto details = argsAt<ChatUpdateDetailsArgs>(eventNames().size() - 1);
  EXPECT_EQ(details->newName, "New");
  EXPECT_EQ(details->newColor, "#fff");
  EXPECT_EQ(details->newImage, "/tmp/pic a.png");
  EXPECT_EQ(chatService->getChatById(group->id).name, "New");

  // "chatCreated" carried the group with its owner.
  const ChatDto stored_group = chatService->getChatById(group->id);
  EXPECT_EQ(stored_group.chatType, ChatType::PrivateGroupChat);
  // One member was passed in, yet the group has two: the creator comes first, as the owner,
  // followed by Bob.
  ASSERT_EQ(stored_group.members.size(), 2u);
  EXPECT_EQ(stored_group.members[0].id, ownKey);
  EXPECT_EQ(stored_group.members[0].role, MemberRole::Owner);
  // The id of a created group contains the creator's key after a dash.
  EXPECT_NE(group->id.find("-" + ownKey), std::string::npos);
}

// Covers promoting a member in the table, the same request for someone who isn't a member, and the
// switch to a one-to-one chat.
TEST_F(ChatOperations, MakeAdminChangesTheFirstMatchOnly) {
  JsonNode chat = chatJson("g", 3);
  // Bob is listed twice on purpose: the checks below expect the first entry to become an admin and
  // the second to keep its role.
  chat["members"] = JsonNode::array({{{"id", keyOf('b')}, {"admin", false}},
                                     {{"id", keyOf('b')}, {"admin", false}},
                                     {{"id", keyOf('c')}, {"admin", false}}});
  storeChats({chat});
  scriptResult("chat_makeAdmin", JsonNode::object());
  mark();
  chatService->makeAdmin("", "g", keyOf('b'));
  EXPECT_EQ(paramsOf("chat_makeAdmin"),
            std::vector<JsonNode>{JsonNode::array({"", "g", keyOf('b')})});
  ASSERT_EQ(eventNames(), Strings{"chatMemberUpdated"});
  const auto updated = argsAt<ChatMemberUpdatedArgs>(0);
  EXPECT_EQ(updated->chatId, "g");
  EXPECT_EQ(updated->id, keyOf('b'));
  EXPECT_EQ(updated->role, MemberRole::Admin);
  // The stored record says nothing of joining, yet the event reports the member as joined.
  EXPECT_TRUE(updated->joined);
  const auto members = chatService->getChatById("g").members;
  EXPECT_EQ(members[0].role, MemberRole::Admin);
  EXPECT_EQ(members[1].role, MemberRole::None);

  scriptResult("chat_makeAdmin", JsonNode::object());
  mark();
  // The backend accepts this too, but the key matches no member of the stored group, so nothing is
  // announced.
  chatService->makeAdmin("", "g", keyOf('f'));
  EXPECT_TRUE(eventNames().empty());

  // Switching to a one-to-one chat only asks the screens.
  mark();
  chatService->switchToOrCreateOneToOneChat(keyOf('b'), "bob.eth");
  ASSERT_EQ(eventNames(), Strings{"switchToOrCreateOneToOneChat"});
  EXPECT_EQ(argsAt<OneToOneChatArgs>(0)->ensName, "bob.eth");
  EXPECT_TRUE(rpcCalls().empty());
}

}  // namespace
}  // namespace services::chat::testing
