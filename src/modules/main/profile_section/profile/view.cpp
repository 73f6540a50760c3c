/*
 * Registers the profile screen's signals, properties and slots for QML, and turns the JSON text of
 * the two save slots into typed input for the module. Some entries bind straight to module
 * methods, others to the view, which owns the five models and does the parsing. Identity changes
 * go on to the module even when nothing could be read from the text, while a showcase payload can
 * be refused or dropped first. The module reports back by emitting the signals declared here by
 * name.
 */
#include "modules/main/profile_section/profile/view.h"

#include <optional>
#include <string_view>

#include "core/error.h"
#include "core/logging/log.h"
#include "dispatch/class_builder.h"

namespace modules::main::profile_section::profile {

const dispatch::ClassInfo& View::staticClassInfo() {
  using V = View;
  using M = ModuleInterface;
  // Built on the first call and shared by later ones. The signal names must match the strings the
  // module passes to emitViewSignal. The model properties name no notify signal because each
  // getter keeps handing out the same object.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<V>("View")
          .signal("bioChanged")
          .signal("profileIdentitySaveSucceeded")
          .signal("profileIdentitySaveFailed")
          .signal("profileShowcasePreferencesSaveSucceeded")
          .signal("profileShowcasePreferencesSaveFailed")
          .property("bio", &M::getBio, "bioChanged")
          .property("showcasePreferencesCommunitiesModel",
                    &V::getShowcasePreferencesCommunitiesModel, "")
          .property("showcasePreferencesAccountsModel", &V::getShowcasePreferencesAccountsModel, "")
          .property("showcasePreferencesCollectiblesModel",
                    &V::getShowcasePreferencesCollectiblesModel, "")
          .property("showcasePreferencesAssetsModel", &V::getShowcasePreferencesAssetsModel, "")
          .property("showcasePreferencesSocialLinksModel",
                    &V::getShowcasePreferencesSocialLinksModel, "")
          .slot("saveProfileIdentityChanges", &V::saveProfileIdentityChanges,
                {"profileDataChanges"})
          .slot("saveProfileShowcasePreferences", &V::saveProfileShowcasePreferences,
                {"profileData"})
          .forward("getProfileShowcaseSocialLinksLimit", &M::getProfileShowcaseSocialLinksLimit)
          .forward("getProfileShowcaseEntriesLimit", &M::getProfileShowcaseEntriesLimit)
          .forward("requestProfileShowcasePreferences", &M::requestProfileShowcasePreferences)
          .build();
  return info;
}

View::View(ModuleInterface& delegate) : ScreenView(delegate) {}

// The base class cannot reach these members, so a further model needs its own line here.
void View::release() {
  communities_.release();
  accounts_.release();
  collectibles_.release();
  assets_.release();
  socialLinks_.release();
  ScreenView::release();
}

void View::saveProfileIdentityChanges(const std::string& profileDataChanges) {
  // Only the members given are set: {"bio":"hi"} leaves displayName and image without a value.
  delegate_.saveProfileIdentityChanges(readProfileIdentityChanges(profileDataChanges));
}

void View::saveProfileShowcasePreferences(const std::string& profileData) {
  // Stays empty for text that is no JSON object, and then neither a save nor a failure signal
  // follows. The text [] takes that path, whereas {"accounts":{}} throws, because its list is an
  // object, and ends in the catch below.
  std::optional<ShowcasePreferencesInput> input;
  try {
    input = readShowcasePreferencesInput(profileData);
  } catch (const core::ValueError& error) {
    // A list that cannot be read is refused whole: nothing is sent, the stored showcase stays.
    LOG_ERROR(core::logging::topics::profileSectionProfileModule,
              "Unreadable profile showcase preferences", "msg", std::string_view(error.what()));
    delegate_.onProfileShowcasePreferencesSaveFailed();
    return;
  }
  // A payload that is not an object saves nothing: an empty showcase would wipe the stored one.
  if (input) delegate_.saveProfileShowcasePreferences(*input);
}

}  // namespace modules::main::profile_section::profile
