#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/connector.h"
#include "backend/event_emitter.h"
#include "backend/subscriptions.h"
#include "core/json/json_node.h"
#include "core/tasks/pending_writes.h"
#include "dispatch/qobject_base.h"
#include "services/connector/event_args.h"

namespace core::tasks {
class ThreadPool;
}

namespace services::connector {

// The client's half of the backend's dApp connector: the connector's backend signals become
// app events (while a user has set `eventHandler`), the user's answers go back to the backend
// on the calling thread, and the raw RPC relay and the WalletConnect-session operations run on
// the pool and come back through the nine slots as app events. Its signal handlers are kept by
// id and dropped on release. A QObject ("Service", no QML face); UI thread only, the tasks
// excepted.
class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<core::tasks::ThreadPool> threadpool);

  // Subscribes the ten connector signal handlers.
  void init();
  void release() override;

  // Never called; the guarded signal handlers drop their signals while it is unset.
  std::function<void()> eventHandler;

  // The relay: the answer comes as "ConnectorCallRPCResult". A message that is refused (over
  // 1 MiB or not JSON) or cannot be posted is answered at once, with {"requestId", "error"},
  // so that the dApp's call does not wait forever.
  void connectorCallRPC(std::int64_t requestId, std::string_view message);

  // The reports, true when the backend took them (a failure is logged).
  bool requestAccountsAcceptedFinishedRpc(std::string_view requestId, std::string_view account,
                                          std::uint64_t chainId);
  bool requestAccountsRejectedFinishedRpc(std::string_view requestId, backend::RejectRpc rpc);
  bool sendTransactionAcceptedFinishedRpc(std::string_view requestId, std::string_view hash);
  bool sendTransactionRejectedFinishedRpc(std::string_view requestId, backend::RejectRpc rpc);
  bool sendSigAcceptedFinishedRpc(std::string_view requestId, std::string_view signature);
  bool sendSignRejectedFinishedRpc(std::string_view requestId, backend::RejectRpc rpc);
  bool recallDAppPermissionFinishedRpc(std::string_view dAppUrl, std::string_view clientId);
  bool deleteEphemeralDAppsRpc();
  bool changeAccount(std::string_view url, std::string_view clientId, std::string_view account);

  // JSON arrays for QML; "[]" when the backend fails (logged).
  std::string getDApps();
  // The backend's WalletConnect sessions valid at the Unix second given, read on the calling
  // thread; an empty array when the backend fails (logged).
  core::json::JsonNode activeWCSessions(std::int64_t validAtTimestamp);
  std::string getDAppsByClientId(std::string_view clientId);

  // The WalletConnect operations: each answers with its result event, at once when its task
  // cannot be posted.
  void pairWalletConnectAsync(std::string_view requestId, std::string_view uri);
  void approveWCSessionAsync(std::string_view requestId, std::string_view proposalId,
                             std::string_view account, std::string_view dappUrl,
                             std::string_view dappName, std::string_view dappIcon,
                             std::string_view supportedChainsJson);
  void rejectWCSessionAsync(std::string_view requestId, std::string_view proposalId);
  void approveWCSessionRequestAsync(std::string_view requestId, std::string_view topic,
                                    std::string_view sessionRequestId, std::string_view signature);
  void rejectWCSessionRequestAsync(std::string_view requestId, std::string_view topic,
                                   std::string_view sessionRequestId);
  void emitWCSessionEventAsync(std::string_view requestId, std::string_view topic,
                               std::string_view name, std::string_view dataJson,
                               std::string_view chainId);
  void getWCActiveSessionsAsync(std::string_view requestId, std::int64_t validAtTimestamp);
  void disconnectWCSessionAsync(std::string_view requestId, std::string_view topic);

  // The slots.
  void onConnectorCallRPCResolved(const std::string& response);
  void onPairWalletConnectResolved(const std::string& response);
  void onApproveWCSessionResolved(const std::string& response);
  void onRejectWCSessionResolved(const std::string& response);
  void onApproveWCSessionRequestResolved(const std::string& response);
  void onRejectWCSessionRequestResolved(const std::string& response);
  void onEmitWCSessionEventResolved(const std::string& response);
  void onGetWCActiveSessionsResolved(const std::string& response);
  void onDisconnectWCSessionResolved(const std::string& response);

  // Emits the event with the record of an answer.
  void newWCResultArgs(WCResultEvent event, const core::json::JsonNode& answer);

 private:
  bool report(std::string_view method, const core::json::JsonNode& params, std::string_view failure,
              std::string_view property = "err");
  bool reject(std::string_view requestId, backend::RejectRpc rpc, std::string_view failure);
  // Posts a WalletConnect task; when that fails, logs and emits the failure answer.
  template <class Arg>
  // A session's approval or rejection, a request's answer and a disconnect are writes.
  void postWC(const Arg& arg, WCResultEvent event, std::string_view failure,
              core::tasks::TaskKind kind = core::tasks::TaskKind::Read);
  void resolveWC(const std::string& response, WCResultEvent event, std::string_view failure);
  void subscribeWCSignals();
  // Answers a relayed call that reaches no task.
  void answerRelayFailure(std::int64_t requestId, std::string_view error);

  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
  backend::Subscriptions subscriptions_;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool);

// The relay takes messages up to this size.
inline constexpr std::size_t kMaxRelayedMessage = 1024 * 1024;

// A JSON array of chain ids, in its order; raises the typed reader's errors ("'[' expected",
// "number expected", "invalid integer value", ...).
std::vector<std::uint64_t> decodeChainIds(std::string_view text);

}  // namespace services::connector
