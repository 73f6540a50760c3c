/*
 * Declares the calls that meet in the privacy module: those the view forwards from QML and those
 * the controller makes when an event arrives. The bodies fail instead of being pure virtual, so a
 * module compiles without an override and the gap shows only when the operation is called.
 */
#pragma once

#include <cstdint>
#include <string>

#include "dispatch/module_interface.h"

namespace modules::main::profile_section::privacy {

// What the privacy screen's view and controller ask of its module. An operation a module does
// not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  virtual bool isMnemonicBackedUp() { dispatch::noImplementation(); }
  virtual void changePassword(const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
  virtual std::string getMnemonic() { dispatch::noImplementation(); }
  virtual void removeMnemonic() { dispatch::noImplementation(); }
  virtual void mnemonicWasShown() { dispatch::noImplementation(); }
  virtual void mnemonicBackedUp() { dispatch::noImplementation(); }
  // The success flag, then the error text, in the order the "passwordChanged" signal passes them
  // on.
  virtual void onPasswordChanged(bool, const std::string&) { dispatch::noImplementation(); }
  virtual bool getMessagesFromContactsOnly() { dispatch::noImplementation(); }
  virtual void setMessagesFromContactsOnly(bool) { dispatch::noImplementation(); }
  virtual bool getSyncingOnMobileNetwork() { dispatch::noImplementation(); }
  virtual void setSyncingOnMobileNetwork(bool) { dispatch::noImplementation(); }
  // The mode crosses to QML as a plain integer; the module converts it to and from the enum.
  virtual std::int64_t urlUnfurlingMode() { dispatch::noImplementation(); }
  virtual void setUrlUnfurlingMode(std::int64_t) { dispatch::noImplementation(); }
  virtual std::int64_t getPasswordStrengthScore(const std::string&) {
    dispatch::noImplementation();
  }
  virtual void onUrlUnfurlingModeUpdated() { dispatch::noImplementation(); }
  virtual void messagesFromContactsOnlyChanged() { dispatch::noImplementation(); }
};

}  // namespace modules::main::profile_section::privacy
