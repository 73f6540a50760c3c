#pragma once

#include "global/local_app_settings.h"

namespace app {

// With translations switched off the interface stays in English: any language other than
// exactly "en" is replaced by "en" (which emits "languageChanged"). With them on, nothing is
// read or changed.
void guardLanguage(global::LocalAppSettings& settings);

}  // namespace app
