#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/args.h"
#include "backend/event.h"
#include "backend/event_emitter.h"
#include "backend/rpc.h"
#include "backend/subscriptions.h"
#include "dispatch/qobject_base.h"
#include "services/accounts/dto/keypair.h"
#include "services/saved_address/event_args.h"

namespace core::tasks {
class ThreadPool;
}

namespace services {
namespace network {
class Service;
}
namespace settings {
class Service;
}
}  // namespace services

namespace services::saved_address {

using SavedAddressDto = accounts::SavedAddressDto;
using SavedAddressPtr = std::shared_ptr<SavedAddressDto>;

// The user's address book of wallet addresses: a cache of the backend's list, written through
// tasks on the pool (each answer fetches the whole list again), ENS names kept current on the
// application's chain, other devices' changes applied as they sync, and the capacity left. A
// QObject ("Service") whose three slots receive the tasks' answers; UI thread only.
class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<core::tasks::ThreadPool> threadpool,
          std::shared_ptr<network::Service> networkService,
          std::shared_ptr<settings::Service> settingsService);

  // Subscribes the sync handler and posts the start-up fetch, which resolves the ENS names.
  void init();
  void release() override;

  const std::vector<SavedAddressPtr>& getSavedAddresses() const { return savedAddresses_; }
  // The first entry with that address (ASCII letters of either case), of the current network
  // mode unless `ignoreNetworkMode`; none when no entry matches.
  SavedAddressPtr getSavedAddress(std::string_view address, bool ignoreNetworkMode) const;
  // Each answers later with its event.
  void createOrUpdateSavedAddress(std::string_view name, std::string_view address,
                                  std::string_view ens, std::string_view colorId);
  void deleteSavedAddress(std::string_view address);
  // How many more entries the current mode takes; 0 when the backend fails (logged).
  std::int64_t remainingCapacityForSavedAddresses();

  // The slots.
  void onSavedAddressesFetched(const std::string& rpcResponse);
  void onSavedAddressCreatedOrUpdated(const std::string& rpcResponse);
  void onDeleteSavedAddress(const std::string& rpcResponse);

 private:
  // The backend's list read synchronously; none (logged) when it fails.
  std::optional<std::vector<SavedAddressPtr>> fetchAddresses();
  // The cache replaced by the backend's list; kept when the fetch fails.
  void refetchAddresses();
  std::int64_t appChainId() const;
  bool testNetworksEnabled() const;
  // Reads a task's answer into the event's record, logging a failure under `procName`.
  std::shared_ptr<SavedAddressArgs> answerArgs(const std::string& rpcResponse,
                                               std::string_view procName, bool withName);

  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::vector<SavedAddressPtr> savedAddresses_;
  std::shared_ptr<network::Service> networkService_;
  std::shared_ptr<settings::Service> settingsService_;
  backend::Subscriptions subscriptions_;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<network::Service> networkService,
                                    std::shared_ptr<settings::Service> settingsService);

// The saved-address object the backend stores.
core::json::JsonNode savedAddressToJson(const SavedAddressDto& entry);
// Looks the entry's name up on the chain and writes the entry when it changed (always unless
// `onlyIfEnsChanged`); an entry of the other mode is left alone. A failed lookup keeps the
// stored name. Worker threads; raises RpcException when the write fails.
backend::RpcResponse checkForEnsNameAndUpdate(std::int64_t chainId, SavedAddressDto& savedAddress,
                                              bool onlyIfEnsChanged);

}  // namespace services::saved_address
