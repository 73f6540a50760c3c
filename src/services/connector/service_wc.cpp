// The connector service's WalletConnect operations: each posts its task, and its slot turns the
// answer into the operation's result event.
#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/json/reading.h"
#include "core/json/writer.h"
#include "core/logging/log.h"
#include "core/tasks/start.h"
#include "dispatch/task_arg_for.h"
#include "services/connector/async_tasks.h"
#include "services/connector/service.h"

namespace services::connector {

namespace topics = core::logging::topics;
using core::json::JsonNode;

// Every outcome of a WalletConnect operation ends here, whether postWC could not start the task or
// resolveWC read its answer. The whole answer goes out as compact JSON text in `payload`, while
// `requestId` is also lifted out so a subscriber can match the event without parsing. An answer
// that is not an object still raises the event, with `requestId` left as WCResultArgs constructs
// it.
void Service::newWCResultArgs(WCResultEvent event, const JsonNode& answer) {
  auto args = std::make_shared<WCResultArgs>();
  if (answer.is_object()) args->requestId = core::json::optText(answer, "requestId");
  args->payload = core::json::compactText(answer);
  backend::emit(*events_, event, std::move(args));
}

// Calls the backend on the calling thread and returns the list directly, with no task or event. A
// failed call and a result that is not an array both give an empty array, so the caller cannot
// tell them from having no sessions; only the failure is logged.
JsonNode Service::activeWCSessions(std::int64_t validAtTimestamp) {
  return backend::guarded(
      [&] {
        const auto response = backend::callPrivateRPC("connector_getWCActiveSessions",
                                                      JsonNode::array({validAtTimestamp}));
        return response.result.is_array() ? response.result : JsonNode::array();
      },
      [](const std::string& text) {
        LOG_ERROR(topics::connectorService, "activeWCSessions failed", "error", text);
        return JsonNode::array();
      });
}

// Starts the task and reports a failure to start. The guarded block returns an empty string on
// success and the message on failure, so `error` is both the flag and the text. On failure the
// result event is raised before the calling method returns, so a subscriber must be ready for it
// during the call itself. On success nothing is raised here; the task's slot does that later.
template <class Arg>
void Service::postWC(const Arg& arg, WCResultEvent event, std::string_view failure,
                     core::tasks::TaskKind kind) {
  const std::string error = backend::guarded(
      [&] {
        // Throwing sends a missing pool down the same path as a failed start: it is logged and
        // answered with "no worker pool".
        if (!threadpool_) throw core::ValueError("no worker pool");
        core::tasks::start(*threadpool_, arg, kind);
        return std::string();
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::connectorService, failure, "requestId", arg.requestId, "error", text);
        return text;
      });
  // Outside the guard: a failing subscriber reaches the caller.
  if (!error.empty()) newWCResultArgs(event, failureAnswer(arg, error));
}

// Common body of the slots. Reading the text and raising the event both run inside the guard, so
// an exception from a subscriber ends in the log here, whereas postWC lets it through to its
// caller. If the text cannot be read, no event is raised.
void Service::resolveWC(const std::string& response, WCResultEvent event,
                        std::string_view failure) {
  backend::guarded([&] { newWCResultArgs(event, backend::readJsonValue(response)); },
                   [&](const std::string& text) {
                     LOG_ERROR(topics::connectorService, failure, "error", text);
                   });
}

// The pattern the other async methods follow: bind the task procedure and the slot to a new
// argument, fill it, and post it. The slot is named by a string, so renaming the method means
// changing the text too. The event passed to postWC must be the one the slot raises, so that a
// subscriber gets both kinds of outcome from one signal.
void Service::pairWalletConnectAsync(std::string_view requestId, std::string_view uri) {
  auto arg = dispatch::taskArgFor<PairWalletConnectTaskArg>(*this, &pairWalletConnectTask,
                                                            "onPairWalletConnectResolved");
  // The views are copied into owned strings because the task can run after this call has returned,
  // when the caller's text may be gone.
  arg.requestId = std::string(requestId);
  arg.uri = std::string(uri);
  postWC(arg, SIGNAL_WC_PAIR_RESULT, "pairWalletConnectAsync failed to enqueue");
}

void Service::approveWCSessionAsync(std::string_view requestId, std::string_view proposalId,
                                    std::string_view account, std::string_view dappUrl,
                                    std::string_view dappName, std::string_view dappIcon,
                                    std::string_view supportedChainsJson) {
  auto arg = dispatch::taskArgFor<ApproveWCSessionTaskArg>(*this, &approveWCSessionTask,
                                                           "onApproveWCSessionResolved");
  arg.requestId = std::string(requestId);
  arg.proposalId = std::string(proposalId);
  arg.account = std::string(account);
  arg.dappUrl = std::string(dappUrl);
  arg.dappName = std::string(dappName);
  arg.dappIcon = std::string(dappIcon);
  arg.supportedChainsJson = std::string(supportedChainsJson);
  // The operations that approve, reject or disconnect pass `Write`; pairing, emitting an event and
  // listing sessions leave the kind to the default in postWC's declaration.
  postWC(arg, SIGNAL_WC_APPROVE_SESSION_RESULT, "approveWCSessionAsync failed to enqueue",
         core::tasks::TaskKind::Write);
}

void Service::rejectWCSessionAsync(std::string_view requestId, std::string_view proposalId) {
  auto arg = dispatch::taskArgFor<RejectWCSessionTaskArg>(*this, &rejectWCSessionTask,
                                                          "onRejectWCSessionResolved");
  arg.requestId = std::string(requestId);
  arg.proposalId = std::string(proposalId);
  postWC(arg, SIGNAL_WC_REJECT_SESSION_RESULT, "rejectWCSessionAsync failed to enqueue",
         core::tasks::TaskKind::Write);
}

void Service::approveWCSessionRequestAsync(std::string_view requestId, std::string_view topic,
                                           std::string_view sessionRequestId,
                                           std::string_view signature) {
  auto arg = dispatch::taskArgFor<ApproveWCSessionRequestTaskArg>(
      *this, &approveWCSessionRequestTask, "onApproveWCSessionRequestResolved");
  // Two ids travel together: `requestId` belongs to this call and is what postWC logs, while
  // `sessionRequestId` names the session request being answered. Swapping them would compile,
  // since both are strings.
  arg.requestId = std::string(requestId);
  arg.topic = std::string(topic);
  arg.sessionRequestId = std::string(sessionRequestId);
  arg.signature = std::string(signature);
  // rejectWCSessionRequestAsync uses this event too, so the event alone does not tell an approval
  // from a rejection.
  postWC(arg, SIGNAL_WC_SESSION_REQUEST_ANSWER_RESULT,
         "approveWCSessionRequestAsync failed to enqueue", core::tasks::TaskKind::Write);
}

void Service::rejectWCSessionRequestAsync(std::string_view requestId, std::string_view topic,
                                          std::string_view sessionRequestId) {
  auto arg = dispatch::taskArgFor<RejectWCSessionRequestTaskArg>(
      *this, &rejectWCSessionRequestTask, "onRejectWCSessionRequestResolved");
  arg.requestId = std::string(requestId);
  arg.topic = std::string(topic);
  arg.sessionRequestId = std::string(sessionRequestId);
  postWC(arg, SIGNAL_WC_SESSION_REQUEST_ANSWER_RESULT,
         "rejectWCSessionRequestAsync failed to enqueue", core::tasks::TaskKind::Write);
}

void Service::emitWCSessionEventAsync(std::string_view requestId, std::string_view topic,
                                      std::string_view name, std::string_view dataJson,
                                      std::string_view chainId) {
  auto arg = dispatch::taskArgFor<EmitWCSessionEventTaskArg>(*this, &emitWCSessionEventTask,
                                                             "onEmitWCSessionEventResolved");
  arg.requestId = std::string(requestId);
  arg.topic = std::string(topic);
  arg.name = std::string(name);
  // Passed on as text without being parsed, so malformed JSON is not noticed at this point.
  arg.dataJson = std::string(dataJson);
  arg.chainId = std::string(chainId);
  postWC(arg, SIGNAL_WC_EMIT_EVENT_RESULT, "emitWCSessionEventAsync failed to enqueue");
}

// Unlike activeWCSessions, this reports a failure to start through the result event instead of
// giving an empty list.
void Service::getWCActiveSessionsAsync(std::string_view requestId, std::int64_t validAtTimestamp) {
  auto arg = dispatch::taskArgFor<GetWCActiveSessionsTaskArg>(*this, &getWCActiveSessionsTask,
                                                              "onGetWCActiveSessionsResolved");
  arg.requestId = std::string(requestId);
  arg.validAtTimestamp = validAtTimestamp;
  postWC(arg, SIGNAL_WC_GET_ACTIVE_SESSIONS_RESULT, "getWCActiveSessionsAsync failed to enqueue");
}

void Service::disconnectWCSessionAsync(std::string_view requestId, std::string_view topic) {
  auto arg = dispatch::taskArgFor<DisconnectWCSessionTaskArg>(*this, &disconnectWCSessionTask,
                                                              "onDisconnectWCSessionResolved");
  arg.requestId = std::string(requestId);
  arg.topic = std::string(topic);
  postWC(arg, SIGNAL_WC_DISCONNECT_SESSION_RESULT, "disconnectWCSessionAsync failed to enqueue",
         core::tasks::TaskKind::Write);
}

void Service::onPairWalletConnectResolved(const std::string& response) {
  resolveWC(response, SIGNAL_WC_PAIR_RESULT, "onPairWalletConnectResolved failed");
}
void Service::onApproveWCSessionResolved(const std::string& response) {
  resolveWC(response, SIGNAL_WC_APPROVE_SESSION_RESULT, "onApproveWCSessionResolved failed");
}
void Service::onRejectWCSessionResolved(const std::string& response) {
  resolveWC(response, SIGNAL_WC_REJECT_SESSION_RESULT, "onRejectWCSessionResolved failed");
}
// Raises the same event as the rejection slot below; only the logged failure text differs.
void Service::onApproveWCSessionRequestResolved(const std::string& response) {
  resolveWC(response, SIGNAL_WC_SESSION_REQUEST_ANSWER_RESULT,
            "onApproveWCSessionRequestResolved failed");
}
void Service::onRejectWCSessionRequestResolved(const std::string& response) {
  resolveWC(response, SIGNAL_WC_SESSION_REQUEST_ANSWER_RESULT,
            "onRejectWCSessionRequestResolved failed");
}
void Service::onEmitWCSessionEventResolved(const std::string& response) {
  resolveWC(response, SIGNAL_WC_EMIT_EVENT_RESULT, "onEmitWCSessionEventResolved failed");
}
// The answer is passed on whatever its JSON kind; the array check in activeWCSessions does not
// apply on this path.
void Service::onGetWCActiveSessionsResolved(const std::string& response) {
  resolveWC(response, SIGNAL_WC_GET_ACTIVE_SESSIONS_RESULT, "onGetWCActiveSessionsResolved failed");
}
void Service::onDisconnectWCSessionResolved(const std::string& response) {
  resolveWC(response, SIGNAL_WC_DISCONNECT_SESSION_RESULT, "onDisconnectWCSessionResolved failed");
}

}  // namespace services::connector
