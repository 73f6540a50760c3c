#pragma once

#include <memory>

#include "backend/event_emitter.h"
#include "modules/main/chat_section/chat_content/input_area/io_interface.h"
#include "services/settings/service.h"

namespace modules::main::chat_section::chat_content::input_area {

// The composer of one open chat. For now it holds only the profile's link-preview switch; the
// rest of the composer joins it with the chat content screen.
class Module : public ModuleInterface {
 public:
  Module(std::shared_ptr<backend::EventEmitter> events,
         std::shared_ptr<services::settings::Service> settingsService);

  // Saves "url-unfurling-mode" (Enabled or Disabled); only a save that worked changes the cached
  // setting and emits "urlUnfurlingModeUpdated".
  void setLinkPreviewEnabled(bool enabled) override;

 private:
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::settings::Service> settingsService_;
};

}  // namespace modules::main::chat_section::chat_content::input_area
