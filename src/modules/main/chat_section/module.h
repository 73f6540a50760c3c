#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/json_node.h"
#include "core/types/string_map.h"
#include "modules/main/chat_section/chat_content/io_interface.h"
#include "modules/main/chat_section/chat_content/users/module.h"
#include "modules/main/chat_section/controller.h"
#include "modules/main/chat_section/io_interface.h"
#include "modules/main/chat_section/permission_criteria.h"
#include "modules/main/chat_section/view.h"
#include "modules/main/io_interface.h"
#include "modules/main/section_services.h"
#include "modules/shared/ordered_modules.h"
#include "modules/shared/screen.h"
#include "services/community/dto/community.h"
#include "services/community/dto/community_metrics_type.h"

namespace modules::main::chat_section {

// The intervals QML hands over for the community's metrics chart, as JSON; none (and an ERROR)
// when the text is no JSON.
std::optional<core::json::JsonNode> readMetricsIntervals(std::string_view intervals);

// A permission that decides who may join, or in which role.
bool isJoinPermission(services::community::TokenPermissionType type);

// The community's chats the permission names, in the permission's order.
std::vector<services::chat::ChatDto> chatsOf(
    const services::community::CommunityDto& community,
    const services::community::CommunityTokenPermissionDto& permission);

// A chat's last message as its row shows it: a bridged message's own text, "🖼️" for a sticker
// or a picture without words, else the rendered text made plain (`communityChats` resolve
// channel links).
std::string listTextOf(const services::chat::MessageDto& message,
                       const std::vector<services::chat::ChatDto>& communityChats,
                       services::message::Service* messages);

// The personal chats, or one community's section: its load and load report, its chats'
// screens, the activation as a section, its active chat, opening a chat at a message and the
// answers to contact requests. UI thread only.
class Module : public ModuleInterface {
 public:
  Module(main::ModuleInterface& delegate, std::string sectionId, bool isCommunity,
         SectionServices services);

  void load(bool buildChats) override;
  bool isLoaded() override { return moduleLoaded_; }
  void viewDidLoad() override { checkAllSubmodulesLoaded(); }
  // The section's rows from its chats (the controller's collection), its categories first; the
  // chat last open in the section becomes the active one. Content modules load at first use.
  void onChatsLoaded(const std::vector<services::chat::ChatDto>& chats);
  void release() override;
  dispatch::QVariant getModuleAsVariant() override { return view_.variant().copy(); }

  void onActiveSectionChange(std::string_view sectionId) override;
  void setActiveItem(std::string_view itemId) override;
  void activeItemSet(std::string_view itemId) override;
  // The first row that is no category; nothing when every row is one.
  void setFirstChannelAsActive();
  void onDeactivateChatLoader(std::string_view chatId) override;
  void updateRequestToJoinState(RequestToJoinProgress state) override {
    view_->setRequestToJoinState(state);
  }
  void chatContentDidLoad() override { checkAllSubmodulesLoaded(); }
  void switchToOrCreateOneToOneChat(std::string_view chatId) override;
  bool communityContainsChat(std::string_view chatId) override {
    return chatContentModules_.contains(chatId);
  }
  void openCommunityChatAndScrollToMessage(std::string_view chatId,
                                           std::string_view messageId) override;

  void acceptContactRequest(std::string_view publicKey, std::string_view contactRequestId) override;
  void dismissContactRequest(std::string_view publicKey,
                             std::string_view contactRequestId) override;
  void acceptAllContactRequests() override;
  void dismissAllContactRequests() override;

  bool isCommunity() override { return controller_.isCommunitySection(); }
  std::string getMySectionId() override { return controller_.sectionId(); }
  dispatch::QVariant getChatContentModule(std::string_view chatId) override;
  // The community's member list; an empty QVariant in the personal section, which has none.
  dispatch::QVariant getSectionMemberList() override;

  void leaveChat(std::string_view chatId) override { controller_.leaveChat(chatId); }
  void createOneToOneChat(std::string_view chatId, std::string_view ensName) override;
  void createGroupChat(std::string_view communityId, std::string_view groupName,
                       std::string_view pubKeysJson) override;
  void unmuteChat(std::string_view chatId) override { controller_.unmuteChat(chatId); }
  void markAllMessagesRead(std::string_view chatId) override {
    controller_.markAllMessagesRead(chatId);
  }
  void clearChatHistory(std::string_view chatId) override { controller_.clearChatHistory(chatId); }
  void muteChat(std::string_view chatId, int interval) override {
    controller_.muteChat(chatId, interval);
  }
  void blockContact(std::string_view publicKey) override { controller_.blockContact(publicKey); }
  void addGroupMembers(std::string_view chatId, std::string_view pubKeysJson) override;
  void removeMemberFromGroupChat(std::string_view communityId, std::string_view chatId,
                                 std::string_view pubKey) override {
    controller_.removeMemberFromGroupChat(communityId, chatId, pubKey);
  }
  void removeMembersFromGroupChat(std::string_view communityId, std::string_view chatId,
                                  std::string_view pubKeysJson) override;
  void renameGroupChat(std::string_view chatId, std::string_view newName) override {
    controller_.renameGroupChat(chatId, newName);
  }
  void updateGroupChatDetails(std::string_view chatId, std::string_view newGroupName,
                              std::string_view newGroupColor,
                              std::string_view newGroupImage) override {
    controller_.updateGroupChatDetails(chatId, newGroupName, newGroupColor, newGroupImage);
  }
  void makeAdmin(std::string_view communityId, std::string_view chatId,
                 std::string_view pubKey) override {
    controller_.makeAdmin(communityId, chatId, pubKey);
  }

  void switchToChannel(std::string_view channelName) override;
  void leaveCommunity() override;
  void setCommunityMuted(int mutedType) override;
  std::string shareCommunityToUsers(std::string_view pubKeysJson,
                                    std::string_view inviteMessage) override;
  void markAllReadInCommunity() override;
  void removeCommunityChat(std::string_view chatId) override;
  void createCommunityChannel(std::string_view name, std::string_view description,
                              std::string_view emoji, std::string_view color,
                              std::string_view categoryId, bool viewersCanPostReactions,
                              bool hideIfPermissionsNotMet) override;
  void editCommunityChannel(std::string_view channelId, std::string_view name,
                            std::string_view description, std::string_view emoji,
                            std::string_view color, std::string_view categoryId, int position,
                            bool viewersCanPostReactions, bool hideIfPermissionsNotMet) override;
  void reorderCommunityChat(std::string_view categoryId, std::string_view chatId,
                            int position) override;
  void editCommunity(std::string_view name, std::string_view description,
                     std::string_view introMessage, std::string_view outroMessage, int access,
                     std::string_view color, std::string_view tags, std::string_view logoJsonData,
                     std::string_view bannerJsonData, bool historyArchiveSupportEnabled,
                     bool pinMessageAllMembersEnabled) override;
  std::string exportCommunity() override;
  void collectCommunityMetricsMessagesTimestamps(std::string_view intervals) override;
  void collectCommunityMetricsMessagesCount(std::string_view intervals) override;
  void setCommunityMetrics() override;
  void onCommunityCheckChannelPermissionsResponse(
      std::string_view chatId,
      const services::chat::CheckChannelPermissionsResponseDto& response) override;
  void acceptRequestToJoinCommunity(std::string_view requestId,
                                    std::string_view communityId) override {
    controller_.acceptRequestToJoinCommunity(requestId, communityId);
  }
  void declineRequestToJoinCommunity(std::string_view requestId,
                                     std::string_view communityId) override {
    controller_.declineRequestToJoinCommunity(requestId, communityId);
  }
  void removeUserFromCommunity(std::string_view pubKey) override {
    controller_.removeUserFromCommunity(pubKey);
  }
  void banUserFromCommunity(std::string_view pubKey, bool deleteAllMessages) override {
    controller_.banUserFromCommunity(pubKey, deleteAllMessages);
  }
  void unbanUserFromCommunity(std::string_view pubKey) override {
    controller_.unbanUserFromCommunity(pubKey);
  }
  void createCommunityCategory(std::string_view name,
                               const std::vector<std::string>& channels) override {
    controller_.createCommunityCategory(name, channels);
  }
  void editCommunityCategory(std::string_view categoryId, std::string_view name,
                             const std::vector<std::string>& channels) override {
    controller_.editCommunityCategory(categoryId, name, channels);
  }
  void deleteCommunityCategory(std::string_view categoryId) override {
    controller_.deleteCommunityCategory(categoryId);
  }
  void muteCategory(std::string_view categoryId, int interval) override {
    controller_.muteCategory(categoryId, interval);
  }
  void unmuteCategory(std::string_view categoryId) override {
    controller_.unmuteCategory(categoryId);
  }
  void reorderCommunityCategories(std::string_view categoryId, int position) override {
    controller_.reorderCommunityCategories(categoryId, position);
  }
  void toggleCollapsedCommunityCategoryAsync(std::string_view categoryId, bool collapsed) override {
    controller_.toggleCollapsedCommunityCategoryAsync(categoryId, collapsed);
  }
  // Resolves each criterion's token key and hands the permission to the community service; a
  // key without a token, or criteria that cannot be read, fail the save instead.
  void createOrEditCommunityTokenPermission(std::string_view permissionId, int permissionType,
                                            std::string_view tokenCriteriaJson,
                                            const std::vector<std::string>& channelIds,
                                            bool isPrivate) override;
  // Empties the member messages at once; the member's messages follow from the message service.
  void loadCommunityMemberMessages(std::string_view communityId,
                                   std::string_view memberPubKey) override;
  void deleteCommunityTokenPermission(std::string_view permissionId) override {
    controller_.deleteCommunityTokenPermission(permissionId);
  }
  void deleteCommunityMemberMessages(std::string_view memberPubKey, std::string_view messageId,
                                     std::string_view chatId) override {
    controller_.deleteCommunityMemberMessages(memberPubKey, messageId, chatId);
  }
  void changeMutedOnChat(std::string_view chatId, bool muted) override;
  void onGroupChatDetailsUpdated(std::string_view chatId, std::string_view name,
                                 std::string_view color, std::string_view icon) override;
  void onChatRenamed(std::string_view chatId, std::string_view newName) override;
  void onCommunityChannelDeletedOrChatLeft(std::string_view chatId) override;
  void prepareEditCategoryModel(std::string_view categoryId) override;
  ItemPtr addOrUpdateChat(const services::chat::ChatDto& chat, bool setChatAsActive,
                          bool insertIntoModel, bool isSectionBuild) override;
  bool doesCatOrChatExist(std::string_view id) override;
  void updateLastMessage(std::string_view chatId, std::int64_t timestamp,
                         const services::chat::MessageDto& message) override;
  void onNewMessagesReceived(std::string_view sectionIdMsgBelongsTo, std::string_view chatId,
                             services::chat::ChatType chatType, std::int64_t lastMessageTimestamp,
                             const services::chat::MessageDto& message) override;
  void updateChatUnreadState(std::string_view chatId, bool hasUnreadMessages,
                             std::int64_t notificationsCount) override;
  void refreshSectionNotifications() override;
  void onContactDetailsUpdated(std::string_view publicKey) override;
  void onAcceptRequestToJoinFailedNoPermission(std::string_view memberPubKey,
                                               std::string_view requestId) override;
  // Inserted into the chat list, and returned.
  // ---- the section's reactions to service events (section_reactions.cpp)
  void onMarkAllMessagesRead(const services::chat::ChatDto& chat) override;
  void onMarkMessageAsUnread(const services::chat::ChatDto& chat) override;
  void onSectionMutedChanged() override { refreshSectionNotifications(); }
  void contactsStatusUpdated(
      const std::vector<services::chat::StatusUpdateDto>& statusUpdates) override;
  void setLoadingHistoryMessagesInProgress(bool inProgress) override;
  void onContactAdded(std::string_view publicKey, bool fromBackup) override;
  void onContactRejected(std::string_view publicKey) override;
  void onContactBlocked(std::string_view publicKey) override;
  void onContactUnblocked(std::string_view publicKey) override;
  void onCommunityChannelEdited(const services::chat::ChatDto& chat) override;
  void onCommunityCategoryCreated(const services::chat::Category& category,
                                  const std::vector<services::chat::ChatDto>& chats) override;
  void onCommunityCategoryDeleted(const services::chat::Category& category,
                                  const std::vector<services::chat::ChatDto>& chats) override;
  void onCommunityCategoryEdited(const services::chat::Category& category,
                                 const std::vector<services::chat::ChatDto>& chats) override;
  void onReorderCategory(std::string_view categoryId, std::int64_t position) override;
  void onCategoryNameChanged(const services::chat::Category& category) override;
  void onReorderChat(const services::chat::ChatDto& chat) override;
  void onReorderChats(const std::vector<services::chat::ChatDto>& chats) override;
  void onCategoryMuted(std::string_view categoryId) override;
  void onCategoryUnmuted(std::string_view categoryId) override;
  void onCommunityTokenPermissionCreationOrUpdateSucceeded() override;
  void onCommunityTokenPermissionDeletionFailed(std::string_view communityId) override;
  void onCommunityTokenPermissionCreationFailed(std::string_view communityId) override;
  void onCommunityTokenPermissionUpdateFailed(std::string_view communityId) override;
  void setPermissionsToJoinCheckOngoing(bool ongoing) override;
  void onWaitingOnNewCommunityOwnerToConfirmRequestToRejoin() override;
  void onKickedFromCommunity() override;
  void onJoinedCommunity() override;
  void communityMemberReevaluationStatusUpdated(std::int64_t status) override;
  void updateCommunityMemberList(const std::vector<services::chat::ChatMember>& members) override;
  void onCommunityMemberMessagesLoaded(
      const std::vector<services::chat::MessageDto>& messages) override;
  void onCommunityMemberMessagesDeleted(const std::vector<std::string>& messageIds) override;
  // One of a member's messages as the member messages list shows it.
  shared::message_item::ItemPtr createMemberMessageItem(const services::chat::MessageDto& message);
  // Every member's key has a cached contact record after.
  void cacheMemberContacts(const std::vector<services::chat::ChatMember>& members);

  // ---- the community's token permissions (token_permissions.cpp)
  void onCommunityTokenPermissionCreated(
      std::string_view communityId,
      const services::community::CommunityTokenPermissionDto& permission) override;
  void onCommunityTokenPermissionUpdated(
      std::string_view communityId,
      const services::community::CommunityTokenPermissionDto& permission) override;
  void onCommunityTokenPermissionDeleted(
      std::string_view communityId,
      const services::community::CommunityTokenPermissionDto& permission) override;
  void onCommunityCheckPermissionsToJoinResponse(
      const services::community::CheckPermissionsToJoinResponseDto& response) override;

  ItemPtr buildCategoryItem(const services::chat::Category& category, MemberRole memberRole,
                            std::string_view communityId);
  shared::user_model::Model::ItemPtr buildContactUserItem(std::string_view publicKey);
  // The community's token permissions in one reset, then whether one is needed to join.
  void rebuildTokenPermissions();
  void updateRequiresTokenPermissionToJoin();
  void refreshAmIMember();

  Controller& controller() { return controller_; }
  View& view() const { return view_.view(); }
  // The screens of the section's chats by chat id, in the order they were collected.
  using ChatContentModules = shared::OrderedModules<chat_content::ModuleInterface>;
  const ChatContentModules& chatContentModules() const { return chatContentModules_; }
  chat_content::users::Module* membersListModule() const { return membersListModule_.get(); }

 private:
  // The section's community as the community service holds it, without a copy: read it before
  // asking the service anything else. The empty community in the personal section.
  const services::community::CommunityDto& sectionCommunity() const;
  ItemPtr buildChatItem(const services::chat::ChatDto& chat, std::string_view communityId,
                        bool active);
  // The personal section's incoming contact requests.
  void fillContactRequests();
  // Applies a permission check's results to the token permission rows; true when one changed.
  bool applyPermissionCheckResults(
      const services::chat::ViewOnlyOrViewAndPostPermissionsResponseDto& results,
      const services::community::CommunityDto& community);
  // A channel the user may not both view and post in is checked again; the check's rows settle.
  void checkActiveChannel(const Item& row);
  // Keeps the section's place in the queue of loaded chat views; switches off the oldest.
  void keepChatInMemory();
  // The first run that finds every chat loaded marks the section loaded and reports it.
  void checkAllSubmodulesLoaded();
  // Whether every channel is hidden for lack of permission; moves off an active channel that is.
  void refreshHiddenChannels();
  // Posts the community service's metrics task for the section's community.
  void collectCommunityMetrics(services::community::CommunityMetricsType type,
                               std::string_view intervals);

  // While the section builds its rows: its community and that community's chats by id, read
  // once rather than once per chat.
  struct SectionBuild {
    services::community::CommunityDto community;
    core::types::StringMap<const services::chat::ChatDto*> chats;
  };

  main::ModuleInterface& delegate_;
  Controller controller_;
  std::optional<SectionBuild> sectionBuild_;
  shared::OwnedView<View> view_;
  ChatContentModules chatContentModules_;
  // The community's members; none in the personal section.
  std::unique_ptr<chat_content::users::Module> membersListModule_;
  bool moduleLoaded_ = false;
  bool chatsLoaded_ = false;
};

}  // namespace modules::main::chat_section
