// The connector controller's WalletConnect half: each slot numbers its request and calls the
// service; each session event and result becomes one signal.
#include <chrono>
#include <utility>

#include "backend/rpc.h"
#include "core/json/reading.h"
#include "modules/main/wallet_section/connector/controller.h"
#include "modules/main/wallet_section/connector/handler_guard.h"
#include "modules/main/wallet_section/connector/request_accounts.h"
#include "services/connector/service.h"

namespace modules::main::wallet_section::connector {

namespace sc = services::connector;
using core::json::JsonNode;

// One counter serves every kind and goes up before it is read, so two ids differ even across
// kinds: with the counter at 4, "pair" gives "pair-5" and a "disconnect" after it gives
// "disconnect-6". The result handlers match refusals, disconnects and session lists by this id, so
// an id must not come up twice.
std::string Controller::nextRequestId(std::string_view kind) {
  ++wcRequestCounter_;
  return std::string(kind) + "-" + std::to_string(wcRequestCounter_);
}

// The id is not kept here: the pair result's handler passes on "ok" and "error" without asking
// which request they answer.
void Controller::pairWalletConnect(const std::string& uri) {
  service_->pairWalletConnectAsync(nextRequestId("pair"), uri);
}

// The arguments go to the service as they came. The handler of the approval's result takes the
// proposal id from the payload, so nothing has to be remembered here.
void Controller::approveWCSession(const std::string& proposalId, const std::string& accountAddr,
                                  const std::string& dappUrl, const std::string& dappName,
                                  const std::string& dappIcon,
                                  const std::string& supportedChainsJson) {
  service_->approveWCSessionAsync(nextRequestId("approve-session"), proposalId, accountAddr,
                                  dappUrl, dappName, dappIcon, supportedChainsJson);
}

void Controller::rejectWCSession(const std::string& proposalId) {
  service_->rejectWCSessionAsync(nextRequestId("reject-session"), proposalId);
}

// Two ids meet here. requestId is the dApp's own, in the text form that subscribeWCEvents hands to
// QML; the numbered one marks this call to the service.
void Controller::approveWCSessionRequest(const std::string& topic, const std::string& requestId,
                                         const std::string& signature) {
  service_->approveWCSessionRequestAsync(nextRequestId("approve-request"), topic, requestId,
                                         signature);
}

// This shares the "reject-request" kind with the automatic refusal in subscribeWCEvents, but its
// id does not go into refusalIds_, so the result of a rejection made here is still passed on to
// QML.
void Controller::rejectWCSessionRequest(const std::string& topic, const std::string& requestId) {
  service_->rejectWCSessionRequestAsync(nextRequestId("reject-request"), topic, requestId);
}

void Controller::emitWCSessionEvent(const std::string& topic, const std::string& name,
                                    const std::string& dataJson, const std::string& chainId) {
  service_->emitWCSessionEventAsync(nextRequestId("emit-event"), topic, name, dataJson, chainId);
}

// Each call replaces the id of the one before, so with two requests under way only the later one's
// result is passed on.
void Controller::getWCActiveSessions(std::int64_t validAtTimestamp) {
  // Kept before the call: a result the service emits at once already finds it.
  latestGetActiveSessionsRequestId_ = nextRequestId("get-sessions");
  service_->getWCActiveSessionsAsync(latestGetActiveSessionsRequestId_, validAtTimestamp);
}

void Controller::disconnectWCSession(const std::string& topic, const std::string& dappUrl) {
  const std::string requestId = nextRequestId("disconnect");
  // The result's handler takes the dApp's URL from this map, not from the payload. The entry is
  // made before the call so that a result emitted at once finds it.
  pendingDisconnectUrls_[requestId] = dappUrl;
  service_->disconnectWCSessionAsync(requestId, topic);
}

// An empty result means the request may be shown to the user; otherwise the text is the reason
// that gets logged.
std::string Controller::sessionRequestRefusal(
    const backend::signals::ConnectorWCSessionRequestSignal& signal) {
  const SessionRequest request = readSessionRequest(signal.requestJson);
  // A refusal from the reading comes first. A request that names neither an account nor a chain
  // returns its empty refusal here, and the sessions are not fetched.
  if (!request.refusal.empty() || (!request.account && !request.chainId)) return request.refusal;
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  // Asked for anew at each check, with the time in whole seconds since the Unix epoch, so the
  // request is judged by the sessions the service reports at that moment.
  const JsonNode sessions = service_->activeWCSessions(now);
  // An account that could not be read arrives as an empty text, not as nothing, so this check
  // still runs and refuses it. A "personal_sign" with a single parameter ends here.
  if (request.account && !sessionHoldsAccount(sessions, signal.topic, *request.account))
    return "an account the session was not given: " + *request.account;
  if (request.chainId && !sessionHoldsChain(sessions, signal.topic, *request.chainId))
    return "a chain the session was not given: " + std::to_string(*request.chainId);
  return {};
}

namespace {

JsonNode answerOf(const sc::WCResultArgs& args) {
  return backend::readJsonValue(args.payload);
}

// The object check comes first, so a payload holding some other JSON value yields empty texts and
// its result signal still goes out.
std::string textOf(const JsonNode& answer, std::string_view key) {
  return answer.is_object() ? core::json::optText(answer, key) : std::string();
}

// As with textOf, an answer that is no object reads as false, so "ok" and "accept" do not pass for
// success.
bool boolOf(const JsonNode& answer, std::string_view key) {
  return answer.is_object() && core::json::optBool(answer, key);
}

}  // namespace

// Most events are passed on as they come. Two are filtered: a session request must pass
// sessionRequestRefusal, and a session list must answer the latest request. The results of
// automatic refusals are held back.
void Controller::subscribeWCEvents() {
  namespace sig = backend::signals;
  subscriptions_.on(
      sc::SIGNAL_WC_SESSION_PROPOSAL, [this](const sig::ConnectorWCSessionProposalSignal& s) {
        guardedHandler("error processing SIGNAL_WC_SESSION_PROPOSAL",
                       [&] { emitSignal("wcSessionProposal", s.requestId, s.uri, s.proposal); });
      });
  subscriptions_.on(
      sc::SIGNAL_WC_SESSION_REQUEST, [this](const sig::ConnectorWCSessionRequestSignal& s) {
        guardedHandler("error processing SIGNAL_WC_SESSION_REQUEST", [&] {
          // The number becomes text because QML gives it back as text to approveWCSessionRequest
          // or rejectWCSessionRequest.
          const std::string requestId = std::to_string(s.requestId);
          // The check runs before QML hears of the request. Should it throw, the guard logs the
          // failure and the request is not shown either.
          const std::string refusal = sessionRequestRefusal(s);
          if (refusal.empty()) {
            emitSignal("wcSessionRequest", s.topic, requestId, s.requestJson);
            return;
          }
          LOG_WARN(core::logging::topics::connectorController, "refused a session request",
                   "reason", refusal, "requestId", requestId, "topic", s.topic);
          // Kept before the call: an answer the service emits at once already finds it.
          const std::string refusalId = nextRequestId("reject-request");
          refusalIds_.insert(refusalId);
          service_->rejectWCSessionRequestAsync(refusalId, s.topic, requestId);
        });
      });
  subscriptions_.on(sc::SIGNAL_WC_SESSION_DELETE,
                    [this](const sig::ConnectorWCSessionDeleteSignal& s) {
                      guardedHandler("error processing SIGNAL_WC_SESSION_DELETE",
                                     [&] { emitSignal("wcSessionDelete", s.topic, s.dappUrl); });
                    });
  subscriptions_.on(sc::SIGNAL_WC_PAIR_RESULT, [this](const sc::WCResultArgs& args) {
    guardedHandler("error processing SIGNAL_WC_PAIR_RESULT", [&] {
      const JsonNode answer = answerOf(args);
      emitSignal("wcPairWalletConnectDone", boolOf(answer, "ok"), textOf(answer, "error"));
    });
  });
  subscriptions_.on(sc::SIGNAL_WC_APPROVE_SESSION_RESULT, [this](const sc::WCResultArgs& args) {
    guardedHandler("error processing SIGNAL_WC_APPROVE_SESSION_RESULT", [&] {
      const JsonNode answer = answerOf(args);
      emitSignal("wcApproveSessionDone", textOf(answer, "proposalId"),
                 textOf(answer, "sessionJson"), textOf(answer, "error"));
    });
  });
  subscriptions_.on(sc::SIGNAL_WC_REJECT_SESSION_RESULT, [this](const sc::WCResultArgs& args) {
    guardedHandler("error processing SIGNAL_WC_REJECT_SESSION_RESULT", [&] {
      const JsonNode answer = answerOf(args);
      emitSignal("wcRejectSessionDone", textOf(answer, "proposalId"), textOf(answer, "error"));
    });
  });
  subscriptions_.on(
      sc::SIGNAL_WC_SESSION_REQUEST_ANSWER_RESULT, [this](const sc::WCResultArgs& args) {
        // The answer to a refusal QML never saw the request of.
        if (refusalIds_.erase(args.requestId) != 0) return;
        guardedHandler("error processing SIGNAL_WC_SESSION_REQUEST_ANSWER_RESULT", [&] {
          const JsonNode answer = answerOf(args);
          emitSignal("wcSessionRequestAnswerDone", textOf(answer, "topic"),
                     textOf(answer, "sessionRequestId"), boolOf(answer, "accept"),
                     textOf(answer, "error"));
        });
      });
  subscriptions_.on(sc::SIGNAL_WC_EMIT_EVENT_RESULT, [this](const sc::WCResultArgs& args) {
    guardedHandler("error processing SIGNAL_WC_EMIT_EVENT_RESULT", [&] {
      const JsonNode answer = answerOf(args);
      emitSignal("wcEmitSessionEventDone", textOf(answer, "topic"), textOf(answer, "name"),
                 textOf(answer, "error"));
    });
  });
  subscriptions_.on(sc::SIGNAL_WC_GET_ACTIVE_SESSIONS_RESULT, [this](const sc::WCResultArgs& args) {
    guardedHandler("error processing SIGNAL_WC_GET_ACTIVE_SESSIONS_RESULT", [&] {
      const JsonNode answer = answerOf(args);
      // An answer to an older request is dropped.
      if (args.requestId != latestGetActiveSessionsRequestId_) return;
      // find is called only on an object; any other answer takes end(), which the test below
      // treats as not found. A missing or non-text "sessionsJson" then becomes "[]", an empty
      // list, while "error" is still passed on.
      const auto sessions = answer.is_object() ? answer.find("sessionsJson") : answer.end();
      emitSignal("wcGetActiveSessionsDone",
                 sessions != answer.end() && sessions->is_string() ? sessions->get<std::string>()
                                                                   : std::string("[]"),
                 textOf(answer, "error"));
    });
  });
  subscriptions_.on(sc::SIGNAL_WC_DISCONNECT_SESSION_RESULT, [this](const sc::WCResultArgs& args) {
    guardedHandler("error processing SIGNAL_WC_DISCONNECT_SESSION_RESULT", [&] {
      const JsonNode answer = answerOf(args);
      // Looked up by request id, so two disconnects under way keep their own URLs. An id not in
      // the map gives an empty URL.
      const auto url = pendingDisconnectUrls_.find(args.requestId);
      emitSignal("wcDisconnectSessionDone", textOf(answer, "topic"),
                 url != pendingDisconnectUrls_.end() ? url->second : std::string(),
                 textOf(answer, "error"));
    });
    // This stands outside the guard so that the entry goes even when the body above fails. It must
    // come after the body, which reads the URL through an iterator to this entry.
    pendingDisconnectUrls_.erase(args.requestId);
  });
}

}  // namespace modules::main::wallet_section::connector
