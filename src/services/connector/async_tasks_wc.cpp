// The WalletConnect operations' tasks: one backend call each, answered with the members the
// operation echoes, its own result member, "ok" and "error".
#include <string>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/json/writer.h"
#include "core/logging/log.h"
#include "core/tasks/finish.h"
#include "core/tasks/task_codec.h"
#include "services/connector/async_tasks.h"
#include "services/connector/service.h"

namespace services::connector {

namespace topics = core::logging::topics;
using core::json::JsonNode;

namespace {

// The echoed members and the own result member at its empty value, in answer order.
JsonNode answerOf(const PairWalletConnectTaskArg& arg) {
  return {{"requestId", arg.requestId}};
}
// "sessionJson" starts empty and stays so in a failure answer; approveWCSessionTask fills it after
// its call.
JsonNode answerOf(const ApproveWCSessionTaskArg& arg) {
  return {{"requestId", arg.requestId}, {"proposalId", arg.proposalId}, {"sessionJson", ""}};
}
JsonNode answerOf(const RejectWCSessionTaskArg& arg) {
  return {{"requestId", arg.requestId}, {"proposalId", arg.proposalId}};
}
// "accept" tells which of the two answers was tried, not whether it went through: a failed
// approval still carries true, with "ok" false.
JsonNode answerOf(const ApproveWCSessionRequestTaskArg& arg) {
  return {{"requestId", arg.requestId},
          {"topic", arg.topic},
          {"sessionRequestId", arg.sessionRequestId},
          {"accept", true}};
}
JsonNode answerOf(const RejectWCSessionRequestTaskArg& arg) {
  return {{"requestId", arg.requestId},
          {"topic", arg.topic},
          {"sessionRequestId", arg.sessionRequestId},
          {"accept", false}};
}
JsonNode answerOf(const EmitWCSessionEventTaskArg& arg) {
  return {{"requestId", arg.requestId}, {"topic", arg.topic}, {"name", arg.name}};
}
// The empty value is the text of an empty array, so a reader can parse "sessionsJson" after a
// failure as well.
JsonNode answerOf(const GetWCActiveSessionsTaskArg& arg) {
  return {{"requestId", arg.requestId},
          {"validAtTimestamp", arg.validAtTimestamp},
          {"sessionsJson", "[]"}};
}
JsonNode answerOf(const DisconnectWCSessionTaskArg& arg) {
  return {{"requestId", arg.requestId}, {"topic", arg.topic}};
}

// Success and failure both pass through here, so for one operation the two answers differ in
// values and not in members. The answer is taken by value, which lets runTask move its own in.
JsonNode withOutcome(JsonNode answer, bool ok, const std::string& error) {
  answer["ok"] = ok;
  answer["error"] = error;
  return answer;
}

// Decodes the argument, makes the call (which may fill the answer's own member) and finishes
// with the answer; a failure after the decoding is logged as `failure` and answered.
template <class Arg, class Call>
void runTask(std::string_view argEncoded, std::string_view failure, Call call) {
  const auto arg = core::tasks::decodeTaskArgText<Arg>(argEncoded);
  // Both the answer and finish are built on the argument, so without it the task ends unanswered.
  if (!arg) return;
  const JsonNode answer = backend::guarded(
      [&] {
        JsonNode out = answerOf(*arg);
        // A throw here drops whatever `out` already holds: the failure handler starts afresh from
        // the argument, so a half-filled result is not sent with "ok" false.
        call(*arg, out);
        return withOutcome(std::move(out), true, "");
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::connectorService, failure, "error", text);
        return failureAnswer(*arg, text);
      });
  // This stands outside the guard, so a throw from finish itself does not run the failure handler
  // and produce a second answer.
  core::tasks::finish(*arg, answer);
}

// For the operations that need nothing from the response. A throw is not caught here but passes to
// runTask's guard, which turns it into the failure answer.
void callOnly(std::string_view method, const JsonNode& params) {
  backend::callPrivateRPC(method, params);
}

}  // namespace

// The overloads get external linkage here because the posting side uses them too, while answerOf
// stays private to this unit. runTask, though defined above, finds them through the header's
// declarations. A new argument type needs an answerOf overload, a declaration in the header and a
// line below.
#define MIRVOK_WC_FAILURE_ANSWER(Arg)                                \
  JsonNode failureAnswer(const Arg& arg, const std::string& error) { \
    return withOutcome(answerOf(arg), false, error);                 \
  }
MIRVOK_WC_FAILURE_ANSWER(PairWalletConnectTaskArg)
MIRVOK_WC_FAILURE_ANSWER(ApproveWCSessionTaskArg)
MIRVOK_WC_FAILURE_ANSWER(RejectWCSessionTaskArg)
MIRVOK_WC_FAILURE_ANSWER(ApproveWCSessionRequestTaskArg)
MIRVOK_WC_FAILURE_ANSWER(RejectWCSessionRequestTaskArg)
MIRVOK_WC_FAILURE_ANSWER(EmitWCSessionEventTaskArg)
MIRVOK_WC_FAILURE_ANSWER(GetWCActiveSessionsTaskArg)
MIRVOK_WC_FAILURE_ANSWER(DisconnectWCSessionTaskArg)
#undef MIRVOK_WC_FAILURE_ANSWER

void pairWalletConnectTask(std::string_view argEncoded) {
  runTask<PairWalletConnectTaskArg>(argEncoded, "pairWalletConnectTask failed",
                                    [](const PairWalletConnectTaskArg& arg, JsonNode&) {
                                      callOnly("connector_pairWalletConnect",
                                               JsonNode::array({arg.uri}));
                                    });
}

void approveWCSessionTask(std::string_view argEncoded) {
  runTask<ApproveWCSessionTaskArg>(
      argEncoded, "approveWCSessionTask failed",
      [](const ApproveWCSessionTaskArg& arg, JsonNode& answer) {
        // The ids keep their order, and the list may mix numbers and texts: [1, 10,
        // 9223372036854775808] goes out as [1, 10, "9223372036854775808"], since the last is one
        // above INT64_MAX.
        JsonNode chains = JsonNode::array();
        // A list that cannot be read throws here, before the backend is called, so the operation
        // fails without approving anything.
        for (const std::uint64_t id : decodeChainIds(arg.supportedChainsJson)) {
          // Beyond the signed range an id goes as its decimal digits.
          if (id > static_cast<std::uint64_t>(INT64_MAX))
            chains.push_back(std::to_string(id));
          else
            chains.push_back(static_cast<std::int64_t>(id));
        }
        const auto response = backend::callPrivateRPC(
            "connector_approveWCSession", JsonNode::array({arg.proposalId, arg.account, arg.dappUrl,
                                                           arg.dappName, arg.dappIcon, chains}));
        // The member is text in either case: a result of another kind, null included, is replaced
        // by empty text, and "ok" is still true.
        answer["sessionJson"] =
            response.result.is_string() ? response.result.get<std::string>() : std::string();
      });
}

void rejectWCSessionTask(std::string_view argEncoded) {
  runTask<RejectWCSessionTaskArg>(
      argEncoded, "rejectWCSessionTask failed", [](const RejectWCSessionTaskArg& arg, JsonNode&) {
        callOnly("connector_rejectWCSession", JsonNode::array({arg.proposalId}));
      });
}

void approveWCSessionRequestTask(std::string_view argEncoded) {
  runTask<ApproveWCSessionRequestTaskArg>(
      argEncoded, "approveWCSessionRequestTask failed",
      [](const ApproveWCSessionRequestTaskArg& arg, JsonNode&) {
        callOnly("connector_approveWCSessionRequest",
                 JsonNode::array({arg.topic, arg.sessionRequestId, arg.signature}));
      });
}

void rejectWCSessionRequestTask(std::string_view argEncoded) {
  runTask<RejectWCSessionRequestTaskArg>(
      argEncoded, "rejectWCSessionRequestTask failed",
      [](const RejectWCSessionRequestTaskArg& arg, JsonNode&) {
        // The last two params are the same for each rejection; the argument brings no reason of
        // its own.
        callOnly("connector_rejectWCSessionRequest",
                 JsonNode::array({arg.topic, arg.sessionRequestId, 5000, "User rejected"}));
      });
}

void emitWCSessionEventTask(std::string_view argEncoded) {
  runTask<EmitWCSessionEventTaskArg>(
      argEncoded, "emitWCSessionEventTask failed",
      [](const EmitWCSessionEventTaskArg& arg, JsonNode&) {
        // The event's data is passed as the argument holds it, with no parsing on this side, so
        // malformed data is not noticed here.
        callOnly("connector_emitWCSessionEvent",
                 JsonNode::array({arg.topic, arg.name, arg.dataJson, arg.chainId}));
      });
}

void getWCActiveSessionsTask(std::string_view argEncoded) {
  runTask<GetWCActiveSessionsTaskArg>(
      argEncoded, "getWCActiveSessionsTask failed",
      [](const GetWCActiveSessionsTaskArg& arg, JsonNode& answer) {
        const auto response = backend::callPrivateRPC("connector_getWCActiveSessions",
                                                      JsonNode::array({arg.validAtTimestamp}));
        // The sessions travel as JSON text inside the JSON answer, so a reader parses twice: first
        // the answer, then this member. A result of [{}] becomes the text "[{}]".
        const std::string text = core::json::compactText(response.result);
        // A null result would compact to "null", which is no array; it is answered as "[]", the
        // same as no sessions.
        answer["sessionsJson"] = text == "null" ? std::string("[]") : text;
      });
}

void disconnectWCSessionTask(std::string_view argEncoded) {
  runTask<DisconnectWCSessionTaskArg>(argEncoded, "disconnectWCSessionTask failed",
                                      [](const DisconnectWCSessionTaskArg& arg, JsonNode&) {
                                        callOnly("connector_disconnectWCSession",
                                                 JsonNode::array({arg.topic}));
                                      });
}

}  // namespace services::connector
