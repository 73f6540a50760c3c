#pragma once

#include <string>

namespace app {

// Loads the QML component library beside the bridge and lets it register its types. A library
// that is missing or lacks the entry point is logged and skipped.
void registerComponentTypes(const std::string& libraryPath);

}  // namespace app
