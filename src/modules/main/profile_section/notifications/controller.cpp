#include "modules/main/profile_section/notifications/controller.h"

#include "services/chat/event_args.h"
#include "services/chat/service.h"
#include "services/community/event_args.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/settings/service.h"

namespace modules::main::profile_section::notifications {

namespace sc = services::chat;
namespace sm = services::community;

Controller::Controller(ModuleInterface& delegate, const shared::Services& services)
    : delegate_(delegate),
      settingsService_(services.settingsService),
      chatService_(services.chatService),
      contactService_(services.contactsService),
      communityService_(services.communityService),
      subscriptions_(services.events) {}

void Controller::init() {
  // A community that could not be joined, made or imported gets no row.
  const auto addCommunity = [this](const sm::CommunityArgs& args) {
    if (args.error.empty()) delegate_.addCommunity(args.community);
  };
  subscriptions_.on(sm::communityJoined, addCommunity);
  subscriptions_.on(sm::communityCreated, addCommunity);
  subscriptions_.on(sm::communityImported, addCommunity);
  subscriptions_.on(sm::communityLeft, [this](const sm::CommunityIdArgs& args) {
    delegate_.removeItemWithId(args.communityId);
  });
  subscriptions_.on(sm::communityEdited, [this](const sm::CommunityArgs& args) {
    delegate_.editCommunity(args.community);
  });
  subscriptions_.on(sm::communityUpdated, [this](const sm::CommunitiesArgs& args) {
    for (const auto& community : args.communities) delegate_.editCommunity(community);
  });
  // Nothing emits it today; a chat it names is added like any other.
  subscriptions_.on(sc::chatAddedOrUpdated,
                    [this](const sc::ChatArgs& args) { delegate_.addChat(args.chatId); });
  subscriptions_.on(sc::channelLeft,
                    [this](const sc::ChatArgs& args) { delegate_.removeItemWithId(args.chatId); });
  subscriptions_.on(sc::chatUpdate, [this](const sc::ChatUpdateArgs& args) {
    for (const auto& chat : args.chats) delegate_.addChat(chat);
  });
  subscriptions_.on(sc::chatRenamed, [this](const sc::ChatRenameArgs& args) {
    delegate_.setName(args.id, args.newName);
  });
  subscriptions_.on(sc::switchToOrCreateOneToOneChat,
                    [this](const sc::OneToOneChatArgs& args) { delegate_.addChat(args.chatId); });
}

void Controller::visitActivePersonalChats(const std::function<void(const ChatDto&)>& visit) const {
  chatService_->visitActivePersonalChats(visit);
}

ChatDto Controller::getChatById(std::string_view chatId) const {
  return chatService_->getChatById(chatId);
}

const ContactDetails& Controller::getContactDetails(std::string_view id) const {
  return contactService_->contactDetails(id);
}

const std::vector<CommunityDto>& Controller::getAllCommunities() const {
  return communityService_->peekAllCommunities();
}

NotificationsExemptions Controller::getNotifSettingExemptions(std::string_view id) const {
  return settingsService_->getNotifSettingExemptions(id);
}

bool Controller::setNotifSettingExemptions(std::string_view id,
                                           const NotificationsExemptions& exemptions) {
  return settingsService_->setNotifSettingExemptions(id, exemptions);
}

bool Controller::deleteExemptions(std::string_view id) {
  return settingsService_->deleteExemptions(id);
}

}  // namespace modules::main::profile_section::notifications
