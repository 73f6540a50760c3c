#include "modules/main/community_member_items.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <string>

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

// The keys a list has kept, each once, in the order they were kept: an open-addressing table
// of places into the list of hashed keys, so that a long list makes no allocation per key and a
// search reads one small table. The keys point into the caller's record, which outlives the set.
class KeptKeys {
 public:
  explicit KeptKeys(std::size_t most)
      : places_(std::bit_ceil(std::max<std::size_t>(2 * most, 16)), 0), mask_(places_.size() - 1) {
    keys_.reserve(most);
  }

  // Where a key is (kept, and its order) or would go, until the next add.
  struct Place {
    std::size_t hash = 0;
    std::size_t slot = 0;
    bool kept = false;
    std::size_t order = 0;
  };

  Place find(std::string_view key) const {
    const std::size_t h = std::hash<std::string_view>{}(key);
    std::size_t i = h & mask_;
    while (places_[i] != 0) {
      const Kept& kept = keys_[places_[i] - 1];
      if (kept.hash == h && kept.key == key) return {h, i, true, places_[i] - 1};
      i = (i + 1) & mask_;
    }
    return {h, i, false, keys_.size()};
  }

  void add(const Place& place, std::string_view key) {
    keys_.push_back({place.hash, key});
    places_[place.slot] = static_cast<std::uint32_t>(keys_.size());
  }

 private:
  struct Kept {
    std::size_t hash;
    std::string_view key;
  };

  std::vector<std::uint32_t> places_;  // 0 free, else 1 + the key's order
  std::size_t mask_;
  std::vector<Kept> keys_;
};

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
  // The lists in the order they are joined, each person kept at their first place; an item is
  // only made for a key not kept yet, which gives the same list as making them all.
  const std::size_t most =
      community.members.size() + community.waitingForSharedAddressesRequestsToJoin.size() +
      community.pendingRequestsToJoin.size() + community.declinedRequestsToJoin.size() +
      community.pendingAndBannedMembers.size();
  KeptKeys kept(most);

  // A key is kept exactly when its item is listed, so a key's order is its item's place.
  std::vector<MemberItemPtr> items;
  items.reserve(most);

  // Each member is cached and its item made from the record at the key's first entry. A later
  // entry of the key may complete the record: the item at its place is then made again, so that
  // every item shows its record as it is once all the members are cached. A short key is looked
  // up by its long form, which a later entry may still bring: its item waits for the end.
  struct Waiting {
    std::size_t order;
    const services::chat::ChatMember* member;
    State state;
  };
  std::vector<Waiting> waiting;
  for (const auto& member : community.members) {
    const auto* stored = contacts.ensureContactCached(
        {member.id, member.alias, member.colorId, member.compressedPubKey, member.emojiHash});
    if (global::isCompressedPubKey(member.id)) stored = nullptr;
    const auto place = kept.find(member.id);
    if (place.kept) {
      MemberItemPtr& item = items[place.order];
      if (item && stored)
        item = itemOf(stored->details, contacts.contactStatusType(*stored), "",
                      item->membershipRequestState, item->memberRole);
      continue;
    }
    kept.add(place, member.id);
    const State state = memberStateOf(member, community);
    if (stored) {
      items.push_back(
          itemOf(stored->details, contacts.contactStatusType(*stored), "", state, member.role));
    } else {
      waiting.push_back({place.order, &member, state});
      items.emplace_back();
    }
  }
  for (const auto& [order, member, state] : waiting)
    items[order] = createMemberItem(contacts, member->id, "", state, member->role);

  auto keep = [&](std::string_view key, auto&& make) {
    const auto place = kept.find(key);
    if (place.kept) return;
    if (MemberItemPtr item = make()) {
      kept.add(place, key);
      items.push_back(std::move(item));
    }
  };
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
