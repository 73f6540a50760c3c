#pragma once

// The people of a community section's member list: its members, those whose shared addresses
// are awaited, the pending and declined requests to join and the banned, each once, with
// what the contacts service knows of them.

#include <memory>
#include <string_view>
#include <vector>

#include "modules/shared/member_item.h"
#include "services/community/dto/community.h"

namespace services::contacts {
class Service;
}

namespace modules::main {

using MemberItemPtr = std::shared_ptr<shared::MemberItem>;

// The member-list state of a pending ban or kick.
core::types::MembershipRequestState membershipStateOf(
    services::community::CommunityMemberPendingBanOrKick state);

// The item of one person, filled from the contact's record and status (a generated record
// for a key never seen).
MemberItemPtr createMemberItem(services::contacts::Service& contacts, std::string_view publicKey,
                               std::string_view requestToJoinId,
                               core::types::MembershipRequestState state,
                               core::types::MemberRole role);
MemberItemPtr memberItemFromChatMember(services::contacts::Service& contacts,
                                       const services::chat::ChatMember& member,
                                       const services::community::CommunityDto& community);
// None (and a warning) for a state outside 0..14.
MemberItemPtr memberItemFromRequest(
    services::contacts::Service& contacts,
    const services::community::CommunityMembershipRequestDto& request);

// Members first, then pending, declined and banned people, one item per key (the first wins);
// the members are cached as contacts first.
std::vector<MemberItemPtr> communityMemberItems(services::contacts::Service& contacts,
                                                const services::community::CommunityDto& community);

}  // namespace modules::main
