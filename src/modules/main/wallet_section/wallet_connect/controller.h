#pragma once

// What QML asks of the wallet for a dApp over WalletConnect ("Controller", published as the
// wallet section's `walletConnectController`): a message, typed data or transaction is hashed
// or built by the WalletConnect service, kept as pending under "wallet-connect-" + its id, and
// handed to the UI to sign (`signingRequested`); the UI's `onSigningResult` finishes it with one
// `signingResultReceived`. The service's three estimates come back as signals of the same
// names. Its estimate handlers are kept by id and dropped on release. UI thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "backend/event_emitter.h"
#include "backend/subscriptions.h"
#include "core/json/json_node.h"
#include "dispatch/qobject_base.h"

namespace services {
namespace wallet_connect {
class Service;
}
namespace wallet_account {
class Service;
}
}  // namespace services

namespace modules::main::wallet_section::wallet_connect {

enum class SignRequestKind { wskMessage, wskSignTx, wskSendTx };

struct PendingSignRequest {
  std::string topic;
  std::string id;
  std::string address;
  std::int64_t chainId = 0;
  SignRequestKind kind = SignRequestKind::wskMessage;
  std::optional<core::json::JsonNode> txData;  // the transaction kinds only
};

class Controller : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  Controller(std::shared_ptr<services::wallet_connect::Service> service,
             std::shared_ptr<services::wallet_account::Service> walletAccountService,
             std::shared_ptr<backend::EventEmitter> events);

  // Subscribes the three estimate handlers.
  void init();
  void release() override;

  // The slots.
  void onSigningResult(const std::string& reason, const std::string& signature);
  void signMessage(const std::string& topic, const std::string& id, const std::string& address,
                   const std::string& message);
  void signMessageUnsafe(const std::string& topic, const std::string& id,
                         const std::string& address, const std::string& message);
  void safeSignTypedData(const std::string& topic, const std::string& id,
                         const std::string& address, const std::string& typedDataJson,
                         std::int64_t chainId, bool legacy);
  void signTransaction(const std::string& topic, const std::string& id, const std::string& address,
                       std::int64_t chainId, const std::string& txJson);
  void sendTransaction(const std::string& topic, const std::string& id, const std::string& address,
                       std::int64_t chainId, const std::string& txJson);
  void requestEstimatedTime(const std::string& topic, std::int64_t chainId,
                            const std::string& maxFeePerGasHex);
  void requestSuggestedFeesJson(const std::string& topic, std::int64_t chainId);
  // Text that is not JSON is answered at once with an empty estimate (logged).
  void requestGasEstimate(const std::string& topic, std::int64_t chainId,
                          const std::string& txJson);
  std::string hexToDecBigString(const std::string& hex);
  std::string convertFeesInfoToHex(const std::string& feesInfoJson);

  const std::unordered_map<std::string, PendingSignRequest>& pendingSignRequests() const {
    return pendingSignRequests_;
  }

 private:
  void signTransactionOfKind(const std::string& topic, const std::string& id,
                             const std::string& address, std::int64_t chainId,
                             const std::string& txJson, SignRequestKind kind,
                             std::string_view failure);
  void requestSigning(const std::string& topic, const std::string& id, const std::string& address,
                      std::int64_t chainId, SignRequestKind kind, const std::string& hash,
                      std::optional<core::json::JsonNode> txData);
  void emitSigningResultReceived(const std::string& topic, const std::string& id,
                                 const std::string& data);

  std::shared_ptr<services::wallet_connect::Service> service_;
  std::shared_ptr<services::wallet_account::Service> walletAccountService_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::unordered_map<std::string, PendingSignRequest> pendingSignRequests_;
  backend::Subscriptions subscriptions_;
};

std::shared_ptr<Controller> newController(
    std::shared_ptr<services::wallet_connect::Service> service,
    std::shared_ptr<services::wallet_account::Service> walletAccountService,
    std::shared_ptr<backend::EventEmitter> events);

// The request id of a sign request: "wallet-connect-" and its id.
std::string signRequestId(std::string_view id);

}  // namespace modules::main::wallet_section::wallet_connect
