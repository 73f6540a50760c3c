// A section's unread state and notifications: the rows' last messages, the unread marks of
// chats and categories, the section's badge in the main window, and the message and contact
// request notifications raised on the global events.
#include <string>

#include "global/global_events.h"
#include "global/global_singleton.h"
#include "global/user_profile.h"
#include "modules/main/chat_section/module.h"
#include "modules/main/notification_details.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"

namespace modules::main::chat_section {

namespace {

using core::types::ContentType;
using services::chat::ChatType;
using services::chat::MessageDto;

// The mention everyone's messages carry.
constexpr std::string_view kEveryoneMention = "@0x00001";

// A child of one of the message's blocks is a mention whose text holds `needle`.
bool mentions(const MessageDto& message, std::string_view needle) {
  for (const auto& block : message.parsedText)
    for (const auto& child : block.children)
      if (child.type == "mention" && child.literal.find(needle) != std::string::npos) return true;
  return false;
}

// System messages of these kinds raise no notification unless they mention someone.
bool isQuietSystemMessage(ContentType type) {
  // Other content types, ordinary text among them, go on to notify as a new message.
  return type == ContentType::SystemMessageGroup ||
         type == ContentType::SystemMessagePinnedMessage ||
         type == ContentType::SystemMessageMutualEventSent ||
         type == ContentType::SystemMessageMutualEventAccepted ||
         type == ContentType::SystemMessageMutualEventRemoved;
}

}  // namespace

// Gives callers a community they can read without a check. In a section that is not a community,
// or without the service, it is a default one with no chats. That object is static because a
// reference to it is returned.
const services::community::CommunityDto& Module::sectionCommunity() const {
  static const services::community::CommunityDto none;
  const auto& communities = controller_.services().communityService;
  if (!communities || !controller_.isCommunitySection()) return none;
  return communities->peekCommunityById(controller_.sectionId());
}

void Module::updateLastMessage(std::string_view chatId, std::int64_t timestamp,
                               const MessageDto& message) {
  const auto& services = controller_.services();
  // The community's chats go into the text building; for a section that is not a community this
  // list is empty.
  view_->model().setLastMessage(
      chatId, listTextOf(message, sectionCommunity().chats, services.messageService.get()),
      timestamp);
}

void Module::onNewMessagesReceived(std::string_view sectionIdMsgBelongsTo, std::string_view chatId,
                                   ChatType chatType, std::int64_t lastMessageTimestamp,
                                   const MessageDto& message) {
  // Written before the early returns, so the row shows the latest message even if it is the user's
  // own or the chat is muted.
  updateLastMessage(chatId, lastMessageTimestamp, message);
  const std::string ownKey = global::userProfileInstance()->getPubKey();
  if (message.from == ownKey) return;
  const auto& services = controller_.services();
  if (!services.chatService) return;
  const services::chat::ChatDto chat = services.chatService->getChatById(chatId);
  if (chat.muted) return;
  // A muted chat or a muted community ends the work here, so neither the category's unread mark
  // nor a notification follows.
  if (sectionCommunity().muted) return;
  // The mark is only ever switched on here. updateChatUnreadState asks the service again and can
  // switch it off.
  if (!chat.categoryId.empty()) view_->model().setHasUnreadMessages(chat.categoryId, true);

  NotificationType type = NotificationType::NewMessage;
  // The order decides the type: a message that mentions both the user and everyone counts as a
  // personal mention. The own key must not be empty, because an empty text is found in every
  // literal and any mention would then match.
  if (!ownKey.empty() && mentions(message, ownKey)) {
    type = NotificationType::NewMessageWithPersonalMention;
  } else if (mentions(message, kEveryoneMention)) {
    type = NotificationType::NewMessageWithGlobalMention;
  } else if (isQuietSystemMessage(message.contentType)) {
    return;
  }

  // A bridged message takes its author's name from the bridge data, which must be present for this
  // content type. Other messages use the sender's contact name.
  std::string title = message.contentType == ContentType::BridgeMessage
                          ? message.bridgeMessage->userName
                          : controller_.getContactDetails(message.from).defaultDisplayName;
  // The title names the place after the author. Ann writing in the group Team gives "Ann (Team)",
  // in the channel general of the category Info "Ann (#general, Info)", and in a channel without a
  // category "Ann (#general)". A one-to-one chat keeps the bare name.
  if (chat.chatType == ChatType::PrivateGroupChat) {
    title += " (" + chat.name + ")";
  } else if (chat.chatType == ChatType::CommunityChat) {
    if (!chat.categoryId.empty() && services.communityService) {
      const auto category =
          services.communityService->getCategoryById(chat.communityId, chat.categoryId);
      title += " (#" + chat.name + ", " + category.name + ")";
    } else {
      title += " (#" + chat.name + ")";
    }
  }

  const std::string& sectionId = controller_.sectionId();
  // True only if the message belongs to this section and the section is the one now shown.
  const bool sectionActive =
      sectionIdMsgBelongsTo == sectionId && sectionId == delegate_.getActiveSectionId();
  // This compares just the chat ids, so it can be true while another section is shown. That is why
  // the two flags are passed separately.
  const bool chatActive = controller_.activeItemId == chatId;
  global::globalEventsInstance()->emitSignal(
      "showMessageNotification", title,
      listTextOf(message, sectionCommunity().chats, services.messageService.get()),
      std::string(sectionIdMsgBelongsTo), controller_.isCommunitySection(), sectionActive,
      std::string(chatId), chatActive, message.id, static_cast<int>(type),
      chatType == ChatType::OneToOne, chatType == ChatType::PrivateGroupChat);
}

// Until the chats are loaded there are no rows to mark, so that part is skipped, but the section's
// badge is refreshed either way.
void Module::updateChatUnreadState(std::string_view chatId, bool hasUnreadMessages,
                                   std::int64_t notificationsCount) {
  if (chatsLoaded_) {
    view_->model().setUnreadAndNotifications(chatId, hasUnreadMessages, notificationsCount);
    // A chat may have no content module, in which case just its row is updated.
    if (auto* content = chatContentModules_.find(chatId))
      content->onNotificationsUpdated(hasUnreadMessages, notificationsCount);
    if (const auto& communities = controller_.services().communityService;
        communities && controller_.isCommunitySection()) {
      const services::chat::ChatDto* own =
          communities->peekCommunityChannel(controller_.sectionId(), chatId);
      // A channel the community does not know gives a null pointer, which is treated like a
      // channel without a category.
      const std::string categoryId = own != nullptr ? own->categoryId : std::string();
      // The category's state is asked from the service and not copied from this chat: when one of
      // two unread channels is read, the category has to stay marked.
      if (!categoryId.empty())
        view_->model().setHasUnreadMessages(categoryId, communities->categoryHasUnreadMessages(
                                                            controller_.sectionId(), categoryId));
    }
  }
  refreshSectionNotifications();
}

void Module::refreshSectionNotifications() {
  const auto& services = controller_.services();
  const bool sectionMuted = sectionCommunity().muted;
  // Without a chat service both counts stay 0, which clears the badge.
  std::pair<std::int64_t, std::int64_t> counts{0, 0};
  if (services.chatService)
    counts = services.chatService->sectionUnreadMessagesAndMentionsCount(controller_.sectionId(),
                                                                         sectionMuted);
  // Counts of 3 messages and 1 mention report unread as true with 1 notification; 3 and 0 still
  // report unread, but with 0 notifications.
  delegate_.onNotificationsUpdated(controller_.sectionId(), counts.first > 0, counts.second);
}

void Module::onContactDetailsUpdated(std::string_view publicKey) {
  // Community sections hold neither contact requests nor one-to-one chats, so contact changes do
  // not concern them.
  if (controller_.isCommunitySection() || !controller_.services().contactsService) return;
  const services::contacts::ContactDetails contact = controller_.getContactDetails(publicKey);
  const auto& dto = contact.dto;
  auto& requests = view_->contactRequestsModel();
  // A pending request is a contact who added us, whom we have not added and who is not blocked.
  // The hasUser check keeps a later update of the same contact from adding a second row and
  // notifying again.
  if (dto.hasAddedUs && !dto.added && !dto.blocked && !requests.hasUser(std::string(publicKey))) {
    requests.addItem(buildContactUserItem(publicKey));
    global::globalEventsInstance()->emitSignal("showNewContactRequestNotification",
                                               std::string("New Contact Request"),
                                               contact.defaultDisplayName + " added you as contact",
                                               global::userProfileInstance()->getPubKey());
  }
  // Runs for any contact, not just for new requests. The third argument is true when the contact
  // has no display name, no nickname and no name, so the shown name is a default one.
  view_->model().updateContactDetails(
      publicKey, contact.defaultDisplayName,
      dto.displayName.empty() && dto.localNickname.empty() && dto.name.empty(), contact.icon,
      dto.trustStatus);
}

}  // namespace modules::main::chat_section
