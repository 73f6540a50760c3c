/*
 * Offers QML the activity controller and the preference operations. Reading and writing
 * preferences forward to the module unchanged, while a purge first has its JSON key list parsed
 * here.
 */
#include "modules/main/browser_section/view.h"

#include "dispatch/class_builder.h"
#include "modules/main/browser_section/preference_keys.h"

namespace modules::main::browser_section {

const dispatch::ClassInfo& View::staticClassInfo() {
  using M = ModuleInterface;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .signal<std::string>("openUrl", {"url"})
          .slot("getActivityController", &View::getActivityController)
          .slot("purgePreferenceCategory", &View::purgePreferenceCategory,
                {"category", "validKeysJson"})
          .forward("putPreference", &M::putPreference, {"category", "prefKey", "value"})
          .forward("getPreference", &M::getPreference, {"category", "prefKey"})
          .property(
              {"activityController", dispatch::MetaType::QVariant, "getActivityController", "", ""})
          .build();
  return info;
}

void View::purgePreferenceCategory(const std::string& category, const std::string& validKeysJson) {
  // Tests whether there is a list, not whether it holds keys: an empty list still reaches the
  // module, and only nullopt stops the purge.
  if (const auto keys = validKeysOf(validKeysJson))
    delegate_.purgePreferenceCategory(category, *keys);
}

}  // namespace modules::main::browser_section
