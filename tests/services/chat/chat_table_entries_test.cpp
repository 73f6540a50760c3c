/*
 * Checks the chat table by itself, with no chat service around it: an id gets one entry however
 * often it is asked for, the brief repeats the record's fields after a refresh, and erasing keeps
 * lookups right even though it changes the order. Both tests fill the table through a helper that
 * finds or adds the entry, edits its record and refreshes the brief.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/chat/chat_table.h"

namespace services::chat {
namespace {

using Strings = std::vector<std::string>;

Strings idsInOrder(const ChatTable& table) {
  Strings ids;
  for (const auto& entry : table) ids.push_back(entry.brief.id);
  return ids;
}

ChatTable::Entry& put(ChatTable& table, const std::string& id, const std::string& name) {
  bool added = false;
  auto& entry = table.findOrAdd(id, added);
  entry.chat->name = name;
  entry.chat->active = true;
  entry.chat->chatType = ChatType::OneToOne;
  ChatTable::refreshBrief(entry);
  return entry;
}

TEST(ChatTableEntries, AnEntryIsMadeOnceWithItsIdAndItsBriefFollowsTheRecord) {
  ChatTable table;
  bool added = false;
  auto& made = table.findOrAdd("a", added);
  EXPECT_TRUE(added);
  EXPECT_EQ(made.chat->id, "a");
  EXPECT_EQ(made.brief.id, "a");
  table.findOrAdd("a", added);
  EXPECT_FALSE(added);
  EXPECT_EQ(table.size(), 1u);

  auto& entry = put(table, "a", "Alice");
  entry.chat->communityId = "0x02";
  entry.chat->icon = "icon";
  entry.chat->color = "#fff";
  entry.chat->canView = false;
  entry.chat->hideIfPermissionsNotMet = true;
  // The fields above were set after put had refreshed the brief, so it must be refreshed again
  // before it is compared.
  ChatTable::refreshBrief(entry);
  const ChatBrief& brief = table.find("a")->brief;
  EXPECT_EQ(brief.name, "Alice");
  EXPECT_EQ(brief.communityId, "0x02");
  EXPECT_EQ(brief.icon, "icon");
  EXPECT_EQ(brief.color, "#fff");
  EXPECT_TRUE(brief.active);
  EXPECT_EQ(brief.chatType, ChatType::OneToOne);
  EXPECT_FALSE(brief.canView);
  EXPECT_TRUE(brief.hideIfPermissionsNotMet);
  EXPECT_EQ(table.find("b"), nullptr);
}

TEST(ChatTableEntries, ARemovalGivesItsPlaceToTheLastChatAndEveryIdStillFindsItsRecord) {
  ChatTable table;
  for (const char* id : {"a", "b", "c", "d"}) put(table, id, std::string("name ") + id);
  const ChatDto* recordOfB = table.find("b")->chat.get();
  // Records stay where they are while the table grows.
  for (int i = 0; i < 200; ++i) put(table, "more-" + std::to_string(i), "more");
  EXPECT_EQ(table.find("b")->chat.get(), recordOfB);
  // The first four keep their order because none of them is last while an added chat remains.
  for (int i = 0; i < 200; ++i) table.erase("more-" + std::to_string(i));
  EXPECT_EQ(idsInOrder(table), (Strings{"a", "b", "c", "d"}));

  table.erase("b");
  // "d" was last and fills the place of "b". Erasing "c" then moves nothing.
  EXPECT_EQ(idsInOrder(table), (Strings{"a", "d", "c"}));
  table.erase("c");  // the last one
  table.erase("unknown");
  EXPECT_EQ(idsInOrder(table), (Strings{"a", "d"}));
  for (const char* id : {"a", "d"}) {
    ASSERT_NE(table.find(id), nullptr) << id;
    EXPECT_EQ(table.find(id)->chat->name, std::string("name ") + id);
  }
  EXPECT_FALSE(table.contains("b"));
  put(table, "b", "back");
  EXPECT_EQ(idsInOrder(table), (Strings{"a", "d", "b"}));
  // From a, d, b this leaves b, d, then b, then nothing.
  table.erase("a");
  table.erase("d");
  table.erase("b");
  EXPECT_TRUE(table.empty());
}

}  // namespace
}  // namespace services::chat
