/*
 * Defines the arguments that community tasks receive as text. Each struct extends QObjectTaskArg
 * and is paired with a describeRecord overload that gives its type tag and ties JSON keys to
 * members. A codec macro line follows each pair except the re-evaluation argument, which has a
 * hand-written decoder because it is only read. A new member therefore needs an entry in the table
 * as well as in the struct, or the table does not know it.
 */
#pragma once

// Task arguments of the community service.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/field_table.h"
#include "core/json/json_node.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_codec.h"
#include "services/community/dto/community_metrics_type.h"

namespace services::community {

// Adds no members of its own, so the task gets only what the base record carries.
struct AsyncLoadCommunitiesDataTaskArg : core::tasks::QObjectTaskArg {};

// The unnamed tag parameter is there to select the overload for one struct. The overload sits in
// the struct's own namespace, where argument-dependent lookup through the tag's template argument
// can find it.
constexpr auto describeRecord(core::json::RecordTag<AsyncLoadCommunitiesDataTaskArg>) {
  using core::json::field;
  using R = AsyncLoadCommunitiesDataTaskArg;
  // The tag is plain text with no link to the C++ name: renaming the struct leaves it unchanged,
  // and both ends of the text have to agree on it.
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncLoadCommunitiesDataTaskArg:ObjectType");
}
MIRVOK_TASK_ARG_CODEC(AsyncLoadCommunitiesDataTaskArg)

struct AsyncLoadCuratedCommunitiesTaskArg : core::tasks::QObjectTaskArg {};

// As empty as the previous table, but with its own tag, so the two kinds of text stay
// distinguishable.
constexpr auto describeRecord(core::json::RecordTag<AsyncLoadCuratedCommunitiesTaskArg>) {
  using core::json::field;
  using R = AsyncLoadCuratedCommunitiesTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncLoadCuratedCommunitiesTaskArg:ObjectType");
}
MIRVOK_TASK_ARG_CODEC(AsyncLoadCuratedCommunitiesTaskArg)

struct AsyncRequestCommunityInfoTaskArg : core::tasks::QObjectTaskArg {
  std::string communityId;
  // Both flags start as false, so a caller sets only those it wants on.
  bool importing = false;
  bool tryDatabase = false;
};

constexpr auto describeRecord(core::json::RecordTag<AsyncRequestCommunityInfoTaskArg>) {
  using core::json::field;
  using R = AsyncRequestCommunityInfoTaskArg;
  // The quoted names are the keys in the text and the member pointers say where the values go. A
  // member can be renamed freely as long as its key stays.
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncRequestCommunityInfoTaskArg:ObjectType", field("communityId", &R::communityId),
      field("importing", &R::importing), field("tryDatabase", &R::tryDatabase));
}
MIRVOK_TASK_ARG_CODEC(AsyncRequestCommunityInfoTaskArg)

struct AsyncCheckPermissionsToJoinTaskArg : core::tasks::QObjectTaskArg {
  std::string communityId;
  // A list, so several addresses travel in one task; it starts out empty.
  std::vector<std::string> addresses;
};

constexpr auto describeRecord(core::json::RecordTag<AsyncCheckPermissionsToJoinTaskArg>) {
  using core::json::field;
  using R = AsyncCheckPermissionsToJoinTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncCheckPermissionsToJoinTaskArg:ObjectType", field("communityId", &R::communityId),
      field("addresses", &R::addresses));
}
MIRVOK_TASK_ARG_CODEC(AsyncCheckPermissionsToJoinTaskArg)

struct AsyncRequestToJoinCommunityTaskArg : core::tasks::QObjectTaskArg {
  std::string communityId;
  std::string ensName;
  // Nothing in the record relates the length or order of `signatures` to this list; the code that
  // fills both has to see to that.
  std::vector<std::string> addressesToShare;
  std::vector<std::string> signatures;
  std::string airdropAddress;
};

constexpr auto describeRecord(core::json::RecordTag<AsyncRequestToJoinCommunityTaskArg>) {
  using core::json::field;
  using R = AsyncRequestToJoinCommunityTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncRequestToJoinCommunityTaskArg:ObjectType", field("communityId", &R::communityId),
      field("ensName", &R::ensName), field("addressesToShare", &R::addressesToShare),
      field("signatures", &R::signatures), field("airdropAddress", &R::airdropAddress));
}
MIRVOK_TASK_ARG_CODEC(AsyncRequestToJoinCommunityTaskArg)

struct AsyncEditSharedAddressesTaskArg : core::tasks::QObjectTaskArg {
  // Holds the members of the join argument without `ensName`, under a tag of its own. A change to
  // the shared keys of one does not reach the other.
  std::string communityId;
  std::vector<std::string> addressesToShare;
  std::vector<std::string> signatures;
  std::string airdropAddress;
};

constexpr auto describeRecord(core::json::RecordTag<AsyncEditSharedAddressesTaskArg>) {
  using core::json::field;
  using R = AsyncEditSharedAddressesTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncEditSharedAddressesTaskArg:ObjectType", field("communityId", &R::communityId),
      field("addressesToShare", &R::addressesToShare), field("signatures", &R::signatures),
      field("airdropAddress", &R::airdropAddress));
}
MIRVOK_TASK_ARG_CODEC(AsyncEditSharedAddressesTaskArg)

struct AsyncAcceptRequestToJoinCommunityTaskArg : core::tasks::QObjectTaskArg {
  std::string communityId;
  // The request is named by its id, with the community id beside it; no member key is carried.
  std::string requestId;
};

constexpr auto describeRecord(core::json::RecordTag<AsyncAcceptRequestToJoinCommunityTaskArg>) {
  using core::json::field;
  using R = AsyncAcceptRequestToJoinCommunityTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncAcceptRequestToJoinCommunityTaskArg:ObjectType", field("communityId", &R::communityId),
      field("requestId", &R::requestId));
}
MIRVOK_TASK_ARG_CODEC(AsyncAcceptRequestToJoinCommunityTaskArg)

struct AsyncDeclineRequestToJoinCommunityTaskArg : core::tasks::QObjectTaskArg {
  // Has the same two members as the accept argument. Only the type and its tag tell the two apart,
  // so the right one must be chosen when the task is posted.
  std::string communityId;
  std::string requestId;
};

constexpr auto describeRecord(core::json::RecordTag<AsyncDeclineRequestToJoinCommunityTaskArg>) {
  using core::json::field;
  using R = AsyncDeclineRequestToJoinCommunityTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncDeclineRequestToJoinCommunityTaskArg:ObjectType", field("communityId", &R::communityId),
      field("requestId", &R::requestId));
}
MIRVOK_TASK_ARG_CODEC(AsyncDeclineRequestToJoinCommunityTaskArg)

// Read by the remove, ban and unban tasks; only the ban reads `deleteAllMessages`.
struct AsyncCommunityMemberActionTaskArg : core::tasks::QObjectTaskArg {
  std::string communityId;
  std::string pubKey;
  // The default lets callers of the remove and unban tasks leave it alone, though the key is part
  // of the table for all three.
  bool deleteAllMessages = false;
};

constexpr auto describeRecord(core::json::RecordTag<AsyncCommunityMemberActionTaskArg>) {
  using core::json::field;
  using R = AsyncCommunityMemberActionTaskArg;
  // One tag serves three tasks, so the text does not say which action is meant; that depends on
  // the task it is handed to.
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncCommunityMemberActionTaskArg:ObjectType", field("communityId", &R::communityId),
      field("pubKey", &R::pubKey), field("deleteAllMessages", &R::deleteAllMessages));
}
MIRVOK_TASK_ARG_CODEC(AsyncCommunityMemberActionTaskArg)

// An empty `memberPubkey` asks for every member.
struct AsyncGetRevealedAccountsArg : core::tasks::QObjectTaskArg {
  std::string communityId;
  std::string memberPubkey;
};

constexpr auto describeRecord(core::json::RecordTag<AsyncGetRevealedAccountsArg>) {
  using core::json::field;
  using R = AsyncGetRevealedAccountsArg;
  // The "communityId" key is read by the re-evaluation table below too, so it has to be renamed in
  // both or in neither.
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncGetRevealedAccountsArg:ObjectType", field("communityId", &R::communityId),
      field("memberPubkey", &R::memberPubkey));
}
MIRVOK_TASK_ARG_CODEC(AsyncGetRevealedAccountsArg)

// Never written: the re-evaluation task reads the text of an AsyncGetRevealedAccountsArg
// (posted with an empty `memberPubkey`) through this table.
struct AsyncReevaluateCommunityMembersPermissionsArg : core::tasks::QObjectTaskArg {
  std::string communityId;
};

// Text read through this table was written with the tag of AsyncGetRevealedAccountsArg and also
// holds a "memberPubkey" key, which has no member here. From a text with community "c1", only "c1"
// is taken beyond the base fields.
constexpr auto describeRecord(
    core::json::RecordTag<AsyncReevaluateCommunityMembersPermissionsArg>) {
  using core::json::field;
  using R = AsyncReevaluateCommunityMembersPermissionsArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncReevaluateCommunityMembersPermissionsArg:ObjectType",
      field("communityId", &R::communityId));
}
// Written by hand to provide the reading half alone, as this type is never encoded.
inline std::shared_ptr<AsyncReevaluateCommunityMembersPermissionsArg>
decodeAsyncReevaluateCommunityMembersPermissionsArg(std::string_view text) {
  return core::tasks::decodeTaskArgText<AsyncReevaluateCommunityMembersPermissionsArg>(text);
}

struct AsyncCollapseCategory : core::tasks::QObjectTaskArg {
  std::string communityId;
  std::string categoryId;
  bool collapsed = false;
};

constexpr auto describeRecord(core::json::RecordTag<AsyncCollapseCategory>) {
  using core::json::field;
  using R = AsyncCollapseCategory;
  // The tag follows the struct name, which here lacks the TaskArg ending that most of the others
  // have.
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncCollapseCategory:ObjectType", field("communityId", &R::communityId),
      field("categoryId", &R::categoryId), field("collapsed", &R::collapsed));
}
MIRVOK_TASK_ARG_CODEC(AsyncCollapseCategory)

struct AsyncCollectCommunityMetricsTaskArg : core::tasks::QObjectTaskArg {
  std::string communityId;
  // The empty braces give the enum its zero value instead of leaving it unset; a caller wanting
  // another metric must assign it.
  CommunityMetricsType metricsType{};
  // Optional, so that "no intervals given" differs from a JSON value that happens to be null or
  // empty.
  std::optional<core::json::JsonNode> intervals;
};

constexpr auto describeRecord(core::json::RecordTag<AsyncCollectCommunityMetricsTaskArg>) {
  using core::json::field;
  using R = AsyncCollectCommunityMetricsTaskArg;
  // Only `intervals` names a reader of its own, since it holds raw JSON of no fixed shape while
  // the other members have definite types.
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncCollectCommunityMetricsTaskArg:ObjectType", field("communityId", &R::communityId),
      field("metricsType", &R::metricsType),
      field("intervals", &R::intervals, core::tasks::readJsonValueField));
}
MIRVOK_TASK_ARG_CODEC(AsyncCollectCommunityMetricsTaskArg)

}  // namespace services::community
