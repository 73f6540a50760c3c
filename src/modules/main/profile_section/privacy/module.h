#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "modules/main/profile_section/io_interface.h"
#include "modules/main/profile_section/privacy/controller.h"
#include "modules/main/profile_section/privacy/io_interface.h"
#include "modules/main/profile_section/privacy/view.h"
#include "modules/shared/screen.h"
#include "modules/shared/services.h"

namespace modules::main::profile_section::privacy {

// The privacy and security screen of the settings section. A switch set to its current value
// saves and announces nothing; a failed save still announces, so QML reads the old value again.
// The link-preview mode is announced only through the settings' event. After every password
// change the keychain choice falls back to "notNow" (unless it is "never") before QML hears the
// outcome. UI thread only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(profile_section::ModuleInterface& delegate, const shared::Services& services);

  void load() override {
    controller_.init();
    loadView();
  }
  void release() override {
    controller_.release();
    LeafScreenModule::release();
  }

  bool isMnemonicBackedUp() override { return controller_.getMnemonic().empty(); }
  void changePassword(const std::string& password, const std::string& newPassword) override {
    controller_.changePassword(password, newPassword);
  }
  std::string getMnemonic() override { return controller_.getMnemonic(); }
  void removeMnemonic() override { controller_.removeMnemonic(); }
  void mnemonicWasShown() override { controller_.mnemonicWasShown(); }
  void mnemonicBackedUp() override { view_->emitSignal("mnemonicBackedUpChanged"); }
  void onPasswordChanged(bool success, const std::string& errorMsg) override;
  bool getMessagesFromContactsOnly() override {
    return controller_.settings().messagesFromContactsOnly;
  }
  void setMessagesFromContactsOnly(bool value) override;
  bool getSyncingOnMobileNetwork() override {
    return controller_.settings().syncingOnMobileNetwork;
  }
  void setSyncingOnMobileNetwork(bool value) override;
  std::int64_t urlUnfurlingMode() override {
    return static_cast<std::int64_t>(controller_.settings().urlUnfurlingMode);
  }
  void setUrlUnfurlingMode(std::int64_t value) override;
  std::int64_t getPasswordStrengthScore(const std::string& password) override;
  void onUrlUnfurlingModeUpdated() override { view_->emitSignal("urlUnfurlingModeChanged"); }
  void messagesFromContactsOnlyChanged() override {
    view_->emitSignal("messagesFromContactsOnlyChanged");
  }

 private:
  void didLoad() override { delegate_.privacyModuleDidLoad(); }
  // Saves a switch that differs from its current value, then asks QML to read it again.
  void saveSwitch(bool services::settings::SettingsDto::*field, bool value, std::string_view key,
                  std::string_view failure, const char* notifySignal);

  profile_section::ModuleInterface& delegate_;
  Controller controller_;
};

}  // namespace modules::main::profile_section::privacy
