// The logged-in profile's installations, kept in installations/<key uid>.json:
// this device (made from the profile's installation id, a "linux" device) and
// one other, not paired, until pairing adds more. Also the local backup.
#include <chrono>
#include <string>
#include <utility>

#include "crypto.h"
#include "devices/backup_settings.h"
#include "files.h"
#include "hooks/hooks.h"
#include "libmirvok.h"
#include "methods.h"
#include "store.h"

namespace standin {
namespace {

constexpr std::string_view kInstallations = "installations";

// A profile's installations as first listed: this device and one other.
Json firstInstallations(std::string_view keyUid, const Json& settings) {
  // Both records carry the profile's own public key: they are two devices of one identity.
  const std::string identity = stringMember(settings, "public-key");
  // The second id is hashed from the key uid, not drawn at random, so building the list again
  // gives the same device. It keeps 36 of the 64 hex digits.
  return Json::array(
      {installationRecord(stringMember(settings, "installation-id"), identity, true, "linux",
                          "Mirvok desktop"),
       installationRecord(sha256Hex(std::string(keyUid) + "\nother-installation").substr(0, 36),
                          identity, false, "android", "Mirvok mobile")});
}

// Runs `change` on a profile's list and answers what it gives.
template <class Change>
Json changeInstallations(std::string_view keyUid, Change&& change) {
  // Read before the store's lock is taken for the change.
  const Json settings = storedSettings(keyUid);
  Json out;
  // A missing or malformed list is filled in before `change` runs, so the callbacks can rely on an
  // array that holds this device.
  updateProfileObject(kInstallations, keyUid, [&](Json& object) {
    if (!object.contains("list") || !object["list"].is_array())
      object["list"] = firstInstallations(keyUid, settings);
    // The second argument is this device's own id, which lets a callback tell it from the others.
    out = change(object["list"], stringMember(settings, "installation-id"));
  });
  return out;
}

// The form for RPC methods, which act on the logged-in profile. Pairing names its profile itself
// and goes through addInstallation.
template <class Change>
Json withInstallations(Change&& change) {
  return changeInstallations(loggedInKeyUid(), std::forward<Change>(change));
}

// The id of a [{"installationId": id}] parameter.
std::string installationIdParam(const Json& params) {
  const Json& object = param(params, 0);
  // The shape is checked before the text is taken out, so a malformed request gets the invalid
  // params code and not a JSON library error.
  if (!object.is_object() || !object.contains("installationId") ||
      !object["installationId"].is_string())
    throw RpcFailure(-32602, "invalid params: installationId expected");
  return object["installationId"].get<std::string>();
}

// The reference points into `list`, so use it before the list is resized or replaced. An unknown
// id throws; there is no empty result to check for.
Json& findInstallation(Json& list, std::string_view id) {
  for (auto& installation : list)
    if (stringMember(installation, "id") == id) return installation;
  throw RpcFailure(-32000, "installation not found");
}

// Sets "enabled" of one installation.
Json enable(const std::string& id, bool enabled) {
  return withInstallations([&](Json& list, const std::string&) {
    findInstallation(list, id)["enabled"] = enabled;
    return Json();
  });
}

}  // namespace

std::int64_t nowSeconds() {
  // Wall-clock time, not a steady clock: pairing compares these seconds between processes to
  // decide whether an offer expired.
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

Json installationRecord(std::string_view id, std::string_view identity, bool enabled,
                        std::string_view deviceType, std::string_view name) {
  // The timestamp is when the record was made; renaming or enabling the device later leaves it as
  // it was.
  return Json{
      {"id", std::string(id)},
      {"identity", std::string(identity)},
      {"version", 1},
      {"enabled", enabled},
      {"timestamp", nowSeconds()},
      {"metadata",
       {{"name", std::string(name)}, {"deviceType", std::string(deviceType)}, {"fcmToken", ""}}}};
}

// Matches by id and replaces the whole record, name and enabled flag included, so adding the same
// device twice leaves one entry.
void addInstallation(std::string_view keyUid, const Json& installation) {
  changeInstallations(keyUid, [&](Json& list, const std::string&) {
    for (auto& known : list) {
      if (stringMember(known, "id") == stringMember(installation, "id")) {
        known = installation;
        return Json();
      }
    }
    list.push_back(installation);
    return Json();
  });
}

// The second device of a first list starts disabled, so a new profile answers false until that
// device is enabled or another is paired.
bool hasPairedDevices(std::string_view keyUid) {
  const auto pairedOther = [](Json& list, const std::string& ours) {
    for (const auto& installation : list)
      if (stringMember(installation, "id") != ours && installation.value("enabled", false))
        return Json(true);
    return Json(false);
  };
  return changeInstallations(keyUid, pairedOther).get<bool>();
}

void addDeviceMethods(MethodTable& table) {
  table["tevuext_getOurInstallations"] = [](const Json&) {
    return withInstallations([](Json& list, const std::string&) { return list; });
  };
  table["tevuext_setInstallationName"] = [](const Json& params) {
    const std::string id = textParam(params, 0);
    const std::string name = textParam(params, 1);
    return withInstallations([&](Json& list, const std::string&) {
      findInstallation(list, id)["metadata"]["name"] = name;
      return Json();
    });
  };
  table["tevuext_enableInstallation"] = [](const Json& params) {
    return enable(textParam(params, 0), true);
  };
  table["tevuext_disableInstallation"] = [](const Json& params) {
    return enable(textParam(params, 0), false);
  };
  table["tevuext_deleteInstallation"] = [](const Json& params) {
    const std::string id = textParam(params, 0);
    return withInstallations([&](Json& list, const std::string& ourId) {
      // Called for its check alone: an unknown id is answered with "not found" before the test for
      // this device.
      findInstallation(list, id);
      if (id == ourId) throw RpcFailure(-32000, "cannot delete the current installation");
      // Copies the entries to keep and then swaps the list, so nothing is erased while it is being
      // walked.
      Json kept = Json::array();
      for (const auto& installation : list)
        if (stringMember(installation, "id") != id) kept.push_back(installation);
      list = std::move(kept);
      return Json();
    });
  };
  // Only checks its two parameters and asks for the logged-in profile; the results are dropped and
  // no device is contacted.
  table["tevuext_syncDevices"] = [](const Json& params) {
    textParam(params, 0);
    textParam(params, 1);
    loggedInKeyUid();
    return Json();
  };
  table["tevuext_sendPairInstallation"] = [](const Json&) {
    loggedInKeyUid();
    return Json();
  };
  // Takes its id inside an object, unlike tevuext_enableInstallation, and answers an empty object
  // where that one answers null.
  table["tevuext_enableInstallationAndSync"] = [](const Json& params) {
    enable(installationIdParam(params), true);
    return Json::object();
  };
  table["tevuext_enableInstallationAndPair"] = [](const Json& params) {
    enable(installationIdParam(params), true);
    return Json::object();
  };
}

}  // namespace standin

// The backup form LoadLocalBackup reads: {"keyUid", "settings"}, one file per
// profile in the data folder's "backups" folder, holding the settings a backup may
// restore and nothing else (no identity, no phrase).
extern "C" MIRVOK_EXPORT char* PerformLocalBackup(void) {
  using namespace standin;
  return answer("PerformLocalBackup", {}, [] {
    auto keyUid = activeKeyUid();
    if (!keyUid) throw Failure("no account is logged in");
    // The key uid names both the file and the profile inside it, so a backup still says whose it
    // is after being moved.
    const Json backup = {{"keyUid", *keyUid},
                         {"settings", backedUpSettings(storedSettings(*keyUid))}};
    writeFileWhole(dataFolder() / "backups" / (*keyUid + ".json"), backup.dump(2));
    return std::string(R"({"error":""})");
  });
}
