// The community's token permissions as the community service reports them: a permission
// created, changed or deleted, a save that failed, and the check whether the user may join.
#include <string>
#include <vector>

#include "global/global_events.h"
#include "modules/main/chat_section/module.h"
#include "services/community/service.h"

namespace modules::main::chat_section {

namespace {

using services::community::CommunityDto;
using services::community::CommunityTokenPermissionDto;
using services::community::TokenPermissionState;
using services::community::TokenPermissionType;

// Only an approved permission of a community the user is a member of is announced, a private
// one only on the node that controls the community.
void notify(const CommunityDto& community, const CommunityTokenPermissionDto& permission,
            const char* signal, std::string_view communityId, const char* title,
            const char* message) {
  // The callers have changed the model by the time they get here, so a return withholds the
  // notification and nothing else.
  if (permission.state != TokenPermissionState::Approved || !community.isMember) return;
  if (permission.isPrivate && !community.isControlNode) return;
  global::globalEventsInstance()->emitSignal(signal, std::string(communityId), std::string(title),
                                             std::string(message));
}

}  // namespace

// Resolves the permission's chat ids to the community's chat records, in the order of the ids. An
// id without a matching chat is dropped, so the result can be shorter than the list of ids: the
// ids b, x, a against the chats a, b give b, a.
std::vector<services::chat::ChatDto> chatsOf(const CommunityDto& community,
                                             const CommunityTokenPermissionDto& permission) {
  std::vector<services::chat::ChatDto> chats;
  for (const auto& chatId : permission.chatIds)
    for (const auto& chat : community.chats)
      if (chat.id == chatId) {
        chats.push_back(chat);
        // The search ends at the first match, so one id adds at most one chat.
        break;
      }
  return chats;
}

void Module::onCommunityTokenPermissionCreated(std::string_view communityId,
                                               const CommunityTokenPermissionDto& permission) {
  const auto& communities = controller_.services().communityService;
  if (!communities) return;
  // The community is looked up by the section's own id. The communityId argument serves the
  // notification alone.
  const CommunityDto& community = communities->peekCommunityById(controller_.sectionId());
  // Resolved once, because both the new row and the channel marks below need the same chats.
  const auto chats = chatsOf(community, permission);
  auto row = shared::token_permissions::buildTokenPermissionItem(permission, chats);
  // The mark is taken from each chat's tokenGated value and not set to true outright, so the row
  // follows what the community says about the channel.
  if (controller_.isCommunitySection())
    for (const auto& chat : chats) view_->model().setRequiresPermissions(chat.id, chat.tokenGated);
  view_->tokenPermissionsModel().addItem(std::move(row));
  // Called after the row is in the model, so that the requirement is worked out with the new
  // permission included.
  updateRequiresTokenPermissionToJoin();
  notify(community, permission, "showCommunityTokenPermissionCreatedNotification", communityId,
         "Community permission created", "A token permission has been added");
}

void Module::onCommunityTokenPermissionUpdated(std::string_view communityId,
                                               const CommunityTokenPermissionDto& permission) {
  const auto& communities = controller_.services().communityService;
  if (!communities) return;
  const CommunityDto& community = communities->peekCommunityById(controller_.sectionId());
  // The row is found by the permission's id and replaced by one built afresh, with the chats
  // resolved again because an edit can change which channels the permission covers.
  view_->tokenPermissionsModel().updateItem(permission.id,
                                            shared::token_permissions::buildTokenPermissionItem(
                                                permission, chatsOf(community, permission)));
  updateRequiresTokenPermissionToJoin();
  notify(community, permission, "showCommunityTokenPermissionUpdatedNotification", communityId,
         "Community permission updated", "A token permission has been updated");
}

void Module::onCommunityTokenPermissionDeleted(std::string_view communityId,
                                               const CommunityTokenPermissionDto& permission) {
  // Removing the row and updating the join requirement need no community service, so both come
  // before the check that may return.
  view_->tokenPermissionsModel().removeItemById(permission.id);
  updateRequiresTokenPermissionToJoin();
  const auto& communities = controller_.services().communityService;
  if (!communities) return;
  const CommunityDto& community = communities->peekCommunityById(controller_.sectionId());
  // The marks are read back from the community and not simply cleared: a channel that another
  // permission still covers can stay token gated.
  if (controller_.isCommunitySection())
    for (const auto& chat : chatsOf(community, permission))
      view_->model().setRequiresPermissions(chat.id, chat.tokenGated);
  notify(community, permission, "showCommunityTokenPermissionDeletedNotification", communityId,
         "Community permission deleted", "A token permission has been removed");
}

void Module::onCommunityTokenPermissionCreationFailed(std::string_view communityId) {
  global::globalEventsInstance()->emitSignal(
      "showCommunityTokenPermissionCreationFailedNotification", std::string(communityId),
      std::string("Failed to create community permission"), std::string("Something went wrong"));
  // The save flag drops before the error is set, so a listener to the error already sees the save
  // as finished. The view empties the error when a save starts, which makes the same text count as
  // a change after a second failure.
  view_->setPermissionSaveInProgress(false);
  view_->setErrorSavingPermission("Failed to create permission. Please try again.");
}

// Reached both when the service reports a failed update and from
// createOrEditCommunityTokenPermission, when the criteria of an existing permission cannot be
// saved.
void Module::onCommunityTokenPermissionUpdateFailed(std::string_view communityId) {
  global::globalEventsInstance()->emitSignal(
      "showCommunityTokenPermissionUpdateFailedNotification", std::string(communityId),
      std::string("Failed to update community permission"), std::string("Something went wrong"));
  view_->setPermissionSaveInProgress(false);
  view_->setErrorSavingPermission("Failed to update permission. Please try again.");
}

void Module::onCommunityCheckPermissionsToJoinResponse(
    const services::community::CheckPermissionsToJoinResponseDto& response) {
  view_->setAllTokenRequirementsMet(response.satisfied);
  const auto& communities = controller_.services().communityService;
  if (communities) {
    const CommunityDto& community = communities->peekCommunityById(controller_.sectionId());
    // The join response is repacked into the type that applyPermissionCheckResults takes. Just the
    // permissions are filled in, the other members keep their defaults.
    services::chat::ViewOnlyOrViewAndPostPermissionsResponseDto results;
    results.permissions = response.permissions;
    applyPermissionCheckResults(results, community);
  }
  // The rows are read after the results above have been applied, so that tokenCriteriaMet reflects
  // this response.
  bool hasMemberRow = false;
  bool anyJoinRowMet = false;
  for (const auto& row : view_->tokenPermissionsModel().items()) {
    if (!isJoinPermission(row.type)) continue;
    // A requirement to join exists only if there is a BecomeMember row, while a met row of any
    // join type is enough to fulfil it.
    hasMemberRow = hasMemberRow || row.type == TokenPermissionType::BecomeMember;
    anyJoinRowMet = anyJoinRowMet || row.tokenCriteriaMet;
  }
  view_->setRequiresTokenPermissionToJoin(hasMemberRow);
  // With no BecomeMember row the requirements count as met. With an unmet BecomeMember row alone
  // the result is false; if a second join row is met, it is true.
  view_->setAllTokenRequirementsMet(!hasMemberRow || anyJoinRowMet);
  // Cleared last, so whoever waits for the end of the check finds both join flags final.
  view_->setPermissionsCheckOngoing(false);
}

}  // namespace modules::main::chat_section
