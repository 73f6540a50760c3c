#pragma once

#include <memory>

#include "backend/event_emitter.h"

namespace core::tasks {
class ThreadPool;
}

namespace backend {

class SignalsManager;
class UrlsManager;

// The four application-wide objects every service and top-level module receives. Built once
// by the start-up sequence; services and modules keep the members they need.
struct AppFoundation {
  std::shared_ptr<EventEmitter> events;
  std::shared_ptr<core::tasks::ThreadPool> threadpool;
  std::shared_ptr<SignalsManager> signalsManager;
  std::shared_ptr<UrlsManager> urlsManager;
};

}  // namespace backend
