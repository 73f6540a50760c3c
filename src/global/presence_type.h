#pragma once

#include <string_view>

namespace global {

// A user's presence as the backend stores it (an integer in JSON).
enum class PresenceType : int {
  Unknown = 0,
  Automatic = 1,
  DoNotDisturb = 2,
  AlwaysOnline = 3,
  Inactive = 4,
};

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
