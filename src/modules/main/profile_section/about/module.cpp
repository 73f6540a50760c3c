/*
 * Answers the about page's three build texts straight from the build configuration, giving the
 * caller its own string each time; the node's version and the update check go through the
 * controller instead.
 */
#include "modules/main/profile_section/about/module.h"

#include "core/config/build_info.h"

namespace modules::main::profile_section::about {

Module::Module(profile_section::ModuleInterface& delegate, const shared::Services& services)
    : delegate_(delegate), controller_(*this, services) {}

std::string Module::getAppVersion() {
  return std::string(core::config::buildVersion());
}

std::string Module::getGitCommit() {
  return std::string(core::config::buildCommit());
}

std::string Module::getMirvokCoreVersion() {
  return std::string(core::config::backendVersion());
}

}  // namespace modules::main::profile_section::about
