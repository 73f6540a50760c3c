/*
 * Turns permission kinds into their texts and back; toPermission compares with permissionText, so
 * both directions share one spelling.
 */
#include "services/dapp_permissions/dto/permission.h"

#include <string>

#include "core/logging/log.h"

namespace services::dapp_permissions {

std::string_view permissionText(DappPermission permission) {
  switch (permission) {
    case DappPermission::Web3:
      return "web3";
    case DappPermission::ContactCode:
      return "contact-code";
    default:
      return "unknown";
  }
}

DappPermission toPermission(std::string_view text) {
  std::string normalised;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // The first character is kept as it is: "wEB_3" becomes "web3" and matches, while "Web3" stays
    // "Web3" and ends as Unknown.
    if (i == 0) {
      normalised += c;
    } else if (c != '_') {
      normalised += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
  }
  for (auto kind : {DappPermission::Web3, DappPermission::ContactCode, DappPermission::Unknown})
    if (normalised == permissionText(kind)) return kind;
  LOG_WARN(core::logging::noTopic, "Unknown permission requested", "value", text);
  return DappPermission::Unknown;
}

}  // namespace services::dapp_permissions
