#include "modules/quenlet_management/module.h"

#include <array>
#include <string_view>

namespace modules::quenlet_management {

namespace {

constexpr std::array<std::string_view, 14> kCardEvents{
    "quenletStateUpdated",
    "quenletGetQuenletMetadataFinished",
    "quenletFactoryResetQuenletFinished",
    "quenletLoadFinished",
    "convertingProfileKeypair",
    "quenletExportExtendedPublicKeysFinished",
    "allQuenletsDeleted",
    "newQuenletSet",
    "quenletChangePinFinished",
    "quenletChangePukFinished",
    "quenletStoreQuenletMetadataFinished",
    "quenletUnblockFinished",
    "quenletRecoverFinished",
    "quenletLoginFinished",
};

}  // namespace

const dispatch::ClassInfo& View::staticClassInfo() {
  static const dispatch::ClassInfo info = describe<View>();
  return info;
}

Module::Module(std::shared_ptr<backend::EventEmitter> events)
    : PopupModule(std::move(events), kCardEvents) {}

}  // namespace modules::quenlet_management
