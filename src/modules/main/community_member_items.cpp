#include "modules/main/community_member_items.h"

#include <string>
#include <string_view>
#include <vector>

#include "core/logging/log.h"
#include "core/types/flat_index.h"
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

// The keys a list has kept, each once, in the order they were kept. The keys point into the
// caller's record, which outlives the set.
class KeptKeys {
 public:
  using Place = core::types::FlatIndex::Place;

  explicit KeptKeys(std::size_t most) {
    keys_.reserve(most);
    index_.reserve(most);
  }

  // Where the key is (its order) or would go, until the next add.
  Place find(std::string_view key) const {
    return index_.find(key, [this](std::size_t at) { return keys_[at]; });
  }

  void add(const Place& place, std::string_view key) {
    index_.add(place, keys_.size());
    keys_.push_back(key);
  }

 private:
  std::vector<std::string_view> keys_;
  core::types::FlatIndex index_;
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
    if (place.position) {
      MemberItemPtr& item = items[*place.position];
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
      waiting.push_back({items.size(), &member, state});
      items.emplace_back();
    }
  }
  for (const auto& [order, member, state] : waiting)
    items[order] = createMemberItem(contacts, member->id, "", state, member->role);

  auto keep = [&](std::string_view key, auto&& make) {
    const auto place = kept.find(key);
    if (place.position) return;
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
  for (const auto& entry : community.pendingAndBannedMembers) {
    const std::string& key = entry.first;
    const State state = membershipStateOf(entry.second);
    if (state != State::Banned && state != State::UnbannedPending &&
        state != State::BannedWithAllMessagesDelete)
      continue;
    keep(key, [&] { return createMemberItem(contacts, key, "", state, MemberRole::None); });
  }
  return items;
}

}  // namespace modules::main
