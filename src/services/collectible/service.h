#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "backend/args.h"
#include "backend/event.h"
#include "backend/event_emitter.h"
#include "core/json/json_node.h"
#include "dispatch/qobject_base.h"

namespace core::tasks {
class ThreadPool;
}

namespace services::collectible {

struct CollectiblePreferencesArgs : backend::Args {
  bool success = false;
};

// The user's collectible preferences (order and visibility of each collectible, collection and
// community in the wallet), stored in the backend: the screen's JSON turned into the backend's
// request, and the stored list handed back unread. Synchronous; UI thread only.
class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<core::tasks::ThreadPool> threadpool);

  // "collectiblePreferencesUpdated" follows with the outcome; text that is not a JSON array, or
  // an element whose "type" is not 1 to 4 or without a key, fails the whole save and nothing is
  // sent.
  void updateCollectiblePreferences(std::string_view preferencesJson);
  // None when the backend fails (logged).
  std::optional<core::json::JsonNode> getCollectiblePreferences();

 private:
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool);

// The backend's preference objects for the screen's text; raises core::RangeError for a type
// outside 1 to 4, core::ValueError for text that is not an array or an element without a key,
// and the reader's failure for text that is not JSON.
core::json::JsonNode toPreferencesJson(std::string_view preferencesJson);

// The events, each with the record its emits carry.
inline constexpr backend::Event<"collectiblePreferencesUpdated", CollectiblePreferencesArgs>
    collectiblePreferencesUpdated;

}  // namespace services::collectible
