#pragma once

#include <string_view>

#include "global/shared_types.h"

namespace global {

constexpr std::string_view enumName(PresenceType type) {
  switch (type) {
    case PresenceType::Unknown:
      return "Unknown";
    case PresenceType::Automatic:
      return "Automatic";
    case PresenceType::DoNotDisturb:
      return "DoNotDisturb";
    case PresenceType::AlwaysOnline:
      return "AlwaysOnline";
    case PresenceType::Inactive:
      return "Inactive";
  }
  return "Unknown";
}

}  // namespace global
