// The stand-in's chat histories: up to 10,000 messages a chat, kept in cursor order and in memory
// between calls, paged newest first from there; a message that comes last is appended to its
// file, and only the files that changed are written; a file changed under the store is read
// again, and a call that fails leaves nothing of its changes behind.

#include <sys/stat.h>

#include <fstream>

#include "standin_fixture.h"

namespace standin_test {
namespace {

const std::string kChat = "0x04" + std::string(128, 'a');

Json message(const std::string& id, Json clock, bool pinned = false) {
  Json out = {{"id", id},
              {"chatId", kChat},
              {"localChatId", kChat},
              {"text", "text of " + id},
              {"clock", std::move(clock)}};
  if (pinned) out["pinned"] = true;
  return out;
}

std::vector<std::string> idsOf(const Json& messages) {
  std::vector<std::string> ids;
  for (const auto& m : messages) ids.push_back(m["id"].get<std::string>());
  return ids;
}

class StandinHistory : public StandinProfileTest {
 protected:
  void seed(const Json& messages, const Json& reactions = Json::array()) {
    const Json seeded = {
        {"chats", Json::array({{{"id", kChat}, {"chatType", 1}, {"active", true}}})},
        {"messages", messages},
        {"reactions", reactions}};
    ASSERT_EQ(standin_seed_messenger(seeded.dump().c_str()), 1);
  }

  std::filesystem::path messagesFile() {
    const std::string uid = call("settings_getSettings")["result"]["key-uid"].get<std::string>();
    return dataFolder / "messenger" / uid / "messages" / (sha256Hex(kChat) + ".json");
  }

  // Every page from the newest on; the ids in the order received.
  std::vector<std::string> readAll(const char* method, std::int64_t limit, int& pages) {
    std::vector<std::string> ids;
    std::string cursor;
    pages = 0;
    do {
      const Json page = call(method, {kChat, cursor, limit})["result"];
      const bool pinned = page.contains("pinnedMessages");
      for (const auto& entry : page[pinned ? "pinnedMessages" : "messages"])
        ids.push_back((pinned ? entry["message"] : entry)["id"].get<std::string>());
      cursor = page["cursor"].get<std::string>();
      ++pages;
    } while (!cursor.empty());
    return ids;
  }
};

// The limit of a chat is 10,000: the oldest goes beyond it, and the rest is paged end to end.
TEST_F(StandinHistory, TenThousandMessagesArePagedEndToEndNewestFirst) {
  Json messages = Json::array();
  for (int i = 0; i <= 10000; ++i) messages.push_back(message("0xm" + std::to_string(i), i));
  seed(messages);
  int pages = 0;
  const auto ids = readAll("tevuext_chatMessages", 1000, pages);
  ASSERT_EQ(ids.size(), 10000u);
  EXPECT_EQ(pages, 10);
  for (int i = 0; i < 10000; ++i) ASSERT_EQ(ids[i], "0xm" + std::to_string(10000 - i)) << i;
  std::ifstream in(messagesFile());
  const Json stored = Json::parse(in);
  ASSERT_EQ(stored.size(), 10000u);
  EXPECT_EQ(stored[0]["id"], "0xm1");
}

// Stored in any order, a history comes back by clock, then id; a message whose clock is not a
// number counts as clock 0 and costs the page nothing. The file keeps the same order.
TEST_F(StandinHistory, MessagesStoredOutOfOrderComeBackInCursorOrder) {
  seed(Json::array({message("0xc", 5, true), message("0xb", 7), message("0xa", 7, true),
                    message("0xd", 1), message("0xe", "not a clock", true), message("0xf", 3)}));
  int pages = 0;
  EXPECT_EQ(readAll("tevuext_chatMessages", 2, pages),
            (std::vector<std::string>{"0xb", "0xa", "0xc", "0xf", "0xd", "0xe"}));
  EXPECT_EQ(pages, 3);
  EXPECT_EQ(readAll("tevuext_chatPinnedMessages", 2, pages),
            (std::vector<std::string>{"0xa", "0xc", "0xe"}));
  EXPECT_EQ(pages, 2);
  std::ifstream in(messagesFile());
  EXPECT_EQ(idsOf(Json::parse(in)),
            (std::vector<std::string>{"0xe", "0xd", "0xf", "0xc", "0xa", "0xb"}));
}

// The reactions of a page are those to its messages, in stored order.
TEST_F(StandinHistory, APagesReactionsAreThoseToItsMessages) {
  Json messages = Json::array();
  for (int i = 1; i <= 5; ++i) messages.push_back(message("0xm" + std::to_string(i), i));
  auto reaction = [](const std::string& id, const std::string& messageId) {
    return Json{{"id", id}, {"chatId", kChat}, {"messageId", messageId}, {"emoji", "+1"}};
  };
  seed(messages, Json::array({reaction("0xr1", "0xm5"), reaction("0xr2", "0xm1"),
                              reaction("0xr3", "0xm4"), reaction("0xr4", "0xm5")}));
  const Json newest = call("tevuext_emojiReactionsByChatID", {kChat, "", 2})["result"];
  EXPECT_EQ(idsOf(newest), (std::vector<std::string>{"0xr1", "0xr3", "0xr4"}));
  const std::string cursor = call("tevuext_chatMessages", {kChat, "", 4})["result"]["cursor"];
  const Json oldest = call("tevuext_emojiReactionsByChatID", {kChat, cursor, 4})["result"];
  EXPECT_EQ(idsOf(oldest), std::vector<std::string>{"0xr2"});
}

// A history held in memory is read again once its file changed under it.
TEST_F(StandinHistory, AFileChangedUnderTheStoreIsReadAgain) {
  seed(Json::array({message("0xm1", 1), message("0xm2", 2), message("0xm3", 3)}));
  EXPECT_EQ(idsOf(call("tevuext_chatMessages", {kChat, "", 10})["result"]["messages"]),
            (std::vector<std::string>{"0xm3", "0xm2", "0xm1"}));
  {
    std::ofstream out(messagesFile(), std::ios::trunc);
    out << Json::array({message("0xn1", 1), message("0xn2", 2)}).dump();
  }
  EXPECT_EQ(idsOf(call("tevuext_chatMessages", {kChat, "", 10})["result"]["messages"]),
            (std::vector<std::string>{"0xn2", "0xn1"}));
  std::filesystem::remove(messagesFile());
  EXPECT_TRUE(call("tevuext_chatMessages", {kChat, "", 10})["result"]["messages"].empty());
}

// A send of two messages whose second fails stores neither, in memory or on disk.
TEST_F(StandinHistory, AFailedCallLeavesNothingOfItsChangesBehind) {
  seed(Json::array({message("0xm1", 1)}));
  const Json reply =
      call("tevuext_sendChatMessages",
           {Json::array({{{"chatId", kChat}, {"text", "sent"}, {"contentType", 1}},
                         {{"chatId", "no such chat"}, {"text", "lost"}, {"contentType", 1}}})});
  ASSERT_TRUE(reply.contains("error")) << reply.dump();
  EXPECT_EQ(idsOf(call("tevuext_chatMessages", {kChat, "", 10})["result"]["messages"]),
            std::vector<std::string>{"0xm1"});
  std::ifstream in(messagesFile());
  EXPECT_EQ(Json::parse(in).size(), 1u);
}

// A file's identity and last change: another inode means the file was written anew (a
// temporary file renamed over it), another time that it was written at all.
struct FileState {
  ino_t inode = 0;
  timespec modified{};
  off_t size = 0;
  bool operator==(const FileState& other) const {
    return inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
  }
};

FileState stateOf(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {};
  return {info.st_ino, info.st_mtim, info.st_size};
}

// A peer's messages cost their own size: each is appended to the history's file, which stays a
// JSON array in cursor order; the contact list and the peers are not written again.
TEST_F(StandinHistory, APeersMessageIsAppendedAndOnlyChangedFilesAreWritten) {
  const std::string bob = take(standin_peer_create("Bob"));
  ASSERT_EQ(standin_peer_send_message(bob.c_str(), "", "first", ""), 1);
  const std::string uid = call("settings_getSettings")["result"]["key-uid"].get<std::string>();
  const auto folder = dataFolder / "messenger" / uid;
  const auto history = folder / "messages" / (sha256Hex(bob) + ".json");
  const FileState contacts = stateOf(folder / "contacts.json");
  const FileState peers = stateOf(folder / "peers.json");
  const FileState written = stateOf(history);
  ASSERT_NE(written.inode, 0u);
  for (const char* text : {"second", "third"})
    ASSERT_EQ(standin_peer_send_message(bob.c_str(), "", text, ""), 1);
  EXPECT_EQ(stateOf(folder / "contacts.json"), contacts);
  EXPECT_EQ(stateOf(folder / "peers.json"), peers);
  EXPECT_EQ(stateOf(history).inode, written.inode);  // the same file, grown
  EXPECT_GT(stateOf(history).size, written.size);
  std::ifstream in(history);
  const Json stored = Json::parse(in);
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[2]["text"], "third");
  // A lookup writes nothing.
  const FileState chats = stateOf(folder / "chats.json");
  call("tevuext_activeChats");
  call("tevuext_contacts");
  EXPECT_EQ(stateOf(folder / "chats.json"), chats);
  EXPECT_EQ(stateOf(folder / "contacts.json"), contacts);
}

// A message older than the last one is put in its place, and the file written in that order.
TEST_F(StandinHistory, AnOlderMessageIsStoredInItsPlace) {
  seed(Json::array({message("0xm1", 1), message("0xm3", 3)}));
  const FileState before = stateOf(messagesFile());
  seed(Json::array({message("0xm4", 4)}));
  EXPECT_EQ(stateOf(messagesFile()).inode, before.inode);
  seed(Json::array({message("0xm2", 2)}));
  std::ifstream in(messagesFile());
  EXPECT_EQ(idsOf(Json::parse(in)), (std::vector<std::string>{"0xm1", "0xm2", "0xm3", "0xm4"}));
  EXPECT_EQ(idsOf(call("tevuext_chatMessages", {kChat, "", 10})["result"]["messages"]),
            (std::vector<std::string>{"0xm4", "0xm3", "0xm2", "0xm1"}));
}

// Beyond the bound the oldest go: the file may keep them a while, the history never shows them,
// also when it is read again from the file.
TEST_F(StandinHistory, AppendedMessagesBeyondTheBoundLeaveTheOldestOut) {
  Json messages = Json::array();
  for (int i = 1; i <= 10000; ++i) messages.push_back(message("0xm" + std::to_string(i), i));
  seed(messages);
  for (int i = 10001; i <= 10003; ++i)
    seed(Json::array({message("0xm" + std::to_string(i), i)}));
  {
    std::ifstream in(messagesFile());
    EXPECT_EQ(Json::parse(in).size(), 10003u);
  }
  int pages = 0;
  auto ids = readAll("tevuext_chatMessages", 1000, pages);
  ASSERT_EQ(ids.size(), 10000u);
  EXPECT_EQ(ids.front(), "0xm10003");
  EXPECT_EQ(ids.back(), "0xm4");
  const std::string uid = call("settings_getSettings")["result"]["key-uid"].get<std::string>();
  standin_reset();
  initialize();
  take(LoginAccount(
      Json{{"password", "0xpw"}, {"keyUid", uid}, {"kdfIterations", 256000}}.dump().c_str()));
  signals();
  ids = readAll("tevuext_chatMessages", 1000, pages);
  ASSERT_EQ(ids.size(), 10000u);
  EXPECT_EQ(ids.back(), "0xm4");
}

}  // namespace
}  // namespace standin_test
