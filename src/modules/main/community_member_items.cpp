#include "modules/main/community_member_items.h"

#include <string>
#include <unordered_set>

#include "core/logging/log.h"
#include "services/chat/chat_members.h"
#include "services/contacts/service.h"

namespace modules::main {

namespace topics = core::logging::topics;
using core::types::MemberRole;
using core::types::MembershipRequestState;
using services::community::CommunityDto;
using services::community::CommunityMemberPendingBanOrKick;
using services::contacts::ContactRequestState;
using State = MembershipRequestState;

MembershipRequestState membershipStateOf(CommunityMemberPendingBanOrKick state) {
  switch (state) {
    case CommunityMemberPendingBanOrKick::Banned:
      return State::Banned;
    case CommunityMemberPendingBanOrKick::BanPending:
      return State::BannedPending;
    case CommunityMemberPendingBanOrKick::UnbanPending:
      return State::UnbannedPending;
    case CommunityMemberPendingBanOrKick::KickPending:
      return State::KickedPending;
    case CommunityMemberPendingBanOrKick::BannedWithAllMessagesDelete:
      return State::BannedWithAllMessagesDelete;
  }
  return State::None;
}

MemberItemPtr createMemberItem(services::contacts::Service& contacts, std::string_view publicKey,
                               std::string_view requestToJoinId, MembershipRequestState state,
                               MemberRole role) {
  const auto& details = contacts.contactDetails(publicKey);
  const auto status = contacts.getContactStatus(publicKey);
  const auto& contact = details.dto;
  auto item = std::make_shared<shared::MemberItem>();
  const bool online = status.statusType == core::types::PresenceType::Automatic ||
                      status.statusType == core::types::PresenceType::AlwaysOnline;
  const ContactRequestState request = contact.contactRequestState > ContactRequestState::Dismissed
                                          ? ContactRequestState::None
                                          : contact.contactRequestState;
  shared::initUserItem(
      *item, contact.id, contact.displayName,
      contact.displayName.empty() && contact.localNickname.empty() && contact.name.empty(),
      contact.name, contact.ensVerified, contact.localNickname, contact.alias, details.icon,
      details.colorId, online ? shared::OnlineStatus::Online : shared::OnlineStatus::Inactive,
      contact.added && contact.hasAddedUs && !contact.removed && !contact.blocked, contact.blocked,
      request, contact.compressedPubKey, contact.emojiHash, details.isCurrentUser, 0, 0, "", "", "",
      false, false, false, contact.trustStatus);
  item->memberRole = role;
  item->requestToJoinId = std::string(requestToJoinId);
  item->membershipRequestState = state;
  return item;
}

MemberItemPtr memberItemFromChatMember(services::contacts::Service& contacts,
                                       const services::chat::ChatMember& member,
                                       const CommunityDto& community) {
  State state = member.joined ? State::Accepted : State::AwaitingAddress;
  if (const auto found = community.pendingAndBannedMembers.find(member.id);
      found != community.pendingAndBannedMembers.end()) {
    const State pending = membershipStateOf(found->second);
    state = pending == State::BannedPending || pending == State::KickedPending ? pending
                                                                               : State::Accepted;
  }
  return createMemberItem(contacts, member.id, "", state, member.role);
}

MemberItemPtr memberItemFromRequest(
    services::contacts::Service& contacts,
    const services::community::CommunityMembershipRequestDto& request) {
  if (request.state < 0 ||
      request.state > static_cast<std::int64_t>(State::BannedWithAllMessagesDelete)) {
    LOG_WARN(topics::appController, "request to join with an unknown state", "requestId",
             request.id, "state", request.state);
    return nullptr;
  }
  return createMemberItem(contacts, request.publicKey, request.id,
                          static_cast<State>(request.state), MemberRole::None);
}

std::vector<MemberItemPtr> communityMemberItems(services::contacts::Service& contacts,
                                                const CommunityDto& community) {
  contacts.ensureContactsCached(services::chat::copyChatMembers(community.members));

  // The lists in the order they are joined, each person kept at their first place; an item is
  // only made for a key not kept yet, which gives the same list as making them all.
  std::vector<MemberItemPtr> items;
  // The keys point into the community record, which outlives the loop.
  std::unordered_set<std::string_view> kept;
  kept.reserve(community.members.size() + community.pendingRequestsToJoin.size() +
               community.declinedRequestsToJoin.size() + 64);
  auto keep = [&](std::string_view key, auto&& make) {
    if (kept.contains(key)) return;
    if (MemberItemPtr item = make()) {
      kept.insert(key);
      items.push_back(std::move(item));
    }
  };

  for (const auto& member : community.members)
    keep(member.id, [&] { return memberItemFromChatMember(contacts, member, community); });
  for (const auto& request : community.waitingForSharedAddressesRequestsToJoin) {
    services::chat::ChatMember awaited;
    awaited.id = request.publicKey;
    keep(request.publicKey, [&] { return memberItemFromChatMember(contacts, awaited, community); });
  }
  for (const auto* requests :
       {&community.pendingRequestsToJoin, &community.declinedRequestsToJoin}) {
    for (const auto& request : *requests)
      keep(request.publicKey, [&] { return memberItemFromRequest(contacts, request); });
  }
  for (const auto& [key, pending] : community.pendingAndBannedMembers) {
    const State state = membershipStateOf(pending);
    if (state != State::Banned && state != State::UnbannedPending &&
        state != State::BannedWithAllMessagesDelete)
      continue;
    keep(key, [&] { return createMemberItem(contacts, key, "", state, MemberRole::None); });
  }
  return items;
}

}  // namespace modules::main
