#include "modules/main/community_member_items.h"

#include <string>
#include <unordered_set>

#include "core/logging/log.h"
#include "global/text_helpers.h"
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

namespace {

MemberItemPtr itemOf(const services::contacts::ContactDetails& details,
                     services::chat::StatusType status, std::string_view requestToJoinId,
                     MembershipRequestState state, MemberRole role) {
  const auto& contact = details.dto;
  auto item = std::make_shared<shared::MemberItem>();
  const bool online = status == core::types::PresenceType::Automatic ||
                      status == core::types::PresenceType::AlwaysOnline;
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

// The member's state in the list: a pending ban or kick shows, any other ban leaves them Accepted.
State memberStateOf(const services::chat::ChatMember& member, const CommunityDto& community) {
  State state = member.joined ? State::Accepted : State::AwaitingAddress;
  if (const auto found = community.pendingAndBannedMembers.find(member.id);
      found != community.pendingAndBannedMembers.end()) {
    const State pending = membershipStateOf(found->second);
    state = pending == State::BannedPending || pending == State::KickedPending ? pending
                                                                               : State::Accepted;
  }
  return state;
}

}  // namespace

MemberItemPtr createMemberItem(services::contacts::Service& contacts, std::string_view publicKey,
                               std::string_view requestToJoinId, MembershipRequestState state,
                               MemberRole role) {
  const auto& details = contacts.contactDetails(publicKey);
  return itemOf(details, contacts.contactStatusType(publicKey), requestToJoinId, state, role);
}

MemberItemPtr memberItemFromChatMember(services::contacts::Service& contacts,
                                       const services::chat::ChatMember& member,
                                       const CommunityDto& community) {
  return createMemberItem(contacts, member.id, "", memberStateOf(member, community), member.role);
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
  // The members are cached first, all of them (a later entry of a key may complete its
  // record); the details each gets back are the ones a lookup of its key would find, kept so
  // that a long list looks each member up once.
  std::vector<const services::contacts::StoredContact*> cached;
  cached.reserve(community.members.size());
  for (const auto& member : community.members) {
    const auto* stored = contacts.ensureContactCached(
        {member.id, member.alias, member.colorId, member.compressedPubKey, member.emojiHash});
    // A short key is looked up by its long form, which is another record.
    cached.push_back(global::isCompressedPubKey(member.id) ? nullptr : stored);
  }

  // The lists in the order they are joined, each person kept at their first place; an item is
  // only made for a key not kept yet, which gives the same list as making them all.
  const std::size_t most =
      community.members.size() + community.waitingForSharedAddressesRequestsToJoin.size() +
      community.pendingRequestsToJoin.size() + community.declinedRequestsToJoin.size() +
      community.pendingAndBannedMembers.size();
  std::vector<MemberItemPtr> items;
  items.reserve(most);
  // The keys point into the community record, which outlives the loop.
  std::unordered_set<std::string_view> kept;
  kept.reserve(most);
  auto keep = [&](std::string_view key, auto&& make) {
    const auto [place, added] = kept.insert(key);
    if (!added) return;
    if (MemberItemPtr item = make()) {
      items.push_back(std::move(item));
    } else {
      kept.erase(place);
    }
  };

  for (std::size_t i = 0; i < community.members.size(); ++i) {
    const auto& member = community.members[i];
    keep(member.id, [&] {
      const State state = memberStateOf(member, community);
      if (const auto* stored = cached[i])
        return itemOf(stored->details, contacts.contactStatusType(*stored), "", state, member.role);
      return createMemberItem(contacts, member.id, "", state, member.role);
    });
  }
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
