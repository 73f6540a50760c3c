/*
 * Relays between QML and the connector service in both directions. Service events reach handlers
 * held in `subscriptions_`, which pack their fields into JSON text and emit a signal; QML's
 * decisions come back as slots that call the service and mostly report the outcome in a response
 * signal. The request id joins the two halves: it leaves with the request's signal, returns as a
 * slot argument and is handed to the service unchanged. Requests to send or sign first pass
 * `dappShares`, and one that fails is refused to the service on the spot, without a signal.
 */
#include "modules/main/wallet_section/connector/controller.h"

#include <iostream>
#include <utility>

#include "backend/connector.h"
#include "backend/rpc.h"
#include "core/json/reading.h"
#include "core/json/writer.h"
#include "core/logging/log.h"
#include "dispatch/class_builder.h"
#include "modules/main/wallet_section/connector/handler_guard.h"
#include "modules/main/wallet_section/connector/request_accounts.h"
#include "services/connector/service.h"

namespace modules::main::wallet_section::connector {

namespace sc = services::connector;
using core::json::JsonNode;

// The table QML binds to. `emitSignal` finds its signal by the name in a string, so a name, an
// argument order or a type changed here has to change at each emission too: "approveSignResponse"
// is declared as two strings and a bool and is emitted as topic, request id and error flag.
const dispatch::ClassInfo& Controller::staticClassInfo() {
  using C = Controller;
  using S = std::string;
  // A function-local static: built on the first call, then shared by all instances.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<C>("Controller")
          .signal<S, S>("connectRequested", {"requestId", "payload"})
          .signal<S>("connected", {"payload"})
          .signal<S>("disconnected", {"payload"})
          .signal<S, S>("sendTransaction", {"requestId", "payload"})
          .signal<S, S>("sign", {"requestId", "payload"})
          .signal<S, bool>("approveConnectResponse", {"payload", "error"})
          .signal<S, bool>("rejectConnectResponse", {"payload", "error"})
          .signal<std::int64_t, S>("connectorCallRPCResult", {"requestId", "payload"})
          .signal<S>("chainIdSwitched", {"payload"})
          .signal<S>("accountChanged", {"payload"})
          .signal<S, S, bool>("approveTransactionResponse", {"topic", "requestId", "error"})
          .signal<S, S, bool>("rejectTransactionResponse", {"topic", "requestId", "error"})
          .signal<S, S, bool>("approveSignResponse", {"topic", "requestId", "error"})
          .signal<S, S, bool>("rejectSignResponse", {"topic", "requestId", "error"})
          .signal<S, S, S>("wcSessionProposal", {"requestId", "uri", "proposal"})
          .signal<S, S, S>("wcSessionRequest", {"topic", "requestId", "requestJson"})
          .signal<S, S>("wcSessionDelete", {"topic", "dappUrl"})
          .signal<bool, S>("wcPairWalletConnectDone", {"success", "error"})
          .signal<S, S, S>("wcApproveSessionDone", {"proposalId", "sessionJson", "error"})
          .signal<S, S>("wcRejectSessionDone", {"proposalId", "error"})
          .signal<S, S, bool, S>("wcSessionRequestAnswerDone",
                                 {"topic", "requestId", "accept", "error"})
          .signal<S, S, S>("wcEmitSessionEventDone", {"topic", "name", "error"})
          .signal<S, S>("wcGetActiveSessionsDone", {"sessionsJson", "error"})
          .signal<S, S, S>("wcDisconnectSessionDone", {"topic", "dappUrl", "error"})
          .slot("approveConnection", &C::approveConnection,
                {"requestId", "account", "chainIDString"})
          .slot("rejectConnection", &C::rejectConnection, {"requestId"})
          .slot("approveTransaction", &C::approveTransaction,
                {"sessionTopic", "requestId", "signature"})
          .slot("rejectTransaction", &C::rejectTransaction, {"sessionTopic", "requestId"})
          .slot("disconnect", &C::disconnect, {"dAppUrl", "clientId"})
          .slot("deleteEphemeralDApps", &C::deleteEphemeralDApps)
          .slot("pairWalletConnect", &C::pairWalletConnect, {"uri"})
          .slot("approveWCSession", &C::approveWCSession,
                {"proposalId", "accountAddr", "dappUrl", "dappName", "dappIcon",
                 "supportedChainsJson"})
          .slot("rejectWCSession", &C::rejectWCSession, {"proposalId"})
          .slot("approveWCSessionRequest", &C::approveWCSessionRequest,
                {"topic", "requestId", "signature"})
          .slot("rejectWCSessionRequest", &C::rejectWCSessionRequest, {"topic", "requestId"})
          .slot("disconnectWCSession", &C::disconnectWCSession, {"topic", "dappUrl"})
          .slot("getWCActiveSessions", &C::getWCActiveSessions, {"validAtTimestamp"})
          .slot("emitWCSessionEvent", &C::emitWCSessionEvent,
                {"topic", "name", "dataJson", "chainId"})
          .slot("getDApps", &C::getDApps)
          .slot("getDAppsByClientId", &C::getDAppsByClientId, {"clientId"})
          .slot("approveSigning", &C::approveSigning, {"sessionTopic", "requestId", "signature"})
          .slot("rejectSigning", &C::rejectSigning, {"sessionTopic", "requestId"})
          .slot("connectorCallRPC", &C::connectorCallRPC, {"requestId", "message"})
          .slot("changeAccount", &C::changeAccount, {"url", "clientId", "newAccount"})
          .build();
  return info;
}

// `subscriptions_` is built from the member `events_`, since the parameter has been moved from by
// then. This relies on `events_` being declared before `subscriptions_` in the class, because
// members are initialised in declaration order.
Controller::Controller(std::shared_ptr<sc::Service> service,
                       std::shared_ptr<backend::EventEmitter> events)
    : service_(std::move(service)), events_(std::move(events)), subscriptions_(events_) {
  // The handler is empty on purpose: having one set is what turns the service's forwarding on, so
  // it is not dead code. The null check covers this line only; the slots use `service_` unchecked
  // and need a real service.
  if (service_) service_->eventHandler = [] {};
  subscribeConnectorEvents();
  subscribeWCEvents();
}

std::shared_ptr<Controller> newController(std::shared_ptr<sc::Service> service,
                                          std::shared_ptr<backend::EventEmitter> events) {
  return dispatch::make<Controller>(std::move(service), std::move(events));
}

void Controller::release() {
  // The handlers capture a bare `this`, so they are dropped before the base class releases the
  // object; otherwise a later event could call into a controller that is gone.
  subscriptions_.clear();
  QObjectBase::release();
}

// Only the first element counts: "[10]" and "[10, 1]" both give 10, while "[]", "[-1]", "[1.5]"
// and a plain "10" raise the format error.
std::uint64_t parseSingleUInt(std::string_view text) {
  const auto parsed = core::json::parseSignalText(text);
  if (!parsed) throw core::ValueError("Failed to parse JSON");
  // `is_number_integer` holds for signed and unsigned numbers alike. The sign is tested only on a
  // number not stored as unsigned, so one above the signed 64-bit maximum passes without being
  // read as negative.
  if (!parsed->is_array() || parsed->empty() || !parsed->front().is_number_integer() ||
      (parsed->front().is_number_integer() && !parsed->front().is_number_unsigned() &&
       parsed->front().get<std::int64_t>() < 0))
    throw core::ValueError("Invalid JSON array format");
  return parsed->front().get<std::uint64_t>();
}

// `chainIDString` is the text of a JSON array, not a bare number. When it cannot be parsed the
// service is not called, and QML gets the error signal as well as a false result.
bool Controller::approveConnection(const std::string& requestId, const std::string& account,
                                   const std::string& chainIDString) {
  std::uint64_t chainId = 0;
  try {
    chainId = parseSingleUInt(chainIDString);
  } catch (const core::ValueError&) {
    std::cout << "Failed to parse chain ID" << std::endl;
    emitSignal("approveConnectResponse", requestId, true);
    return false;
  }
  const bool success = service_->requestAccountsAcceptedFinishedRpc(requestId, account, chainId);
  // The signal carries an error flag and the slot returns success, hence the negation: a call that
  // went through emits false and returns true. The other approve and reject slots here do the
  // same.
  emitSignal("approveConnectResponse", requestId, !success);
  return success;
}

// The flag in `rejectConnectResponse` tells whether the refusal reached the backend, not that the
// user refused. The backend call to make is handed to the service as a function pointer.
bool Controller::rejectConnection(const std::string& requestId) {
  const bool success = service_->requestAccountsRejectedFinishedRpc(
      requestId, &backend::connectorRequestAccountsRejected);
  emitSignal("rejectConnectResponse", requestId, !success);
  return success;
}

// `sessionTopic` is not passed to the service; it is only echoed in the response signal, so that
// QML can match the answer to its session. The same holds for the three slots that follow.
bool Controller::approveTransaction(const std::string& sessionTopic, const std::string& requestId,
                                    const std::string& signature) {
  // The signature slot carries the hash of the transaction that was sent.
  const bool success = service_->sendTransactionAcceptedFinishedRpc(requestId, signature);
  emitSignal("approveTransactionResponse", sessionTopic, requestId, !success);
  return success;
}

bool Controller::rejectTransaction(const std::string& sessionTopic, const std::string& requestId) {
  const bool success = service_->sendTransactionRejectedFinishedRpc(
      requestId, &backend::connectorSendTransactionRejected);
  emitSignal("rejectTransactionResponse", sessionTopic, requestId, !success);
  return success;
}

bool Controller::approveSigning(const std::string& sessionTopic, const std::string& requestId,
                                const std::string& signature) {
  const bool success = service_->sendSigAcceptedFinishedRpc(requestId, signature);
  emitSignal("approveSignResponse", sessionTopic, requestId, !success);
  return success;
}

// Makes the same backend call as the automatic refusal in the `connectorSign` handler, but also
// emits a response, because here QML knows of the request.
bool Controller::rejectSigning(const std::string& sessionTopic, const std::string& requestId) {
  const bool success =
      service_->sendSignRejectedFinishedRpc(requestId, &backend::connectorSignRejected);
  emitSignal("rejectSignResponse", sessionTopic, requestId, !success);
  return success;
}

// Emits nothing itself: `disconnected` comes from the handler of `connectorRevokeDAppPermission`.
bool Controller::disconnect(const std::string& dAppUrl, const std::string& clientId) {
  return service_->recallDAppPermissionFinishedRpc(dAppUrl, clientId);
}

void Controller::deleteEphemeralDApps() {
  service_->deleteEphemeralDAppsRpc();
}

// `dappShares` parses this same text as JSON, so its form matters to the account check as well as
// to QML.
std::string Controller::getDApps() {
  return service_->getDApps();
}

std::string Controller::getDAppsByClientId(const std::string& clientId) {
  return service_->getDAppsByClientId(clientId);
}

bool Controller::changeAccount(const std::string& url, const std::string& clientId,
                               const std::string& newAccount) {
  return service_->changeAccount(url, clientId, newAccount);
}

// Returns nothing; results come as events, which the `connectorCallRPCResult` handler passes to
// QML with their request id.
void Controller::connectorCallRPC(std::int64_t requestId, const std::string& message) {
  service_->connectorCallRPC(requestId, message);
}

namespace {

// The `JsonNode` parameter is what lets callers pass braced pairs: a list whose elements are all
// pairs starting with a string becomes a JSON object, so {{"url", u}, {"name", n}} has two keys.
// An element of another shape would turn the whole into an array.
std::string encodeJsonNode(const JsonNode& node) {
  return core::json::compactText(node);
}

// Logs who asked and for which account, but not the transaction arguments or the challenge.
void logRefused(std::string_view what, std::string_view requestId, std::string_view url,
                std::string_view account) {
  LOG_WARN(core::logging::topics::connectorController,
           "refused a request for an account the dApp was not given", "request", what, "requestId",
           requestId, "url", url, "account", account);
}

}  // namespace

// Fails closed: if the service call or the reading of its answer throws, the result is false and
// the request is refused. The service is asked on every call and nothing is kept here, so a change
// of permissions needs no update in this class.
bool Controller::dappShares(std::string_view url, std::string_view clientId,
                            std::string_view account) {
  return backend::guarded(
      [&] {
        return dappSharesAccount(backend::readJsonValue(service_->getDApps()), url, clientId,
                                 account);
      },
      [](const std::string&) { return false; });
}

void Controller::subscribeConnectorEvents() {
  namespace sig = backend::signals;
  // No `dappShares` check here: the request names no account yet. The account comes back from QML
  // through `approveConnection`.
  subscriptions_.on(
      sc::connectorSendRequestAccounts, [this](const sig::ConnectorSendRequestAccountsSignal& s) {
        emitSignal(
            "connectRequested", s.requestId,
            encodeJsonNode(
                {{"icon", s.iconUrl}, {"name", s.name}, {"url", s.url}, {"clientId", s.clientId}}));
      });
  subscriptions_.on(sc::connectorSendTransaction,
                    [this](const sig::ConnectorSendTransactionSignal& s) {
                      const std::string sender = transactionSender(s.txArgs);
                      // The check comes before the emission, and the return keeps a refused
                      // request from QML. No `rejectTransactionResponse` is emitted either, since
                      // QML would get an answer to a request it never saw.
                      if (!dappShares(s.url, s.clientId, sender)) {
                        logRefused("sendTransaction", s.requestId, s.url, sender);
                        service_->sendTransactionRejectedFinishedRpc(
                            s.requestId, &backend::connectorSendTransactionRejected);
                        return;
                      }
                      emitSignal("sendTransaction", s.requestId,
                                 encodeJsonNode({{"icon", s.iconUrl},
                                                 {"name", s.name},
                                                 {"url", s.url},
                                                 {"chainId", s.chainId},
                                                 {"txArgs", s.txArgs}}));
                    });
  // This signal and `disconnected` carry no request id: they report a change already made and
  // expect no answer.
  subscriptions_.on(sc::connectorGrantDAppPermission,
                    [this](const sig::ConnectorDAppPermissionGrantedSignal& s) {
                      emitSignal("connected", encodeJsonNode({{"icon", s.iconUrl},
                                                              {"name", s.name},
                                                              {"url", s.url},
                                                              {"chains", s.chains},
                                                              {"sharedAccount", s.sharedAccount},
                                                              {"clientId", s.clientId}}));
                    });
  subscriptions_.on(sc::connectorRevokeDAppPermission,
                    [this](const sig::ConnectorDAppPermissionRevokedSignal& s) {
                      emitSignal("disconnected", encodeJsonNode({{"icon", s.iconUrl},
                                                                 {"name", s.name},
                                                                 {"url", s.url},
                                                                 {"clientId", s.clientId}}));
                    });
  subscriptions_.on(sc::connectorSign, [this](const sig::ConnectorSignSignal& s) {
    // The event names the signing account itself, so nothing has to be extracted as for a
    // transaction. The address checked is the one shown to QML in the payload below.
    if (!dappShares(s.url, s.clientId, s.address)) {
      logRefused("sign", s.requestId, s.url, s.address);
      service_->sendSignRejectedFinishedRpc(s.requestId, &backend::connectorSignRejected);
      return;
    }
    emitSignal("sign", s.requestId,
               encodeJsonNode({{"icon", s.iconUrl},
                               {"name", s.name},
                               {"url", s.url},
                               {"challenge", s.challenge},
                               {"address", s.address},
                               {"method", s.signMethod}}));
  });
  // The payload is passed on as it came, without `encodeJsonNode`; encoding it again would quote
  // the text a second time. The request id is an integer here, not a string as in the other
  // requests.
  subscriptions_.on(sc::connectorCallRPCResult, [this](const sc::ConnectorCallRPCResultArgs& a) {
    emitSignal("connectorCallRPCResult", a.requestId, a.payload);
  });
  subscriptions_.on(
      sc::connectorDAppChainIdSwitched, [this](const sig::ConnectorDAppChainIdSwitchedSignal& s) {
        // The inner lambda borrows the signal by reference, so it may only run during this call
        // and must not be stored. The text tells which event failed.
        guardedHandler("error processing SIGNAL_CONNECTOR_DAPP_CHAIN_ID_SWITCHED", [&] {
          emitSignal(
              "chainIdSwitched",
              encodeJsonNode({{"url", s.url}, {"chainId", s.chainId}, {"clientId", s.clientId}}));
        });
      });
  // `changeAccount` emits no signal of its own; `accountChanged` is emitted here, when the event
  // arrives.
  subscriptions_.on(
      sc::connectorAccountChanged, [this](const sig::ConnectorDAppAccountChangedSignal& s) {
        guardedHandler("error processing SIGNAL_CONNECTOR_ACCOUNT_CHANGED", [&] {
          emitSignal("accountChanged", encodeJsonNode({{"url", s.url},
                                                       {"clientId", s.clientId},
                                                       {"sharedAccount", s.sharedAccount}}));
        });
      });
}

}  // namespace modules::main::wallet_section::connector
