#pragma once

// What the community tasks of the loading, of a request to join and of a member action answer
// their slots.

#include <string>

#include "core/json/field_table.h"
#include "core/json/raw_value.h"
#include "core/json/records/backend.h"

namespace services::community {

// The loading's five calls, each the whole reply (the communities' result as the backend wrote
// it, for the slot to read its records once), or {"error": message} for a refused call; then
// "error".
struct CommunitiesLoadResult {
  core::json::RawValue tags;
  core::json::RawValue communities;
  core::json::RawValue settings;
  core::json::RawValue nonAprrovedRequestsToJoin;
  core::json::RawValue collapsedCommunityCategories;
  std::string error;
};

constexpr auto describeRecord(core::json::RecordTag<CommunitiesLoadResult>) {
  using core::json::field;
  using R = CommunitiesLoadResult;
  return core::json::record<R>(
      "CommunitiesLoadResult", field("tags", &R::tags), field("communities", &R::communities),
      field("settings", &R::settings),
      field("nonAprrovedRequestsToJoin", &R::nonAprrovedRequestsToJoin),
      field("collapsedCommunityCategories", &R::collapsedCommunityCategories),
      field("error", &R::error));
}

// Typed task results, written member by member in this order.
struct CommunityRequestResult {
  std::string communityId;
  std::string requestId;
  core::json::records::RpcResponse response;
  std::string error;
};

constexpr auto describeRecord(core::json::RecordTag<CommunityRequestResult>) {
  using core::json::field;
  using R = CommunityRequestResult;
  return core::json::record<R>("CommunityRequestResult", field("communityId", &R::communityId),
                               field("requestId", &R::requestId), field("response", &R::response),
                               field("error", &R::error));
}

struct CommunityMemberResult {
  std::string communityId;
  std::string pubKey;
  core::json::records::RpcResponse response;
  std::string error;
};

constexpr auto describeRecord(core::json::RecordTag<CommunityMemberResult>) {
  using core::json::field;
  using R = CommunityMemberResult;
  return core::json::record<R>("CommunityMemberResult", field("communityId", &R::communityId),
                               field("pubKey", &R::pubKey), field("response", &R::response),
                               field("error", &R::error));
}

}  // namespace services::community
