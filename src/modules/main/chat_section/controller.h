#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/subscriptions.h"
#include "modules/main/section_services.h"
#include "services/chat/dto/chat.h"
#include "services/contacts/dto/contacts.h"

namespace modules::main::chat_section {

class ModuleInterface;

// The section's way to the services, and where the section stands: its id, whether it is a
// community, whether it is the window's active section and its active chat. Every handler of
// the section's events is registered under the controller's one handler id; each handler decides
// whether its event concerns this section and calls the module. UI thread only.
class Controller {
 public:
  Controller(std::string sectionId, bool isCommunity, SectionServices services);
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  // Subscribes the section's events in table order; the community rows only in a community
  // section. The handlers call `delegate`. `release` disconnects every one of them.
  void init(ModuleInterface& delegate);
  void release() { events_.clear(); }
  // How many handlers the section holds on the bus.
  std::size_t subscriptionCount() const { return events_.size(); }
  const backend::Uuid& handlerId() const { return events_.handlerId(); }

  ModuleInterface& delegate() { return *delegate_; }
  services::contacts::ContactDetails getContactDetails(std::string_view contactId) const;

  const std::string& sectionId() const { return sectionId_; }
  bool isCommunitySection() const { return isCommunitySection_; }
  const SectionServices& services() const { return *services_; }
  // The same bundle, for the chat content modules to share.
  const shared::SharedServices& sharedServices() const { return services_; }

  // The section's chats: the personal chats, or the community's channels the chat service holds,
  // in the community's order with its own placing, categories and members.
  std::vector<services::chat::ChatDto> loadSectionChats() const;

  void acceptContactRequest(std::string_view publicKey, std::string_view contactRequestId);
  void dismissContactRequest(std::string_view publicKey, std::string_view contactRequestId);

  // ---- the module's operations, each with the section's own values (controller_forwards.cpp)
  // The community a group chat operation names: the section's, or none in the personal section.
  std::string groupChatCommunityId() const;
  // The chat service makes the chat; a made chat becomes the section's active row.
  void createOneToOneChat(std::string_view chatId);
  void createGroupChat(std::string_view communityId, std::string_view groupName,
                       const std::vector<std::string>& pubKeys);
  // Asks the personal section, through the chat service's event, to open or make the chat.
  void switchToOrCreateOneToOneChat(std::string_view chatId, std::string_view ensName);
  void unmuteChat(std::string_view chatId);
  void clearChatHistory(std::string_view chatId);
  void markAllMessagesRead(std::string_view chatId);
  void leaveChat(std::string_view chatId);
  void muteChat(std::string_view chatId, int interval);
  void blockContact(std::string_view publicKey);
  void addGroupMembers(std::string_view chatId, const std::vector<std::string>& pubKeys);
  void removeMemberFromGroupChat(std::string_view communityId, std::string_view chatId,
                                 std::string_view pubKey);
  void removeMembersFromGroupChat(std::string_view communityId, std::string_view chatId,
                                  const std::vector<std::string>& pubKeys);
  void renameGroupChat(std::string_view chatId, std::string_view newName);
  void updateGroupChatDetails(std::string_view chatId, std::string_view newGroupName,
                              std::string_view newGroupColor, std::string_view newGroupImage);
  void makeAdmin(std::string_view communityId, std::string_view chatId, std::string_view pubKey);
  // The service takes the community first.
  void acceptRequestToJoinCommunity(std::string_view requestId, std::string_view communityId);
  void declineRequestToJoinCommunity(std::string_view requestId, std::string_view communityId);
  void removeUserFromCommunity(std::string_view pubKey);
  void banUserFromCommunity(std::string_view pubKey, bool deleteAllMessages);
  void unbanUserFromCommunity(std::string_view pubKey);
  void createCommunityCategory(std::string_view name, const std::vector<std::string>& channels);
  void editCommunityCategory(std::string_view categoryId, std::string_view name,
                             const std::vector<std::string>& channels);
  void deleteCommunityCategory(std::string_view categoryId);
  void muteCategory(std::string_view categoryId, int interval);
  void unmuteCategory(std::string_view categoryId);
  // A place before the first is the first.
  void reorderCommunityCategories(std::string_view categoryId, int position);
  void toggleCollapsedCommunityCategoryAsync(std::string_view categoryId, bool collapsed);
  void deleteCommunityTokenPermission(std::string_view permissionId);
  void deleteCommunityMemberMessages(std::string_view memberPubKey, std::string_view messageId,
                                     std::string_view chatId);

  bool isCurrentSectionActive = false;
  bool allChannelsPermissionCheckOngoing = false;
  std::string activeItemId;

 private:
  std::string sectionId_;
  bool isCommunitySection_ = false;
  shared::SharedServices services_;
  ModuleInterface* delegate_ = nullptr;
  backend::ScopedEventEmitter events_;
};

}  // namespace modules::main::chat_section
