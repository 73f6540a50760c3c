// The section's operations on the chat, contacts, community and message services: each adds
// the section's community (or, for a group chat, none in the personal section) to what QML
// gave. A service that is not built yet does nothing.
#include <algorithm>

#include "modules/main/chat_section/controller.h"
#include "modules/main/chat_section/io_interface.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/message/service.h"

namespace modules::main::chat_section {

// Gives the id as a new string, so call sites hand the service a temporary that lives only until
// the call's statement ends. In a community section with id "c1" the result is "c1"; in the
// personal section it is the empty string, because that section's own id does not name a
// community.
std::string Controller::groupChatCommunityId() const {
  return isCommunitySection_ ? sectionId_ : std::string();
}

// Unlike the plain forwards below, this uses the service's answer: the made chat goes on to the
// module, which adds its row.
void Controller::createOneToOneChat(std::string_view chatId) {
  // The service is looked up again at each call instead of being kept, so one that is built after
  // the controller is picked up.
  const auto& chats = services_->chatService;
  if (!chats) return;
  const auto created = chats->createOneToOneChat(chatId);
  // The delegate stays null until `init`, and the chat has already been requested by then, so a
  // call before `init` can make a chat without a row. The flags are, in order, set as active,
  // insert into the list, and not part of the section's first build.
  if (created && delegate_) delegate_->addOrUpdateChat(*created, true, true, false);
}

// The community is the caller's choice here and is not taken from `groupChatCommunityId()`.
void Controller::createGroupChat(std::string_view communityId, std::string_view groupName,
                                 const std::vector<std::string>& pubKeys) {
  const auto& chats = services_->chatService;
  if (!chats) return;
  const auto created = chats->createGroupChat(communityId, groupName, pubKeys);
  if (created && delegate_) delegate_->addOrUpdateChat(*created, true, true, false);
}

// Leaves the delegate alone, in contrast to `createOneToOneChat`: no row is added and nothing is
// activated here, since that follows from the service's event.
void Controller::switchToOrCreateOneToOneChat(std::string_view chatId, std::string_view ensName) {
  if (const auto& chats = services_->chatService)
    chats->switchToOrCreateOneToOneChat(chatId, ensName);
}

void Controller::unmuteChat(std::string_view chatId) {
  if (const auto& chats = services_->chatService) chats->unmuteChat(chatId);
}

void Controller::clearChatHistory(std::string_view chatId) {
  if (const auto& chats = services_->chatService) chats->clearChatHistory(chatId);
}

// Goes to the message service, not the chat service, so it depends on a different pointer than the
// chat operations around it.
void Controller::markAllMessagesRead(std::string_view chatId) {
  if (const auto& messages = services_->messageService) messages->markAllMessagesRead(chatId);
}

void Controller::leaveChat(std::string_view chatId) {
  if (const auto& chats = services_->chatService) chats->leaveChat(chatId);
}

// `interval` is a code, not a length of time, and is passed on unchecked.
void Controller::muteChat(std::string_view chatId, int interval) {
  if (const auto& chats = services_->chatService) chats->muteChat(chatId, interval);
}

void Controller::blockContact(std::string_view publicKey) {
  if (const auto& contacts = services_->contactsService) contacts->blockContact(publicKey);
}

// Takes the community from the section, whereas the two removals below pass on the one they are
// given.
void Controller::addGroupMembers(std::string_view chatId, const std::vector<std::string>& pubKeys) {
  if (const auto& chats = services_->chatService)
    chats->addGroupMembers(groupChatCommunityId(), chatId, pubKeys);
}

void Controller::removeMemberFromGroupChat(std::string_view communityId, std::string_view chatId,
                                           std::string_view pubKey) {
  if (const auto& chats = services_->chatService)
    chats->removeMemberFromGroupChat(communityId, chatId, pubKey);
}

void Controller::removeMembersFromGroupChat(std::string_view communityId, std::string_view chatId,
                                            const std::vector<std::string>& pubKeys) {
  if (const auto& chats = services_->chatService)
    chats->removeMembersFromGroupChat(communityId, chatId, pubKeys);
}

void Controller::renameGroupChat(std::string_view chatId, std::string_view newName) {
  if (const auto& chats = services_->chatService)
    chats->renameGroupChat(groupChatCommunityId(), chatId, newName);
}

// All three details go out together on each call, with empty ones not filtered out here, so a
// caller changing one of them has to decide what to pass for the other two.
void Controller::updateGroupChatDetails(std::string_view chatId, std::string_view newGroupName,
                                        std::string_view newGroupColor,
                                        std::string_view newGroupImage) {
  if (const auto& chats = services_->chatService)
    chats->updateGroupChat(groupChatCommunityId(), chatId, newGroupName, newGroupColor,
                           newGroupImage);
}

void Controller::makeAdmin(std::string_view communityId, std::string_view chatId,
                           std::string_view pubKey) {
  if (const auto& chats = services_->chatService) chats->makeAdmin(communityId, chatId, pubKey);
}

// The ids change places between this signature and the service's. Both are string views, so the
// compiler would accept a swapped pair without complaint.
void Controller::acceptRequestToJoinCommunity(std::string_view requestId,
                                              std::string_view communityId) {
  if (const auto& communities = services_->communityService)
    communities->asyncAcceptRequestToJoinCommunity(communityId, requestId);
}

void Controller::declineRequestToJoinCommunity(std::string_view requestId,
                                               std::string_view communityId) {
  if (const auto& communities = services_->communityService)
    communities->asyncDeclineRequestToJoinCommunity(communityId, requestId);
}

// This and the section-bound operations below send `sectionId_` as the community without testing
// `isCommunitySection_`, so they make sense only when called on a community section.
void Controller::removeUserFromCommunity(std::string_view pubKey) {
  if (const auto& communities = services_->communityService)
    communities->removeUserFromCommunity(sectionId_, pubKey);
}

void Controller::banUserFromCommunity(std::string_view pubKey, bool deleteAllMessages) {
  if (const auto& communities = services_->communityService)
    communities->banUserFromCommunity(sectionId_, pubKey, deleteAllMessages);
}

void Controller::unbanUserFromCommunity(std::string_view pubKey) {
  if (const auto& communities = services_->communityService)
    communities->unbanUserFromCommunity(sectionId_, pubKey);
}

void Controller::createCommunityCategory(std::string_view name,
                                         const std::vector<std::string>& channels) {
  if (const auto& communities = services_->communityService)
    communities->createCommunityCategory(sectionId_, name, channels);
}

void Controller::editCommunityCategory(std::string_view categoryId, std::string_view name,
                                       const std::vector<std::string>& channels) {
  if (const auto& communities = services_->communityService)
    communities->editCommunityCategory(sectionId_, categoryId, name, channels);
}

void Controller::deleteCommunityCategory(std::string_view categoryId) {
  if (const auto& communities = services_->communityService)
    communities->deleteCommunityCategory(sectionId_, categoryId);
}

void Controller::muteCategory(std::string_view categoryId, int interval) {
  if (const auto& communities = services_->communityService)
    communities->muteCategory(sectionId_, categoryId, interval);
}

void Controller::unmuteCategory(std::string_view categoryId) {
  if (const auto& communities = services_->communityService)
    communities->unmuteCategory(sectionId_, categoryId);
}

// The lower bound is applied here: -1 becomes 0, while 3 stays 3. There is no upper bound, so a
// place past the last category reaches the service as given.
void Controller::reorderCommunityCategories(std::string_view categoryId, int position) {
  if (const auto& communities = services_->communityService)
    communities->reorderCommunityCategories(sectionId_, categoryId, std::max(position, 0));
}

// `collapsed` is the state wanted, not a request to flip the present one, so repeating a call asks
// for the same state again.
void Controller::toggleCollapsedCommunityCategoryAsync(std::string_view categoryId,
                                                       bool collapsed) {
  if (const auto& communities = services_->communityService)
    communities->toggleCollapsedCommunityCategoryAsync(sectionId_, categoryId, collapsed);
}

void Controller::deleteCommunityTokenPermission(std::string_view permissionId) {
  if (const auto& communities = services_->communityService)
    communities->deleteCommunityTokenPermission(sectionId_, permissionId);
}

// Empty message and chat ids are passed on as they are, and they widen the request from one
// message to all of the member's messages in the community. A caller that means a single message
// must therefore make sure that both ids are filled.
void Controller::deleteCommunityMemberMessages(std::string_view memberPubKey,
                                               std::string_view messageId,
                                               std::string_view chatId) {
  if (const auto& messages = services_->messageService)
    messages->deleteCommunityMemberMessages(sectionId_, memberPubKey, messageId, chatId);
}

}  // namespace modules::main::chat_section
