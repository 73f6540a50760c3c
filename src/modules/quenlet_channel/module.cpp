#include "modules/quenlet_channel/module.h"

#include <utility>

#include "services/quenlet_v2/event_args.h"
#include "services/quenlet_v2/service.h"

namespace modules::quenlet_channel {

std::unique_ptr<Module> newModule(std::shared_ptr<backend::EventEmitter> events,
                                  std::shared_ptr<services::quenlet_v2::Service> quenletServiceV2) {
  return std::make_unique<Module>(std::move(events), std::move(quenletServiceV2));
}

}  // namespace modules::quenlet_channel
