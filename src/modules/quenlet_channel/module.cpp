/*
 * Creates the card channel module and gives it to the caller, already published but deaf to events
 * until `load`.
 */
#include "modules/quenlet_channel/module.h"

#include <utility>

#include "services/quenlet_v2/event_args.h"
#include "services/quenlet_v2/service.h"

namespace modules::quenlet_channel {

std::unique_ptr<Module> newModule(const shared::Services& services) {
  return std::make_unique<Module>(services);
}

}  // namespace modules::quenlet_channel
