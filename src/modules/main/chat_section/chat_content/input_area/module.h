#pragma once

#include <memory>

#include "backend/event_emitter.h"
#include "modules/main/chat_section/chat_content/input_area/io_interface.h"
#include "modules/shared/services.h"
#include "services/settings/service.h"

namespace modules::main::chat_section::chat_content::input_area {

// The composer of one open chat: the profile's link-preview switch and its loaded flag.
class Module : public ModuleInterface {
 public:
  explicit Module(const shared::Services& services);

  // Saves "url-unfurling-mode" (Enabled or Disabled); only a save that worked changes the cached
  // setting and emits "urlUnfurlingModeUpdated".
  void setLinkPreviewEnabled(bool enabled) override;
  // The composer has no screen of its own yet: loading only marks it loaded.
  void load() override { moduleLoaded_ = true; }
  bool isLoaded() override { return moduleLoaded_; }
  void release() override {}

 private:
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::settings::Service> settingsService_;
  bool moduleLoaded_ = false;
};

}  // namespace modules::main::chat_section::chat_content::input_area
