#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/event_emitter.h"
#include "dispatch/qobject_base.h"
#include "services/accounts/dto/keypair.h"

namespace core::tasks {
class ThreadPool;
}
namespace services::settings {
class Service;
}
namespace services::accounts {
class Service;
}

namespace services::wallet_account {

// The logged-in user's key pairs with their accounts, as the backend last reported them, and the
// events that announce their changes. The store keeps the very records it is given; lookups
// hand those records out, so a change to one is a change to the store. Key pairs are kept by key
// uid, in key uid order. UI thread only; the store has no lock.
class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  using KeypairPtr = std::shared_ptr<accounts::KeypairDto>;

  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<core::tasks::ThreadPool> threadpool,
          std::shared_ptr<settings::Service> settingsService,
          std::shared_ptr<accounts::Service> accountsService);

  // Lookups: they never log, fail or call the backend.
  std::vector<KeypairPtr> getKeypairsFromLocalStore() const;
  KeypairPtr getKeypairByKeyUidFromLocalStore(std::string_view keyUid) const;

  // Adds a key pair with its accounts; one without a key uid, or under a key uid already stored,
  // is refused with a log record.
  void storeKeypair(const KeypairPtr& keypair);

  // Makes every account of the listed key pairs fully operable and emits "importedKeypairs" with
  // them. An unknown key uid is logged and ends the call without an event (the key pairs before
  // it keep their change).
  void updateKeypairOperabilityInLocalStoreAndNotify(const std::vector<std::string>& keyUids);

 private:
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
  std::shared_ptr<settings::Service> settingsService_;
  std::shared_ptr<accounts::Service> accountsService_;
  std::map<std::string, KeypairPtr, std::less<>> keypairs_;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<settings::Service> settingsService,
                                    std::shared_ptr<accounts::Service> accountsService);

}  // namespace services::wallet_account
