#pragma once

// The profile's ENS usernames: those the backend lists, and the pending ones whose register,
// set-key or release transactions were sent, followed to their outcome through the
// transaction service's events. The slow queries (the registrar's address, a name's
// availability and details) run as tasks on the pool; their results come back to the three
// slots of this QObject ("Service") and leave as events on the bus. The pending table lives on
// the UI thread only; the direct backend calls block it for their duration.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/subscriptions.h"
#include "dispatch/qobject_base.h"
#include "services/ens/ens_username.h"
#include "services/ens/event_args.h"

namespace core::tasks {
class ThreadPool;
}

namespace services {
namespace settings {
class Service;
}
namespace wallet_account {
class Service;
}
namespace transaction {
class Service;
struct TransactionArgs;
}  // namespace transaction
namespace network {
class Service;
}
namespace token {
class Service;
}
}  // namespace services

namespace services::ens {

class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<core::tasks::ThreadPool> threadpool,
          std::shared_ptr<settings::Service> settingsService,
          std::shared_ptr<wallet_account::Service> walletAccountService,
          std::shared_ptr<transaction::Service> transactionService,
          std::shared_ptr<network::Service> networkService,
          std::shared_ptr<token::Service> tokenService);

  // Follows the sends (the handlers live as long as the service), asks for the registrar's
  // address and takes the backend's pending ENS transactions into the pending table.
  void init();

  // The pending records in the order they were first stored (a replaced one keeps its place).
  std::vector<EnsUsernamePtr> getPendingEnsUsernames() const;
  // The backend's names, then (when asked) the pending ones; duplicates kept. None when the
  // backend refuses, pending ones included.
  std::vector<EnsUsernamePtr> getAllMyEnsUsernames(bool includePending);
  // Whether the backend stored (removed) the name, passed exactly as given.
  bool add(std::int64_t chainId, std::string_view username);
  bool remove(std::int64_t chainId, std::string_view username);
  // The resolver's address of the name on the application's chain; empty on failure.
  std::string ensnameResolverAddress(std::string_view ensUsername);
  // "already-connected" at once for a name listed on the application's chain, else a task.
  void checkEnsUsernameAvailability(std::string_view desiredEnsUsername, bool isMirvok);
  void fetchDetailsForEnsUsername(std::int64_t chainId, std::string_view ensUsername);

  // The slots of the tasks' results: each always emits its event.
  void onEnsUsernameAvailabilityChecked(const std::string& response);
  void onEnsUsernameDetailsFetched(const std::string& response);
  void onEnsRegisteredAddressFetched(const std::string& response);

  // The two transaction handlers, public so that a test can hand them a record directly.
  void onEnsTransactionSent(const transaction::TransactionArgs& args);
  void onEnsTransactionStatus(const transaction::TransactionArgs& args);

 private:
  // The chain id of the application network.
  std::int64_t appChainId();
  void post(auto arg);
  // Stores under the key, replacing an entry of the same key in its place.
  void storePending(const std::string& key, EnsUsernamePtr record);
  // Puts back what the service did in the backend for a send that was reverted.
  void undoBackendChange(const std::string& key, const EnsUsernameDto& record);

  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
  std::vector<std::pair<std::string, EnsUsernamePtr>> pendingEnsUsernames_;
  std::shared_ptr<settings::Service> settingsService_;
  std::shared_ptr<wallet_account::Service> walletAccountService_;
  std::shared_ptr<transaction::Service> transactionService_;
  std::shared_ptr<network::Service> networkService_;
  std::shared_ptr<token::Service> tokenService_;
  // The pending keys whose name the service added to or removed from the backend's list.
  std::set<std::string, std::less<>> changedInBackend_;
  std::unique_ptr<backend::Subscriptions> subscriptions_;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<settings::Service> settingsService,
                                    std::shared_ptr<wallet_account::Service> walletAccountService,
                                    std::shared_ptr<transaction::Service> transactionService,
                                    std::shared_ptr<network::Service> networkService,
                                    std::shared_ptr<token::Service> tokenService);

// The name an ENS transaction of `transactionType` ("RegisterENS", ...) stands for in the
// profile's list. A registration's is made whole once, for its route, and comes back whole in
// its send details, so it is taken as it is; a release's or a new key's is the name the user
// holds, completed with `addDomain` ("famous.eth" stays itself).
std::string ensTransactionName(std::string_view transactionType, std::string_view username);

// The task procedures on the pool.
void getEnsRegisteredAddressTask(std::string_view argEncoded);
void checkEnsAvailabilityTask(std::string_view argEncoded);
void ensUsernameDetailsTask(std::string_view argEncoded);

}  // namespace services::ens
