/*
 * Defines the records that carry each connector operation's inputs to its task, along with their
 * JSON form. Each struct extends the common task argument and is followed by a describeRecord
 * overload that pairs JSON keys with members, then by a codec line for the same type. The service
 * fills a record on the calling side, and the task procedure works from its encoded text. The
 * tables have deduced return types, so each must be defined before the code that uses it.
 */
#pragma once

// Task arguments of the dApp connector service.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/json/field_table.h"
#include "core/json/json_node.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_codec.h"

namespace services::connector {

struct PairWalletConnectTaskArg : core::tasks::QObjectTaskArg {
  // Carried with the task so that the answer can be matched to the call that asked for it.
  std::string requestId;
  std::string uri;
};

// The tag parameter is unnamed because it only selects the overload for this type. The keys are
// plain strings, so renaming a member leaves the JSON unchanged, while changing a key alters the
// encoded form.
constexpr auto describeRecord(core::json::RecordTag<PairWalletConnectTaskArg>) {
  using core::json::field;
  using R = PairWalletConnectTaskArg;
  // The base is given as a template argument because the fields listed here are only the struct's
  // own. The type text is a literal too and does not follow a renamed struct.
  return core::json::record<R, core::tasks::QObjectTaskArg>("PairWalletConnectTaskArg:ObjectType",
                                                            field("requestId", &R::requestId),
                                                            field("uri", &R::uri));
}
// Takes the bare type name, and stands after the table that describes the type.
MIRVOK_TASK_ARG_CODEC(PairWalletConnectTaskArg)

// `supportedChainsJson` is JSON text carried as a string.
struct ApproveWCSessionTaskArg : core::tasks::QObjectTaskArg {
  std::string requestId;
  std::string proposalId;
  std::string account;
  std::string dappUrl;
  std::string dappName;
  std::string dappIcon;
  std::string supportedChainsJson;
};

// A member left out of this table still compiles but is not carried across. If `dappIcon` were
// missing here, for example, the service would set it and the task would find it empty.
constexpr auto describeRecord(core::json::RecordTag<ApproveWCSessionTaskArg>) {
  using core::json::field;
  using R = ApproveWCSessionTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "ApproveWCSessionTaskArg:ObjectType", field("requestId", &R::requestId),
      field("proposalId", &R::proposalId), field("account", &R::account),
      field("dappUrl", &R::dappUrl), field("dappName", &R::dappName),
      field("dappIcon", &R::dappIcon), field("supportedChainsJson", &R::supportedChainsJson));
}
MIRVOK_TASK_ARG_CODEC(ApproveWCSessionTaskArg)

struct RejectWCSessionTaskArg : core::tasks::QObjectTaskArg {
  std::string requestId;
  std::string proposalId;
};

constexpr auto describeRecord(core::json::RecordTag<RejectWCSessionTaskArg>) {
  using core::json::field;
  using R = RejectWCSessionTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>("RejectWCSessionTaskArg:ObjectType",
                                                            field("requestId", &R::requestId),
                                                            field("proposalId", &R::proposalId));
}
MIRVOK_TASK_ARG_CODEC(RejectWCSessionTaskArg)

struct ApproveWCSessionRequestTaskArg : core::tasks::QObjectTaskArg {
  std::string requestId;
  std::string topic;
  // Kept apart from `requestId`: this one names the session request being answered, the other the
  // call that answers it.
  std::string sessionRequestId;
  std::string signature;
};

constexpr auto describeRecord(core::json::RecordTag<ApproveWCSessionRequestTaskArg>) {
  using core::json::field;
  using R = ApproveWCSessionRequestTaskArg;
  // All four values are strings, so the compiler cannot notice a key paired with the wrong member.
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "ApproveWCSessionRequestTaskArg:ObjectType", field("requestId", &R::requestId),
      field("topic", &R::topic), field("sessionRequestId", &R::sessionRequestId),
      field("signature", &R::signature));
}
MIRVOK_TASK_ARG_CODEC(ApproveWCSessionRequestTaskArg)

struct RejectWCSessionRequestTaskArg : core::tasks::QObjectTaskArg {
  std::string requestId;
  std::string topic;
  std::string sessionRequestId;
};

// The same fields as the approval's table except `signature`, which a rejection does not have.
constexpr auto describeRecord(core::json::RecordTag<RejectWCSessionRequestTaskArg>) {
  using core::json::field;
  using R = RejectWCSessionRequestTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "RejectWCSessionRequestTaskArg:ObjectType", field("requestId", &R::requestId),
      field("topic", &R::topic), field("sessionRequestId", &R::sessionRequestId));
}
MIRVOK_TASK_ARG_CODEC(RejectWCSessionRequestTaskArg)

struct DisconnectWCSessionTaskArg : core::tasks::QObjectTaskArg {
  std::string requestId;
  std::string topic;
};

constexpr auto describeRecord(core::json::RecordTag<DisconnectWCSessionTaskArg>) {
  using core::json::field;
  using R = DisconnectWCSessionTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>("DisconnectWCSessionTaskArg:ObjectType",
                                                            field("requestId", &R::requestId),
                                                            field("topic", &R::topic));
}
MIRVOK_TASK_ARG_CODEC(DisconnectWCSessionTaskArg)

struct GetWCActiveSessionsTaskArg : core::tasks::QObjectTaskArg {
  std::string requestId;
  // Needs an initializer because an integer member would otherwise hold an indeterminate value,
  // while the strings start out empty by themselves.
  std::int64_t validAtTimestamp = 0;
};

constexpr auto describeRecord(core::json::RecordTag<GetWCActiveSessionsTaskArg>) {
  using core::json::field;
  using R = GetWCActiveSessionsTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "GetWCActiveSessionsTaskArg:ObjectType", field("requestId", &R::requestId),
      field("validAtTimestamp", &R::validAtTimestamp));
}
MIRVOK_TASK_ARG_CODEC(GetWCActiveSessionsTaskArg)

// `chainId` is text here and `dataJson` JSON text carried as a string.
struct EmitWCSessionEventTaskArg : core::tasks::QObjectTaskArg {
  std::string requestId;
  std::string topic;
  std::string name;
  std::string dataJson;
  std::string chainId;
};

// `dataJson` is described like the other strings, so its JSON is encoded as quoted text and not as
// a nested value.
constexpr auto describeRecord(core::json::RecordTag<EmitWCSessionEventTaskArg>) {
  using core::json::field;
  using R = EmitWCSessionEventTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "EmitWCSessionEventTaskArg:ObjectType", field("requestId", &R::requestId),
      field("topic", &R::topic), field("name", &R::name), field("dataJson", &R::dataJson),
      field("chainId", &R::chainId));
}
MIRVOK_TASK_ARG_CODEC(EmitWCSessionEventTaskArg)

// `requestId` is a number here; `message` is the dApp's request as a JSON value.
struct ConnectorCallRPCTaskArg : core::tasks::QObjectTaskArg {
  // Numeric, unlike the string `requestId` of the WalletConnect arguments above, so the two are
  // not interchangeable in shared code.
  std::int64_t requestId = 0;
  // Empty until set, which keeps a message that was not given distinct from a JSON value that is
  // null.
  std::optional<core::json::JsonNode> message;
};

constexpr auto describeRecord(core::json::RecordTag<ConnectorCallRPCTaskArg>) {
  using core::json::field;
  using R = ConnectorCallRPCTaskArg;
  // `message` names its own reader because it can be any JSON value; `requestId` relies on the
  // default for its type.
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "ConnectorCallRPCTaskArg:ObjectType", field("requestId", &R::requestId),
      field("message", &R::message, core::tasks::readJsonValueField));
}
MIRVOK_TASK_ARG_CODEC(ConnectorCallRPCTaskArg)

}  // namespace services::connector
