/*
 * Negates the bool that a member pointer selects; the key must name the same setting, since
 * nothing here ties the two together.
 */
#include "modules/shared/setting_toggle.h"

#include "services/settings/service.h"

namespace modules::shared {

bool toggleSetting(services::settings::Service* settings, std::string_view key,
                   bool services::settings::SettingsDto::*field) {
  if (!settings) return false;
  const bool value = !(settings->settings.*field);
  if (!settings->saveSetting(key, value)) return false;
  settings->settings.*field = value;
  return true;
}

}  // namespace modules::shared
