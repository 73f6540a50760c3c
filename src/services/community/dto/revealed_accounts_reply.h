#pragma once

// What the revealed-accounts task hands back to the service for one member.

#include <string>
#include <vector>

#include "core/json/json_node.h"
#include "services/community/dto/revealed_account.h"

namespace services::community {

// The backend's reply inside it: "result" is required.
struct RevealedAccountsResult {
  std::vector<RevealedAccount> result;
};

// Every member is required; a member of another kind gives an empty text.
struct MemberRevealedAccountsReply {
  std::string communityId;
  std::string memberPubkey;
  RevealedAccountsResult response;
};

MemberRevealedAccountsReply toMemberRevealedAccountsReply(const core::json::JsonNode& json);

}  // namespace services::community
