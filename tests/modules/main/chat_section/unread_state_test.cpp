// The personal section's unread state and notifications, driven through its controller's
// subscriptions on the bus: the rows' last messages, the message notification (kind, title,
// text, the active flags), the section's badge, the contact request notification, and what the
// section hears once it is gone.
#include <gtest/gtest.h>

#include <algorithm>

#include "global/global_events.h"
#include "global/global_singleton.h"
#include "modules/main/chat_section/chat_content/module.h"
#include "modules/main/chat_section/module.h"
#include "section_fixture.h"
#include "services/chat/event_args.h"
#include "services/contacts/event_args.h"
#include "services/message/event_args.h"

namespace modules::main::chat_section {
namespace {

using services::chat::ChatType;
using services::chat::MessageDto;
using services::chat::ParsedText;
using services::chat::testing::chatJson;
using services::chat::testing::fake;
using services::chat::testing::JsonNode;
using services::chat::testing::keyOf;
using services::chat::testing::Strings;
using test_support::FakeValue;

// One showMessageNotification as it reached the bridge: its eleven arguments.
using Notification = std::vector<FakeValue>;

// The fake bridge's plain text keeps a space for each tag it drops.
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

class UnreadState : public testing::SectionTest {
 protected:
  void SetUp() override {
    declare(global::GlobalEvents::staticClassInfo());
    SectionTest::SetUp();
    alice = keyOf('a');
    bob = keyOf('b');
    group = "0xgroup";
    service->processReceivedContacts(
        JsonNode::array({JsonNode{{"id", alice}, {"displayName", "Alice"}}}));
    JsonNode team = chatJson(group, 3);
    team["name"] = "Team";
    JsonNode muted = chatJson(bob, 1);
    muted["muted"] = true;
    storeChats({chatJson(alice, 1), muted, team});
    section = std::make_unique<Module>(main, ownKey, false, sectionServices());
    section->load(true);
    main.activeSectionId = ownKey;
    section->onActiveSectionChange(ownKey);
    mark();
  }
  void TearDown() override {
    if (section) section->release();
    section.reset();
    SectionTest::TearDown();
  }

  // A message from `from` in the chat; `mention` is the literal of one mention block.
  static MessageDto message(const std::string& from, const std::string& text,
                            const std::string& mention = "") {
    MessageDto m;
    m.id = "0xm" + std::to_string(++counter);
    m.from = from;
    m.text = text;
    m.contentType = core::types::ContentType::Message;
    ParsedText paragraph{"paragraph", "", "", {ParsedText{"text", text, "", {}}}};
    if (!mention.empty()) paragraph.children.push_back(ParsedText{"mention", mention, "", {}});
    m.parsedText.push_back(paragraph);
    return m;
  }
  void receive(const std::string& chatId, ChatType type, const MessageDto& m,
               const std::string& sectionId = "") {
    auto args = std::make_shared<services::message::MessagesArgs>();
    args->sectionId = sectionId.empty() ? ownKey : sectionId;
    args->chatId = chatId;
    args->chatType = type;
    args->lastMessageTimestamp = 77;
    args->messages.push_back(m);
    bus->emit(services::message::newMessageReceived, args);
  }
  // The global events' signals of that name since the last mark, with their arguments.
  static std::vector<Notification> notifications(const std::string& name) {
    std::vector<Notification> out;
    const void* events = global::globalEventsInstance()->vptr();
    for (const auto& call : fake().callsTo("dos_qobject_signal_emit"))
      if (std::get<const void*>(call.args[0]) == events &&
          std::get<std::string>(call.args[1]) == name)
        out.emplace_back(call.args.begin() + 4, call.args.end());
    return out;
  }

  static inline int counter = 0;
  testing::SectionParent main;
  std::string alice, bob, group;
  std::unique_ptr<Module> section;
};

TEST_F(UnreadState, TheKindOfANotificationFollowsItsMentions) {
  struct Case {
    const char* name;
    MessageDto message;
    std::int64_t type;  // -1: none
  };
  MessageDto pinned = message(alice, "pinned");
  pinned.contentType = core::types::ContentType::SystemMessagePinnedMessage;
  MessageDto pinnedWithMention = message(alice, "pinned", "@" + ownKey);
  pinnedWithMention.contentType = core::types::ContentType::SystemMessagePinnedMessage;
  MessageDto both = message(alice, "hi", "@" + ownKey);
  both.parsedText.front().children.push_back(ParsedText{"mention", "@0x00001", "", {}});
  const std::vector<Case> cases = {
      {"plain", message(alice, "hi"), 8},
      {"the user and everyone", both, 9},
      {"everyone", message(alice, "hi", "@0x00001"), 10},
      {"a pinned message", pinned, -1},
      {"a pinned message mentioning the user", pinnedWithMention, 9},
      {"the user's own", message(ownKey, "mine"), -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mark();
    receive(alice, ChatType::OneToOne, c.message);
    const auto shown = notifications("showMessageNotification");
    if (c.type < 0) {
      EXPECT_TRUE(shown.empty());
      continue;
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(std::get<std::int64_t>(shown[0][8]), c.type);
  }
  // The user's own message still is the row's last.
  const auto row = section->view().model().getItemById(alice);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(trimmed(row->lastMessageText), "mine");
  EXPECT_EQ(row->lastMessageTimestamp, 77);
}

TEST_F(UnreadState, ANotificationCarriesItsTitleTextAndWhereItBelongs) {
  section->setActiveItem(group);
  receive(group, ChatType::PrivateGroupChat, message(alice, "hi all"));
  MessageDto picture = message(alice, "");
  picture.contentType = core::types::ContentType::Image;
  receive(alice, ChatType::OneToOne, picture);
  // A muted chat, and another section's message, raise nothing.
  receive(bob, ChatType::OneToOne, message(bob, "quiet"));
  receive(alice, ChatType::OneToOne, message(alice, "elsewhere"), "0xother");

  auto shown = notifications("showMessageNotification");
  ASSERT_EQ(shown.size(), 2u);
  const Notification inGroup = {std::string("Alice (Team)"),
                                std::string("hi all"),
                                ownKey,
                                false,
                                true,
                                group,
                                true,
                                std::string(),
                                std::int64_t{8},
                                false,
                                true};
  shown[0][1] = trimmed(std::get<std::string>(shown[0][1]));
  for (std::size_t i = 0; i < inGroup.size(); ++i) {
    if (i == 7) continue;  // the message id
    EXPECT_EQ(shown[0][i], inGroup[i]) << "argument " << i;
  }
  EXPECT_EQ(shown[1][0], FakeValue{std::string("Alice")});
  EXPECT_EQ(shown[1][1], FakeValue{std::string("\U0001F5BC\uFE0F")});
  EXPECT_EQ(shown[1][6], FakeValue{false});  // not the active chat
  EXPECT_EQ(shown[1][9], FakeValue{true});   // one-to-one
  // Another section active in the window: the section is not.
  main.activeSectionId = "0xother";
  mark();
  receive(alice, ChatType::OneToOne, message(alice, "later"));
  const auto later = notifications("showMessageNotification");
  ASSERT_EQ(later.size(), 1u);
  EXPECT_EQ(later[0][4], FakeValue{false});
}

TEST_F(UnreadState, TheBadgeFollowsTheUnreadStateAndMuting) {
  JsonNode unread = chatJson(alice, 1);
  unread["unviewedMessagesCount"] = 3;
  unread["unviewedMentionsCount"] = 1;
  storeChats({unread});
  main.badges.clear();
  auto update = std::make_shared<services::chat::ChatUpdateArgs>();
  update->chats.push_back(chatService->getChatById(alice));
  bus->emit(services::chat::chatUpdate, update);
  const auto row = section->view().model().getItemById(alice);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->hasUnreadMessages);
  EXPECT_EQ(row->notificationsCount, 1);
  const auto& details =
      dynamic_cast<chat_content::Module&>(*section->chatContentModules().find(alice))
          .view()
          .chatDetails();
  EXPECT_TRUE(details.getHasUnreadMessages());
  EXPECT_EQ(details.getNotificationCount(), 1);
  ASSERT_FALSE(main.badges.empty());
  EXPECT_EQ(main.badges.front(), ownKey + " unread 1");

  // Muting a chat of another section still recomputes the badge.
  main.badges.clear();
  auto muted = std::make_shared<services::chat::ChatArgs>();
  muted->chatId = "0xnot-here";
  bus->emit(services::chat::chatMuted, muted);
  EXPECT_EQ(main.badges.size(), 1u);
}

TEST_F(UnreadState, AContactRequestIsAnnouncedOnce) {
  const std::string carol = keyOf('c');
  service->processReceivedContacts(
      JsonNode::array({JsonNode{{"id", carol}, {"displayName", "Carol"}, {"hasAddedUs", true}}}));
  mark();
  for (int i = 0; i < 2; ++i) {
    auto args = std::make_shared<services::contacts::ContactArgs>();
    args->contactId = carol;
    bus->emit(services::contacts::contactUpdated, args);
  }
  const auto shown = notifications("showNewContactRequestNotification");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], (Notification{std::string("New Contact Request"),
                                    std::string("Carol added you as contact"), ownKey}));
  EXPECT_TRUE(section->view().contactRequestsModel().hasUser(carol));
  // A renamed contact's one-to-one row follows.
  service->processReceivedContacts(
      JsonNode::array({JsonNode{{"id", alice}, {"displayName", "Alicia"}}}));
  auto trusted = std::make_shared<services::contacts::TrustArgs>();
  trusted->publicKey = alice;
  bus->emit(services::contacts::contactTrusted, trusted);
  EXPECT_EQ(section->view().model().getItemById(alice)->name, "Alicia");
}

TEST_F(UnreadState, AReleasedSectionHearsNothing) {
  EXPECT_EQ(section->controller().subscriptionCount(), 25u);
  section->release();
  EXPECT_EQ(section->controller().subscriptionCount(), 0u);
  mark();
  main.badges.clear();
  receive(alice, ChatType::OneToOne, message(alice, "after"));
  auto muted = std::make_shared<services::chat::ChatArgs>();
  muted->chatId = alice;
  bus->emit(services::chat::chatMuted, muted);
  EXPECT_TRUE(notifications("showMessageNotification").empty());
  EXPECT_TRUE(main.badges.empty());
  section.reset();
}

TEST_F(UnreadState, ReadMarksCountDownTheChatsCountersToZeroAtMost) {
  const struct {
    bool all;
    std::int64_t read, mentions, leftMessages, leftMentions;
  } cases[] = {{false, 7, 1, 0, 1}, {false, 2, 0, 3, 2}, {false, 0, 0, 5, 2}, {true, 0, 0, 0, 0}};
  for (const auto& c : cases) {
    auto chat = chatService->getChatById(alice);
    chat.unviewedMessagesCount = 5;
    chat.unviewedMentionsCount = 2;
    chatService->updateOrAddChat(chat);
    auto args = std::make_shared<services::message::MessagesMarkedAsReadArgs>();
    args->chatId = alice;
    args->allMessagesMarked = c.all;
    args->messagesCount = c.read;
    args->messagesWithMentionsCount = c.mentions;
    bus->emit(services::message::messagesMarkedAsRead, args);
    const auto after = chatService->getChatById(alice);
    EXPECT_EQ(after.unviewedMessagesCount, c.leftMessages) << c.read;
    EXPECT_EQ(after.unviewedMentionsCount, c.leftMentions) << c.read;
    const auto row = section->view().model().getItemById(alice);
    EXPECT_EQ(row->hasUnreadMessages, c.leftMessages > 0) << c.read;
    EXPECT_EQ(row->notificationsCount, c.leftMentions) << c.read;
  }
}

TEST_F(UnreadState, DoNotDisturbShowsTheContactInactive) {
  const struct {
    services::chat::StatusType type;
    OnlineStatus shown;
  } cases[] = {{services::chat::StatusType::Automatic, OnlineStatus::Online},
               {services::chat::StatusType::DoNotDisturb, OnlineStatus::Inactive},
               {services::chat::StatusType::AlwaysOnline, OnlineStatus::Online},
               {services::chat::StatusType::Inactive, OnlineStatus::Inactive}};
  for (const auto& c : cases) {
    auto args = std::make_shared<services::contacts::ContactsStatusUpdatedArgs>();
    args->statusUpdates.push_back({});
    args->statusUpdates.back().publicKey = alice;
    args->statusUpdates.back().statusType = c.type;
    bus->emit(services::contacts::contactsStatusUpdated, args);
    EXPECT_EQ(section->view().model().getItemById(alice)->onlineStatus, c.shown);
  }
}

TEST_F(UnreadState, ABlockedContactsChatGoes) {
  auto args = std::make_shared<services::contacts::ContactArgs>();
  args->contactId = alice;
  bus->emit(services::contacts::contactBlocked, args);
  EXPECT_EQ(section->view().model().getItemById(alice), nullptr);
  EXPECT_FALSE(section->communityContainsChat(alice));
}

}  // namespace
}  // namespace modules::main::chat_section
