#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dispatch/module_interface.h"
#include "modules/main/chat_section/item.h"
#include "modules/main/chat_section/request_to_join_progress.h"
#include "services/chat/dto/channel_permissions.h"
#include "services/chat/dto/chat.h"
#include "services/chat/dto/message.h"
#include "services/chat/dto/status_update.h"
#include "services/community/dto/join_permissions.h"
#include "services/community/dto/token_permission.h"

namespace modules::main::chat_section {

// What the main module, and the section's own view and chats, ask of a chat section module:
// the personal chats, or one community. An operation a module does not override fails with
// "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  using dispatch::ModuleInterface::load;
  // Subscribes the section's events; with `buildChats` collects its chats at once; loads its
  // view. The section reports to the main module once its chats have loaded.
  virtual void load(bool /*buildChats*/) { dispatch::noImplementation(); }
  // Told to every chat section at each activation: the section with that id activates itself
  // and reports its active chat to the main module; the others mark themselves inactive.
  virtual void onActiveSectionChange(std::string_view /*sectionId*/) {
    dispatch::noImplementation();
  }
  // Makes that chat the section's active one and tells the main module.
  virtual void setActiveItem(std::string_view /*itemId*/) { dispatch::noImplementation(); }
  // Shows the item (loading its chat screen when needed) and tells the main module.
  virtual void activeItemSet(std::string_view /*itemId*/) { dispatch::noImplementation(); }
  virtual void onDeactivateChatLoader(std::string_view /*chatId*/) { dispatch::noImplementation(); }
  virtual void updateRequestToJoinState(RequestToJoinProgress) { dispatch::noImplementation(); }
  // Opens one of the section's chats and scrolls it to the message; nothing for a chat the
  // section does not hold.
  virtual void openCommunityChatAndScrollToMessage(std::string_view /*chatId*/,
                                                   std::string_view /*messageId*/) {
    dispatch::noImplementation();
  }
  // The personal section only: makes itself the active section, then opens the one-to-one chat
  // with the key when it holds it. A community section does nothing.
  virtual void switchToOrCreateOneToOneChat(std::string_view /*chatId*/) {
    dispatch::noImplementation();
  }
  // Whether the section holds a screen for that chat.
  virtual bool communityContainsChat(std::string_view /*chatId*/) { dispatch::noImplementation(); }
  // A chat of the section reports that it has loaded.
  virtual void chatContentDidLoad() { dispatch::noImplementation(); }
  // An empty request id acts on the contact's latest request.
  virtual void acceptContactRequest(std::string_view /*publicKey*/,
                                    std::string_view /*contactRequestId*/) {
    dispatch::noImplementation();
  }
  virtual void dismissContactRequest(std::string_view /*publicKey*/,
                                     std::string_view /*contactRequestId*/) {
    dispatch::noImplementation();
  }

  virtual bool isCommunity() { dispatch::noImplementation(); }
  virtual std::string getMySectionId() { dispatch::noImplementation(); }
  // The QVariant of the chat's content screen; an empty one when the section holds none.
  virtual dispatch::QVariant getChatContentModule(std::string_view /*chatId*/) {
    dispatch::noImplementation();
  }
  // The section's member list for QML; an empty QVariant while there is none.
  virtual dispatch::QVariant getSectionMemberList() { dispatch::noImplementation(); }
  virtual void acceptAllContactRequests() { dispatch::noImplementation(); }
  virtual void dismissAllContactRequests() { dispatch::noImplementation(); }

  // ---- the section's chats and group chats ----
  // A row for the chat, new or refreshed; none for another section's chat or before the
  // section's chats have loaded. A new chat gets its (unloaded) content module.
  virtual ItemPtr addOrUpdateChat(const services::chat::ChatDto& /*chat*/, bool /*setChatAsActive*/,
                                  bool /*insertIntoModel*/, bool /*isSectionBuild*/) {
    dispatch::noImplementation();
  }
  // A chat or category row with that id is in the list.
  virtual bool doesCatOrChatExist(std::string_view /*id*/) { dispatch::noImplementation(); }
  // The row's last message and its time.
  virtual void updateLastMessage(std::string_view /*chatId*/, std::int64_t /*timestamp*/,
                                 const services::chat::MessageDto& /*message*/) {
    dispatch::noImplementation();
  }
  // A new message of the section: its row, its category's unread mark and, unless it is the
  // user's own or muted, a message notification.
  virtual void onNewMessagesReceived(std::string_view /*sectionIdMsgBelongsTo*/,
                                     std::string_view /*chatId*/,
                                     services::chat::ChatType /*chatType*/,
                                     std::int64_t /*lastMessageTimestamp*/,
                                     const services::chat::MessageDto& /*message*/) {
    dispatch::noImplementation();
  }
  // The chat's row, screen and category, then the section's badge.
  virtual void updateChatUnreadState(std::string_view /*chatId*/, bool /*hasUnreadMessages*/,
                                     std::int64_t /*notificationsCount*/) {
    dispatch::noImplementation();
  }
  // Tells the main module the section's unread messages and mentions.
  virtual void refreshSectionNotifications() { dispatch::noImplementation(); }
  // The personal section's contact request and one-to-one row of that contact.
  virtual void onContactDetailsUpdated(std::string_view /*publicKey*/) {
    dispatch::noImplementation();
  }
  // Accepting a member failed for lack of permission: the view opens its popup.
  virtual void onAcceptRequestToJoinFailedNoPermission(std::string_view /*memberPubKey*/,
                                                       std::string_view /*requestId*/) {
    dispatch::noImplementation();
  }
  virtual void createOneToOneChat(std::string_view /*chatId*/, std::string_view /*ensName*/) {
    dispatch::noImplementation();
  }
  virtual void leaveChat(std::string_view /*chatId*/) { dispatch::noImplementation(); }
  // `interval` is the mute interval's code.
  virtual void muteChat(std::string_view /*chatId*/, int /*interval*/) {
    dispatch::noImplementation();
  }
  virtual void unmuteChat(std::string_view /*chatId*/) { dispatch::noImplementation(); }
  virtual void markAllMessagesRead(std::string_view /*chatId*/) { dispatch::noImplementation(); }
  virtual void clearChatHistory(std::string_view /*chatId*/) { dispatch::noImplementation(); }
  virtual void blockContact(std::string_view /*publicKey*/) { dispatch::noImplementation(); }
  // The group operations take lists of keys as QML's JSON text.
  virtual void addGroupMembers(std::string_view /*chatId*/, std::string_view /*pubKeysJson*/) {
    dispatch::noImplementation();
  }
  virtual void removeMemberFromGroupChat(std::string_view /*communityId*/,
                                         std::string_view /*chatId*/, std::string_view /*pubKey*/) {
    dispatch::noImplementation();
  }
  virtual void removeMembersFromGroupChat(std::string_view /*communityId*/,
                                          std::string_view /*chatId*/,
                                          std::string_view /*pubKeysJson*/) {
    dispatch::noImplementation();
  }
  virtual void renameGroupChat(std::string_view /*chatId*/, std::string_view /*newName*/) {
    dispatch::noImplementation();
  }
  virtual void updateGroupChatDetails(std::string_view /*chatId*/,
                                      std::string_view /*newGroupName*/,
                                      std::string_view /*newGroupColor*/,
                                      std::string_view /*newGroupImage*/) {
    dispatch::noImplementation();
  }
  virtual void makeAdmin(std::string_view /*communityId*/, std::string_view /*chatId*/,
                         std::string_view /*pubKey*/) {
    dispatch::noImplementation();
  }
  virtual void createGroupChat(std::string_view /*communityId*/, std::string_view /*groupName*/,
                               std::string_view /*pubKeysJson*/) {
    dispatch::noImplementation();
  }

  // ---- a community section's administration ----
  virtual void acceptRequestToJoinCommunity(std::string_view /*requestId*/,
                                            std::string_view /*communityId*/) {
    dispatch::noImplementation();
  }
  virtual void declineRequestToJoinCommunity(std::string_view /*requestId*/,
                                             std::string_view /*communityId*/) {
    dispatch::noImplementation();
  }
  virtual void removeUserFromCommunity(std::string_view /*pubKey*/) {
    dispatch::noImplementation();
  }
  virtual void banUserFromCommunity(std::string_view /*pubKey*/, bool /*deleteAllMessages*/) {
    dispatch::noImplementation();
  }
  virtual void unbanUserFromCommunity(std::string_view /*pubKey*/) { dispatch::noImplementation(); }
  virtual void createCommunityCategory(std::string_view /*name*/,
                                       const std::vector<std::string>& /*channels*/) {
    dispatch::noImplementation();
  }
  virtual void editCommunityCategory(std::string_view /*categoryId*/, std::string_view /*name*/,
                                     const std::vector<std::string>& /*channels*/) {
    dispatch::noImplementation();
  }
  virtual void deleteCommunityCategory(std::string_view /*categoryId*/) {
    dispatch::noImplementation();
  }
  // The chat's row, muted or not.
  virtual void changeMutedOnChat(std::string_view /*chatId*/, bool /*muted*/) {
    dispatch::noImplementation();
  }
  virtual void onGroupChatDetailsUpdated(std::string_view /*chatId*/, std::string_view /*name*/,
                                         std::string_view /*color*/, std::string_view /*icon*/) {
    dispatch::noImplementation();
  }
  // The row and the channel lists of the token permissions take the new name.
  virtual void onChatRenamed(std::string_view /*chatId*/, std::string_view /*newName*/) {
    dispatch::noImplementation();
  }
  // The chat's row and screen go; leaving the active chat opens the first channel.
  virtual void onCommunityChannelDeletedOrChatLeft(std::string_view /*chatId*/) {
    dispatch::noImplementation();
  }
  // Fills the view's list of channels offered while the category is edited.
  virtual void prepareEditCategoryModel(std::string_view /*categoryId*/) {
    dispatch::noImplementation();
  }
  virtual void muteCategory(std::string_view /*categoryId*/, int /*interval*/) {
    dispatch::noImplementation();
  }
  virtual void unmuteCategory(std::string_view /*categoryId*/) { dispatch::noImplementation(); }
  virtual void reorderCommunityCategories(std::string_view /*categoryId*/, int /*position*/) {
    dispatch::noImplementation();
  }
  // Stores the collapsed state in the backend; the list shows it already.
  virtual void toggleCollapsedCommunityCategoryAsync(std::string_view /*categoryId*/,
                                                     bool /*collapsed*/) {
    dispatch::noImplementation();
  }
  virtual void createOrEditCommunityTokenPermission(std::string_view /*permissionId*/,
                                                    int /*permissionType*/,
                                                    std::string_view /*tokenCriteriaJson*/,
                                                    const std::vector<std::string>& /*channelIds*/,
                                                    bool /*isPrivate*/) {
    dispatch::noImplementation();
  }
  virtual void deleteCommunityTokenPermission(std::string_view /*permissionId*/) {
    dispatch::noImplementation();
  }
  virtual void loadCommunityMemberMessages(std::string_view /*communityId*/,
                                           std::string_view /*memberPubKey*/) {
    dispatch::noImplementation();
  }
  // The one message, or with empty ids all the member's messages in the community.
  virtual void deleteCommunityMemberMessages(std::string_view /*memberPubKey*/,
                                             std::string_view /*messageId*/,
                                             std::string_view /*chatId*/) {
    dispatch::noImplementation();
  }
  // Activates the section's first channel of that exact name, by position.
  virtual void switchToChannel(std::string_view /*channelName*/) { dispatch::noImplementation(); }
  virtual void leaveCommunity() { dispatch::noImplementation(); }
  virtual void setCommunityMuted(int /*mutedType*/) { dispatch::noImplementation(); }
  // Empty on success, else the failure.
  virtual std::string shareCommunityToUsers(std::string_view /*pubKeysJson*/,
                                            std::string_view /*inviteMessage*/) {
    dispatch::noImplementation();
  }
  virtual void markAllReadInCommunity() { dispatch::noImplementation(); }
  // Only a chat the section holds a screen for.
  virtual void removeCommunityChat(std::string_view /*chatId*/) { dispatch::noImplementation(); }
  virtual void createCommunityChannel(std::string_view /*name*/, std::string_view /*description*/,
                                      std::string_view /*emoji*/, std::string_view /*color*/,
                                      std::string_view /*categoryId*/,
                                      bool /*viewersCanPostReactions*/,
                                      bool /*hideIfPermissionsNotMet*/) {
    dispatch::noImplementation();
  }
  virtual void editCommunityChannel(std::string_view /*channelId*/, std::string_view /*name*/,
                                    std::string_view /*description*/, std::string_view /*emoji*/,
                                    std::string_view /*color*/, std::string_view /*categoryId*/,
                                    int /*position*/, bool /*viewersCanPostReactions*/,
                                    bool /*hideIfPermissionsNotMet*/) {
    dispatch::noImplementation();
  }
  // The list shows places from 0, the backend counts them from 1.
  virtual void reorderCommunityChat(std::string_view /*categoryId*/, std::string_view /*chatId*/,
                                    int /*position*/) {
    dispatch::noImplementation();
  }
  virtual void editCommunity(std::string_view /*name*/, std::string_view /*description*/,
                             std::string_view /*introMessage*/, std::string_view /*outroMessage*/,
                             int /*access*/, std::string_view /*color*/, std::string_view /*tags*/,
                             std::string_view /*logoJsonData*/, std::string_view /*bannerJsonData*/,
                             bool /*historyArchiveSupportEnabled*/,
                             bool /*pinMessageAllMembersEnabled*/) {
    dispatch::noImplementation();
  }
  // The community's export (a secret); empty when it failed.
  virtual std::string exportCommunity() { dispatch::noImplementation(); }
  // `intervals` is JSON text; the result comes back with "communityMetricsUpdated".
  virtual void collectCommunityMetricsMessagesTimestamps(std::string_view /*intervals*/) {
    dispatch::noImplementation();
  }
  virtual void collectCommunityMetricsMessagesCount(std::string_view /*intervals*/) {
    dispatch::noImplementation();
  }
  // Shows the community's metrics kept by the community service.
  virtual void setCommunityMetrics() { dispatch::noImplementation(); }
  // A finished check of one channel's token permissions.
  virtual void onCommunityCheckChannelPermissionsResponse(
      std::string_view /*chatId*/,
      const services::chat::CheckChannelPermissionsResponseDto& /*response*/) {
    dispatch::noImplementation();
  }
  // ---- what the section does when a service reports a change ----
  virtual void onMarkAllMessagesRead(const services::chat::ChatDto& /*chat*/) {
    dispatch::noImplementation();
  }
  virtual void onMarkMessageAsUnread(const services::chat::ChatDto& /*chat*/) {
    dispatch::noImplementation();
  }
  virtual void onSectionMutedChanged() { dispatch::noImplementation(); }
  virtual void contactsStatusUpdated(
      const std::vector<services::chat::StatusUpdateDto>& /*statusUpdates*/) {
    dispatch::noImplementation();
  }
  virtual void setLoadingHistoryMessagesInProgress(bool /*inProgress*/) {
    dispatch::noImplementation();
  }
  virtual void onContactAdded(std::string_view /*publicKey*/, bool /*fromBackup*/) {
    dispatch::noImplementation();
  }
  virtual void onContactRejected(std::string_view /*publicKey*/) { dispatch::noImplementation(); }
  virtual void onContactBlocked(std::string_view /*publicKey*/) { dispatch::noImplementation(); }
  virtual void onContactUnblocked(std::string_view /*publicKey*/) { dispatch::noImplementation(); }
  virtual void onCommunityChannelEdited(const services::chat::ChatDto& /*chat*/) {
    dispatch::noImplementation();
  }
  virtual void onCommunityCategoryCreated(const services::chat::Category& /*category*/,
                                          const std::vector<services::chat::ChatDto>& /*chats*/) {
    dispatch::noImplementation();
  }
  virtual void onCommunityCategoryDeleted(const services::chat::Category& /*category*/,
                                          const std::vector<services::chat::ChatDto>& /*chats*/) {
    dispatch::noImplementation();
  }
  virtual void onCommunityCategoryEdited(const services::chat::Category& /*category*/,
                                         const std::vector<services::chat::ChatDto>& /*chats*/) {
    dispatch::noImplementation();
  }
  virtual void onReorderCategory(std::string_view /*categoryId*/, std::int64_t /*position*/) {
    dispatch::noImplementation();
  }
  virtual void onCategoryNameChanged(const services::chat::Category& /*category*/) {
    dispatch::noImplementation();
  }
  virtual void onReorderChat(const services::chat::ChatDto& /*chat*/) {
    dispatch::noImplementation();
  }
  virtual void onReorderChats(const std::vector<services::chat::ChatDto>& /*chats*/) {
    dispatch::noImplementation();
  }
  virtual void onCategoryMuted(std::string_view /*categoryId*/) { dispatch::noImplementation(); }
  virtual void onCategoryUnmuted(std::string_view /*categoryId*/) { dispatch::noImplementation(); }
  virtual void onCommunityTokenPermissionCreationOrUpdateSucceeded() {
    dispatch::noImplementation();
  }
  virtual void onCommunityTokenPermissionDeletionFailed(std::string_view /*communityId*/) {
    dispatch::noImplementation();
  }
  virtual void onCommunityTokenPermissionCreationFailed(std::string_view /*communityId*/) {
    dispatch::noImplementation();
  }
  virtual void onCommunityTokenPermissionUpdateFailed(std::string_view /*communityId*/) {
    dispatch::noImplementation();
  }
  virtual void onCommunityTokenPermissionCreated(
      std::string_view /*communityId*/,
      const services::community::CommunityTokenPermissionDto& /*permission*/) {
    dispatch::noImplementation();
  }
  virtual void onCommunityTokenPermissionUpdated(
      std::string_view /*communityId*/,
      const services::community::CommunityTokenPermissionDto& /*permission*/) {
    dispatch::noImplementation();
  }
  virtual void onCommunityTokenPermissionDeleted(
      std::string_view /*communityId*/,
      const services::community::CommunityTokenPermissionDto& /*permission*/) {
    dispatch::noImplementation();
  }
  virtual void onCommunityCheckPermissionsToJoinResponse(
      const services::community::CheckPermissionsToJoinResponseDto& /*response*/) {
    dispatch::noImplementation();
  }
  virtual void setPermissionsToJoinCheckOngoing(bool /*ongoing*/) { dispatch::noImplementation(); }
  virtual void onWaitingOnNewCommunityOwnerToConfirmRequestToRejoin() {
    dispatch::noImplementation();
  }
  virtual void onKickedFromCommunity() { dispatch::noImplementation(); }
  virtual void onJoinedCommunity() { dispatch::noImplementation(); }
  virtual void communityMemberReevaluationStatusUpdated(std::int64_t /*status*/) {
    dispatch::noImplementation();
  }
  virtual void updateCommunityMemberList(
      const std::vector<services::chat::ChatMember>& /*members*/) {
    dispatch::noImplementation();
  }
  virtual void onCommunityMemberMessagesLoaded(
      const std::vector<services::chat::MessageDto>& /*messages*/) {
    dispatch::noImplementation();
  }
  virtual void onCommunityMemberMessagesDeleted(const std::vector<std::string>& /*messageIds*/) {
    dispatch::noImplementation();
  }
};

}  // namespace modules::main::chat_section
