#include "modules/main/profile_section/notifications/module.h"

#include <utility>
#include <vector>

#include "global/global_events.h"
#include "global/global_singleton.h"

namespace modules::main::profile_section::notifications {

using services::chat::ChatType;

namespace {

// Only one-to-one and private group chats have exemptions of their own.
bool hasExemptions(const ChatDto& chat) {
  return chat.chatType == ChatType::OneToOne || chat.chatType == ChatType::PrivateGroupChat;
}

}  // namespace

ExemptionItem Module::createItem(std::string_view id, std::string_view name, std::string_view image,
                                 std::string_view color, std::int64_t joinedTimestamp,
                                 ExemptionItemType itemType) const {
  const NotificationsExemptions exemptions = controller_.getNotifSettingExemptions(id);
  return ExemptionItem{std::string(id),
                       std::string(name),
                       std::string(image),
                       std::string(color),
                       joinedTimestamp,
                       itemType,
                       exemptions.muteAllMessages,
                       exemptions.personalMentions,
                       exemptions.globalMentions,
                       exemptions.otherMessages};
}

ExemptionItem Module::createChatItem(const ChatDto& chat) const {
  if (chat.chatType == ChatType::OneToOne) {
    // The other party's name and picture, not the chat's own.
    const ContactDetails& details = controller_.getContactDetails(chat.id);
    return createItem(chat.id, details.dto.displayName, details.icon, chat.color, chat.joined,
                      ExemptionItemType::OneToOneChat);
  }
  return createItem(chat.id, chat.name, chat.icon, chat.color, chat.joined,
                    ExemptionItemType::GroupChat);
}

ExemptionItem Module::createCommunityItem(const CommunityDto& community) const {
  return createItem(community.id, community.name, community.images.thumbnail, community.color, 0,
                    ExemptionItemType::Community);
}

void Module::initModel() {
  std::vector<ExemptionItem> items;
  controller_.visitActivePersonalChats([&](const ChatDto& chat) {
    if (hasExemptions(chat)) items.push_back(createChatItem(chat));
  });
  for (const CommunityDto& community : controller_.getAllCommunities())
    if (community.joined || community.spectated) items.push_back(createCommunityItem(community));
  if (!items.empty()) view_->model().setItems(std::move(items));
}

void Module::sendTestNotification(const std::string& title, const std::string& message) {
  global::globalEventsInstance()->emitSignal("showTestNotification", title, message);
}

void Module::saveExemptions(const std::string& itemId, bool muteAllMessages,
                            const std::string& personalMentions, const std::string& globalMentions,
                            const std::string& otherMessages) {
  const NotificationsExemptions exemptions{muteAllMessages, personalMentions, globalMentions,
                                           otherMessages};
  if (!controller_.setNotifSettingExemptions(itemId, exemptions)) return;
  view_->model().updateExemptions(itemId, muteAllMessages, personalMentions, globalMentions,
                                  otherMessages);
}

void Module::addCommunity(const CommunityDto& community) {
  if (view_->model().findIndexForItemId(community.id) != -1) return;
  view_->model().addItem(createCommunityItem(community));
}

void Module::editCommunity(const CommunityDto& community) {
  view_->model().updateCommunityDetails(community.id, community.name, community.images.thumbnail,
                                        community.color);
}

void Module::removeItemWithId(const std::string& itemId) {
  if (controller_.deleteExemptions(itemId)) view_->model().removeItemById(itemId);
}

void Module::addChat(const ChatDto& chat) {
  if (!hasExemptions(chat) || view_->model().findIndexForItemId(chat.id) != -1) return;
  view_->model().addItem(createChatItem(chat));
}

void Module::addChat(const std::string& chatId) {
  if (view_->model().findIndexForItemId(chatId) != -1) return;
  const ChatDto chat = controller_.getChatById(chatId);
  if (hasExemptions(chat)) addChat(chat);
}

}  // namespace modules::main::profile_section::notifications
