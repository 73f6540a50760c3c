/*
 * Keeps the chat search model in step with chats, contacts and communities. `buildChatSearchModel`
 * fills it from the chat service; the controller's event handlers then call the methods here to
 * add, change or remove rows, found by chat id. New rows come from `buildChatSearchItem`, which
 * also decides whether a channel may be listed. It shares `lastMessageTextOf` with
 * `updateLastMessage`, so a preview reads the same whether the row is new or updated.
 */
#include "modules/main/app_search/module.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "global/utils.h"
#include "global/visual_identity.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/message/message_html.h"
#include "services/message/service.h"

namespace modules::main::app_search {

using core::types::ContentType;
using services::chat::ChatType;

namespace {

// A sticker or an image without words shows as a picture.
constexpr std::string_view kPictureText = "\xF0\x9F\x96\xBC\xEF\xB8\x8F";

}  // namespace

void Module::load() {
  controller_.init();
  loadView();
}

void Module::release() {
  // The handlers are disconnected first, since they write into the view's models; the base class's
  // release runs last.
  controller_.release();
  controller_.resultItems.clear();
  LeafScreenModule::release();
}

// The first matching case wins: an image without text becomes the picture sign, while one with a
// caption falls through to its text. A bridge message must carry `bridgeMessage`, which is
// dereferenced directly.
std::string Module::lastMessageTextOf(const services::chat::MessageDto& message,
                                      const std::vector<services::chat::ChatDto>& channels) {
  if (message.contentType == ContentType::BridgeMessage) return message.bridgeMessage->content;
  if (message.contentType == ContentType::Sticker ||
      (message.contentType == ContentType::Image && message.text.empty()))
    return std::string(kPictureText);
  // Rendering the parsed text needs the message service; without it the message's raw text is
  // returned.
  const auto& messages = controller_.messageService();
  if (!messages) return message.text;
  return global::utilsInstance()->plainText(
      services::message::renderBlock(*messages, message.parsedText, channels));
}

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
  std::vector<services::chat::ChatDto> channels;
  if (isChannel) {
    if (!controller_.communityService()) return std::nullopt;
    auto community = controller_.communityService()->getCommunityById(chat.communityId);
    const auto channel = std::find_if(community.chats.begin(), community.chats.end(),
                                      [&](const auto& held) { return held.id == chat.id; });
    if (channel == community.chats.end()) return std::nullopt;
    // Both flags are read from the community's record of the channel, not from `chat`. A channel
    // the user cannot view keeps its row unless it is also marked to be hidden.
    if (!channel->canView && channel->hideIfPermissionsNotMet) return std::nullopt;
    // Kept for rendering the last message; for other chats the list stays empty.
    channels = std::move(community.chats);
  }
  ChatSearchItem item;
  item.chatId = chat.id;
  item.name = chat.name;
  item.icon = chat.icon;
  item.sectionId = sectionId;
  item.sectionName = sectionName;
  // A one-to-one chat's id is also its contact's id, so name and icon come from the contact when
  // the service is there.
  if (chat.chatType == ChatType::OneToOne && controller_.contactsService()) {
    const auto& details = controller_.contactsService()->contactDetails(chat.id);
    item.name = details.defaultDisplayName;
    item.icon = details.icon;
    item.colorId = global::colorIdOf(chat.id);
  }
  // Overrides the section the caller gave, so a channel is listed under its own community.
  if (isChannel) {
    item.sectionId = chat.communityId;
    item.sectionName = delegate_.getSectionName(chat.communityId);
  }
  item.color = chat.color;
  item.emoji = chat.emoji;
  item.chatType = static_cast<std::int64_t>(chat.chatType);
  item.lastMessageText = lastMessageTextOf(chat.lastMessage, channels);
  return item;
}

void Module::chatAdded(const services::chat::ChatDto& chat) {
  const std::string sectionId = delegate_.getSectionId();
  if (auto item = buildChatSearchItem(chat, sectionId, delegate_.getSectionName(sectionId)))
    view_->chatSearchModel().addChatItem(std::move(*item));
}

void Module::chatRemoved(std::string_view chatId) {
  auto& model = view_->chatSearchModel();
  if (const int row = model.findChatIndex(chatId); row != -1) model.removeChatItemAt(row);
}

void Module::communityEdited(const services::community::CommunityDto& community) {
  auto& model = view_->chatSearchModel();
  // The ids are gathered before any row changes, so the loop over `items()` is finished when the
  // model is updated.
  std::vector<std::string> chatIds;
  for (const auto& item : model.items())
    if (item.sectionId == community.id) chatIds.push_back(item.chatId);
  for (const auto& chatId : chatIds) model.updateChatSectionName(chatId, community.name);
}

// An active chat without a row is added, and an inactive chat with one is removed. An active chat
// that has a row is updated unless it is one-to-one: those rows are left to `contactUpdated`,
// because their name and icon come from the contact rather than the chat.
void Module::updateChatItems(const std::vector<services::chat::ChatDto>& chats) {
  auto& model = view_->chatSearchModel();
  for (const auto& chat : chats) {
    const int row = model.findChatIndex(chat.id);
    if (chat.active && row == -1) {
      const std::string sectionId = delegate_.getSectionId();
      if (auto item = buildChatSearchItem(chat, sectionId, delegate_.getSectionName(sectionId)))
        model.addChatItem(std::move(*item));
    } else if (chat.active && chat.chatType != ChatType::OneToOne) {
      model.updateChatItemDetails(chat.id, chat.name, chat.color, chat.icon, chat.emoji);
    } else if (!chat.active && row != -1) {
      model.removeChatItemAt(row);
    }
  }
}

void Module::contactUpdated(std::string_view contactId) {
  if (!controller_.contactsService()) return;
  const auto details = controller_.contactsService()->getContactDetails(contactId);
  // The contact id serves as the chat id here, which leads to the contact's one-to-one row.
  view_->chatSearchModel().updateChatItemDetails(contactId, details.defaultDisplayName, "",
                                                 details.icon, "");
}

void Module::updateLastMessage(std::string_view chatId, std::string_view sectionId,
                               services::chat::ChatType chatType,
                               const services::chat::MessageDto& message) {
  // Filled for a community chat with a known section, whose channels the text is rendered against;
  // otherwise the list passed on is empty.
  std::vector<services::chat::ChatDto> channels;
  if (chatType == ChatType::CommunityChat && !sectionId.empty() && controller_.communityService())
    channels = controller_.communityService()->getCommunityById(sectionId).chats;
  view_->chatSearchModel().updateChatLastMessageText(chatId, lastMessageTextOf(message, channels));
}

}  // namespace modules::main::app_search
