/*
 * Joins the advanced screen's view and controller. QML's calls arrive through the view and pass to
 * the controller, and the outcome returns through the report methods, which signal the view or
 * quit. No option's value is kept here: getters read the services or the process configuration
 * when called, so a signal sent after a change makes QML read the new state. Signal names are
 * plain strings and have to match those the view declares.
 */
#pragma once

#include <cstdint>
#include <string>

#include "modules/main/profile_section/advanced/controller.h"
#include "modules/main/profile_section/advanced/io_interface.h"
#include "modules/main/profile_section/advanced/view.h"
#include "modules/main/profile_section/io_interface.h"
#include "modules/shared/screen.h"
#include "modules/shared/services.h"

namespace modules::main::profile_section::advanced {

// The advanced settings screen of the settings section. A fleet or light-client change the
// backend took ends the application: the quitting flag is raised and the event loop left, and
// the ordered shutdown follows; nothing restarts the client. UI thread only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(profile_section::ModuleInterface& delegate, const shared::Services& services);

  // Unlike on the about page, no controller start follows: this controller has no events to
  // subscribe to.
  void load() override { loadView(); }

  void onFleetSet() override;
  void onTevuV2LightClientSet() override;
  void onDebugToggled() override { view_->emitSignal("isDebugEnabledChanged"); }
  void onHalvexProxyToggled() override { view_->emitSignal("isHalvexProxyEnabledChanged"); }
  std::string getFleet() override { return controller_.getFleet(); }
  void setFleet(const std::string& fleet) override { controller_.setFleet(fleet); }
  std::string getLogDir() override;
  bool getTevuV2LightClientEnabled() override {
    return controller_.configuration().TevuV2Config.LightClient;
  }
  void setTevuV2LightClientEnabled(bool enabled) override {
    controller_.setTevuV2LightClientEnabled(enabled);
  }
  bool isDebugEnabled() override { return controller_.isDebugEnabled(); }
  bool isRuntimeLogLevelSet() override;
  bool isCommunityHistoryArchiveSupportEnabled() override {
    return controller_.configuration().TorrentConfig.Enabled;
  }
  void enableCommunityHistoryArchiveSupport() override;
  void disableCommunityHistoryArchiveSupport() override;
  void toggleDebug() override { controller_.toggleDebug(); }
  bool isHalvexProxyEnabled() override {
    // The same field in memory that the controller's toggle flips, so a read after the signal
    // gives the new value.
    return controller_.configuration().HalvexProxyConfig.Enabled;
  }
  void toggleHalvexProxy() override { controller_.toggleHalvexProxy(); }
  // The four section toggles differ only in the type they pass; the controller sends it out as an
  // event and reports no outcome here.
  void toggleCommunitiesPortalSection() override {
    controller_.toggleSection(backend::SectionType::CommunitiesPortal);
  }
  void toggleWalletSection() override { controller_.toggleSection(backend::SectionType::Wallet); }
  void toggleBrowserSection() override { controller_.toggleSection(backend::SectionType::Browser); }
  void toggleCommunitySection() override {
    controller_.toggleSection(backend::SectionType::Community);
  }
  std::int64_t getLogMaxBackups() override { return controller_.configuration().LogMaxBackups; }
  void setMaxLogBackups(std::int64_t value) override { controller_.setMaxLogBackups(value); }
  // The signal follows the property's name, logMaxBackups, whose word order differs from that of
  // setMaxLogBackups.
  void onLogMaxBackupsChanged() override { view_->emitSignal("logMaxBackupsChanged"); }

 private:
  // Reports through a method of this screen's own, so no argument has to say which screen loaded.
  void didLoad() override { delegate_.advancedModuleDidLoad(); }

  profile_section::ModuleInterface& delegate_;
  // Calls back into this module through the reference it was given, so it must not outlive it; as
  // a member it cannot.
  Controller controller_;
};

}  // namespace modules::main::profile_section::advanced
