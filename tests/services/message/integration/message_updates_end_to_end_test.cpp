// Live message updates, edits, pins, read state, search and the activity center from end to
// end, in the in-process client over the real bridge offscreen and the stand-in backend, logged
// in through the controller. Peer B writes, edits, pins and deletes; the user edits, pins,
// unpins and deletes its own message, marks B's message read and searches; B's contact request
// is paged in the activity center, marked read and accepted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/lib_bindings.h"
#include "backend/rpc.h"
#include "global/global_singleton.h"
#include "global/user_profile.h"
#include "libmirvok.h"
#include "services/activity_center/event_args.h"
#include "services/activity_center/service.h"
#include "services/chat/service.h"
#include "services/contacts/service.h"
#include "services/message/event_args.h"
#include "services/message/service.h"
#include "support/client_fixture.h"

namespace {

using namespace services;
using core::json::JsonNode;

constexpr const char* kPassword = "correct-horse-battery-staple";

class MessageUpdatesEndToEnd : public test_support::ClientTest {
 protected:
  message::Service& messages() { return *controller().messageService(); }
  activity_center::Service& activityCenter() { return *controller().activityCenterService(); }

  template <class T>
  static std::shared_ptr<T> last(const std::vector<backend::ArgsPtr>& emitted) {
    return emitted.empty() ? nullptr : backend::argsAs<T>(emitted.back());
  }
  // The stand-in's own record of the chat.
  static JsonNode storedChat(const std::string& chatId) {
    for (const auto& chat : backend::callPrivateRPC("tevuext_activeChats").result)
      if (chat.value("id", "") == chatId) return chat;
    return JsonNode();
  }
};

TEST_F(MessageUpdatesEndToEnd, UpdatesEditsPinsReadStateAndTheActivityCenter) {
  startClient();
  logInAndWaitFor("activeChatsLoaded", true, kPassword);
  const std::string ownKey = global::userProfileInstance()->pubKey;
  const std::string bob = backend::takeLibraryText(standin_peer_create("Bob"));
  const auto& arrived = watch("signal:messages.new");
  ASSERT_EQ(standin_peer_send_contact_request(bob.c_str(), "let us talk"), 1);
  ASSERT_TRUE(pumpUntil([&] { return arrived.size() == 1; }));

  // The chat's first page makes its pinned count known.
  const auto& pinnedLoaded = watch("pinnedMessagesLoaded");
  messages().loadInitialMessagesForChat(bob);
  ASSERT_TRUE(pumpUntil([&] { return !pinnedLoaded.empty(); }));
  const std::int64_t pinnedBefore = messages().getNumOfPinnedMessages(bob);

  // B's message arrives with its mention shown as a name, in the user's own section.
  const auto& received = watch("newMessageReceived");
  const std::string text = "hello @" + bob + " here";
  ASSERT_EQ(standin_peer_send_message(bob.c_str(), bob.c_str(), text.c_str(), ""), 1);
  std::shared_ptr<message::MessagesArgs> delivered;
  ASSERT_TRUE(pumpUntil([&] {
    for (const auto& args : received) {
      auto list = backend::argsAs<message::MessagesArgs>(args);
      if (list->chatId == bob && !list->messages.empty() &&
          list->messages[0].text.starts_with("hello"))
        delivered = list;
    }
    return delivered != nullptr;
  }));
  EXPECT_EQ(delivered->sectionId, ownKey);
  EXPECT_EQ(delivered->messages[0].text, "hello @Bob here");
  const std::string bobMessage = delivered->messages[0].id;

  // B edits, pins and deletes it.
  const auto& edited = watch("messageEdited");
  const auto& pinned = watch("messagePinned");
  const auto& unpinned = watch("messageUnpinned");
  const auto& removed = watch("messageRemoved");
  ASSERT_EQ(standin_peer_edit(bob.c_str(), bobMessage.c_str(), "hello again"), 1);
  ASSERT_TRUE(pumpUntil([&] { return edited.size() == 1; }));
  EXPECT_EQ(last<message::MessageEditedArgs>(edited)->message.text, "hello again");
  ASSERT_EQ(standin_peer_pin(bob.c_str(), bob.c_str(), bobMessage.c_str(), 1), 1);
  ASSERT_TRUE(pumpUntil([&] { return pinned.size() == 1; }));
  EXPECT_EQ(last<message::MessagePinnedArgs>(pinned)->actionInitiatedBy, bob);
  EXPECT_EQ(messages().getNumOfPinnedMessages(bob), pinnedBefore + 1);

  // Read state: B's message read, the stand-in's counters fall.
  const int unviewed = storedChat(bob).value("unviewedMessagesCount", 0);
  ASSERT_GE(unviewed, 1);
  const auto& markedRead = watch("messagesMarkedAsRead");
  messages().markCertainMessagesRead(bob, {bobMessage});
  ASSERT_TRUE(pumpUntil([&] { return markedRead.size() == 1; }));
  EXPECT_EQ(last<message::MessagesMarkedAsReadArgs>(markedRead)->messagesCount, 1);
  EXPECT_EQ(storedChat(bob).value("unviewedMessagesCount", 0), unviewed - 1);

  // A search finds the edited text.
  const auto& found = watch("searchMessagesLoaded");
  messages().asyncSearchMessages({}, {bob}, "AGAIN");
  ASSERT_TRUE(pumpUntil([&] { return found.size() == 1; }));
  const auto results = last<message::MessagesArgs>(found);
  ASSERT_EQ(results->messages.size(), 1u);
  EXPECT_EQ(results->messages[0].id, bobMessage);

  ASSERT_EQ(standin_peer_delete(bob.c_str(), bobMessage.c_str()), 1);
  ASSERT_TRUE(pumpUntil([&] { return removed.size() == 1; }));
  EXPECT_EQ(last<message::MessageDeletedArgs>(removed)->deletedBy, bob);

  // The user's own message: edited with a mention, pinned, unpinned, deleted.
  const JsonNode own = {{"id", "0xown"},  {"chatId", bob},  {"localChatId", bob},
                        {"from", ownKey}, {"text", "mine"}, {"contentType", 1},
                        {"clock", 1},     {"timestamp", 1}};
  ASSERT_EQ(standin_seed_messenger(JsonNode{{"messages", JsonNode::array({own})}}.dump().c_str()),
            1);
  messages().editMessage("0xown", "mine, @Bob");
  ASSERT_EQ(edited.size(), 2u);
  EXPECT_EQ(last<message::MessageEditedArgs>(edited)->message.text, "mine, @Bob");
  EXPECT_EQ(messages().getMessageByMessageId("0xown").message.text, "mine, @" + bob);
  const std::int64_t pinnedNow = messages().getNumOfPinnedMessages(bob);
  messages().pinUnpinMessage(bob, "0xown", true);
  ASSERT_EQ(pinned.size(), 2u);
  EXPECT_EQ(messages().getNumOfPinnedMessages(bob), pinnedNow + 1);
  messages().pinUnpinMessage(bob, "0xown", false);
  ASSERT_EQ(unpinned.size(), 1u);
  EXPECT_EQ(messages().getNumOfPinnedMessages(bob), pinnedNow);
  messages().deleteMessage("0xown");
  ASSERT_EQ(removed.size(), 2u);
  EXPECT_EQ(last<message::MessageDeletedArgs>(removed)->deletedBy, ownKey);

  // Signals sent as the backend would.
  const auto& expired = watch("envelopeExpired");
  standin_emit_signal(R"({"type":"envelope.expired","event":{"ids":["0xa"]}})");
  standin_emit_signal(R"({"type":"local.message.backup.done","event":{}})");
  ASSERT_TRUE(pumpUntil([&] { return expired.size() == 1 && messages().msgCursor().empty(); }));
  EXPECT_EQ(last<message::EnvelopeExpiredArgs>(expired)->messagesIds,
            std::vector<std::string>{"0xa"});
  EXPECT_EQ(messages().getNumOfPinnedMessages(bob), pinnedNow);

  // B's request in the activity center: paged, marked read, accepted.
  activityCenter().setActiveGroup(activity_center::ActivityCenterGroup::ContactRequests);
  activityCenter().resetCursor();
  const auto page = activityCenter().getActivityCenterNotifications();
  ASSERT_EQ(page.size(), 1u);
  EXPECT_EQ(page[0]->notificationType, chat::ActivityCenterNotificationType::ContactRequest);
  EXPECT_FALSE(page[0]->read);
  const auto& markedNotification = watch("activityCenterMarkNotificationsAsRead");
  const auto& accepted = watch("activityCenterNotificationsAccepted");
  const auto& countChanged = watch("activityCenterNotificationsCountMayChanged");
  activityCenter().markActivityCenterNotificationRead(page[0]->id);
  ASSERT_EQ(markedNotification.size(), 1u);
  activityCenter().acceptActivityCenterNotification(page[0]->id);
  ASSERT_EQ(accepted.size(), 1u);
  EXPECT_EQ(countChanged.size(), 2u);
  activityCenter().setReadType(activity_center::ActivityCenterReadType::Read);
  activityCenter().resetCursor();
  const auto after = activityCenter().getActivityCenterNotifications();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_TRUE(after[0]->read);
  EXPECT_TRUE(after[0]->accepted);
  // The backend reports the changed contact, and the client's own record follows it.
  ASSERT_TRUE(pumpUntil([&] {
    const auto contact = controller().contactsService()->getContactById(bob);
    return contact.added && contact.hasAddedUs;
  }));
  EXPECT_EQ(controller().contactsService()->getContactById(bob).contactRequestState,
            contacts::ContactRequestState::Mutual);
}

}  // namespace
