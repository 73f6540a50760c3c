#pragma once

// One member of a chat or a community: the person and their standing there. Shared like the
// user items it extends.

#include <string>

#include "core/types/shared_enums.h"
#include "modules/shared/user_item.h"

namespace modules::shared {

using core::types::MemberRole;
using core::types::MembershipRequestState;

struct MemberItem : UserItem {
  MemberRole memberRole = MemberRole::None;
  bool joined = false;
  std::string requestToJoinId;
  bool requestToJoinLoading = false;
  bool declineRequestToJoinLoading = false;
  std::string airdropAddress;
  MembershipRequestState membershipRequestState = MembershipRequestState::None;
};

}  // namespace modules::shared
