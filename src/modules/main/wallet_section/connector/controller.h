#pragma once

// What QML answers to the dApps that reach the wallet through the backend's connector
// ("Controller", published as the wallet section's `dappsConnectorController`): each connector
// and WalletConnect event becomes one signal with a JSON payload, and each of the user's
// decisions or queries one call of the connector service. WalletConnect requests carry ids of
// the controller's own ("pair-1", "get-sessions-2", ...); only the newest active-sessions
// answer is passed on, and a disconnect's answer takes the dApp URL its call named. Building it
// switches the service's forwarding of connector signals on. A request to sign or send for an
// account the dApp was not given (its WalletConnect session's, or its shared account), for a
// chain outside its WalletConnect session, or whose text cannot be read, is refused to the
// backend and never reaches QML. Its handlers are kept by id and dropped on release. UI thread
// only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "backend/event_emitter.h"
#include "backend/subscriptions.h"
#include "dispatch/qobject_base.h"

namespace backend::signals {
struct ConnectorWCSessionRequestSignal;
}

namespace services::connector {
class Service;
}

namespace modules::main::wallet_section::connector {

class Controller : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  Controller(std::shared_ptr<services::connector::Service> service,
             std::shared_ptr<backend::EventEmitter> events);
  void release() override;

  // The slots.
  bool approveConnection(const std::string& requestId, const std::string& account,
                         const std::string& chainIDString);
  bool rejectConnection(const std::string& requestId);
  bool approveTransaction(const std::string& sessionTopic, const std::string& requestId,
                          const std::string& signature);
  bool rejectTransaction(const std::string& sessionTopic, const std::string& requestId);
  bool disconnect(const std::string& dAppUrl, const std::string& clientId);
  void deleteEphemeralDApps();
  void pairWalletConnect(const std::string& uri);
  void approveWCSession(const std::string& proposalId, const std::string& accountAddr,
                        const std::string& dappUrl, const std::string& dappName,
                        const std::string& dappIcon, const std::string& supportedChainsJson);
  void rejectWCSession(const std::string& proposalId);
  void approveWCSessionRequest(const std::string& topic, const std::string& requestId,
                               const std::string& signature);
  void rejectWCSessionRequest(const std::string& topic, const std::string& requestId);
  void disconnectWCSession(const std::string& topic, const std::string& dappUrl);
  void getWCActiveSessions(std::int64_t validAtTimestamp);
  void emitWCSessionEvent(const std::string& topic, const std::string& name,
                          const std::string& dataJson, const std::string& chainId);
  std::string getDApps();
  std::string getDAppsByClientId(const std::string& clientId);
  bool approveSigning(const std::string& sessionTopic, const std::string& requestId,
                      const std::string& signature);
  bool rejectSigning(const std::string& sessionTopic, const std::string& requestId);
  void connectorCallRPC(std::int64_t requestId, const std::string& message);
  bool changeAccount(const std::string& url, const std::string& clientId,
                     const std::string& newAccount);

  const std::string& latestGetActiveSessionsRequestId() const {
    return latestGetActiveSessionsRequestId_;
  }
  const std::unordered_map<std::string, std::string>& pendingDisconnectUrls() const {
    return pendingDisconnectUrls_;
  }

 private:
  std::string nextRequestId(std::string_view kind);
  // Why a session request is refused before QML sees it (unreadable, or naming an account or
  // chain its session, among the backend's active sessions, was not given); empty when it
  // passes.
  std::string sessionRequestRefusal(
      const backend::signals::ConnectorWCSessionRequestSignal& signal);
  // Whether the dApp of `url` and `clientId` (among the permitted dApps) shares `account`.
  bool dappShares(std::string_view url, std::string_view clientId, std::string_view account);
  void subscribeConnectorEvents();
  void subscribeWCEvents();

  std::shared_ptr<services::connector::Service> service_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::uint64_t wcRequestCounter_ = 0;
  std::string latestGetActiveSessionsRequestId_;
  std::unordered_map<std::string, std::string> pendingDisconnectUrls_;
  // The controller's own refusals of session requests, whose answers QML never hears of.
  std::unordered_set<std::string> refusalIds_;
  backend::Subscriptions subscriptions_;
};

std::shared_ptr<Controller> newController(std::shared_ptr<services::connector::Service> service,
                                          std::shared_ptr<backend::EventEmitter> events);

// The first element of a JSON array text as an unsigned chain id. Raises ValueError "Failed to
// parse JSON" for text that is not JSON, and "Invalid JSON array format" for anything but an
// array whose first element is an integer of 0 or more.
std::uint64_t parseSingleUInt(std::string_view text);

}  // namespace modules::main::wallet_section::connector
