/*
 * Builds the parts of an open chat around one controller, brings them up in a fixed order and
 * switches the chat between active and inactive. The controller supplies the chat id, the section
 * id and the services that the other methods work with. The did-load callbacks all run the same
 * check, and the first one to find the parts ready reports to the chat section. Operations that
 * need a service pass it the chat id and do nothing when that service is absent.
 */
#include "modules/main/chat_section/chat_content/module.h"

#include <utility>

#include "global/user_profile.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/message/message_html.h"
#include "services/message/service.h"

namespace modules::main::chat_section::chat_content {

using services::chat::ChatType;

namespace {

// Items carry their type as a plain integer, so the enum value is cast for the comparison.
bool isOneToOne(std::int64_t type) {
  return type == static_cast<std::int64_t>(ChatType::OneToOne);
}

}  // namespace

// Copies the bundle into a shared pointer and delegates, so the controller and the submodules work
// from that copy and not from the caller's object.
Module::Module(chat_section::ModuleInterface& delegate, std::string sectionId,
               const services::chat::ChatDto& chat, bool belongsToCommunity,
               const SectionServices& services)
    : Module(delegate, std::move(sectionId), chat, belongsToCommunity,
             std::make_shared<const SectionServices>(services)) {}

// The section id is moved into the controller, so the submodules must read it back from there and
// controller_ must stay declared before them. The services pointer must not be null, as the member
// list receives the bundle itself.
Module::Module(chat_section::ModuleInterface& delegate, std::string sectionId,
               const services::chat::ChatDto& chat, bool belongsToCommunity,
               const shared::SharedServices& services)
    : delegate_(delegate),
      view_(static_cast<ModuleInterface&>(*this)),
      controller_(*this, std::move(sectionId), chat.id, belongsToCommunity,
                  chat.chatType != ChatType::OneToOne, services),
      inputAreaModule_(std::make_unique<input_area::Module>(controller_.getMySectionId(), chat.id,
                                                            belongsToCommunity, services)),
      messagesModule_(std::make_unique<messages::Module>(controller_.getMySectionId(), chat.id,
                                                         belongsToCommunity, services)),
      usersModule_(
          std::make_unique<users::Module>(controller_.getMySectionId(), chat.id, belongsToCommunity,
                                          controller_.isUsersListAvailable(), *services, false)) {}

void Module::load(const Item& item) {
  controller_.init();

  std::string name = item.name;
  std::string icon = item.icon;
  auto trustStatus = core::types::TrustStatus::Unknown;
  bool isContact = false;
  // In a one-to-one chat the chat id is also the other party's contact id, so the header takes its
  // name and trust status from that contact. Other chats keep the item's name and icon, unknown
  // trust and no contact flag.
  if (isOneToOne(item.type)) {
    const auto contact = controller_.getContactById(controller_.chatId());
    name = services::contacts::getContactDisplayName(contact);
    // The same rule as isMutualContact(), applied to the contact already fetched; a change to one
    // belongs in both.
    isContact = contact.added && contact.hasAddedUs && !contact.removed && !contact.blocked;
    trustStatus = contact.trustStatus;
    // Without a thumbnail the item's own icon stays.
    if (!contact.image.thumbnail.empty()) icon = contact.image.thumbnail;
  }

  // The member list gets no did-load call here, so it has to be loaded before the last check
  // below. Loaded after it, the chat would not be reported by this method.
  usersModule_->load();
  view_->load();

  ChatDetailsFields fields;
  fields.id = item.id;
  fields.type = item.type;
  fields.belongsToCommunity = controller_.belongsToCommunity();
  fields.isUsersListAvailable = controller_.isUsersListAvailable();
  fields.name = std::move(name);
  fields.icon = std::move(icon);
  fields.color = item.color;
  fields.description = item.description;
  fields.emoji = item.emoji;
  fields.hasUnreadMessages = item.hasUnreadMessages;
  fields.notificationsCount = item.notificationsCount;
  fields.highlight = item.highlight;
  fields.muted = item.muted;
  fields.position = item.position;
  fields.trustStatus = trustStatus;
  fields.isContact = isContact;
  // A chat starts inactive whatever the item says; onMadeActive() turns the flag on.
  fields.active = false;
  fields.blocked = item.blocked;
  fields.canPost = item.canPost;
  fields.canView = item.canView;
  fields.canPostReactions = item.canPostReactions;
  fields.hideIfPermissionsNotMet = item.hideIfPermissionsNotMet;
  fields.missingEncryptionKey = item.missingEncryptionKey;
  fields.requiresPermissions = item.requiresPermissions;
  view_->chatDetails().setChatDetails(std::move(fields));
  view_->chatDetailsChanged();

  // The composer and the message list report to nobody: their loads end within the calls.
  inputAreaModule_->load();
  // The message list is loaded only after this, so it is the later messagesDidLoad() that can
  // complete the set.
  inputAreaDidLoad();
  messagesModule_->load();
  messagesDidLoad();
}

void Module::checkAllSubmodulesLoaded() {
  if (moduleLoaded_) return;
  if (!inputAreaModule_->isLoaded() || !messagesModule_->isLoaded() || !usersModule_->isLoaded())
    return;
  // Set before the section is told, so that isLoaded() is already true if the section asks during
  // the call, and a nested check returns at the top.
  moduleLoaded_ = true;
  delegate_.chatContentDidLoad();
}

void Module::onMadeActive() {
  messages::ModuleInterface& messages = *messagesModule_;
  // Once the first unseen message is known, the marker is reset only if something is unviewed: a
  // count of 5 resets it, 0 leaves it alone. Before that, the marker is reset and scrolled to
  // whatever the count.
  if (messages.isFirstUnseenMessageInitialized()) {
    if (controller_.getChatDetails().unviewedMessagesCount > 0) messages.resetNewMessagesMarker();
  } else {
    messages.resetAndScrollToNewMessagesMarker();
  }
  messages.reevaluateViewLoadingState();
  view_->chatDetails().setActive(true);
}

void Module::onMadeInactive() {
  if (controller_.getChatDetails().unviewedMessagesCount == 0)
    messagesModule_->removeNewMessagesMarker();
  view_->chatDetails().setActive(false);
}

void Module::scrollToMessage(std::string_view messageId) {
  messagesModule_->scrollToMessage(messageId);
}

// Fetches the contact afresh on each call, under the chat id, so the answer is meaningful only for
// a one-to-one chat.
bool Module::isMutualContact() {
  const auto contact = controller_.getContactById(controller_.chatId());
  return contact.hasAddedUs && contact.added && !contact.removed && !contact.blocked;
}

void Module::onMutualContactChanged() {
  view_->chatDetails().setIsContact(isMutualContact());
}

// Only asks the service; the pinned row is taken out in onUnpinMessage().
void Module::unpinMessage(std::string_view messageId) {
  if (const auto& messages = controller_.services().messageService)
    messages->pinUnpinMessage(controller_.chatId(), messageId, false);
}

void Module::muteChat(std::int64_t interval) {
  if (const auto& chats = controller_.services().chatService)
    chats->muteChat(controller_.chatId(), interval);
}

void Module::unmuteChat() {
  if (const auto& chats = controller_.services().chatService)
    chats->unmuteChat(controller_.chatId());
}

void Module::unblockChat() {
  if (const auto& contacts = controller_.services().contactsService)
    contacts->unblockContact(controller_.chatId());
}

void Module::markAllMessagesRead() {
  if (const auto& messages = controller_.services().messageService)
    messages->markAllMessagesRead(controller_.chatId());
}

void Module::markMessageRead(std::string_view msgID) {
  if (const auto& messages = controller_.services().messageService)
    messages->markCertainMessagesRead(controller_.chatId(), {std::string(msgID)});
}

void Module::clearChatHistory() {
  if (const auto& chats = controller_.services().chatService)
    chats->clearChatHistory(controller_.chatId());
}

void Module::leaveChat() {
  if (const auto& chats = controller_.services().chatService)
    chats->leaveChat(controller_.chatId());
}

// In a community the role comes from the section's community, and a missing community service
// means no. Elsewhere the user's entry in the chat's member list decides, and a user who is not
// listed is no admin.
bool Module::amIChatAdmin() {
  if (controller_.belongsToCommunity()) {
    const auto& communities = controller_.services().communityService;
    return communities &&
           isPrivilegedRole(communities->getCommunityById(controller_.getMySectionId()).memberRole);
  }
  const std::string me = global::userProfileInstance()->pubKey;
  for (const auto& member : controller_.getChatDetails().members)
    if (member.id == me) return isPrivilegedRole(member.role);
  return false;
}

void Module::release() {
  // Goes first so that no event handler can reach the view or the submodules once they are
  // released.
  controller_.release();
  view_.release();
  inputAreaModule_->release();
  messagesModule_->release();
  usersModule_->release();
}

}  // namespace modules::main::chat_section::chat_content
