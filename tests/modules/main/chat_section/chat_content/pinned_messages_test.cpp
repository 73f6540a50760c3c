// The pinned messages of an open chat: a pin while the chat is open, its reactions arriving
// later, unpins, and reactions of others toggling.
#include <gtest/gtest.h>

#include "../section_fixture.h"
#include "modules/main/chat_section/chat_content/module.h"
#include "services/message/event_args.h"

namespace modules::main::chat_section::chat_content {
namespace {

using core::json::JsonNode;
using services::chat::testing::chatJson;
using services::chat::testing::keyOf;
using services::chat::testing::messageJson;
using services::testing::fake;

class SectionDouble : public chat_section::ModuleInterface {
 public:
  // Opening the chat makes this report. It is accepted and dropped, since the tests here look only
  // at the pinned messages.
  void chatContentDidLoad() override {}
};

// Each test starts with a group chat already open, one stored message "0xm1" in it and nothing
// pinned. Changes arrive as bus events or direct calls and are read back from the pinned model.
class Pinned : public chat_section::testing::SectionTest {
 protected:
  void SetUp() override {
    SectionTest::SetUp();
    seed({{"chats", JsonNode::array({chatJson(kChat, 3)})},
          {"messages", JsonNode::array({messageJson("0xm1", kChat, keyOf('b'), "hi", 1)})}});
    initAndLoad();
    storeChats({chatJson(kChat, 3)});
    module = std::make_unique<Module>(section, "section", chatService->getChatById(kChat), false,
                                      sectionServices());
    // Loading registers the handlers; without it the bus events in the tests would reach nobody.
    module->load(*chat_section::initItem(
        kChat, "G", false, "", "", "", "", 3, chat_section::MemberRole::None, 0, "", false, 0,
        false, false, false, 0, "", -1, 0, false, false, chat_section::OnlineStatus::Inactive,
        false, false, false, true, true, true, false, false, false));
  }
  void TearDown() override {
    module->release();
    module.reset();
    SectionTest::TearDown();
  }
  // The same arguments serve pinning and unpinning; the event name they are emitted under decides
  // which it is.
  std::shared_ptr<services::message::MessagePinnedArgs> pin(const std::string& chat,
                                                            const std::string& id) {
    auto args = std::make_shared<services::message::MessagePinnedArgs>();
    args->chatId = chat;
    args->messageId = id;
    args->actionInitiatedBy = keyOf('b');
    return args;
  }
  shared::message_model::Model& pinned() { return module->view().pinnedMessagesModel(); }

  static constexpr const char* kChat = "0xgroup";
  SectionDouble section;
  std::unique_ptr<Module> module;
};

TEST_F(Pinned, APinShowsItsReactionsOnlyOnceTheyAreLoaded) {
  bus->emit(services::message::messagePinned, pin(kChat, "0xm1"));
  ASSERT_EQ(pinned().getCount(), 1);
  // The item is kept across the next event, so the last check also shows that the reactions are
  // added to this item and that it is not replaced.
  const auto item = pinned().getItemWithMessageId("0xm1");
  EXPECT_TRUE(item->pinned);
  EXPECT_EQ(item->pinnedBy, keyOf('b'));
  EXPECT_EQ(item->reactionsModel->rowCount(), 0u);

  auto loaded = std::make_shared<services::message::ReactionsLoadedArgs>();
  loaded->chatId = kChat;
  loaded->messageId = "0xm1";
  services::chat::ReactionDto reaction;
  reaction.id = "r1";
  reaction.from = keyOf('c');
  reaction.messageId = "0xm1";
  reaction.emoji = "+1";
  loaded->reactions = {reaction};
  bus->emit(services::message::signalReactionsForMessageLoaded, loaded);
  EXPECT_EQ(item->reactionsModel->rowCount(), 1u);
}

TEST_F(Pinned, UnpinningWhatIsNotPinnedChangesNothing) {
  bus->emit(services::message::messagePinned, pin(kChat, "0xm1"));
  fake().clearCalls();
  bus->emit(services::message::messageUnpinned, pin(kChat, "0xother"));
  // The message id matches a pinned one but the chat does not, so the chat has to be compared as
  // well.
  bus->emit(services::message::messageUnpinned, pin("0xelsewhere", "0xm1"));
  EXPECT_EQ(pinned().getCount(), 1);
  // The count alone would miss a row that is removed and put back; this shows that no removal was
  // even begun.
  EXPECT_TRUE(fake().callsTo("dos_qabstractitemmodel_beginRemoveRows").empty());
  bus->emit(services::message::messageUnpinned, pin(kChat, "0xm1"));
  EXPECT_EQ(pinned().getCount(), 0);
}

TEST_F(Pinned, AReactionOfOthersToggles) {
  bus->emit(services::message::messagePinned, pin(kChat, "0xm1"));
  const auto item = pinned().getItemWithMessageId("0xm1");
  // No such entry exists yet, so the toggle adds one and with it the row for the emoji.
  module->toggleReactionFromOthers("0xm1", "+1", "r7", keyOf('c'));
  EXPECT_EQ(item->reactionsModel->rowCount(), 1u);
  // Another user's entry under the same id is not taken.
  module->toggleReactionFromOthers("0xm1", "+1", "r7", keyOf('d'));
  // Both users now stand under one emoji row although their reaction ids are equal, so an entry is
  // matched by id and user together.
  EXPECT_EQ(item->reactionsModel->items()[0].reactions.size(), 2u);
  // The third call matches the first user's entry and removes it. The row survives because the
  // other user's entry remains and moves to index 0.
  module->toggleReactionFromOthers("0xm1", "+1", "r7", keyOf('c'));
  ASSERT_EQ(item->reactionsModel->rowCount(), 1u);
  EXPECT_EQ(item->reactionsModel->items()[0].reactions[0].publicKey, keyOf('d'));
}

TEST_F(Pinned, TheUsersOwnReactionIsShownOnce) {
  bus->emit(services::message::messagePinned, pin(kChat, "0xm1"));
  const auto item = pinned().getItemWithMessageId("0xm1");
  auto added = std::make_shared<services::message::MessageAddRemoveReactionArgs>();
  added->chatId = kChat;
  added->messageId = "0xm1";
  added->emoji = "+1";
  added->reactionId = "r1";
  bus->emit(services::message::messageReactionAdded, added);
  bus->emit(services::message::messageReactionAdded, added);  // the same id again
  ASSERT_EQ(item->reactionsModel->rowCount(), 1u);
  ASSERT_EQ(item->reactionsModel->items()[0].reactions.size(), 1u);
  // The event names no user; the reaction is entered under the user's own key.
  EXPECT_EQ(item->reactionsModel->items()[0].reactions[0].publicKey, ownKey);
  // Another id for the user's reaction with that emoji replaces the one shown.
  added->reactionId = "r2";
  bus->emit(services::message::messageReactionAdded, added);
  // Still one entry: a user has at most one reaction per emoji here, so "r2" takes the place of
  // "r1" instead of joining it.
  ASSERT_EQ(item->reactionsModel->items()[0].reactions.size(), 1u);
  EXPECT_EQ(item->reactionsModel->getReactionId("+1", ownKey), "r2");
  // Removal has to use the current id "r2". Taking out the last entry removes the emoji's row too,
  // hence the count of 0.
  module->onReactionRemoved("0xm1", "+1", "r2");
  EXPECT_EQ(item->reactionsModel->rowCount(), 0u);
}

}  // namespace
}  // namespace modules::main::chat_section::chat_content
