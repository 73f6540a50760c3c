#pragma once

#include <string>

#include "backend/args.h"
#include "core/types/shared_enums.h"
#include "services/settings/dto/settings.h"

// The arguments of the settings events (see synced_settings.cpp).
namespace services::settings {

struct SettingTextArgs : backend::Args {
  std::string value;
};

struct SettingFlagArgs : backend::Args {
  bool value = false;
};

struct UnfurlingModeSettingArgs : backend::Args {
  UrlUnfurlingMode value = UrlUnfurlingMode::AlwaysAsk;
};

struct UserPresenceArgs : backend::Args {
  core::types::PresenceType statusType = core::types::PresenceType::Unknown;
  std::string text;
};

}  // namespace services::settings
