/*
 * Holds the privacy module's longer steps: the password outcome, the setters and the password
 * score. A setter compares with the stored value, then saves through the controller, and QML
 * learns of changes by signals from the view.
 */
#include "modules/main/profile_section/privacy/module.h"

#include "core/logging/log.h"
#include "global/local_account_settings.h"
#include "global/user_profile.h"

namespace modules::main::profile_section::privacy {

using core::logging::noTopic;

Module::Module(profile_section::ModuleInterface& delegate, const shared::Services& services)
    : delegate_(delegate), controller_(*this, services) {}

void Module::onPasswordChanged(bool success, const std::string& errorMsg) {
  auto localSettings = global::localAccountSettingsInstance();
  // Runs after a failed change too, since `success` is not consulted here.
  if (localSettings->getStoreToKeychainValue() != "never")
    localSettings->setStoreToKeychainValue("notNow");
  view_->emitSignal("passwordChanged", success, errorMsg);
}

// With true stored, setting true returns at once. Setting false when the save is refused logs
// `failure` and still signals, and the getter then gives true again.
void Module::saveSwitch(bool services::settings::SettingsDto::*field, bool value,
                        std::string_view key, std::string_view failure, const char* notifySignal) {
  if (value == controller_.settings().*field) return;
  if (!controller_.saveSetting(key, field, value)) LOG_ERROR(noTopic, failure);
  view_->emitSignal(notifySignal);
}

void Module::setMessagesFromContactsOnly(bool value) {
  saveSwitch(&services::settings::SettingsDto::messagesFromContactsOnly, value,
             "messages-from-contacts-only",
             "an error occurred while saving messages from contacts only flag",
             "messagesFromContactsOnlyChanged");
}

void Module::setSyncingOnMobileNetwork(bool value) {
  saveSwitch(&services::settings::SettingsDto::syncingOnMobileNetwork, value,
             "syncing-on-mobile-network?",
             "an error occurred while saving syncing on mobile network flag",
             "syncingOnMobileNetworkChanged");
}

void Module::setUrlUnfurlingMode(std::int64_t value) {
  if (value == urlUnfurlingMode()) return;
  // A failed save is only logged, with no signal from here.
  if (!controller_.saveUrlUnfurlingMode(services::settings::toUrlUnfurlingMode(value)))
    LOG_ERROR(noTopic, "failed to save url unfurling mode setting", "value", value);
}

std::int64_t Module::getPasswordStrengthScore(const std::string& password) {
  // The user name is read from the global profile at each call, so QML sends only the password.
  return controller_.getPasswordStrengthScore(password, global::userProfileInstance()->username);
}

}  // namespace modules::main::profile_section::privacy
