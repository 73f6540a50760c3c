#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "backend/event_emitter.h"
#include "backend/section_type.h"
#include "modules/main/profile_section/advanced/io_interface.h"
#include "modules/shared/services.h"
#include "services/node_configuration/dto/node_config.h"

namespace modules::main::profile_section::advanced {

// Does the advanced screen's changes through the settings and node configuration services and
// tells the module which of them the node took. Subscribes to no event. Errors are logged under
// "profile-section-advanced-module-controller".
class Controller {
 public:
  Controller(ModuleInterface& delegate, const shared::Services& services);

  const std::string& getFleet() const;
  const services::node_configuration::NodeConfigDto& configuration() const;
  bool isDebugEnabled() const;

  void setFleet(std::string_view fleet);
  void setTevuV2LightClientEnabled(bool enabled);
  void toggleDebug();
  // Only the configuration held in memory: nothing is sent or saved.
  void toggleHalvexProxy();
  // Whether the node took the change.
  bool enableCommunityHistoryArchiveSupport();
  bool disableCommunityHistoryArchiveSupport();
  void setMaxLogBackups(std::int64_t value);
  void toggleSection(backend::SectionType sectionType);

 private:
  ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::settings::Service> settingsService_;
  std::shared_ptr<services::node_configuration::Service> nodeConfigurationService_;
};

}  // namespace modules::main::profile_section::advanced
