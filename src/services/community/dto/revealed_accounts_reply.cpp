/*
 * Reads the task's reply in two nested steps: the outer table takes the two ids and passes
 * "response" to the inner table, whose "result" goes to readRevealedAccounts.
 */
#include "services/community/dto/revealed_accounts_reply.h"

#include "core/json/field_table.h"
#include "services/community/dto/community.h"

namespace services::community {

namespace json = core::json;
using json::field;

constexpr auto describeRecord(json::RecordTag<RevealedAccountsResult>) {
  using R = RevealedAccountsResult;
  return json::record<R>("RevealedAccountsResult",
                         field("result", &R::result, readRevealedAccounts).required());
}

constexpr auto describeRecord(json::RecordTag<MemberRevealedAccountsReply>) {
  using R = MemberRevealedAccountsReply;
  return json::record<R>("MemberRevealedAccountsReply",
                         field("communityId", &R::communityId).required(),
                         field("memberPubkey", &R::memberPubkey).required(),
                         field("response", &R::response).required());
}

// Both tables must stay above this function, since a function with a deduced return type cannot be
// used before its body is seen.
MemberRevealedAccountsReply toMemberRevealedAccountsReply(const json::JsonNode& json) {
  return json::readLeniently<MemberRevealedAccountsReply>(json);
}

}  // namespace services::community
