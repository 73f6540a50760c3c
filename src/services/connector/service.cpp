/*
 * Connects the backend's dApp connector with the app in both directions. Incoming signals are
 * checked or guarded and emitted again as app events, with most of them dropped while
 * `eventHandler` is unset. The user's decisions go out as blocking backend calls that return a
 * bool and log their failures. The raw relay instead posts a task to the pool, whose answer
 * returns through a slot and leaves as an event carrying the same request id; a message that never
 * reaches the pool is answered with that same event. init must run before signals arrive, and
 * release ends the subscriptions.
 */
#include "services/connector/service.h"

#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "backend/signals/signal_event.h"
#include "core/json/field_table.h"
#include "core/json/reading.h"
#include "core/json/writer.h"
#include "core/logging/log.h"
#include "core/tasks/start.h"
#include "dispatch/class_builder.h"
#include "dispatch/task_arg_for.h"
#include "services/connector/async_tasks.h"

namespace services::connector {

namespace topics = core::logging::topics;
using backend::signals::signalEvent;
using backend::signals::SignalType;
using core::json::JsonNode;

const dispatch::ClassInfo& Service::staticClassInfo() {
  using S = Service;
  // Built once, on the first call. A task names its slot by text, as connectorCallRPC does with
  // "onConnectorCallRPCResolved", so a slot renamed here must be renamed there too; the compiler
  // does not notice a mismatch.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<S>("Service")
          .slot("onConnectorCallRPCResolved", &S::onConnectorCallRPCResolved, {"response"})
          .slot("onPairWalletConnectResolved", &S::onPairWalletConnectResolved, {"response"})
          .slot("onApproveWCSessionResolved", &S::onApproveWCSessionResolved, {"response"})
          .slot("onRejectWCSessionResolved", &S::onRejectWCSessionResolved, {"response"})
          .slot("onApproveWCSessionRequestResolved", &S::onApproveWCSessionRequestResolved,
                {"response"})
          .slot("onRejectWCSessionRequestResolved", &S::onRejectWCSessionRequestResolved,
                {"response"})
          .slot("onEmitWCSessionEventResolved", &S::onEmitWCSessionEventResolved, {"response"})
          .slot("onGetWCActiveSessionsResolved", &S::onGetWCActiveSessionsResolved, {"response"})
          .slot("onDisconnectWCSessionResolved", &S::onDisconnectWCSessionResolved, {"response"})
          .build();
  return info;
}

// subscriptions_ is built from the member events_, because the parameter has been moved from by
// then. This relies on events_ being declared before subscriptions_ in the class.
Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<core::tasks::ThreadPool> threadpool)
    : events_(std::move(events)), threadpool_(std::move(threadpool)), subscriptions_(events_) {}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool) {
  return dispatch::make<Service>(std::move(events), std::move(threadpool));
}

// The signal handlers hold a bare `this`, so they are dropped before the base class releases the
// object.
void Service::release() {
  subscriptions_.clear();
  QObjectBase::release();
}

namespace {

// A request signal without its id cannot be answered: logged, not passed on.
template <class Record, class E>
void forwardRequest(backend::EventEmitter& events, const E& event,
                    const std::shared_ptr<Record>& signal, std::string_view emptyIdError) {
  if (signal->requestId.empty()) {
    LOG_ERROR(topics::connectorService, emptyIdError);
    return;
  }
  backend::emit(events, event, signal);
}

// Passes the record on; a failure of a subscriber is logged with its kind and swallowed.
template <class Record, class E>
void forwardGuarded(backend::EventEmitter& events, const E& event,
                    const std::shared_ptr<Record>& signal, std::string_view failure) {
  backend::guarded([&] { backend::emit(events, event, signal); },
                   [&](const std::string& kind, const std::string& text) {
                     LOG_ERROR(topics::connectorService, failure, "error", text, "exceptionName",
                               kind);
                   });
}

}  // namespace

// Subscribes seven handlers here and three in subscribeWCSignals. Requests that the user must
// answer are checked for an id first; chain, account and session notices go through
// forwardGuarded, so that a throwing subscriber is logged and goes no further.
void Service::init() {
  namespace sig = backend::signals;
  subscriptions_.on(signalEvent<SignalType::ConnectorSendRequestAccounts>,
                    [this](const std::shared_ptr<sig::ConnectorSendRequestAccountsSignal>& s) {
                      // Tested at each signal and not once at subscription, so `eventHandler` may
                      // be set or cleared after init.
                      if (!eventHandler) return;
                      forwardRequest(
                          *events_, connectorSendRequestAccounts, s,
                          "ConnectorSendRequestAccountsSignal failed, requestId is empty");
                    });
  subscriptions_.on(signalEvent<SignalType::ConnectorSendTransaction>,
                    [this](const std::shared_ptr<sig::ConnectorSendTransactionSignal>& s) {
                      if (!eventHandler) return;
                      forwardRequest(*events_, connectorSendTransaction, s,
                                     "ConnectorSendTransactionSignal failed, requestId is empty");
                    });
  subscriptions_.on(signalEvent<SignalType::ConnectorDAppPermissionGranted>,
                    [this](const std::shared_ptr<sig::ConnectorDAppPermissionGrantedSignal>& s) {
                      // Emitted without a guard: unlike the chain and account notices below, an
                      // exception from a subscriber is not caught here.
                      if (eventHandler) backend::emit(*events_, connectorGrantDAppPermission, s);
                    });
  subscriptions_.on(signalEvent<SignalType::ConnectorDAppPermissionRevoked>,
                    [this](const std::shared_ptr<sig::ConnectorDAppPermissionRevokedSignal>& s) {
                      if (eventHandler) backend::emit(*events_, connectorRevokeDAppPermission, s);
                    });
  subscriptions_.on(
      signalEvent<SignalType::ConnectorSign>,
      [this](const std::shared_ptr<sig::ConnectorSignSignal>& s) {
        if (!eventHandler) return;
        // Logged before the check, so that a request with an empty id leaves its length, 0, in the
        // log ahead of the error. Otherwise this handler follows the same rule as forwardRequest.
        LOG_DEBUG(topics::connectorService, "ConnectorSign received", "requestId", s->requestId,
                  "requestIdLen", static_cast<std::int64_t>(s->requestId.size()));
        if (s->requestId.empty()) {
          LOG_ERROR(topics::connectorService, "ConnectorSignSignal failed, requestId is empty");
          return;
        }
        LOG_DEBUG(topics::connectorService, "ConnectorSign emitting signal", "requestId",
                  s->requestId);
        backend::emit(*events_, connectorSign, s);
      });
  subscriptions_.on(signalEvent<SignalType::ConnectorDAppChainIdSwitched>,
                    [this](const std::shared_ptr<sig::ConnectorDAppChainIdSwitchedSignal>& s) {
                      if (!eventHandler) return;
                      forwardGuarded(*events_, connectorDAppChainIdSwitched, s,
                                     "failed to process ConnectorDAppChainIdSwitched");
                    });
  subscriptions_.on(signalEvent<SignalType::ConnectorDAppAccountChanged>,
                    [this](const std::shared_ptr<sig::ConnectorDAppAccountChangedSignal>& s) {
                      if (!eventHandler) return;
                      forwardGuarded(*events_, connectorAccountChanged, s,
                                     "failed to process ConnectorAccountChanged");
                    });
  subscribeWCSignals();
}

void Service::subscribeWCSignals() {
  namespace sig = backend::signals;
  subscriptions_.on(signalEvent<SignalType::ConnectorWcSessionProposal>,
                    [this](const std::shared_ptr<sig::ConnectorWCSessionProposalSignal>& s) {
                      if (!eventHandler) return;
                      forwardGuarded(*events_, SIGNAL_WC_SESSION_PROPOSAL, s,
                                     "failed to process WCSessionProposal");
                    });
  subscriptions_.on(signalEvent<SignalType::ConnectorWcSessionRequest>,
                    [this](const std::shared_ptr<sig::ConnectorWCSessionRequestSignal>& s) {
                      if (!eventHandler) return;
                      forwardGuarded(*events_, SIGNAL_WC_SESSION_REQUEST, s,
                                     "failed to process WCSessionRequest");
                    });
  subscriptions_.on(signalEvent<SignalType::ConnectorWcSessionDelete>,
                    [this](const std::shared_ptr<sig::ConnectorWCSessionDeleteSignal>& s) {
                      // This handler does not test `eventHandler`, so a deleted session is
                      // announced even while it is unset.
                      forwardGuarded(*events_, SIGNAL_WC_SESSION_DELETE, s,
                                     "failed to process WCSessionDelete");
                    });
}

void Service::connectorCallRPC(std::int64_t requestId, std::string_view message) {
  // The size is tested before parsing, so an oversized text costs no parse. It counts bytes, and
  // the limit itself is allowed: 1048576 passes, 1048577 is refused.
  if (message.size() > kMaxRelayedMessage) {
    LOG_ERROR(topics::connectorService, "connectorCallRPC: message too large", "requestId",
              requestId, "size", static_cast<std::int64_t>(message.size()));
    answerRelayFailure(requestId, "message too large");
    return;
  }
  // Declared outside the guard because the posting step below moves it into the task's argument;
  // it is used only when the reading succeeded.
  JsonNode parsed;
  const bool readable = backend::guarded(
      [&] {
        parsed = backend::readJsonValue(message);
        return true;
      },
      [&](const std::string& text) {
        // The preview is at most 201 bytes of the message; substr shortens the count for a shorter
        // one, so an empty message is no special case.
        LOG_ERROR(topics::connectorService, "connectorCallRPC: invalid JSON message", "requestId",
                  requestId, "error", text, "messagePreview", message.substr(0, 201));
        return false;
      });
  if (!readable) {
    answerRelayFailure(requestId, "invalid JSON message");
    return;
  }
  // The guard yields the failure's text, or empty text once the task is posted. In the second case
  // nothing is answered here, as the answer comes through onConnectorCallRPCResolved.
  const std::string failure = backend::guarded(
      [&] {
        // Thrown inside the guard, so that a missing pool is logged and answered in the same way
        // as a start that fails.
        if (!threadpool_) throw core::ValueError("no worker pool");
        // The argument carries the way back as well as the data: this object, the task procedure
        // and the name of the slot that takes the answer.
        auto arg = dispatch::taskArgFor<ConnectorCallRPCTaskArg>(*this, &connectorCallRPCTask,
                                                                 "onConnectorCallRPCResolved");
        arg.requestId = requestId;
        arg.message = std::move(parsed);
        core::tasks::start(*threadpool_, arg);
        return std::string();
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::connectorService,
                  "connectorCallRPC: starting async background task failed", "requestId", requestId,
                  "error", text);
        return text;
      });
  // Outside the guard, as the task's own answer would come.
  if (!failure.empty()) answerRelayFailure(requestId, failure);
}

// Emits the event that a finished task would lead to, so a subscriber needs no second path for
// refusals. For id 7 and "message too large" the record's id is 7 and its payload is an object
// with "requestId" 7 and that text as "error"; there is no "result".
void Service::answerRelayFailure(std::int64_t requestId, std::string_view error) {
  JsonNode answer = JsonNode::object();
  answer["requestId"] = requestId;
  answer["error"] = std::string(error);
  auto args = std::make_shared<ConnectorCallRPCResultArgs>();
  args->requestId = requestId;
  args->payload = core::json::compactText(answer);
  backend::emit(*events_, connectorCallRPCResult, std::move(args));
}

void Service::onConnectorCallRPCResolved(const std::string& response) {
  backend::guarded(
      [&] {
        // Parsed just to find the request id; the payload below is the response's text unchanged,
        // not written anew. Text that is not JSON throws here, so it is logged and no event is
        // emitted.
        const JsonNode answer = backend::readJsonValue(response);
        auto args = std::make_shared<ConnectorCallRPCResultArgs>();
        args->requestId = answer.is_object() ? core::json::optInt(answer, "requestId") : 0;
        args->payload = response;
        // Inside the guard, so an exception from a subscriber is logged under this slot's message
        // as well.
        backend::emit(*events_, connectorCallRPCResult, std::move(args));
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::connectorService, "onConnectorCallRPCResolved failed", "error", text);
      });
}

// Calls the backend on the calling thread and returns once it has answered. True means that the
// call did not throw; the response itself is not handed on. `property` is the key under which the
// failure's text is logged.
bool Service::report(std::string_view method, const JsonNode& params, std::string_view failure,
                     std::string_view property) {
  return backend::guarded(
      [&] {
        backend::callPrivateRPC(method, params);
        return true;
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::connectorService, failure, property, text);
        return false;
      });
}

// Which backend method runs is decided by the `rpc` the caller passes, so the three public
// rejections differ only in their log message. A false returned by `rpc` is passed on without a
// log line; only a throw is logged.
bool Service::reject(std::string_view requestId, backend::RejectRpc rpc, std::string_view failure) {
  return backend::guarded(
      [&] {
        // The id is copied into a record that lives until `rpc` returns, so `rpc` must not keep
        // the pointer.
        const backend::RejectedRequest request{std::string(requestId)};
        return rpc(&request);
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::connectorService, failure, "err", text);
        return false;
      });
}

bool Service::requestAccountsAcceptedFinishedRpc(std::string_view requestId,
                                                 std::string_view account, std::uint64_t chainId) {
  // The accepted answers send a list with one object, whose members the backend finds by name;
  // compare recallDAppPermissionFinishedRpc, which sends plain values by position.
  return report(
      "connector_requestAccountsAccepted",
      JsonNode::array({{{"requestId", requestId}, {"account", account}, {"chainId", chainId}}}),
      "requestAccountsAcceptedFinishedRpc failed: ");
}

bool Service::requestAccountsRejectedFinishedRpc(std::string_view requestId,
                                                 backend::RejectRpc rpc) {
  return reject(requestId, rpc, "requestAccountsRejectedFinishedRpc failed: ");
}

bool Service::sendTransactionAcceptedFinishedRpc(std::string_view requestId,
                                                 std::string_view hash) {
  return report("connector_sendTransactionAccepted",
                JsonNode::array({{{"requestId", requestId}, {"hash", hash}}}),
                "sendTransactionAcceptedFinishedRpc failed: ");
}

bool Service::sendTransactionRejectedFinishedRpc(std::string_view requestId,
                                                 backend::RejectRpc rpc) {
  return reject(requestId, rpc, "sendTransactionRejectedFinishedRpc failed: ");
}

bool Service::sendSigAcceptedFinishedRpc(std::string_view requestId, std::string_view signature) {
  return report("connector_signAccepted",
                JsonNode::array({{{"requestId", requestId}, {"signature", signature}}}),
                "sendSigAcceptedFinishedRpc failed: ");
}

bool Service::sendSignRejectedFinishedRpc(std::string_view requestId, backend::RejectRpc rpc) {
  return reject(requestId, rpc, "sendSignRejectedFinishedRpc failed: ");
}

bool Service::recallDAppPermissionFinishedRpc(std::string_view dAppUrl, std::string_view clientId) {
  // The two texts are told apart by position alone: the URL first, then the client id. Swapping
  // them would still compile.
  return report("connector_recallDAppPermissionV2", JsonNode::array({dAppUrl, clientId}),
                "recallDAppPermissionFinishedRpc failed: ");
}

bool Service::deleteEphemeralDAppsRpc() {
  return report("connector_deleteEphemeralDApps", JsonNode::array(),
                "deleteEphemeralDAppsRpc failed: ");
}

// The client id comes before the account, and both are string views, so swapped arguments compile
// unnoticed.
bool Service::changeAccount(std::string_view url, std::string_view clientId,
                            std::string_view account) {
  // The key is spelled "clientID" here, while the dApps read in getDAppsByClientId have
  // "clientId"; the two are not interchangeable.
  return report("connector_changeAccount",
                JsonNode::array({{{"url", url}, {"account", account}, {"clientID", clientId}}}),
                "changeAccount failed", "error");
}

namespace {

// Lets exceptions through, so each caller runs it inside a guard of its own. A null result becomes
// "[]", which keeps the text readable as an array.
std::string permittedDAppsText() {
  const auto response = backend::callPrivateRPC("connector_getPermittedDAppsList");
  const std::string text = core::json::compactText(response.result);
  return text == "null" ? std::string("[]") : text;
}

}  // namespace

std::string Service::getDApps() {
  // The text is returned without a look at its shape; only getDAppsByClientId insists on an array.
  return backend::guarded(permittedDAppsText, [](const std::string& text) {
    LOG_ERROR(topics::connectorService, "getDApps failed: ", "err", text);
    return std::string("[]");
  });
}

// Fetches the whole list at each call and filters it here. Asked for "a", the list
// [{"clientId":"a"}, 5, {"clientId":"b"}, {}] gives [{"clientId":"a"}], with the 5 logged at index
// 1.
std::string Service::getDAppsByClientId(std::string_view clientId) {
  return backend::guarded(
      [&] {
        const JsonNode dapps = backend::readJsonValue(permittedDAppsText());
        // The throw is caught by the guard around it, so a result of the wrong shape is logged and
        // answered with "[]".
        if (!dapps.is_array()) throw core::ValueError("the dApps are not an array");
        JsonNode matching = JsonNode::array();
        for (std::size_t i = 0; i < dapps.size(); ++i) {
          const JsonNode& dapp = dapps[i];
          // One unreadable element costs nothing else.
          if (!dapp.is_object()) {
            LOG_ERROR(topics::connectorService, "getDAppsByClientId: unreadable dApp skipped",
                      "index", static_cast<std::int64_t>(i), "error", "an object expected");
            continue;
          }
          // The member must be present as well as equal, so a dApp without "clientId" does not
          // match even when the id asked for is empty.
          if (dapp.contains("clientId") && core::json::optText(dapp, "clientId") == clientId)
            matching.push_back(dapp);
        }
        // With no match this is "[]", the same text as after a failure; only the log tells the two
        // apart.
        return core::json::compactText(matching);
      },
      [](const std::string& text) {
        LOG_ERROR(topics::connectorService, "getDAppsByClientId failed: ", "err", text);
        return std::string("[]");
      });
}

// Has no guard, so a reading error reaches the caller; in approveWCSessionTask that is the task's
// guard, which answers with "ok" false. The text "[1,10]" gives 1 and 10, in that order.
std::vector<std::uint64_t> decodeChainIds(std::string_view text) {
  return core::json::decode<std::vector<std::uint64_t>>(text, core::json::DecodeSetting::lenient);
}

}  // namespace services::connector
