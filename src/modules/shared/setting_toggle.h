#pragma once

// A switch of the settings that a screen turns: the negated value is saved through the settings
// service and, only once saved, kept in its cached record. UI thread only.

#include <string_view>

#include "services/settings/dto/settings.h"

namespace services::settings {
class Service;
}

namespace modules::shared {

// True when the save went through; without a settings service nothing is saved.
bool toggleSetting(services::settings::Service* settings, std::string_view key,
                   bool services::settings::SettingsDto::*field);

}  // namespace modules::shared
