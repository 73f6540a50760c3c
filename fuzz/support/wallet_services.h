#pragma once

// The services that most service targets need under the ones they test, made fresh for each
// input (their tables would otherwise grow over a run) on the target's bus and pool.

#include <memory>

#include "backend/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "services/currency/service.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/token/service.h"

namespace fuzz_support {

struct WalletServices {
  WalletServices(const std::shared_ptr<backend::EventEmitter>& bus,
                 const std::shared_ptr<core::tasks::ThreadPool>& pool)
      : settings(services::settings::newService(bus)),
        networks(services::network::newService(bus, settings)),
        tokens(services::token::newService(bus, pool, networks, settings)),
        currency(services::currency::newService(bus, pool, tokens, settings)) {}

  // Releases their QObjects, the last made first.
  void release() {
    currency->release();
    tokens->release();
    settings->release();
  }

  std::shared_ptr<services::settings::Service> settings;
  std::shared_ptr<services::network::Service> networks;
  std::shared_ptr<services::token::Service> tokens;
  std::shared_ptr<services::currency::Service> currency;
};

}  // namespace fuzz_support
