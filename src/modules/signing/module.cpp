#include "modules/signing/module.h"

#include <array>
#include <string_view>

#include "dispatch/class_builder.h"

namespace modules::signing {

namespace {

constexpr std::array<std::string_view, 2> kCardEvents{"quenletStateUpdated", "quenletSignFinished"};

}  // namespace

const dispatch::ClassInfo& View::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .slot("getQuenletState", &View::getQuenletState)
          .slot("getRemainingPinAttempts", &View::getRemainingPinAttempts)
          .build();
  return info;
}

Module::Module(std::shared_ptr<backend::EventEmitter> events)
    : PopupModule(std::move(events), kCardEvents) {}

}  // namespace modules::signing
