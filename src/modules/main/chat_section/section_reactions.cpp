// What the section does when a service reports a change: the chat rows, the contact requests,
// the channels and categories, the community's state and a member's messages.
#include <string>
#include <vector>

#include "global/global_events.h"
#include "modules/main/chat_section/module.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"

namespace modules::main::chat_section {

namespace {

// Automatic and AlwaysOnline give true and any other value gives false, so a status type added
// later shows as Inactive until it is listed here.
bool isOnline(services::chat::StatusType type) {
  return type == services::chat::StatusType::Automatic ||
         type == services::chat::StatusType::AlwaysOnline;
}

}  // namespace

// ---- chat rows

void Module::onMarkAllMessagesRead(const services::chat::ChatDto& chat) {
  // The unread flag is worked out from the count in the dto, not assumed to be false: 0 unviewed
  // messages pass false, 3 pass true. The mentions count goes along unchanged.
  updateChatUnreadState(chat.id, chat.unviewedMessagesCount > 0, chat.unviewedMentionsCount);
}

void Module::onMarkMessageAsUnread(const services::chat::ChatDto& chat) {
  // The flag is forced to true and the unviewed count is not consulted, so the chat is marked even
  // when that count is 0.
  updateChatUnreadState(chat.id, true, chat.unviewedMentionsCount);
}

void Module::contactsStatusUpdated(
    const std::vector<services::chat::StatusUpdateDto>& statusUpdates) {
  // The contact's public key serves as the row id here, because a one-to-one chat is known by the
  // key of the other person.
  for (const auto& update : statusUpdates)
    view_->model().setOnlineStatus(update.publicKey, isOnline(update.statusType)
                                                         ? OnlineStatus::Online
                                                         : OnlineStatus::Inactive);
}

void Module::setLoadingHistoryMessagesInProgress(bool inProgress) {
  view_->setLoadingHistoryMessagesInProgress(inProgress);
}

// ---- contacts

void Module::onContactRejected(std::string_view publicKey) {
  // A key without a pending request yields no row and leaves the model untouched. That lets
  // onContactAdded and onContactBlocked call this method without checking first.
  auto& requests = view_->contactRequestsModel();
  if (const auto row = requests.pubKeyIndex().rowOf(publicKey))
    requests.removeItemWithIndex(static_cast<int>(*row));
}

void Module::onContactAdded(std::string_view publicKey, bool fromBackup) {
  // The request row goes before the early returns below, so it leaves the list even when no chat
  // is opened.
  onContactRejected(publicKey);
  const auto& contacts = controller_.services().contactsService;
  // A contact that comes from a backup opens no chat, so restoring many contacts does not switch
  // the user from chat to chat.
  if (!contacts || fromBackup) return;
  const auto contact = contacts->getContactById(publicKey);
  // Both sides must have added each other, and the contact must be neither removed nor blocked. A
  // contact we added who has not added us back therefore gets no chat yet.
  if (contact.hasAddedUs && contact.added && !contact.removed && !contact.blocked)
    switchToOrCreateOneToOneChat(publicKey);
}

// Blocking touches three places in turn: the pending request, the blocked mark on the chat row and
// the chat itself. The key is passed on where a chat id is expected, since it is also the id of
// the one-to-one chat.
void Module::onContactBlocked(std::string_view publicKey) {
  onContactRejected(publicKey);
  view_->model().setBlocked(publicKey, true);
  onCommunityChannelDeletedOrChatLeft(publicKey);
}

void Module::onContactUnblocked(std::string_view publicKey) {
  view_->model().setBlocked(publicKey, false);
  // The refresh can bring back a request that blocking removed: onContactDetailsUpdated adds a row
  // when the contact has added us and is neither added by us nor blocked.
  onContactDetailsUpdated(publicKey);
}

// ---- channels and categories

void Module::onCommunityChannelEdited(const services::chat::ChatDto& chat) {
  // A chat without a content module in this section is ignored, so nothing below runs for a
  // channel the section does not hold.
  if (!chatContentModules_.contains(chat.id)) return;
  auto& model = view_->model();
  model.setChannelPermissions(chat.id, chat.canPost, chat.canView, chat.canPostReactions,
                              chat.viewersCanPostReactions);
  model.updateChannelDetails(chat.id, chat.name, chat.description, chat.emoji, chat.color,
                             chat.hideIfPermissionsNotMet);
  // Comes after both model writes, so that it works from the edited permissions and hide flag and
  // not from the old ones.
  refreshHiddenChannels();
}

void Module::onCommunityCategoryCreated(const services::chat::Category& category,
                                        const std::vector<services::chat::ChatDto>& chats) {
  // A category that already has a row is left as it is, so a repeated event adds no second row.
  // Changes to an existing category come through onCommunityCategoryEdited.
  if (doesCatOrChatExist(category.id)) return;
  const auto& communities = controller_.services().communityService;
  // Without a community service the role falls back to None and the category is still built.
  const MemberRole role = communities
                              ? communities->peekCommunityById(controller_.sectionId()).memberRole
                              : MemberRole::None;
  buildCategoryItem(category, role, controller_.sectionId());
  // The category row is built first, so that it exists when the channels are assigned to it.
  view_->model().assignChannelsToCategory(chats, category.id, category.position);
}

void Module::onCommunityCategoryDeleted(const services::chat::Category& category,
                                        const std::vector<services::chat::ChatDto>& chats) {
  view_->model().removeCategory(category.id, chats);
}

void Module::onCommunityCategoryEdited(const services::chat::Category& category,
                                       const std::vector<services::chat::ChatDto>& chats) {
  auto& model = view_->model();
  model.updateCategoryDetails(category.id, category.name, category.position);
  // Uses the same position that was just written to the category row, so the channels and their
  // category agree on it.
  model.assignChannelsToCategory(chats, category.id, category.position);
}

void Module::onReorderCategory(std::string_view categoryId, std::int64_t position) {
  view_->model().setCategoryPosition(categoryId, position);
}

void Module::onCategoryNameChanged(const services::chat::Category& category) {
  // Categories and chats share one model and are both found by id, which is why a category can be
  // renamed with the general setName. Its position and channels stay as they are.
  view_->model().setName(category.id, category.name);
}

void Module::onReorderChat(const services::chat::ChatDto& chat) {
  // One moved chat takes the same path as several, wrapped in a list of one.
  view_->model().reorderChats({chat});
}

void Module::onReorderChats(const std::vector<services::chat::ChatDto>& chats) {
  view_->model().reorderChats(chats);
}

void Module::onCategoryMuted(std::string_view categoryId) {
  view_->model().setCategoryMuted(categoryId, true);
}

void Module::onCategoryUnmuted(std::string_view categoryId) {
  view_->model().setCategoryMuted(categoryId, false);
}

// ---- community state

void Module::onCommunityTokenPermissionCreationOrUpdateSucceeded() {
  // The save ends before the success signal goes out, so a handler of that signal already finds
  // the flag cleared.
  view_->setPermissionSaveInProgress(false);
  view_->emitPermissionSavedSuccessfully();
}

void Module::onCommunityTokenPermissionDeletionFailed(std::string_view communityId) {
  // A failed deletion raises just this notification. The permission's row needs no repair, because
  // it is taken out in onCommunityTokenPermissionDeleted, after a deletion has gone through.
  global::globalEventsInstance()->emitSignal(
      "showCommunityTokenPermissionDeletionFailedNotification", std::string(communityId),
      std::string("Failed to delete community permission"), std::string("Something went wrong"));
}

void Module::setPermissionsToJoinCheckOngoing(bool ongoing) {
  view_->setPermissionsCheckOngoing(ongoing);
}

void Module::onWaitingOnNewCommunityOwnerToConfirmRequestToRejoin() {
  view_->setWaitingOnNewCommunityOwnerToConfirmRequestToRejoin(true);
}

void Module::onKickedFromCommunity() {
  view_->setAmIMember(false);
  const auto& communities = controller_.services().communityService;
  // The waiting state is asked from the service again, since losing membership can also mean that
  // a new owner has yet to confirm the return. Without a service it becomes false.
  view_->setWaitingOnNewCommunityOwnerToConfirmRequestToRejoin(
      communities &&
      communities->waitingOnNewCommunityOwnerToConfirmRequestToRejoin(controller_.sectionId()));
}

void Module::onJoinedCommunity() {
  // The permission rows are rebuilt before the membership flag changes, so whoever reacts to that
  // change finds the new rows in place.
  rebuildTokenPermissions();
  view_->setAmIMember(true);
  view_->setWaitingOnNewCommunityOwnerToConfirmRequestToRejoin(false);
  view_->setRequestToJoinState(RequestToJoinProgress::None);
}

void Module::communityMemberReevaluationStatusUpdated(std::int64_t status) {
  view_->setCommunityMemberReevaluationStatus(status);
}

void Module::updateCommunityMemberList(const std::vector<services::chat::ChatMember>& members) {
  // The contacts are cached before the list is updated, so that the list module can find the
  // members' details. The caching also happens when there is no list module.
  cacheMemberContacts(members);
  if (membersListModule_) membersListModule_->updateMembersList(members);
}

void Module::cacheMemberContacts(const std::vector<services::chat::ChatMember>& members) {
  if (const auto& contacts = controller_.services().contactsService)
    chat_content::users::cacheMemberContacts(*contacts, members);
}

// ---- a member's messages

void Module::onCommunityMemberMessagesLoaded(
    const std::vector<services::chat::MessageDto>& messages) {
  std::vector<shared::message_item::ItemPtr> items;
  items.reserve(messages.size());
  for (const auto& message : messages) items.push_back(createMemberMessageItem(message));
  // The items are built in full and inserted in one batch. An empty answer does not touch the
  // model.
  if (!items.empty()) view_->memberMessagesModel().insertItems(items);
}

void Module::onCommunityMemberMessagesDeleted(const std::vector<std::string>& messageIds) {
  auto& model = view_->memberMessagesModel();
  // With no member messages loaded there is nothing to remove, so the ids are not walked at all.
  if (model.rowCount() == 0) return;
  for (const auto& id : messageIds) model.removeItem(id);
}

}  // namespace modules::main::chat_section
