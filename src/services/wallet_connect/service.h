#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backend/event_emitter.h"
#include "core/json/json_node.h"
#include "dispatch/qobject_base.h"
#include "services/wallet_connect/event_args.h"

namespace core::tasks {
class ThreadPool;
}
namespace services {
namespace settings {
class Service;
}
namespace transaction {
class Service;
}
}  // namespace services

namespace services::wallet_connect {

// What the signing controller hands a user to sign, and the transaction it completes.
struct BuiltTransaction {
  std::string messageToSign;  // "0x" and 64 hex digits; empty when the build failed
  std::optional<core::json::JsonNode> txArgs;  // none when the build or the hash failed
};

// The backend work behind WalletConnect signing: three estimates of a dApp's transaction run
// on the pool and come back through the three slots as bus events of the slots' names; the
// signing helpers prepare and finish what the user signs with one backend call each on the
// calling thread. A QObject ("Service", no QML face); UI thread only, the tasks excepted.
class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<core::tasks::ThreadPool> threadpool,
          std::shared_ptr<settings::Service> settingsService,
          std::shared_ptr<transaction::Service> transactions);

  // Each posts its task and returns; the answer arrives as the event of its slot.
  void requestEstimatedTime(std::string_view topic, std::int64_t chainId,
                            std::string_view maxFeePerGasHex);
  void requestSuggestedFees(std::string_view topic, std::int64_t chainId);
  void requestGasEstimate(std::string_view topic, std::int64_t chainId,
                          const core::json::JsonNode& txJson);

  // The slots.
  void estimatedTimeResponse(const std::string& response);
  void suggestedFeesResponse(const std::string& response);
  void estimatedGasResponse(const std::string& response);

  // Lets the backend call's RpcException through.
  std::string hashMessageEIP191(std::string_view message);
  // These log and return an empty result on failure.
  std::string hashTypedData(std::string_view typedDataJson);
  std::string hashTypedDataV4(std::string_view typedDataJson);
  BuiltTransaction buildTransaction(std::int64_t chainId, std::string_view txJson);
  std::string buildRawTransaction(std::int64_t chainId, std::string_view txArgsJson,
                                  std::string_view signature);
  std::string sendTransactionWithSignature(std::int64_t chainId, std::string_view txArgsJson,
                                           std::string_view signature);

 private:
  template <class Arg>
  void post(Arg arg, std::string_view what);

  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
  std::shared_ptr<settings::Service> settingsService_;
  std::shared_ptr<transaction::Service> transactions_;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<settings::Service> settingsService,
                                    std::shared_ptr<transaction::Service> transactions);

}  // namespace services::wallet_connect
