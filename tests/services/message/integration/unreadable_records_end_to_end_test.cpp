// One unreadable record from the backend costs the user nothing else, from end to end in the
// in-process client over the real bridge offscreen and the stand-in backend: a "messages.new"
// with an unreadable notification and an unreadable community still delivers its messages; a
// chat with one unreadable message pages through all its others; an edit of the oldest loaded
// message arrives as an edit, and paging brings no message twice.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "backend/args.h"
#include "libmirvok.h"
#include "services/message/event_args.h"
#include "services/message/service.h"
#include "support/client_fixture.h"

namespace {

using namespace services;
using nlohmann::ordered_json;

constexpr const char* kPassword = "correct-horse-battery-staple";

class UnreadableRecords : public test_support::ClientTest {
 protected:
  message::Service& messages() { return *controller().messageService(); }

  static std::string chatKey(char digit) { return "0x04" + std::string(128, digit); }

  static ordered_json chat(const std::string& id) {
    return {{"id", id}, {"name", "Bob"}, {"chatType", 1}, {"active", true}, {"timestamp", 1}};
  }
  static ordered_json message(const std::string& chatId, int clock) {
    return {{"id", "0xm" + std::to_string(clock)},
            {"chatId", chatId},
            {"localChatId", chatId},
            {"from", chatId},
            {"text", "message " + std::to_string(clock)},
            {"contentType", 1},
            {"clock", clock},
            {"timestamp", clock}};
  }

  // The backend reports an edit of the chat's message of that clock.
  static void emitEdit(const std::string& chatId, int clock, const std::string& text) {
    ordered_json edit = message(chatId, clock);
    edit["text"] = text;
    edit["editedAt"] = 100 + clock;
    const ordered_json signal = {{"type", "messages.new"},
                                 {"event",
                                  {{"chats", ordered_json::array({chat(chatId)})},
                                   {"messages", ordered_json::array({edit})}}}};
    standin_emit_signal(signal.dump().c_str());
  }

  // Asks for pages until the history is complete; gives every message id delivered, in order.
  std::vector<std::string> pageThrough(const std::string& chatId) {
    std::vector<std::string> ids;
    const auto& loaded = watch(message::messagesLoaded);
    for (int page = 0; page < 10; ++page) {
      const std::size_t before = loaded.size();
      if (!messages().asyncLoadMoreMessagesForChat(chatId, 20)) break;
      EXPECT_TRUE(pumpUntil([&] { return loaded.size() > before; }));
      for (std::size_t i = before; i < loaded.size(); ++i)
        for (const auto& m : backend::argsAs<message::MessagesLoadedArgs>(loaded[i])->messages)
          ids.push_back(m.id);
    }
    return ids;
  }
};

TEST_F(UnreadableRecords, OneUnreadableRecordCostsNothingElse) {
  startClient();
  logInAndWaitFor("activeChatsLoaded", true, kPassword);
  const std::string bob = chatKey('b');

  // A chat of 45 messages, one of which no reader takes.
  ordered_json stored = ordered_json::array();
  for (int clock = 1; clock <= 45; ++clock) {
    ordered_json m = message(bob, clock);
    if (clock == 30) m["links"] = "https://not-a-list";
    stored.push_back(m);
  }
  ASSERT_EQ(standin_seed_messenger(
                ordered_json{{"chats", ordered_json::array({chat(bob)})}, {"messages", stored}}
                    .dump()
                    .c_str()),
            1);

  // Three good messages beside an unreadable notification and a community whose channel has a
  // type the client does not know.
  const auto& received = watch(message::newMessageReceived);
  ordered_json arriving = ordered_json::array();
  for (int clock = 46; clock <= 48; ++clock) arriving.push_back(message(bob, clock));
  const ordered_json signal = {
      {"type", "messages.new"},
      {"event",
       {{"chats", ordered_json::array({chat(bob)})},
        {"messages", arriving},
        {"activityCenterNotifications",
         ordered_json::array({{{"id", "0xn"}, {"type", 5}, {"albumMessages", {{"x", 1}}}}})},
        {"communities",
         ordered_json::array({{{"id", "0xc"},
                               {"name", "C"},
                               {"chats", {{"c", {{"id", "c"}, {"chatType", 42}}}}}}})}}}};
  standin_emit_signal(signal.dump().c_str());
  ASSERT_TRUE(pumpUntil([&] { return !received.empty(); }));
  const auto delivered = backend::argsAs<message::MessagesArgs>(received.back());
  EXPECT_EQ(delivered->chatId, bob);
  ASSERT_EQ(delivered->messages.size(), 3u);
  EXPECT_EQ(delivered->messages[0].id, "0xm46");

  // The chat's pages after it: every message but the unreadable one, each once.
  const auto& edited = watch(message::messageEdited);
  const auto& loaded = watch(message::messagesLoaded);
  messages().loadInitialMessagesForChat(bob);
  ASSERT_TRUE(pumpUntil([&] { return !loaded.empty(); }));
  auto first = backend::argsAs<message::MessagesLoadedArgs>(loaded.back());
  ASSERT_FALSE(first->messages.empty());
  std::vector<std::string> ids;
  for (const auto& m : first->messages) ids.push_back(m.id);

  // The oldest message of the page is loaded: its edit is an edit, not left to a page.
  emitEdit(bob, static_cast<int>(first->messages.back().clock), "edited");
  ASSERT_TRUE(pumpUntil([&] { return edited.size() == 1; }));
  EXPECT_EQ(backend::argsAs<message::MessageEditedArgs>(edited.back())->message.text, "edited");

  for (const auto& id : pageThrough(bob)) ids.push_back(id);
  std::set<std::string> distinct(ids.begin(), ids.end());
  EXPECT_EQ(distinct.size(), ids.size()) << "a message came twice";
  EXPECT_EQ(ids.size(), 44u);
  EXPECT_FALSE(distinct.contains("0xm30"));
  EXPECT_TRUE(messages().msgCursor().at(bob)->mostRecent);

  // The whole history is loaded: the oldest message's edit is an edit too, and no page comes
  // again.
  emitEdit(bob, 1, "first, edited");
  ASSERT_TRUE(pumpUntil([&] { return edited.size() == 2; }));
  EXPECT_EQ(backend::argsAs<message::MessageEditedArgs>(edited.back())->message.id, "0xm1");
  EXPECT_TRUE(messages().msgCursor().at(bob)->mostRecent);
  EXPECT_TRUE(pageThrough(bob).empty());

  // Each left-out record was logged once, with its id.
  const std::string log = logText();
  for (const char* id : {"id=0xm30", "id=0xn", "id=0xc"})
    EXPECT_NE(log.find(id), std::string::npos) << id;
}

}  // namespace
