/*
 * Declares the calls that meet in the profile module, from the view's requests to the reports of
 * service events. Showcase data has two shapes here: rows as QML sends them to be saved, and the
 * preferences record as the service loads it.
 */
#pragma once

#include <cstdint>
#include <string>

#include "core/json/records/profile_showcase.h"
#include "dispatch/module_interface.h"
#include "modules/main/profile_section/profile/payloads.h"

namespace modules::main::profile_section::profile {

using core::json::records::ProfileShowcasePreferencesDto;

// What the profile screen's view and controller ask of its module. An operation a module does
// not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  virtual std::string getBio() { dispatch::noImplementation(); }
  virtual void onBioChanged() { dispatch::noImplementation(); }
  virtual void onProfileShowcasePreferencesSaveSucceeded() { dispatch::noImplementation(); }
  virtual void onProfileShowcasePreferencesSaveFailed() { dispatch::noImplementation(); }
  // Gives no result to the caller; the module reports success or failure by a view signal.
  virtual void saveProfileIdentityChanges(const ProfileIdentityChanges&) {
    dispatch::noImplementation();
  }
  virtual void saveProfileShowcasePreferences(const ShowcasePreferencesInput&) {
    dispatch::noImplementation();
  }
  virtual std::int64_t getProfileShowcaseSocialLinksLimit() { dispatch::noImplementation(); }
  virtual std::int64_t getProfileShowcaseEntriesLimit() { dispatch::noImplementation(); }
  virtual void requestProfileShowcasePreferences() { dispatch::noImplementation(); }
  // Loaded preferences arrive here by event, since the request above returns nothing.
  virtual void loadProfileShowcasePreferences(const ProfileShowcasePreferencesDto&) {
    dispatch::noImplementation();
  }
};

}  // namespace modules::main::profile_section::profile
