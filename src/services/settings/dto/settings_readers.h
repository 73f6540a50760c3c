#pragma once

// Reader of a changed setting for a record inside a text being read. Apart from settings.h so
// that its many includers are not rebuilt for it.

#include "core/json/json_reader.h"
#include "services/settings/dto/settings.h"

namespace services::settings {

void readSettingsFieldDto(core::json::JsonReader& r, SettingsFieldDto& field);

}  // namespace services::settings
