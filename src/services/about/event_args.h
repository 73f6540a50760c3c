#pragma once

#include <string>

#include "backend/args.h"
#include "backend/event.h"

namespace services::about {

// "versionFetched": the backend's answer to an update check.
struct VersionArgs : backend::Args {
  bool available = false;
  std::string version;
  // An https link, else empty: nothing else is handed on.
  std::string url;
};

inline constexpr backend::Event<"versionFetched", VersionArgs> versionFetched;

}  // namespace services::about
