#include "services/wallet_account/service.h"

#include <utility>

#include "dispatch/class_builder.h"

namespace services::wallet_account {

const dispatch::ClassInfo& Service::staticClassInfo() {
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<Service>("Service").build();
  return info;
}

Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<core::tasks::ThreadPool> threadpool,
                 std::shared_ptr<settings::Service> settingsService,
                 std::shared_ptr<accounts::Service> accountsService)
    : events_(std::move(events)),
      threadpool_(std::move(threadpool)),
      settingsService_(std::move(settingsService)),
      accountsService_(std::move(accountsService)) {}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<settings::Service> settingsService,
                                    std::shared_ptr<accounts::Service> accountsService) {
  return dispatch::make<Service>(std::move(events), std::move(threadpool),
                                 std::move(settingsService), std::move(accountsService));
}

std::vector<Service::KeypairPtr> Service::getKeypairsFromLocalStore() const {
  std::vector<KeypairPtr> out;
  out.reserve(keypairs_.size());
  for (const auto& [keyUid, keypair] : keypairs_) out.push_back(keypair);
  return out;
}

Service::KeypairPtr Service::getKeypairByKeyUidFromLocalStore(std::string_view keyUid) const {
  const auto found = keypairs_.find(keyUid);
  return found == keypairs_.end() ? nullptr : found->second;
}

}  // namespace services::wallet_account
