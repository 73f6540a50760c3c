// Connectivity, loading a local backup, the image server's certificate, and
// resetting the stand-in between tests.
#include <fstream>
#include <mutex>
#include <optional>

#include "communities/community_tokens.h"
#include "devices/backup_settings.h"
#include "hooks/hooks.h"
#include "libmirvok.h"
#include "messaging/chat_keys.h"
#include "messaging/ens_names.h"
#include "messaging/messenger_store.h"
#include "methods.h"
#include "store.h"
#include "tls_certificate.h"
#include "wallet/address_activity.h"
#include "wallet/token_balances.h"
#include "worker.h"

namespace standin {
namespace {

constexpr const char* noError = R"({"error":""})";
constexpr const char* unreadableBackup = "cannot read the backup file";
constexpr const char* foreignBackup = "the backup belongs to another profile";

// A backup in this library's own form: {"keyUid": text, "settings": object}; nothing when the
// file cannot be read as one.
std::optional<Json> readBackup(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (path.empty() || !in) return std::nullopt;
  Json backup = Json::parse(in, nullptr, false);
  if (!backup.is_object() || !backup.contains("keyUid") || !backup["keyUid"].is_string() ||
      !backup.contains("settings") || !backup["settings"].is_object())
    return std::nullopt;
  return backup;
}

// Restores the backup's settings into the logged-in profile's: only the settings a backup may
// carry (the others, the profile's identity and phrase among them, are refused), never into
// another profile. Each restored setting is reported as "backedup.settings".
std::string loadBackup(const std::string& path) {
  const std::optional<Json> backup = readBackup(path);
  if (!backup) return errorObject(unreadableBackup);
  const std::optional<std::string> keyUid = activeKeyUid();
  if (!keyUid) return errorObject("no account is logged in");
  if ((*backup)["keyUid"].get<std::string>() != *keyUid) return errorObject(foreignBackup);
  const Json restored = restorableSettings((*backup)["settings"]);
  updateProfileObject("settings", *keyUid, [&](Json& settings) {
    for (const auto& [key, value] : restored.items()) settings[key] = value;
  });
  for (const auto& [key, value] : restored.items())
    worker().emitSignal(Json{{"type", "backedup.settings"},
                             {"event", {{"backedUpSettings", {{"name", key}, {"value", value}}}}}}
                            .dump());
  return noError;
}

}  // namespace
}  // namespace standin

using namespace standin;

extern "C" {

MIRVOK_EXPORT char* ConnectionChange(const char* request) {
  return answer("ConnectionChange", {request}, [&] {
    parseObject(arg(request));
    return std::string(noError);
  });
}

MIRVOK_EXPORT char* ImageServerTLSCert(void) {
  return answer("ImageServerTLSCert", {}, [] {
    static std::once_flag once;
    static auto* certificate = new std::string;
    std::call_once(once, [] { *certificate = makeLocalhostCertificate(); });
    return *certificate;
  });
}

MIRVOK_EXPORT char* LoadLocalBackup(const char* request) {
  return answer("LoadLocalBackup", {request},
                [&] { return loadBackup(stringMember(parseObject(arg(request)), "filePath")); });
}

MIRVOK_EXPORT void standin_reset(void) {
  worker().clear();
  worker().waitIdle();
  resetHooks();
  resetPairing();
  resetChatKeys();
  resetEnsNames();
  resetTokenBalances();
  resetRouter();
  resetCommunityChain();
  resetWalletSupport();
  resetLeaderboard();
  resetActivity();
  resetCollectibles();
  resetUpdates();
  resetAddressActivity();
  resetDeliveries();
  resetConnector();
  messenger::resetChatFiles();
  resetStore();
}

}  // extern "C"
