#include "modules/main/chat_section/chat_content/input_area/module.h"

#include "services/settings/event_args.h"

namespace modules::main::chat_section::chat_content::input_area {

using services::settings::UrlUnfurlingMode;

Module::Module(const shared::Services& services)
    : events_(services.events), settingsService_(services.settingsService) {}

void Module::setLinkPreviewEnabled(bool enabled) {
  const UrlUnfurlingMode mode = enabled ? UrlUnfurlingMode::Enabled : UrlUnfurlingMode::Disabled;
  if (!settingsService_->saveSetting("url-unfurling-mode", static_cast<std::int64_t>(mode))) return;
  settingsService_->settings.urlUnfurlingMode = mode;
  auto args = std::make_shared<services::settings::UnfurlingModeSettingArgs>();
  args->value = mode;
  backend::emit(*events_, services::settings::urlUnfurlingModeUpdated, args);
}

}  // namespace modules::main::chat_section::chat_content::input_area
