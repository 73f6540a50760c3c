#pragma once

#include <memory>
#include <string_view>

#include "backend/event_emitter.h"
#include "dispatch/qobject_base.h"
#include "services/shared_urls/dto/shared_url.h"

namespace core::tasks {
class ThreadPool;
}

namespace services::shared_urls {

// Reads share links of the product through the backend's parser, synchronously on the UI
// thread; keeps nothing between calls. A QObject ("Service") without signals, slots or
// properties.
class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<core::tasks::ThreadPool> threadpool);

  // Never fails: a link that is no share link, or any failure, gives the empty record with
  // `unsupportedLink` set (logged unless the backend said it is no share link).
  SharedUrlDto parseSharedUrl(std::string_view url);

 private:
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool);

}  // namespace services::shared_urls
