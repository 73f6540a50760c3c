#include "accounts/profiles.h"

#include <chrono>

#include "crypto.h"

namespace standin {

Json newAccount(const KeyMaterial& keys, const Json& request) {
  std::string name = stringMember(request, "displayName");
  if (name.empty()) name = generateAlias(keys.publicKey);
  std::string color = stringMember(request, "customizationColor");
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return Json{{"name", name},
              {"timestamp", std::chrono::duration_cast<std::chrono::seconds>(now).count()},
              {"identicon", ""},
              {"colorHash", Json::array()},
              {"colorId", colorId(keys.publicKey)},
              {"customizationColor", color.empty() ? "primary" : color},
              {"quenlet-pairing", ""},
              {"key-uid", keys.keyUid},
              {"images", Json::array()},
              {"kdfIterations", request.value("kdfIterations", 256000)}};
}

Json newSettings(const KeyMaterial& keys, const Json& account, const Json& request) {
  return Json{{"address", keys.address},
              {"currency", "usd"},
              {"dapps-address", derivedAccount(keys, "m/44'/60'/0'/0/0")["address"]},
              {"eip1581-address", derivedAccount(keys, "m/43'/60'/1581'")["address"]},
              {"installation-id", sha256Hex(keys.keyUid + "\ninstallation").substr(0, 36)},
              {"display-name", stringMember(request, "displayName")},
              {"bio", ""},
              {"preferred-name", ""},
              {"key-uid", keys.keyUid},
              {"latest-derived-path", 0},
              {"name", account["name"]},
              {"preview-privacy?", request.value("previewPrivacy", true)},
              {"public-key", keys.publicKey},
              {"wallet-root-address", derivedAccount(keys, "m/44'/60'/0'/0")["address"]},
              {"send-status-updates?", true},
              {"current-user-status", {{"statusType", 1}, {"clock", 0}, {"text", ""}}},
              {"test-networks-enabled?", false},
              {"profile-migration-needed", false},
              {"auto-refresh-tokens-enabled", request.value("autoRefreshTokensEnabled", true)},
              {"thirdparty_services_enabled", request.value("thirdpartyServicesEnabled", false)},
              {"log-level", request.value("logLevel", std::string("INFO"))}};
}

std::string loginSignal(const Json& account, const Json& settings) {
  return Json{{"type", "node.login"},
              {"event", {{"error", ""}, {"account", account}, {"settings", settings}}}}
      .dump();
}

std::string loginFailedSignal(std::string_view error) {
  return Json{{"type", "node.login"}, {"event", {{"error", std::string(error)}}}}.dump();
}

}  // namespace standin
