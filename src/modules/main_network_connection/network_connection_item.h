#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dispatch/qobject_base.h"

namespace modules::main_network_connection {

// One website's reachability as QML binds to it ("NetworkConnectionItem"): read-only
// properties, each signalled only when its value changes. UI thread only.
class NetworkConnectionItem : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  bool getCompletelyDown() const { return completelyDown_; }
  std::int64_t getConnectionState() const { return connectionState_; }
  std::string getChainIds() const { return chainIds_; }
  std::int64_t getLastCheckedAt() const { return lastCheckedAt_; }

  // Field by field, in property order; each changed one is stored and signalled.
  void update(bool completelyDown, std::int64_t connectionState, std::string_view chainIds,
              std::int64_t lastCheckedAt);

 private:
  bool completelyDown_ = false;
  std::int64_t connectionState_ = 0;
  std::string chainIds_;
  std::int64_t lastCheckedAt_ = 0;
};

}  // namespace modules::main_network_connection
