/*
 * Carries the parameters of the service's background tasks across a JSON boundary. Each struct
 * extends the common task argument, and its describeRecord overload ties JSON keys to members in a
 * constexpr table. The codec macro follows for the same type, so a new argument needs all three
 * parts.
 */
#pragma once

// Task arguments of the community tokens service.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/json/field_table.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_codec.h"

namespace services::community_tokens {

// The contract is named by chain and address together, since one address can exist on several
// chains.
struct FetchAssetOwnersArg : core::tasks::QObjectTaskArg {
  std::int64_t chainId = 0;
  std::string contractAddress;
  std::string communityId;
};

// The tag parameter selects the overload for its type. A field added to the struct must be listed
// here as well, or the table does not know it.
constexpr auto describeRecord(core::json::RecordTag<FetchAssetOwnersArg>) {
  using core::json::field;
  using R = FetchAssetOwnersArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "FetchAssetOwnersArg:ObjectType", field("chainId", &R::chainId),
      field("contractAddress", &R::contractAddress), field("communityId", &R::communityId));
}
MIRVOK_TASK_ARG_CODEC(FetchAssetOwnersArg)

struct FetchCollectibleOwnersArg : core::tasks::QObjectTaskArg {
  std::int64_t chainId = 0;
  std::string contractAddress;
  std::string communityId;
};

// The keys equal those of FetchAssetOwnersArg, so the record name is what separates the two in
// JSON.
constexpr auto describeRecord(core::json::RecordTag<FetchCollectibleOwnersArg>) {
  using core::json::field;
  using R = FetchCollectibleOwnersArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "FetchCollectibleOwnersArg:ObjectType", field("chainId", &R::chainId),
      field("contractAddress", &R::contractAddress), field("communityId", &R::communityId));
}
MIRVOK_TASK_ARG_CODEC(FetchCollectibleOwnersArg)

struct GetCommunityTokensDetailsArg : core::tasks::QObjectTaskArg {
  std::string communityId;
};

constexpr auto describeRecord(core::json::RecordTag<GetCommunityTokensDetailsArg>) {
  using core::json::field;
  using R = GetCommunityTokensDetailsArg;
  // Passes the task argument base as the second type, which ties the record to the fields
  // described there.
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "GetCommunityTokensDetailsArg:ObjectType", field("communityId", &R::communityId));
}
MIRVOK_TASK_ARG_CODEC(GetCommunityTokensDetailsArg)

struct GetOwnerTokenOwnerAddressArgs : core::tasks::QObjectTaskArg {
  std::int64_t chainId = 0;
  std::string contractAddress;
};

constexpr auto describeRecord(core::json::RecordTag<GetOwnerTokenOwnerAddressArgs>) {
  using core::json::field;
  using R = GetOwnerTokenOwnerAddressArgs;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "GetOwnerTokenOwnerAddressArgs:ObjectType", field("chainId", &R::chainId),
      field("contractAddress", &R::contractAddress));
}
MIRVOK_TASK_ARG_CODEC(GetOwnerTokenOwnerAddressArgs)

struct GetAllCommunityTokensArg : core::tasks::QObjectTaskArg {};

// Has no fields of its own, so the table holds just the record name and the base.
constexpr auto describeRecord(core::json::RecordTag<GetAllCommunityTokensArg>) {
  using core::json::field;
  using R = GetAllCommunityTokensArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>("GetAllCommunityTokensArg:ObjectType");
}
MIRVOK_TASK_ARG_CODEC(GetAllCommunityTokensArg)

}  // namespace services::community_tokens
