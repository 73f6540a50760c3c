// Chats and message pages from end to end, in the in-process client over the real bridge
// offscreen and the stand-in backend, logged in through the controller: a one-to-one chat with
// peer B, a text that mentions B, a PNG file and a data URL sent as images, B's 45 messages
// paged in pages of 20; a group with B and C that gets D, a new name and C as admin; B's own
// group that B removes the user from; after a restart the chats load back.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "backend/lib_bindings.h"
#include "global/text_helpers.h"
#include "global/user_profile.h"
#include "libmirvok.h"
#include "services/accounts/service.h"
#include "services/chat/event_args.h"
#include "services/chat/service.h"
#include "services/message/event_args.h"
#include "services/message/service.h"
#include "support/client_fixture.h"

namespace {

using namespace services;
using Strings = std::vector<std::string>;

constexpr const char* kPassword = "correct-horse-battery-staple";
// A 1x1 PNG.
constexpr const char* kPngBase64 =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+"
    "M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";

class ChatEndToEnd : public test_support::ClientTest {
 protected:
  chat::Service& chats() { return *controller().chatService(); }
  message::Service& messages() { return *controller().messageService(); }

  // Logs in (a new profile, or the listed one) and waits until the chats have loaded.
  void logInAndLoad(bool create) { logInAndWaitFor("activeChatsLoaded", create, kPassword); }

  static std::string peer(const char* name) {
    return backend::takeLibraryText(standin_peer_create(name));
  }

  template <class T>
  static std::shared_ptr<T> last(const std::vector<backend::ArgsPtr>& emitted) {
    return emitted.empty() ? nullptr : backend::argsAs<T>(emitted.back());
  }

  // Asks for the next page of 20 and waits for it.
  std::vector<chat::MessageDto> nextPage(const std::string& chatId) {
    const auto& loaded = watch("messagesLoaded");
    const std::size_t before = loaded.size();
    EXPECT_TRUE(messages().asyncLoadMoreMessagesForChat(chatId, 20));
    EXPECT_TRUE(pumpUntil([&] { return loaded.size() > before; }));
    const auto page = last<message::MessagesLoadedArgs>(loaded);
    EXPECT_EQ(page->chatId, chatId);
    return page->messages;
  }

  // Runs the peer's hook and waits for the "messages.new" it causes.
  void byPeer(const std::function<bool()>& hook) {
    const auto& arrived = watch("signal:messages.new");
    const std::size_t before = arrived.size();
    ASSERT_TRUE(hook());
    ASSERT_TRUE(pumpUntil([&] { return arrived.size() > before; }));
  }
};

TEST_F(ChatEndToEnd, ChatsGroupsPagesAndARestart) {
  startClient();
  logInAndLoad(true);
  EXPECT_TRUE(chats().getAllChats().empty());
  const std::string own = global::userProfileInstance()->pubKey;
  const std::string bob = peer("Bob");
  const std::string carol = peer("Carol");
  const std::string dave = peer("Dave");

  // A chat with B is new.
  const auto& created = watch("chatCreated");
  const auto chat = chats().createOneToOneChat(bob);
  ASSERT_TRUE(chat);
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(last<chat::ChatAddedOrUpdatedArgs>(created)->chat.id, bob);

  // B writes first: the contacts service learns B's name from the signal.
  byPeer([&] { return standin_peer_send_message(bob.c_str(), bob.c_str(), "hi", "") == 1; });
  EXPECT_EQ(controller().contactsService()->getContactById(bob).displayName, "Bob");

  // A text that mentions B goes with B's key, and comes back as sent.
  const auto& sent = watch("messageSendingSuccess");
  chats().sendChatMessage(bob, "hello @Bob", "", 1, "", {}, {});
  ASSERT_TRUE(pumpUntil([&] { return sent.size() == 1; }));
  EXPECT_EQ(last<chat::MessageSendingSuccessArgs>(sent)->message.text, "hello @" + bob);
  const auto requests = standinCalls();
  bool mentionSent = false;
  for (const auto& call : requests) {
    if (call["method"] != "tevuext_sendChatMessage") continue;
    const auto request = nlohmann::ordered_json::parse(call["args"][0].get<std::string>());
    mentionSent = request["params"][0]["text"] == "hello @" + bob;
  }
  EXPECT_TRUE(mentionSent);

  // A PNG file and a data URL go as two images.
  const auto pngPath = dataDirectory / "picture.png";
  {
    // The backend reads a path's file itself; the stand-in keeps the path.
    std::ofstream png(pngPath, std::ios::binary);
    png << "\x89PNG\r\n\x1a\n";
  }
  const nlohmann::ordered_json images = {pngPath.string(),
                                         std::string("data:image/png;base64,") + kPngBase64};
  chats().sendImages(bob, images.dump(), "two pictures", "", "", {}, {});
  ASSERT_TRUE(pumpUntil([&] { return sent.size() == 3; }));
  const auto first = backend::argsAs<chat::MessageSendingSuccessArgs>(sent[1])->message;
  const auto second = backend::argsAs<chat::MessageSendingSuccessArgs>(sent[2])->message;
  EXPECT_EQ(first.contentType, chat::ContentType::Image);
  EXPECT_EQ(first.image, pngPath.string());
  EXPECT_EQ(second.contentType, chat::ContentType::Image);
  EXPECT_NE(second.image.find("mirvok-images-"), std::string::npos) << second.image;
  EXPECT_EQ(second.text, "two pictures");

  // B writes 44 more: 45 from B and the user's three, paged 20, 20, 8, then no more.
  const auto& arrived = watch("signal:messages.new");
  const std::size_t before = arrived.size();
  for (int i = 2; i <= 45; ++i) {
    const std::string text = "message " + std::to_string(i);
    ASSERT_EQ(standin_peer_send_message(bob.c_str(), bob.c_str(), text.c_str(), ""), 1);
  }
  ASSERT_TRUE(pumpUntil([&] { return arrived.size() == before + 44; }));
  EXPECT_EQ(chats().getChatById(bob).lastMessage.text, "message 45");
  const auto page1 = nextPage(bob);
  const auto page2 = nextPage(bob);
  const auto page3 = nextPage(bob);
  EXPECT_EQ(page1.size(), 20u);
  EXPECT_EQ(page2.size(), 20u);
  ASSERT_EQ(page3.size(), 8u);
  EXPECT_EQ(page1.front().text, "message 45");
  Strings mine;
  for (const auto& message : page3)
    if (message.from == own) mine.push_back(message.text);
  EXPECT_EQ(mine, (Strings{"two pictures", "two pictures", "hello @Bob"}));  // names again
  EXPECT_EQ(page3.back().text, "hi");
  EXPECT_FALSE(messages().asyncLoadMoreMessagesForChat(bob, 20));

  // A group with B and C gets D, a new name and C as admin.
  const auto group = chats().createGroupChat("", "Friends", {bob, carol});
  ASSERT_TRUE(group);
  ASSERT_EQ(created.size(), 2u);
  const auto& added = watch("chatMemberAdded");
  const auto& renamed = watch("chatRenamed");
  const auto& promoted = watch("chatMemberUpdated");
  chats().addGroupMembers("", group->id, {dave});
  chats().renameGroupChat("", group->id, "Old friends");
  chats().makeAdmin("", group->id, carol);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(last<chat::ChatMembersAddedArgs>(added)->ids, Strings{dave});
  ASSERT_EQ(renamed.size(), 1u);
  ASSERT_EQ(promoted.size(), 1u);
  EXPECT_EQ(last<chat::ChatMemberUpdatedArgs>(promoted)->id, carol);
  const chat::ChatDto stored = chats().getChatById(group->id);
  EXPECT_EQ(stored.name, "Old friends");
  ASSERT_EQ(stored.members.size(), 4u);
  for (const auto& member : stored.members)
    EXPECT_EQ(member.role, member.id == own     ? core::types::MemberRole::Owner
                           : member.id == carol ? core::types::MemberRole::Admin
                                                : core::types::MemberRole::None)
        << member.id;

  // B's own group: B removes the user, whose chat is left.
  const std::string bobsGroup = backend::takeLibraryText(standin_peer_create_group(
      bob.c_str(), "Bob's", nlohmann::ordered_json::array({own, carol}).dump().c_str()));
  ASSERT_FALSE(bobsGroup.empty());
  ASSERT_TRUE(pumpUntil([&] { return chats().hasChat(bobsGroup); }));
  const auto& left = watch("channelLeft");
  ASSERT_EQ(standin_peer_remove_member(bob.c_str(), bobsGroup.c_str(), own.c_str()), 1);
  ASSERT_TRUE(pumpUntil([&] { return !left.empty(); }));
  EXPECT_EQ(last<chat::ChatArgs>(left)->chatId, bobsGroup);
  EXPECT_FALSE(chats().getChatById(bobsGroup).active);

  // A new run loads the active chats back.
  restartClient();
  logInAndLoad(false);
  Strings ids;
  for (const auto& chat : chats().getActivePersonalChats()) ids.push_back(chat.id);
  std::sort(ids.begin(), ids.end());
  Strings expected = {bob, group->id};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ids, expected);
  EXPECT_EQ(chats().getChatById(group->id).name, "Old friends");
  EXPECT_EQ(chats().getChatById(bob).lastMessage.text, "message 45");
  EXPECT_FALSE(chats().hasChat(bobsGroup));
}

}  // namespace
