// What the activity center makes of a notification record: its row, the chat messages it
// shows and its token data.
#include <utility>

#include "global/user_profile.h"
#include "modules/main/activity_center/module.h"
#include "services/chat/mentions.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/message/message_html.h"
#include "services/message/service.h"

namespace modules::main::activity_center {

using services::chat::ActivityCenterNotificationDto;
using services::chat::MessageDto;

NotificationItemPtr Module::toActivityCenterNotificationItem(
    const ActivityCenterNotificationDto& record) {
  auto item = std::make_shared<ActivityCenterNotificationItem>();
  item->sectionId =
      record.communityId.empty() ? global::userProfileInstance()->pubKey : record.communityId;
  if (!record.message.id.empty()) {
    item->messageItem =
        createActivityCenterMessageItem(record.message, item->sectionId, &record.albumMessages);
    if (record.notificationType == ActivityCenterNotificationType::Reply) {
      if (!record.message.responseTo.empty())
        item->repliedMessageItem =
            createActivityCenterMessageItem(record.replyMessage, item->sectionId, nullptr);
    } else if (record.notificationType == ActivityCenterNotificationType::ContactVerification) {
      item->repliedMessageItem =
          createActivityCenterMessageItem(record.replyMessage, item->sectionId, nullptr);
    }
  }
  item->tokenDataItem = dispatch::make<TokenDataItem>(record.tokenData);
  if (const auto* chats = controller_.chatService())
    item->chatType = chats->getChatById(record.chatId).chatType;
  item->id = record.id;
  item->chatId = record.chatId;
  item->communityId = record.communityId;
  item->membershipStatus = record.membershipStatus;
  item->name = record.name;
  item->newsTitle = record.newsTitle;
  item->newsDescription = record.newsDescription;
  item->newsContent = record.newsContent;
  item->newsImageUrl = record.newsImageUrl;
  item->newsLink = record.newsLink;
  item->newsLinkLabel = record.newsLinkLabel;
  item->author = record.author;
  item->notificationType = record.notificationType;
  item->timestamp = record.timestamp;
  item->read = record.read;
  item->dismissed = record.dismissed;
  item->accepted = record.accepted;
  item->installationId = record.installationId;
  return item;
}

std::shared_ptr<MessageItem> Module::createActivityCenterMessageItem(
    const MessageDto& message, std::string_view sectionId,
    const std::vector<MessageDto>* albumMessages) {
  const auto sender = controller_.getContactDetails(message.from);
  std::vector<services::chat::ChatDto> channels;
  if (const auto* communities = controller_.communityService())
    channels = communities->getCommunityById(sectionId).chats;
  const auto& quotedFrom = message.quotedMessage->from;
  services::contacts::ContactDetails quotedAuthor;
  if (!quotedFrom.empty())
    quotedAuthor = quotedFrom == message.from ? sender : controller_.getContactDetails(quotedFrom);
  std::vector<std::string> albumImages;
  std::vector<std::string> albumIds;
  if (!message.albumId.empty() && albumMessages != nullptr) {
    for (const auto& albumMessage : *albumMessages) {
      albumImages.push_back(albumMessage.image);
      albumIds.push_back(albumMessage.id);
    }
  }
  std::string rendered;
  std::string renderedQuote;
  if (auto* messages = controller_.messageService()) {
    rendered = services::message::renderBlock(*messages, message.parsedText, channels);
    renderedQuote =
        services::message::renderBlock(*messages, message.quotedMessage->parsedText, channels);
  }
  std::vector<services::contacts::ContactsDto> contacts;
  if (const auto* contactsService = controller_.contactsService())
    contacts = contactsService->getContacts();
  const std::string unparsed = services::chat::replacePubKeysWithNames(contacts, message.text);
  auto record = shared::message_item::createMessageItem(
      message, sectionId, sender, sender.isCurrentUser, rendered, unparsed, albumImages, albumIds,
      services::contacts::ContactDetails{}, quotedAuthor, renderedQuote, "", "");
  return dispatch::make<MessageItem>(std::move(record));
}

}  // namespace modules::main::activity_center
