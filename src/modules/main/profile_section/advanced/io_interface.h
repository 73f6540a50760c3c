/*
 * Declares the calls that run both ways through the advanced screen's module: the view asks for
 * values and changes, and the controller reports back once a change went through. The view's class
 * description binds QML names to these methods by member pointer, and as they are virtual the call
 * lands in the module's override.
 */
#pragma once

#include <cstdint>
#include <string>

#include "dispatch/module_interface.h"

namespace modules::main::profile_section::advanced {

// What the advanced screen's view and controller ask of its module. An operation a module does
// not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  // Called after the fleet was saved and the settings in memory updated, so getFleet already gives
  // the new value.
  virtual void onFleetSet() { dispatch::noImplementation(); }
  virtual void onTevuV2LightClientSet() { dispatch::noImplementation(); }
  // Carries no value: whoever needs the new state asks isDebugEnabled again.
  virtual void onDebugToggled() { dispatch::noImplementation(); }
  virtual void onHalvexProxyToggled() { dispatch::noImplementation(); }
  virtual std::string getFleet() { dispatch::noImplementation(); }
  virtual void setFleet(const std::string&) { dispatch::noImplementation(); }
  virtual std::string getLogDir() { dispatch::noImplementation(); }
  virtual bool getTevuV2LightClientEnabled() { dispatch::noImplementation(); }
  virtual void setTevuV2LightClientEnabled(bool) { dispatch::noImplementation(); }
  virtual bool isDebugEnabled() { dispatch::noImplementation(); }
  virtual bool isRuntimeLogLevelSet() { dispatch::noImplementation(); }
  virtual bool isCommunityHistoryArchiveSupportEnabled() { dispatch::noImplementation(); }
  // The archive pair has no report method of its own: the module learns the outcome from the
  // controller's return value.
  virtual void enableCommunityHistoryArchiveSupport() { dispatch::noImplementation(); }
  virtual void disableCommunityHistoryArchiveSupport() { dispatch::noImplementation(); }
  virtual void toggleDebug() { dispatch::noImplementation(); }
  virtual bool isHalvexProxyEnabled() { dispatch::noImplementation(); }
  virtual void toggleHalvexProxy() { dispatch::noImplementation(); }
  virtual void toggleCommunitiesPortalSection() { dispatch::noImplementation(); }
  virtual void toggleWalletSection() { dispatch::noImplementation(); }
  virtual void toggleBrowserSection() { dispatch::noImplementation(); }
  virtual void toggleCommunitySection() { dispatch::noImplementation(); }
  virtual std::int64_t getLogMaxBackups() { dispatch::noImplementation(); }
  // A refusal by the service shows only in the log; onLogMaxBackupsChanged is then not called.
  virtual void setMaxLogBackups(std::int64_t) { dispatch::noImplementation(); }
  virtual void onLogMaxBackupsChanged() { dispatch::noImplementation(); }
};

}  // namespace modules::main::profile_section::advanced
