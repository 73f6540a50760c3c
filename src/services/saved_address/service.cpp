#include "services/saved_address/service.h"

#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/error.h"
#include "core/logging/log.h"
#include "dispatch/class_builder.h"
#include "global/text_helpers.h"
#include "services/settings/service.h"

namespace services::saved_address {

namespace topics = core::logging::topics;
using core::json::JsonNode;

const dispatch::ClassInfo& Service::staticClassInfo() {
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<Service>("Service").build();
  return info;
}

Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<core::tasks::ThreadPool> threadpool,
                 std::shared_ptr<network::Service> networkService,
                 std::shared_ptr<settings::Service> settingsService)
    : threadpool_(std::move(threadpool)),
      events_(std::move(events)),
      networkService_(std::move(networkService)),
      settingsService_(std::move(settingsService)) {}

void Service::init() {
  savedAddresses_ = fetchAddresses();
}

std::vector<SavedAddressPtr> Service::fetchAddresses() {
  std::vector<SavedAddressPtr> entries;
  const bool read = backend::guardedSlot(topics::savedAddressService, "fetchAddress", [&] {
    const auto response = backend::callPrivateRPC("tevuext_getSavedAddresses", JsonNode::array());
    if (!response.result.is_array()) return;
    for (const auto& element : response.result)
      entries.push_back(accounts::toSavedAddressDto(element));
  });
  if (!read) entries.clear();
  return entries;
}

SavedAddressPtr Service::getSavedAddress(std::string_view address, bool ignoreNetworkMode) const {
  const bool testMode = settingsService_ && settingsService_->settings.testNetworksEnabled;
  for (const auto& entry : savedAddresses_) {
    if (!entry || !global::equalsIgnoringAsciiCase(entry->address, address)) continue;
    if (ignoreNetworkMode || entry->isTest == testMode) return entry;
  }
  return nullptr;
}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<network::Service> networkService,
                                    std::shared_ptr<settings::Service> settingsService) {
  return dispatch::make<Service>(std::move(events), std::move(threadpool),
                                 std::move(networkService), std::move(settingsService));
}

}  // namespace services::saved_address
