/*
 * Links the privacy module to three services. Requests go down to them almost unchanged, and the
 * outcomes that take time come back as events, which the handlers registered in `init` pass to the
 * module. Settings are read straight from the settings service's own record, so a switch saved
 * here shows in the next read.
 */
#include "modules/main/profile_section/privacy/controller.h"

#include "backend/guarded.h"
#include "core/logging/log.h"
#include "services/general/service.h"
#include "services/privacy/event_args.h"
#include "services/privacy/service.h"
#include "services/settings/event_args.h"
#include "services/settings/service.h"

namespace modules::main::profile_section::privacy {

Controller::Controller(ModuleInterface& delegate, const shared::Services& services)
    : delegate_(delegate),
      settingsService_(services.settingsService),
      privacyService_(services.privacyService),
      generalService_(services.generalService),
      subscriptions_(services.events) {}

void Controller::init() {
  // Each handler holds a bare `this`, so none may stay registered once the controller is gone.
  subscriptions_.on(services::privacy::mnemonicRemoved,
                    [this](const backend::Args&) { delegate_.mnemonicBackedUp(); });
  subscriptions_.on(services::privacy::passwordChanged,
                    [this](const services::privacy::OperationSuccessArgs& args) {
                      delegate_.onPasswordChanged(args.success, args.errorMsg);
                    });
  subscriptions_.on(services::settings::urlUnfurlingModeUpdated,
                    [this](const backend::Args&) { delegate_.onUrlUnfurlingModeUpdated(); });
  subscriptions_.on(services::settings::messagesFromContactsOnlyUpdated,
                    [this](const backend::Args&) { delegate_.messagesFromContactsOnlyChanged(); });
}

// A reference into the service's record, not a copy: a caller that keeps it sees later saves.
const services::settings::SettingsDto& Controller::settings() const {
  return settingsService_->settings;
}

// `field` points to a member, so one method serves every bool setting. `key` and `field` must name
// the same setting; nothing here checks that they do.
bool Controller::saveSetting(std::string_view key, bool services::settings::SettingsDto::*field,
                             bool value) {
  if (!settingsService_->saveSetting(key, value)) return false;
  settingsService_->settings.*field = value;
  return true;
}

// Unlike `saveSetting`, this writes nothing into the settings record itself; it only passes on the
// service's answer.
bool Controller::saveUrlUnfurlingMode(services::settings::UrlUnfurlingMode mode) {
  return settingsService_->saveUrlUnfurlingMode(mode);
}

// Returns nothing: the outcome arrives through the `passwordChanged` handler.
void Controller::changePassword(std::string_view password, std::string_view newPassword) {
  privacyService_->changePassword(password, newPassword);
}

std::string Controller::getMnemonic() const {
  return privacyService_->getMnemonic();
}

void Controller::removeMnemonic() {
  privacyService_->removeMnemonic();
}

void Controller::mnemonicWasShown() {
  // The settings service raises a failed call to its caller; the screen has nothing to show.
  backend::guarded([&] { settingsService_->mnemonicWasShown(); },
                   [](const std::string& text) {
                     LOG_ERROR(core::logging::topics::settingsService,
                               "error saving mnemonic was shown setting: ", "errDescription", text);
                   });
}

std::int64_t Controller::getPasswordStrengthScore(std::string_view password,
                                                  std::string_view userName) {
  return generalService_->getPasswordStrengthScore(password, userName);
}

}  // namespace modules::main::profile_section::privacy
