#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "backend/subscriptions.h"
#include "modules/main/profile_section/privacy/io_interface.h"
#include "modules/shared/services.h"
#include "services/settings/dto/settings.h"

namespace modules::main::profile_section::privacy {

// Holds the privacy screen's services (settings, privacy, general) and hands their four events
// to the module; the handlers are dropped at release. Passwords and the recovery phrase pass
// through here and are never logged.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const shared::Services& services);

  void init();
  void release() { subscriptions_.clear(); }

  const services::settings::SettingsDto& settings() const;
  // Whether the backend took the value; only then it is kept in the settings' `field`.
  bool saveSetting(std::string_view key, bool services::settings::SettingsDto::*field, bool value);
  bool saveUrlUnfurlingMode(services::settings::UrlUnfurlingMode mode);
  void changePassword(std::string_view password, std::string_view newPassword);
  std::string getMnemonic() const;
  void removeMnemonic();
  void mnemonicWasShown();
  std::int64_t getPasswordStrengthScore(std::string_view password, std::string_view userName);

 private:
  ModuleInterface& delegate_;
  std::shared_ptr<services::settings::Service> settingsService_;
  std::shared_ptr<services::privacy::Service> privacyService_;
  std::shared_ptr<services::general::Service> generalService_;
  backend::Subscriptions subscriptions_;
};

}  // namespace modules::main::profile_section::privacy
