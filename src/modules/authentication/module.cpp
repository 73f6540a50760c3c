#include "modules/authentication/module.h"

#include <array>
#include <string_view>

namespace modules::authentication {

namespace {

constexpr std::array<std::string_view, 2> kCardEvents{"quenletStateUpdated",
                                                      "quenletExportPublicKeysFinished"};

}  // namespace

const dispatch::ClassInfo& View::staticClassInfo() {
  static const dispatch::ClassInfo info = describe<View>();
  return info;
}

Module::Module(std::shared_ptr<backend::EventEmitter> events)
    : PopupModule(std::move(events), kCardEvents) {}

}  // namespace modules::authentication
