/*
 * Resets the language to "en" only when translations are off and it differs.
 */
#include "app/language_guard.h"

namespace app {

void guardLanguage(global::LocalAppSettings& settings) {
  if (settings.getTranslationsEnabled()) return;
  if (settings.getLanguage() != "en") settings.setLanguage("en");
}

}  // namespace app
