// Requests to join and membership changes on a community's member list, the user's own bans
// and kicks, and the loading of a community section's members.
#include <utility>

#include "core/logging/log.h"
#include "global/global_singleton.h"
#include "global/user_profile.h"
#include "modules/main/activity_center/io_interface.h"
#include "modules/main/module.h"
#include "services/community/service.h"
#include "services/community_tokens/service.h"
#include "services/contacts/service.h"

namespace modules::main {

namespace topics = core::logging::topics;
using core::types::MemberRole;
using State = MembershipRequestState;

namespace {

// The community's member list when it has a section; nothing else is logged or changed.
std::shared_ptr<shared::member_model::Model> membersOf(SectionModel& model,
                                                       std::string_view communityId) {
  // getItemById returns the item by value, and an empty id marks a section that was not found. The
  // returned shared pointer keeps the member list alive after this local item is gone.
  const SectionItem item = model.getItemById(communityId);
  if (item.id.empty()) return nullptr;
  return item.membersModel;
}

// Applies a change to the community's member list, or does nothing when membersOf finds none. The
// join handlers below go through it, so an event for a community without a section has no effect.
template <class Setter>
void setMemberFlag(SectionModel& model, std::string_view communityId, Setter&& set) {
  if (auto members = membersOf(model, communityId)) set(*members);
}

}  // namespace

void Module::communityMembershipRequestCanceled(std::string_view communityId, std::string_view,
                                                std::string_view publicKey) {
  if (view_->model().getItemIndex(communityId) < 0) return;
  auto members = membersOf(view_->model(), communityId);
  if (!members) return;
  // This tests whether a row was found, not its number, so row 0 is removed like any other.
  if (const auto row = members->rowOf(publicKey))
    members->removeItemByIndex(static_cast<int>(*row));
}

// Raises the accept flag, which the two failure handlers and the success handler below lower
// again. The unnamed last parameter is the request id; the member is found by public key alone.
void Module::onAcceptRequestToJoinLoading(std::string_view communityId, std::string_view publicKey,
                                          std::string_view) {
  setMemberFlag(view_->model(), communityId,
                [&](auto& members) { members.setRequestToJoinLoading(publicKey, true); });
}

void Module::onAcceptRequestToJoinFailed(std::string_view communityId, std::string_view publicKey,
                                         std::string_view) {
  setMemberFlag(view_->model(), communityId,
                [&](auto& members) { members.setRequestToJoinLoading(publicKey, false); });
}

// Has the same effect as the plain failure: the flag goes down and the member's state stays as it
// was.
void Module::onAcceptRequestToJoinFailedNoPermission(std::string_view communityId,
                                                     std::string_view publicKey, std::string_view) {
  setMemberFlag(view_->model(), communityId,
                [&](auto& members) { members.setRequestToJoinLoading(publicKey, false); });
}

// Lowers the flag only. The new membership state comes separately, through
// onMembershipStateUpdated.
void Module::onAcceptRequestToJoinSuccess(std::string_view communityId, std::string_view publicKey,
                                          std::string_view) {
  setMemberFlag(view_->model(), communityId,
                [&](auto& members) { members.setRequestToJoinLoading(publicKey, false); });
}

// Uses a flag separate from the accept one, so ending one action does not clear the other's.
void Module::onDeclineRequestToJoinLoading(std::string_view communityId, std::string_view publicKey,
                                           std::string_view) {
  setMemberFlag(view_->model(), communityId,
                [&](auto& members) { members.setDeclineRequestToJoinLoading(publicKey, true); });
}

void Module::onDeclineRequestToJoinFailed(std::string_view communityId, std::string_view publicKey,
                                          std::string_view) {
  setMemberFlag(view_->model(), communityId,
                [&](auto& members) { members.setDeclineRequestToJoinLoading(publicKey, false); });
}

void Module::onDeclineRequestToJoinSuccess(std::string_view communityId, std::string_view publicKey,
                                           std::string_view) {
  setMemberFlag(view_->model(), communityId,
                [&](auto& members) { members.setDeclineRequestToJoinLoading(publicKey, false); });
}

void Module::communityMemberRevealedAccountsAdded(const CommunityMembershipRequestDto& request) {
  std::string airdropAddress;
  // The loop does not stop at the first match, so the last marked account wins: with A and B both
  // marked, in that order, B's address is used.
  for (const auto& account : request.revealedAccounts)
    if (account.isAirdropAddress) airdropAddress = account.address;
  if (airdropAddress.empty()) {
    LOG_WARN(topics::appController, "Request to join doesn't have an airdrop address", "requestId",
             request.id, "communityId", request.communityId);
    return;
  }
  // A list with a single pair, public key to airdrop address, because the model's setter takes
  // several members at once.
  view_->model().setMembersAirdropAddress(request.communityId,
                                          {{request.publicKey, airdropAddress}});
}

// Splits on whose membership changed. For another member it updates the lists, provided the user
// has a privileged role; for the user's own key it sets the ban flag and shows a notification.
void Module::onMembershipStateUpdated(std::string_view communityId, std::string_view memberPubkey,
                                      MembershipRequestState state) {
  const std::string& myKey = global::userProfileInstance()->pubKey;
  const auto& service = controller_->communityService();
  const CommunityDto community = service ? service->getCommunityById(communityId) : CommunityDto{};
  if (memberPubkey != myKey) {
    const bool privileged =
        community.memberRole == MemberRole::Owner || community.memberRole == MemberRole::Admin ||
        community.memberRole == MemberRole::TokenMaster || community.isControlNode;
    // Owners, admins, token masters and the control node go on. For anyone else a change to
    // another member is dropped here, before a list is touched.
    if (!privileged) return;
    const auto& contacts = controller_->contactsService();
    const std::string memberName =
        contacts ? contacts->getContactNameAndImage(memberPubkey).name : std::string();
    if (auto members = membersOf(view_->model(), communityId))
      members->setMembershipRequestState(memberPubkey, state);
    // Runs also when the community has no member list, so the activity center does not depend on
    // the section being present.
    submodules_.activityCenterModule->updateCommunityMembershipStatus(communityId, memberPubkey,
                                                                      state);
    // Narrower than the check above: an admin whose node is not the control node gets the updated
    // lists but no notification. Other states, even on the control node, send none either.
    if (community.isControlNode &&
        (state == State::Banned || state == State::Kicked || state == State::Unbanned ||
         state == State::BannedWithAllMessagesDelete))
      view_->emitSignal("communityMemberStatusEphemeralNotification", community.name, memberName,
                        static_cast<std::int64_t>(state));
    return;
  }
  const std::string id(communityId);
  auto events = global::globalEventsInstance();
  // Only the user's own key gets this far. A kick notifies but leaves the ban flag alone, both
  // kinds of ban raise it, and an unban lowers it.
  switch (state) {
    case State::Banned:
    case State::BannedWithAllMessagesDelete:
      view_->model().setAmIBanned(communityId, true);
      events->emitSignal("showCommunityMemberBannedNotification",
                         "You've been banned from " + community.name, std::string(), id);
      break;
    case State::Kicked:
      events->emitSignal("showCommunityMemberKickedNotification",
                         "You were kicked from " + community.name, std::string(), id);
      break;
    case State::Unbanned:
      view_->model().setAmIBanned(communityId, false);
      events->emitSignal("showCommunityMemberUnbannedNotification",
                         "You were unbanned from " + community.name, std::string(), id);
      break;
    // Other states of the user's own membership change nothing here.
    default:
      break;
  }
}

void Module::loadMembersForSectionId(std::string_view sectionId) {
  const SectionItem item = view_->model().getItemById(sectionId);
  if (item.id.empty()) {
    LOG_ERROR(topics::appController, "Cannot load members for section", "sectionId", sectionId);
    return;
  }
  const auto& service = controller_->communityService();
  const CommunityDto community = service ? service->getCommunityById(sectionId) : CommunityDto{};
  // Admins are left out, although onMembershipStateUpdated counts them as privileged, so they
  // start neither the token nor the revealed account request.
  if (community.memberRole == MemberRole::Owner ||
      community.memberRole == MemberRole::TokenMaster) {
    if (const auto& tokens = controller_->communityTokensService())
      tokens->getCommunityTokensDetailsAsync(sectionId);
    if (service) service->asyncGetRevealedAccountsForAllMembers(community.id);
    view_->model().setTokensLoading(sectionId, true);
  }
  // Done for each role and without waiting for the requests above, so the list shows what the
  // community data already holds.
  view_->model().setMembers(sectionId, communityMemberItems(community));
}

}  // namespace modules::main
