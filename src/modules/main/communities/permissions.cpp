// The permission checks of the communities screen: the spectated community's permission rows,
// the join check and the all-channels check folded into their criteria, the four flags QML
// watches, and the addresses the user already revealed to the community.
#include <string>
#include <vector>

#include "core/json/reading.h"
#include "core/logging/log.h"
#include "global/user_profile.h"
#include "modules/main/communities/module.h"
#include "modules/shared/token_permissions/check_results.h"
#include "services/chat/service.h"
#include "services/community/service.h"

namespace modules::main::communities {

namespace {

namespace tp = shared::token_permissions;
using services::community::CommunityDto;

}  // namespace

// A null chatId selects every permission of the community. With a chat id, only permissions that
// list that chat get a row, so one with no chats at all is left out.
std::vector<tp::TokenPermissionItem> Module::tokenPermissionRows(const CommunityDto& community,
                                                                 const std::string* chatId) const {
  std::vector<tp::TokenPermissionItem> rows;
  for (const auto& [id, permission] : community.tokenPermissions) {
    // Starts true only when there is no chat to filter by. For chats {a, b} and a wanted b it goes
    // false, false, true, and the permission is kept; for a wanted c it stays false and the
    // permission is skipped.
    bool names = chatId == nullptr;
    for (const auto& chat : permission.chatIds) names = names || chat == *chatId;
    if (!names) continue;
    std::vector<services::chat::ChatDto> channels;
    // Channels come out in the order of the permission's chat ids. An id that matches no channel
    // of the community adds nothing, so the row may carry fewer channels than the permission has
    // ids.
    for (const auto& chat : permission.chatIds)
      for (const auto& channel : community.chats)
        if (channel.id == chat) channels.push_back(channel);
    rows.push_back(tp::buildTokenPermissionItem(permission, channels));
  }
  return rows;
}

// Without a service the result is a default record. The callers that build rows from it then get
// none and show an empty permission list.
CommunityDto Module::communityById(std::string_view communityId) const {
  const auto& service = controller_.communityService();
  return service ? service->getCommunityById(communityId) : CommunityDto{};
}

void Module::showSpectatedPermissions(std::vector<tp::TokenPermissionItem> rows) {
  view().spectatedCommunityPermissionModel().setItems(std::move(rows));
}

// The id is stored before the request because onCommunityMemberRevealedAccountsLoaded drops
// answers for any other community. The rows go into the model before checkPermissions, since check
// results only update rows that exist and never add one. The empty address list passes no
// particular addresses to the check.
void Module::prepareTokenModelForCommunity(std::string_view communityId) {
  joiningCommunityDetails_.communityIdForRevealedAccounts = std::string(communityId);
  if (const auto& service = controller_.communityService())
    service->asyncGetRevealedAccountsForMember(communityId, global::userProfileInstance()->pubKey);
  showSpectatedPermissions(tokenPermissionRows(communityById(communityId), nullptr));
  checkPermissions(communityId, {});
}

// Shows the rows of one channel but starts the same community-wide check. Its answers can
// therefore name permissions that have no row here; updateTokenPermissionModel logs and skips
// those. Revealed accounts are not requested on this path.
void Module::prepareTokenModelForCommunityChat(std::string_view communityId,
                                               std::string_view chatId) {
  const std::string chat(chatId);
  showSpectatedPermissions(tokenPermissionRows(communityById(communityId), &chat));
  checkPermissions(communityId, {});
}

// Starts two independent checks, one for joining and one for all channels. The stored id is what
// both success handlers compare with, so a newer call for another community makes the older
// answers count for nothing. Each check has its own progress flag and its own success flag; the
// view's common progress flag stays up until settleCheckingPermissions finds both checks done.
void Module::checkPermissions(std::string_view communityId,
                              const std::vector<std::string>& addresses) {
  joiningCommunityDetails_.communityIdForPermissions = std::string(communityId);
  if (const auto& service = controller_.communityService())
    service->asyncCheckPermissionsToJoin(communityId, addresses);
  view().setJoinPermissionsCheckCompletedWithoutErrors(false);
  setCheckingPermissionToJoinInProgress(true);
  if (const auto& chat = controller_.chatService())
    chat->asyncCheckAllChannelsPermissions(communityId, addresses);
  view().setChannelsPermissionsCheckSuccessful(false);
  checkingAllChannelPermissionsInProgress_ = true;
  view().setCheckingPermissionsInProgress(true);
}

// The signal marks real changes only: a second check started while the first still runs emits
// nothing.
void Module::setCheckingPermissionToJoinInProgress(bool value) {
  if (checkingPermissionToJoinInProgress_ == value) return;
  checkingPermissionToJoinInProgress_ = value;
  view().emitSignal("checkingPermissionToJoinInProgressChanged");
}

// Each handler must lower its own flag before calling this. If the join answer arrives first, the
// all-channels flag is still true and the view keeps showing progress; the all-channels answer
// then finds both false and ends it. The other order works the same way.
void Module::settleCheckingPermissions() {
  if (!checkingPermissionToJoinInProgress_ && !checkingAllChannelPermissionsInProgress_)
    view().setCheckingPermissionsInProgress(false);
}

void Module::onCommunityCheckPermissionsToJoinResponse(
    std::string_view communityId,
    const services::community::CheckPermissionsToJoinResponseDto& response) {
  // An answer about another community than the one checked last would report that check done.
  if (communityId != joiningCommunityDetails_.communityIdForPermissions) return;
  // The rows are updated before the progress flag drops, so a handler of the change signal already
  // sees the join results in the model.
  updateTokenPermissionModel(communityId, response.permissions);
  setCheckingPermissionToJoinInProgress(false);
  view().setJoinPermissionsCheckCompletedWithoutErrors(true);
  settleCheckingPermissions();
}

void Module::onCommunityCheckAllChannelsPermissionsResponse(
    std::string_view communityId,
    const services::chat::CheckAllChannelsPermissionsResponseDto& response) {
  if (communityId != joiningCommunityDetails_.communityIdForPermissions) return;
  checkingAllChannelPermissionsInProgress_ = false;
  view().setChannelsPermissionsCheckSuccessful(true);
  settleCheckingPermissions();
  // Each channel brings two result maps, one for view-only and one for view-and-post permissions.
  // Both are keyed by permission id and folded into the same rows, so a permission that applies to
  // several channels is folded once for each time it appears.
  for (const auto& [chatId, channel] : response.channels) {
    updateTokenPermissionModel(communityId, channel.viewOnlyPermissions.permissions);
    updateTokenPermissionModel(communityId, channel.viewAndPostPermissions.permissions);
  }
}

// A failed check also counts as finished: progress must end, or the view would wait for an answer
// that no longer comes. The success flag stays false to tell this from a completed check, and the
// permission rows keep their last criteria. The all-channels failure below works the same way.
void Module::onCommunityCheckPermissionsToJoinFailed(std::string_view /*communityId*/,
                                                     std::string_view /*error*/) {
  view().setJoinPermissionsCheckCompletedWithoutErrors(false);
  setCheckingPermissionToJoinInProgress(false);
  settleCheckingPermissions();
}

void Module::onCommunityCheckAllChannelPermissionsFailed(std::string_view /*communityId*/,
                                                         std::string_view /*error*/) {
  view().setChannelsPermissionsCheckSuccessful(false);
  checkingAllChannelPermissionsInProgress_ = false;
  settleCheckingPermissions();
}

// A result reaches a row only if the community record, read afresh here, still has the permission
// and the model shows it with criteria. Anything else is logged and skipped, so one stray id
// doesn't stop the rest.
void Module::updateTokenPermissionModel(
    std::string_view communityId,
    const std::map<std::string, services::chat::CheckPermissionsResultDto>& permissions) {
  const auto& service = controller_.communityService();
  if (!service) return;
  const CommunityDto community = service->getCommunityById(communityId);
  auto& model = view().spectatedCommunityPermissionModel();
  for (const auto& [id, result] : permissions) {
    if (!community.tokenPermissions.contains(id)) {
      LOG_WARN(core::logging::noTopic, "unknown permission", "id", id);
      continue;
    }
    // The row is a local copy, so folding changes nothing on screen until updateItem writes it
    // back. An empty id here stands for a permission without a row.
    const tp::TokenPermissionItem row = model.getItemById(id);
    if (row.id.empty() || !row.tokenCriteria) {
      LOG_WARN(core::logging::noTopic, "no permission in model", "id", id);
      continue;
    }
    // The fold may yield no value; the row is then left alone and no update is made.
    if (auto folded = tp::foldCheckResult(row, result)) model.updateItem(id, *folded);
  }
}

void Module::onCommunityMemberRevealedAccountsLoaded(
    std::string_view communityId, std::string_view memberPubkey,
    const std::vector<services::community::RevealedAccount>& revealedAccounts) {
  // Both must match: the community prepared last, and the user's own key, since the answer may
  // concern another member.
  if (communityId != joiningCommunityDetails_.communityIdForRevealedAccounts ||
      memberPubkey != global::userProfileInstance()->pubKey)
    return;
  core::json::JsonNode addresses = core::json::JsonNode::array();
  // Stays empty when no account is marked for airdrops; if several are, the last one wins.
  // Accounts A and B with B marked give an array of both and B as the airdrop address. No accounts
  // give an empty array, which clears what the view showed before.
  std::string airdrop;
  for (const auto& account : revealedAccounts) {
    addresses.push_back(account.address);
    if (account.isAirdropAddress) airdrop = account.address;
  }
  view().setMyRevealedAddresses(core::json::dumpText(addresses), airdrop);
}

}  // namespace modules::main::communities
