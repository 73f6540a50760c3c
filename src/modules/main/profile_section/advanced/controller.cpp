/*
 * Carries the advanced screen's changes to the services and tells the module when one went
 * through. The fleet, light client, debug and log backup changes share one shape: call the
 * service, log and return on failure, otherwise call the delegate's matching method, which decides
 * what follows. The archive switches return the service's answer instead, and a section toggle
 * goes out as an event.
 */
#include "modules/main/profile_section/advanced/controller.h"

#include <string>

#include "backend/urls_manager.h"
#include "core/logging/log.h"
#include "modules/main/events.h"
#include "services/node_configuration/service.h"
#include "services/settings/service.h"

namespace modules::main::profile_section::advanced {

namespace topics = core::logging::topics;
using core::logging::LogLevel;

Controller::Controller(ModuleInterface& delegate, const shared::Services& services)
    : delegate_(delegate),
      events_(services.events),
      settingsService_(services.settingsService),
      nodeConfigurationService_(services.nodeConfigurationService) {}

// A reference into the service's settings, not a copy: a later successful setFleet shows through
// it.
const std::string& Controller::getFleet() const {
  return settingsService_->settings.fleet;
}

const services::node_configuration::NodeConfigDto& Controller::configuration() const {
  return nodeConfigurationService_->configuration;
}

bool Controller::isDebugEnabled() const {
  return nodeConfigurationService_->isDebugEnabled();
}

void Controller::setFleet(std::string_view fleet) {
  if (!settingsService_->saveSetting("fleet", fleet)) {
    LOG_ERROR(topics::profileSectionAdvancedModuleController,
              "an error occurred, we couldn't set fleet");
    return;
  }
  // The settings in memory follow only a successful save, so after a failed one getFleet still
  // answers the old fleet. This has to precede onFleetSet, which quits the application.
  settingsService_->settings.fleet = std::string(fleet);
  delegate_.onFleetSet();
}

void Controller::setTevuV2LightClientEnabled(bool enabled) {
  if (!nodeConfigurationService_->setLightClient(enabled)) {
    LOG_ERROR(topics::profileSectionAdvancedModuleController,
              "an error occurred, we couldn't set TevuV2 light client");
    return;
  }
  delegate_.onTevuV2LightClientSet();
}

void Controller::toggleDebug() {
  // The level asked for is the opposite of the present one: with debug on the service gets INFO,
  // with debug off DEBUG.
  const LogLevel level = isDebugEnabled() ? LogLevel::INFO : LogLevel::DEBUG;
  if (!nodeConfigurationService_->setLogLevel(level)) {
    LOG_ERROR(topics::profileSectionAdvancedModuleController,
              "an error occurred, we couldn't toggle debug level");
    return;
  }
  delegate_.onDebugToggled();
}

void Controller::toggleHalvexProxy() {
  // Bound by reference: on a copy the flip would be lost, and the module's getter, which reads
  // this same configuration, would keep its old answer.
  auto& proxy = nodeConfigurationService_->configuration.HalvexProxyConfig;
  proxy.Enabled = !proxy.Enabled;
  delegate_.onHalvexProxyToggled();
}

bool Controller::enableCommunityHistoryArchiveSupport() {
  return nodeConfigurationService_->enableCommunityHistoryArchiveSupport();
}

bool Controller::disableCommunityHistoryArchiveSupport() {
  return nodeConfigurationService_->disableCommunityHistoryArchiveSupport();
}

void Controller::setMaxLogBackups(std::int64_t value) {
  if (!nodeConfigurationService_->setMaxLogBackups(value)) {
    LOG_ERROR(topics::profileSectionAdvancedModuleController,
              "an error occurred, we couldn't set the Max Log Backups");
    return;
  }
  delegate_.onLogMaxBackupsChanged();
}

void Controller::toggleSection(backend::SectionType sectionType) {
  // The event carries only the section type; what toggling it means is up to the handlers of
  // toggleSection.
  auto args = std::make_shared<backend::SectionTypeArgs>();
  args->sectionType = sectionType;
  backend::emit(*events_, modules::main::toggleSection, args);
}

}  // namespace modules::main::profile_section::advanced
