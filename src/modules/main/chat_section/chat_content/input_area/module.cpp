#include "modules/main/chat_section/chat_content/input_area/module.h"

#include <utility>

#include "services/settings/event_args.h"

namespace modules::main::chat_section::chat_content::input_area {

using services::settings::UrlUnfurlingMode;

Module::Module(std::shared_ptr<backend::EventEmitter> events,
               std::shared_ptr<services::settings::Service> settingsService)
    : events_(std::move(events)), settingsService_(std::move(settingsService)) {}

void Module::setLinkPreviewEnabled(bool enabled) {
  const UrlUnfurlingMode mode = enabled ? UrlUnfurlingMode::Enabled : UrlUnfurlingMode::Disabled;
  if (!settingsService_->saveSetting("url-unfurling-mode", static_cast<std::int64_t>(mode))) return;
  settingsService_->settings.urlUnfurlingMode = mode;
  auto args = std::make_shared<services::settings::UnfurlingModeSettingArgs>();
  args->value = mode;
  backend::emit(*events_, services::settings::urlUnfurlingModeUpdated, args);
}

}  // namespace modules::main::chat_section::chat_content::input_area
