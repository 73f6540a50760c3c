#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "backend/event_emitter.h"
#include "dispatch/qobject_base.h"
#include "services/accounts/dto/keypair.h"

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

// The user's address book of wallet addresses: the backend's list as read at `init`, and
// lookups by address. UI thread only; the fetch is synchronous.
class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<core::tasks::ThreadPool> threadpool,
          std::shared_ptr<network::Service> networkService,
          std::shared_ptr<settings::Service> settingsService);

  // Replaces the cache with the backend's list (empty when the backend refuses, logged).
  void init();

  const std::vector<SavedAddressPtr>& getSavedAddresses() const { return savedAddresses_; }
  // The first entry with that address (ASCII letters of either case), of the current network
  // mode unless `ignoreNetworkMode`; none when no entry matches.
  SavedAddressPtr getSavedAddress(std::string_view address, bool ignoreNetworkMode) const;

 private:
  std::vector<SavedAddressPtr> fetchAddresses();

  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::vector<SavedAddressPtr> savedAddresses_;
  std::shared_ptr<network::Service> networkService_;
  std::shared_ptr<settings::Service> settingsService_;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<network::Service> networkService,
                                    std::shared_ptr<settings::Service> settingsService);

}  // namespace services::saved_address
