/*
 * Builds the JSON that describes a profile: its account entry, its settings row and the login
 * signals that carry them. newSettings copies the name settled by newAccount, so the account has
 * to be built first. identitySettings works out the part of the settings that follows from a
 * keypair record, using the extended public key instead of full key material but the same paths
 * and the same installation id rule. The functions only return values and store nothing.
 */
#include "accounts/profiles.h"

#include <chrono>

#include "crypto.h"

namespace standin {

Json newAccount(const KeyMaterial& keys, const Json& request) {
  std::string name = stringMember(request, "displayName");
  // The alias comes from the public key. newSettings still stores the requested, possibly empty,
  // text as "display-name" and puts the name chosen here under "name".
  if (name.empty()) name = generateAlias(keys.publicKey);
  std::string color = stringMember(request, "customizationColor");
  auto now = std::chrono::system_clock::now().time_since_epoch();
  // value() uses 256000 only when the request has no "kdfIterations"; a member of the wrong type
  // throws.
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

namespace {

// The dapps path is child 0 of the wallet root path. newSettings and identitySettings share both
// constants, so the two derive matching addresses for the same keys.
constexpr std::string_view kWalletRootPath = "m/44'/60'/0'/0";
constexpr std::string_view kDappsPath = "m/44'/60'/0'/0/0";

// Keeps the first 36 of the 64 hex digits. It depends on the key uid alone, so newSettings and
// identitySettings give a profile the same id.
std::string installationIdOf(std::string_view keyUid) {
  return sha256Hex(std::string(keyUid) + "\ninstallation").substr(0, 36);
}

}  // namespace

Json newSettings(const KeyMaterial& keys, const Json& account, const Json& request) {
  return Json{{"address", keys.address},
              {"currency", "usd"},
              {"dapps-address", derivedAccount(keys, kDappsPath)["address"]},
              {"eip1581-address", derivedAccount(keys, "m/43'/60'/1581'")["address"]},
              {"installation-id", installationIdOf(keys.keyUid)},
              {"display-name", stringMember(request, "displayName")},
              {"bio", ""},
              {"preferred-name", ""},
              {"key-uid", keys.keyUid},
              {"latest-derived-path", 0},
              {"name", account["name"]},
              {"preview-privacy?", request.value("previewPrivacy", true)},
              {"public-key", keys.publicKey},
              {"wallet-root-address", derivedAccount(keys, kWalletRootPath)["address"]},
              {"send-status-updates?", true},
              {"current-user-status", {{"statusType", 1}, {"clock", 0}, {"text", ""}}},
              {"test-networks-enabled?", false},
              {"profile-migration-needed", false},
              {"auto-refresh-tokens-enabled", request.value("autoRefreshTokensEnabled", true)},
              {"thirdparty_services_enabled", request.value("thirdpartyServicesEnabled", false)},
              {"log-level", request.value("logLevel", std::string("INFO"))}};
}

std::optional<Json> identitySettings(std::string_view keyUid, std::string_view name,
                                     const Json& keypair) {
  // Answers nothing at all instead of a partly filled object, so a caller never has to test single
  // members.
  if (!keypair.is_object()) return std::nullopt;
  // Taken from the account marked "chat"; accounts without that member are passed over. The loop
  // does not stop at a match, so of several the last one counts.
  std::string publicKey;
  if (const auto accounts = keypair.find("accounts");
      accounts != keypair.end() && accounts->is_array())
    for (const auto& account : *accounts)
      if (account.is_object() && account.value("chat", false))
        publicKey = stringMember(account, "public-key");
  const std::string address = stringMember(keypair, "derived-from");
  const std::string xpub = stringMember(keypair, "xpub");
  // Each of the three feeds a member below. No "eip1581-address" is given, since its path
  // m/43'/60'/1581' is hardened and cannot be derived from a public key.
  if (publicKey.empty() || address.empty() || xpub.empty()) return std::nullopt;
  // The wallet branch derives through the extended public key, as newSettings' keys do.
  return Json{{"address", address},
              {"dapps-address", derivedAccountFromXpub(xpub, kDappsPath)["address"]},
              {"installation-id", installationIdOf(keyUid)},
              {"key-uid", std::string(keyUid)},
              {"name", name.empty() ? generateAlias(publicKey) : std::string(name)},
              {"public-key", publicKey},
              {"wallet-root-address", derivedAccountFromXpub(xpub, kWalletRootPath)["address"]}};
}

std::string loginSignal(const Json& account, const Json& settings) {
  return Json{{"type", "node.login"},
              {"event", {{"error", ""}, {"account", account}, {"settings", settings}}}}
      .dump();
}

// Has the same type as loginSignal's, so a listener tells them apart by "error", which is empty
// there. "account" and "settings" are absent here and must not be expected.
std::string loginFailedSignal(std::string_view error) {
  return jsonText(Json{{"type", "node.login"}, {"event", {{"error", std::string(error)}}}});
}

}  // namespace standin
