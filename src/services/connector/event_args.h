/*
 * Binds each app event's name to the type of record it carries, so that emitting an event with the
 * wrong record does not compile. Signals from the backend keep their own record types, while
 * results of tasks use the two small records below, which pair a request id with the answer's JSON
 * text. Service emits these events, and subscribers match a result to their request by that id.
 */
#pragma once

#include <cstdint>
#include <string>

#include "backend/args.h"
#include "backend/event.h"
#include "backend/signals/community_signals.h"

namespace services::connector {

namespace sig = backend::signals;

// "ConnectorCallRPCResult": the relayed call's id and the answer's text as it came.
struct ConnectorCallRPCResultArgs : backend::Args {
  // An integer, unlike the WalletConnect ids, which are text. It stays 0 when the answer is not a
  // JSON object.
  std::int64_t requestId = 0;
  // Holds the id a second time, inside the JSON, for a task's answer and for an immediate refusal
  // alike.
  std::string payload;
};

// The WalletConnect results: the caller's request id and the whole answer as compact text.
struct WCResultArgs : backend::Args {
  std::string requestId;
  std::string payload;
};

// The dApp connector's events, each carrying the backend signal's own record.
inline constexpr backend::Event<"ConnectorSendRequestAccounts",
                                sig::ConnectorSendRequestAccountsSignal>
    connectorSendRequestAccounts;
inline constexpr backend::Event<"ConnectorSendTransaction", sig::ConnectorSendTransactionSignal>
    connectorSendTransaction;
// The event is named for the action, "Grant", where its signal says "Granted"; the revocation
// below differs in the same way.
inline constexpr backend::Event<"ConnectorGrantDAppPermission",
                                sig::ConnectorDAppPermissionGrantedSignal>
    connectorGrantDAppPermission;
inline constexpr backend::Event<"ConnectorRevokeDAppPermission",
                                sig::ConnectorDAppPermissionRevokedSignal>
    connectorRevokeDAppPermission;
inline constexpr backend::Event<"ConnectorSign", sig::ConnectorSignSignal> connectorSign;
inline constexpr backend::Event<"ConnectorDAppChainIdSwitched",
                                sig::ConnectorDAppChainIdSwitchedSignal>
    connectorDAppChainIdSwitched;
// The event's name leaves out the "DApp" of its signal, so a search for one does not find the
// other.
inline constexpr backend::Event<"ConnectorAccountChanged", sig::ConnectorDAppAccountChangedSignal>
    connectorAccountChanged;
inline constexpr backend::Event<"ConnectorCallRPCResult", ConnectorCallRPCResultArgs>
    connectorCallRPCResult;

// The WalletConnect sessions' events.
inline constexpr backend::Event<"WCPairResult", WCResultArgs> SIGNAL_WC_PAIR_RESULT;
inline constexpr backend::Event<"WCApproveSessionResult", WCResultArgs>
    SIGNAL_WC_APPROVE_SESSION_RESULT;
inline constexpr backend::Event<"WCRejectSessionResult", WCResultArgs>
    SIGNAL_WC_REJECT_SESSION_RESULT;
// Session approval and rejection have an event each, but request answers have just this one; the
// answers built for them carry "accept" true or false.
inline constexpr backend::Event<"WCSessionRequestAnswerResult", WCResultArgs>
    SIGNAL_WC_SESSION_REQUEST_ANSWER_RESULT;
inline constexpr backend::Event<"WCEmitEventResult", WCResultArgs> SIGNAL_WC_EMIT_EVENT_RESULT;
inline constexpr backend::Event<"WCGetActiveSessionsResult", WCResultArgs>
    SIGNAL_WC_GET_ACTIVE_SESSIONS_RESULT;
inline constexpr backend::Event<"WCDisconnectSessionResult", WCResultArgs>
    SIGNAL_WC_DISCONNECT_SESSION_RESULT;
inline constexpr backend::Event<"WCSessionProposal", sig::ConnectorWCSessionProposalSignal>
    SIGNAL_WC_SESSION_PROPOSAL;
inline constexpr backend::Event<"WCSessionRequest", sig::ConnectorWCSessionRequestSignal>
    SIGNAL_WC_SESSION_REQUEST;
inline constexpr backend::Event<"WCSessionDelete", sig::ConnectorWCSessionDeleteSignal>
    SIGNAL_WC_SESSION_DELETE;

using WCResultEvent = backend::EventOf<WCResultArgs>;

}  // namespace services::connector
