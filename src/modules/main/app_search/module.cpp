#include "modules/main/app_search/module.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "global/visual_identity.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"

namespace modules::main::app_search {

using core::types::ContentType;
using services::chat::ChatType;

namespace {

// A sticker or an image without words shows as a picture.
constexpr std::string_view kPictureText = "\xF0\x9F\x96\xBC\xEF\xB8\x8F";

std::string lastMessageTextOf(const services::chat::ChatDto& chat) {
  const auto& message = chat.lastMessage;
  if (message.contentType == ContentType::BridgeMessage) return message.bridgeMessage.content;
  if (message.contentType == ContentType::Sticker ||
      (message.contentType == ContentType::Image && message.text.empty()))
    return std::string(kPictureText);
  return message.text;
}

}  // namespace

void Module::buildChatSearchModel() {
  const std::string sectionId = delegate_.getSectionId();
  const std::string sectionName = delegate_.getSectionName(sectionId);
  std::vector<ChatSearchItem> items;
  if (const auto& chats = controller_.chatService()) {
    for (const auto& chat : chats->getAllChats()) {
      if (auto item = buildChatSearchItem(chat, sectionId, sectionName))
        items.push_back(std::move(*item));
    }
  }
  view_->chatSearchModel().setItemsSilently(std::move(items));
}

std::optional<ChatSearchItem> Module::buildChatSearchItem(const services::chat::ChatDto& chat,
                                                          std::string_view sectionId,
                                                          std::string_view sectionName) {
  const bool isChannel = chat.chatType == ChatType::CommunityChat && !chat.communityId.empty();
  if (isChannel) {
    if (!controller_.communityService()) return std::nullopt;
    const auto community = controller_.communityService()->getCommunityById(chat.communityId);
    const auto channel = std::find_if(community.chats.begin(), community.chats.end(),
                                      [&](const auto& held) { return held.id == chat.id; });
    if (channel == community.chats.end()) return std::nullopt;
    if (!channel->canView && channel->hideIfPermissionsNotMet) return std::nullopt;
  }
  ChatSearchItem item;
  item.chatId = chat.id;
  item.name = chat.name;
  item.icon = chat.icon;
  item.sectionId = sectionId;
  item.sectionName = sectionName;
  if (chat.chatType == ChatType::OneToOne && controller_.contactsService()) {
    const auto details = controller_.contactsService()->getContactDetails(chat.id);
    item.name = details.defaultDisplayName;
    item.icon = details.icon;
    item.colorId = global::colorIdOf(chat.id);
  }
  if (isChannel) {
    item.sectionId = chat.communityId;
    item.sectionName = delegate_.getSectionName(chat.communityId);
  }
  item.color = chat.color;
  item.emoji = chat.emoji;
  item.chatType = static_cast<std::int64_t>(chat.chatType);
  item.lastMessageText = lastMessageTextOf(chat);
  return item;
}

}  // namespace modules::main::app_search
