#pragma once

#include <cstdint>
#include <string>

#include "modules/main/profile_section/io_interface.h"
#include "modules/main/profile_section/profile/controller.h"
#include "modules/main/profile_section/profile/io_interface.h"
#include "modules/main/profile_section/profile/view.h"
#include "modules/shared/screen.h"
#include "modules/shared/services.h"

namespace modules::main::profile_section::profile {

// The profile settings screen: the display name, bio and picture saved one step after the
// other with one outcome signal, and the showcase shown in five models and saved back from
// QML's arrangement. Holds no showcase data beyond the models. UI thread only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(profile_section::ModuleInterface& delegate, const shared::Services& services)
      : delegate_(delegate), controller_(*this, services) {}

  void load() override {
    controller_.init();
    loadView();
  }
  void release() override {
    controller_.release();
    LeafScreenModule::release();
  }

  std::string getBio() override { return controller_.getBio(); }
  void onBioChanged() override { emitViewSignal("bioChanged"); }
  void onProfileShowcasePreferencesSaveSucceeded() override {
    emitViewSignal("profileShowcasePreferencesSaveSucceeded");
  }
  void onProfileShowcasePreferencesSaveFailed() override {
    emitViewSignal("profileShowcasePreferencesSaveFailed");
  }
  void saveProfileIdentityChanges(const ProfileIdentityChanges& changes) override;
  void saveProfileShowcasePreferences(const ShowcasePreferencesInput& input) override;
  std::int64_t getProfileShowcaseSocialLinksLimit() override {
    return controller_.getProfileShowcaseSocialLinksLimit();
  }
  std::int64_t getProfileShowcaseEntriesLimit() override {
    return controller_.getProfileShowcaseEntriesLimit();
  }
  void requestProfileShowcasePreferences() override {
    controller_.requestProfileShowcasePreferences();
  }
  void loadProfileShowcasePreferences(const ProfileShowcasePreferencesDto& preferences) override;

 private:
  void didLoad() override { delegate_.profileModuleDidLoad(); }
  void emitViewSignal(const char* name) {
    if (!view_.released()) view().emitSignal(name);
  }
  // One step of the identity chain; false stops it.
  bool saveImage(const IdentityImageChange& image);

  profile_section::ModuleInterface& delegate_;
  Controller controller_;
};

}  // namespace modules::main::profile_section::profile
