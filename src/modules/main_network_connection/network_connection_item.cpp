/*
 * Holds the last known status of one website and tells QML which parts of it changed. A status
 * update is compared field by field with the stored values, so a repeated identical update sends
 * no signal and bindings are not run again for nothing.
 */
#include "modules/main_network_connection/network_connection_item.h"

#include "dispatch/class_builder.h"

namespace modules::main_network_connection {

const dispatch::ClassInfo& NetworkConnectionItem::staticClassInfo() {
  using I = NetworkConnectionItem;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<I>("NetworkConnectionItem")
          .signal("completelyDownChanged")
          .signal("connectionStateChanged")
          .signal("chainIdsChanged")
          .signal("lastCheckedAtChanged")
          .property("completelyDown", &I::getCompletelyDown, "completelyDownChanged")
          .property("connectionState", &I::getConnectionState, "connectionStateChanged")
          .property("chainIds", &I::getChainIds, "chainIdsChanged")
          .property("lastCheckedAt", &I::getLastCheckedAt, "lastCheckedAtChanged")
          .build();
  return info;
}

void NetworkConnectionItem::update(bool completelyDown, std::int64_t connectionState,
                                   std::string_view chainIds, std::int64_t lastCheckedAt) {
  // Each value is stored before its signal, so a handler reads the new one; the fields further
  // down still hold their old values at that point. On a fresh item, update(true, 0, "1", 50)
  // sends three signals and skips connectionStateChanged, as 0 is already stored.
  if (completelyDown != completelyDown_) {
    completelyDown_ = completelyDown;
    emitSignal("completelyDownChanged");
  }
  if (connectionState != connectionState_) {
    connectionState_ = connectionState;
    emitSignal("connectionStateChanged");
  }
  if (chainIds != chainIds_) {
    // The argument is only a view of the caller's text, so the item keeps its own copy.
    chainIds_ = std::string(chainIds);
    emitSignal("chainIdsChanged");
  }
  if (lastCheckedAt != lastCheckedAt_) {
    lastCheckedAt_ = lastCheckedAt;
    emitSignal("lastCheckedAtChanged");
  }
}

}  // namespace modules::main_network_connection
