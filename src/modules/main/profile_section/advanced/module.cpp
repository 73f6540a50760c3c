/*
 * Holds the advanced module's longer answers: what follows a change that went through, and the
 * questions settled by process-wide configuration. Fleet and light client changes quit the
 * application, while the archive switches only signal the view.
 */
#include "modules/main/profile_section/advanced/module.h"

#include "core/config/runtime_values.h"
#include "core/logging/log.h"
#include "dispatch/application_quit.h"

namespace modules::main::profile_section::advanced {

namespace topics = core::logging::topics;

// The controller gets *this while the module is still being built, which works because its
// constructor stores the reference and calls nothing on it.
Module::Module(profile_section::ModuleInterface& delegate, const shared::Services& services)
    : delegate_(delegate), controller_(*this, services) {}

void Module::onFleetSet() {
  LOG_INFO(topics::profileSectionAdvancedModule, "quit the app because of successful fleet change");
  dispatch::quitApplication();
}

void Module::onTevuV2LightClientSet() {
  LOG_INFO(topics::profileSectionAdvancedModule,
           "quit the app because of successful TevuV2 light client change");
  dispatch::quitApplication();
}

std::string Module::getLogDir() {
  return core::config::published().logsDir;
}

bool Module::isRuntimeLogLevelSet() {
  return core::config::isLogLevelSetByUser();
}

void Module::enableCommunityHistoryArchiveSupport() {
  // Both switches raise the same signal, and only if the service took the change; QML learns the
  // direction by reading the property again.
  if (controller_.enableCommunityHistoryArchiveSupport())
    view_->emitSignal("archiveProtocolEnabledChanged");
}

void Module::disableCommunityHistoryArchiveSupport() {
  if (controller_.disableCommunityHistoryArchiveSupport())
    view_->emitSignal("archiveProtocolEnabledChanged");
}

}  // namespace modules::main::profile_section::advanced
