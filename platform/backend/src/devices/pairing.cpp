// Local pairing between two devices. The sender's export writes an offer into
// a rendezvous file and answers the connection string "cs2:" and 32 hex
// digits; the receiver's export takes the offer (once: the file is renamed
// away, read and removed) and applies it. Rendezvous files live in a per-user
// 0700 folder under the temporary directory, are written 0600 and are sealed
// with AES-256-GCM under a key derived from the connection string, so the
// password and chat key they carry are never in a file in the clear; the file
// name is derived from the string as well, so it gives the key away to nobody.
//
// Both sides report their steps as "localPairing" signals from the library's
// thread, before the receiver's export returns. The sender's steps follow
// when the offer was made by this library instance and is taken here (by the
// client in the same process, or by the standin_accept_pairing hook playing
// the other device); across processes only the receiver reports.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "crypto.h"
#include "hooks/hooks.h"
#include "libmirvok.h"
#include "methods.h"
#include "store.h"
#include "worker.h"

namespace standin {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "cs2:";
// 32 hex digits stand for 16 random bytes, 128 bits. They are the whole secret of an offer, since
// its file name and key both derive from them.
constexpr std::size_t kIdDigits = 32;
// Offers made here that are remembered; an older one is withdrawn (its file removed).
constexpr std::size_t kMaxOffers = 16;
// In milliseconds, so 5 minutes; used when the config gives no integer timeout.
constexpr std::int64_t kDefaultTimeout = 300000;
// Rendezvous files older than this are left-overs of runs that ended, and are removed.
constexpr auto kStaleAfter = std::chrono::hours(1);

// The numbers themselves go out in the signals, so they must stay as they are when an action is
// added.
enum class Action { Connect = 1, PairingAccount = 2, PairingInstallation = 4, Keystores = 5 };

// The caller's own folder: made 0700 if missing, refused unless it is a real folder of this
// user that nobody else can enter.
fs::path rendezvousFolder() {
  // The user id in the name keeps users who share one temporary directory from meeting in the same
  // folder.
  const fs::path folder =
      fs::temp_directory_path() / ("mirvok-standin-pairing-" + std::to_string(::geteuid()));
  // An existing folder is no error here, because the checks below judge it whoever made it.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    throw Failure("cannot make the pairing folder");
  struct stat info {};
  // lstat looks at the entry itself, so a symbolic link fails the directory test even when it
  // leads to a good folder. The mask 077 picks the group and other bits: 0700 leaves 0 and passes,
  // 0750 leaves 050 and is refused.
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() ||
      (info.st_mode & 077) != 0)
    throw Failure("the pairing folder is not private");
  return folder;
}

// Upper case is refused because the digits are hashed as text: "AB" and "ab" would lead to
// different files and keys.
bool isConnectionId(std::string_view id) {
  if (id.size() != kIdDigits) return false;
  for (char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Nothing is trimmed: a trailing newline makes 33 characters after the prefix and the string is
// refused.
std::optional<std::string> connectionIdOf(std::string_view text) {
  if (!text.starts_with(kPrefix)) return std::nullopt;
  text.remove_prefix(kPrefix.size());
  if (!isConnectionId(text)) return std::nullopt;
  return std::string(text);
}

// Sender and receiver each work this path out from the id alone. The label differs from the one in
// offerKey, so the visible name shows no part of the key.
fs::path offerPath(const fs::path& folder, const std::string& id) {
  return folder / (sha256Hex("mirvok-standin-pairing-file\n" + id).substr(0, 32) + ".offer");
}

// SHA-256 gives 32 bytes, just the size an AES-256 key needs.
Bytes offerKey(const std::string& id) {
  return sha256("mirvok-standin-pairing-key\n" + id);
}

// The offers this instance made, newest last; `announce` when the sender's steps are reported.
struct Offer {
  fs::path path;
  bool announce = false;
};

// The mutex guards `made`, which makeOffer, takeOffer and resetPairing all change.
struct Offers {
  std::mutex mutex;
  std::deque<Offer> made;
};

Offers& offers() {
  // Never freed, so it outlives any call still running at process exit.
  static auto* instance = new Offers;
  return *instance;
}

// Housekeeping that must not stop a new offer: a folder that can't be opened reads as empty, and a
// file whose age can't be read is left alone.
void removeStaleOffers(const fs::path& folder) {
  std::error_code error;
  const auto now = fs::file_time_type::clock::now();
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    // A file being taken ends in ".taken-" and digits, so it has another extension and is passed
    // over.
    if (entry.path().extension() != ".offer") continue;
    std::error_code ignored;
    const auto written = fs::last_write_time(entry.path(), ignored);
    if (!ignored && now - written > kStaleAfter) fs::remove(entry.path(), ignored);
  }
}

// One write may store only part of the text, so this goes on from where the last one ended. An
// interrupted call is tried again; a result of 0 counts as a failure, since retrying it could loop
// forever.
void writeAll(int fd, const std::string& text) {
  std::size_t written = 0;
  while (written < text.size()) {
    ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw Failure("cannot write the pairing offer");
    written += static_cast<std::size_t>(n);
  }
}

// Writes the sealed offer and answers its connection string.
std::string makeOffer(Json offer, std::int64_t timeoutMs, bool announce) {
  if (timeoutMs <= 0) throw Failure("invalid config: the timeout must be positive");
  // Rounds up to whole seconds, so a short timeout never becomes zero: 1 ms gives 1 s, 1500 ms
  // gives (1500 + 999) / 1000 = 2 s. The time is sealed with the offer, so the receiver can check
  // it without asking the sender.
  offer["expiresAt"] = nowSeconds() + (timeoutMs + 999) / 1000;
  const fs::path folder = rendezvousFolder();
  removeStaleOffers(folder);
  const std::string id = toHex(randomBytes(kIdDigits / 2));
  const fs::path path = offerPath(folder, id);
  const std::string sealed = sealText(offerKey(id), offer.dump());
  // O_EXCL insists on a new file and O_NOFOLLOW refuses a link in its place. The mode is given at
  // creation, so the file is at no moment open to other users.
  int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) throw Failure("cannot write the pairing offer");
  try {
    // If writing fails, the half-written file is removed before the error goes on, so no receiver
    // finds a cut-off offer.
    writeAll(fd, sealed);
  } catch (...) {
    ::close(fd);
    ::unlink(path.c_str());
    throw;
  }
  ::close(fd);
  // Remembered only once the file is complete. The lock covers the list alone, not the writing
  // above.
  std::lock_guard lock(offers().mutex);
  offers().made.push_back({path, announce});
  // The 17th offer withdraws the first. Another process may already have taken that file, so a
  // failed removal is ignored.
  while (offers().made.size() > kMaxOffers) {
    std::error_code ignored;
    fs::remove(offers().made.front().path, ignored);
    offers().made.pop_front();
  }
  return std::string(kPrefix) + id;
}

struct TakenOffer {
  Json offer;
  bool announceSender = false;
};

// Takes the offer of a connection string; nobody can take it again.
TakenOffer takeOffer(std::string_view connectionString, std::string_view kind) {
  const auto id = connectionIdOf(connectionString);
  if (!id) throw Failure("invalid connection string");
  const fs::path path = offerPath(rendezvousFolder(), *id);
  // Renaming is atomic, so when two receivers race, one succeeds and the other finds no file. The
  // random suffix gives each its own target name.
  fs::path taken = path;
  taken += ".taken-" + toHex(randomBytes(8));
  if (::rename(path.c_str(), taken.c_str()) != 0)
    throw Failure("no device offers this connection string");
  std::string sealed;
  {
    // A failed open or read is not reported here; `sealed` is then empty or short and is left to
    // the unsealing below to refuse.
    int fd = ::open(taken.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
      char buffer[4096];
      ssize_t n = 0;
      while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        sealed.append(buffer, static_cast<std::size_t>(n));
      ::close(fd);
    }
    ::unlink(taken.c_str());
  }
  TakenOffer out;
  {
    // Matched by the original path. An offer from another process is not in the list, so
    // announceSender stays false and only the receiver's steps are reported.
    std::lock_guard lock(offers().mutex);
    auto& made = offers().made;
    for (auto it = made.begin(); it != made.end(); ++it) {
      if (it->path == path) {
        out.announceSender = it->announce;
        made.erase(it);
        break;
      }
    }
  }
  // GCM authenticates as well as decrypts, so a file that was cut short or altered fails here and
  // its contents are never parsed.
  auto plain = openText(offerKey(*id), sealed);
  if (!plain) throw Failure("the pairing offer cannot be read");
  // With exceptions turned off, bad JSON gives a discarded value, which the object test below
  // refuses.
  out.offer = Json::parse(*plain, nullptr, false);
  if (!out.offer.is_object()) throw Failure("the pairing offer cannot be read");
  if (stringMember(out.offer, "kind") != kind)
    throw Failure("the connection string is for another kind of pairing");
  const auto expires = out.offer.find("expiresAt");
  // A missing expiry counts as expired. The last second still counts: an offer that expires at 100
  // is accepted at 100 and refused at 101.
  if (expires == out.offer.end() || !expires->is_number_integer() ||
      expires->get<std::int64_t>() < nowSeconds())
    throw Failure("the pairing offer expired");
  return out;
}

// One step of a pairing as the "localPairing" signal reports it.
Json pairingStep(std::string_view type, Action action, Json data = nullptr,
                 std::string_view error = {}) {
  // "error" and "data" are left out when there is nothing to say, not sent as empty members.
  Json event = {{"type", std::string(type)}, {"action", static_cast<int>(action)}};
  if (!error.empty()) event["error"] = std::string(error);
  if (!data.is_null()) event["data"] = std::move(data);
  return Json{{"type", "localPairing"}, {"event", std::move(event)}};
}

// The signals go to the worker in the order given. Callers use waitIdle before they answer, so the
// client has the steps by then.
void report(const std::vector<Json>& steps) {
  for (const auto& step : steps) worker().emitSignal(step.dump());
}

// The reference points into `object`, so callers keep the parsed config in a named variable for as
// long as they use it.
const Json& objectMember(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_object())
    throw Failure(std::string("invalid config: ") + key + " expected");
  return *it;
}

// One value that is not text fails the whole list. An empty list passes, and callers that need an
// entry check for that themselves.
std::vector<std::string> textList(const Json& object, const char* key) {
  std::vector<std::string> out;
  auto it = object.find(key);
  if (it == object.end() || !it->is_array())
    throw Failure(std::string("invalid config: ") + key + " expected");
  for (const auto& value : *it) {
    if (!value.is_string()) throw Failure(std::string("invalid config: ") + key + " expected");
    out.push_back(value.get<std::string>());
  }
  return out;
}

// A missing or malformed timeout falls back to the default, but an integer is passed on as it is:
// 0 or -5 is refused later by makeOffer.
std::int64_t timeoutOf(const Json& config) {
  auto server = config.find("serverConfig");
  if (server == config.end() || !server->is_object()) return kDefaultTimeout;
  auto timeout = server->find("timeout");
  return timeout != server->end() && timeout->is_number_integer() ? timeout->get<std::int64_t>()
                                                                  : kDefaultTimeout;
}

// The logged-in profile, when it is `keyUid` and `password` opens it.
void checkLoggedIn(const std::string& keyUid, const std::string& password) {
  // The login is checked before the password, so a profile that is merely stored cannot be offered
  // through the exports that use this.
  auto active = activeKeyUid();
  if (!active || *active != keyUid) throw Failure("the profile to pair is not logged in");
  if (!passwordMatches(requiredPasswordRecord(keyUid), password)) throw Failure("wrong password");
}

Json passwordJson(const PasswordRecord& record) {
  return {{"salt", record.salt}, {"iterations", record.iterations}, {"hash", record.hash}};
}

// The inverse of passwordJson; the two must keep the same member names. Iterations that are
// missing or not an integer become 0.
PasswordRecord passwordOf(const Json& json) {
  auto iterations = json.find("iterations");
  return PasswordRecord{
      stringMember(json, "salt"),
      iterations != json.end() && iterations->is_number_integer() ? iterations->get<int>() : 0,
      stringMember(json, "hash")};
}

// What an app-sync offer carries: the profile and what the receiver needs to open it.
Json appSyncOffer(const StoredProfile& profile, const std::string& password,
                  const std::string& chatKey, const std::string& deviceType) {
  // The installation sent along is the sender's own, already enabled; the receiver lists it as its
  // paired device.
  const std::string installationId = stringMember(profile.settings, "installation-id");
  return Json{{"kind", "app-sync"},
              {"account", profile.account},
              {"settings", profile.settings},
              {"passwordRecord", passwordJson(profile.password)},
              {"wallet", profile.wallet},
              {"password", password},
              {"chatKey", chatKey},
              {"installation",
               installationRecord(installationId, stringMember(profile.settings, "public-key"),
                                  true, deviceType, "Mirvok desktop")}};
}

struct Received {
  std::string keyUid;
  Json installation;  // the receiver's own, new installation
};

// Stores the offered profile in `folder` as a new installation of it, paired with the sender.
Received receiveProfile(const fs::path& folder, const Json& offer, std::string_view deviceName) {
  StoredProfile profile;
  // Missing parts become empty objects and don't fail one by one; the key uid is the one member
  // that must be there.
  profile.account = offer.value("account", Json::object());
  profile.settings = offer.value("settings", Json::object());
  profile.password = passwordOf(offer.value("passwordRecord", Json::object()));
  profile.wallet = offer.value("wallet", Json::object());
  Received received;
  received.keyUid = stringMember(profile.account, "key-uid");
  if (received.keyUid.empty()) throw Failure("the pairing offer cannot be read");
  // 18 random bytes give 36 hex digits. The offered settings still hold the sender's id, so it
  // must be replaced before importProfile, or both devices would claim to be the same
  // installation.
  const std::string installationId = toHex(randomBytes(18));
  profile.settings["installation-id"] = installationId;
  // Comes before the installations are written, so a profile already in the folder keeps its own
  // device list when the import is refused.
  if (!importProfile(folder, profile)) throw Failure("account already exists");
  received.installation =
      installationRecord(installationId, stringMember(profile.settings, "public-key"), true,
                         "linux", deviceName.empty() ? "Mirvok desktop" : deviceName);
  Json sender = offer.value("installation", Json::object());
  sender["enabled"] = true;
  // Names the folder because standin_accept_pairing works in one that need not be the current data
  // folder. Writing the full list here also keeps changeInstallations from later filling in its
  // unpaired second device.
  updateProfileObjectIn(folder, "installations", received.keyUid, [&](Json& object) {
    object["list"] = Json::array({received.installation, sender});
  });
  return received;
}

// The sender's steps, once the other side took its profile.
void reportSender(const std::string& senderKeyUid, const Json& receiverInstallation) {
  // An empty login never equals the key uid, so after a logout or a switch of profile the device
  // is not added, though the steps are still reported.
  if (activeKeyUid() == senderKeyUid) addInstallation(senderKeyUid, receiverInstallation);
  report({pairingStep("connection-success", Action::Connect),
          pairingStep("transfer-success", Action::PairingAccount),
          pairingStep("process-success", Action::PairingAccount),
          pairingStep("received-installation", Action::PairingInstallation, receiverInstallation),
          pairingStep("process-success", Action::PairingInstallation)});
}

std::string bootstrapReply(const std::string& installationId) {
  return Json{{"error", nullptr}, {"installationId", installationId}}.dump();
}

// Takes an app-sync offer into `folder`; the receiver's steps when `announceReceiver`.
std::string bootstrap(std::string_view connectionString, const fs::path& folder,
                      std::string_view deviceName, bool announceReceiver) {
  // Throws before any step is reported, so a bad or used string shows only as the export's error.
  const TakenOffer taken = takeOffer(connectionString, "app-sync");
  const Json& offer = taken.offer;
  if (announceReceiver) report({pairingStep("connection-success", Action::Connect)});
  Received received;
  try {
    received = receiveProfile(folder, offer, deviceName);
  } catch (const Failure& failure) {
    // The client sees connection-success and then process-error. Waiting for the worker delivers
    // both before the rethrown failure becomes the export's answer.
    if (announceReceiver)
      report({pairingStep("process-error", Action::PairingAccount, nullptr, failure.what())});
    worker().waitIdle();
    throw;
  }
  if (announceReceiver) {
    // This event carries the password and chat key in plain text to the client, so it must not be
    // logged. Either is empty text when the offer has none.
    const Json account = {{"account", offer.value("account", Json::object())},
                          {"password", offer.value("password", "")},
                          {"chatKey", offer.value("chatKey", "")},
                          {"quenletPairings", ""}};
    report({pairingStep("transfer-success", Action::PairingAccount),
            pairingStep("received-account", Action::PairingAccount, account),
            pairingStep("process-success", Action::PairingAccount),
            pairingStep("transfer-success", Action::PairingInstallation),
            pairingStep("received-installation", Action::PairingInstallation,
                        offer.value("installation", Json::object())),
            pairingStep("process-success", Action::PairingInstallation)});
  }
  // The sender's steps come after all of the receiver's, and only if this instance made the offer
  // and was to announce it.
  if (taken.announceSender)
    reportSender(stringMember(offer.value("account", Json::object()), "key-uid"),
                 received.installation);
  // Every step is handed over before the export answers.
  worker().waitIdle();
  return bootstrapReply(stringMember(received.installation, "id"));
}

}  // namespace
}  // namespace standin

using namespace standin;

extern "C" {

// Judges the form only: a well-formed string passes even if its offer was taken, expired or never
// made. Empty text means valid.
MIRVOK_EXPORT char* ValidateConnectionString(const char* connectionString) {
  return answer("ValidateConnectionString", {connectionString}, [&] {
    return std::string(connectionIdOf(arg(connectionString)) ? "" : "invalid connection string");
  });
}

MIRVOK_EXPORT char* GetConnectionStringForBootstrappingAnotherDevice(const char* config) {
  return answer("GetConnectionStringForBootstrappingAnotherDevice", {config}, [&] {
    const Json parsed = parseObject(arg(config));
    const Json& sender = objectMember(parsed, "senderConfig");
    const std::string keyUid = stringMember(sender, "keyUID");
    const std::string password = stringMember(sender, "password");
    checkLoggedIn(keyUid, password);
    // The offer is a snapshot of the profile as stored now; settings changed before the receiver
    // takes it are not passed on.
    auto profile = readProfileFrom(dataFolder(), keyUid);
    if (!profile) throw Failure("account not found");
    return makeOffer(appSyncOffer(*profile, password, stringMember(sender, "chatKey"),
                                  stringMember(sender, "deviceType")),
                     timeoutOf(parsed), true);
  });
}

MIRVOK_EXPORT char* InputConnectionStringForBootstrapping(const char* connectionString,
                                                          const char* config) {
  return answer("InputConnectionStringForBootstrapping", {connectionString, config}, [&] {
    const Json parsed = parseObject(arg(config));
    const Json& create = objectMember(objectMember(parsed, "receiverConfig"), "createAccount");
    const std::string root = stringMember(create, "rootDataDir");
    // Checked before the data folder is switched, so a config without a root leaves the library
    // where it was.
    if (root.empty()) throw Failure("invalid config: rootDataDir expected");
    // Must come before dataFolder() is read below. The switch is not undone here if the pairing
    // then fails.
    setDataFolder(root);
    return bootstrap(arg(connectionString), dataFolder(), stringMember(create, "deviceName"), true);
  });
}

MIRVOK_EXPORT char* GetConnectionStringForExportingKeypairsKeystores(const char* config) {
  return answer("GetConnectionStringForExportingKeypairsKeystores", {config}, [&] {
    const Json parsed = parseObject(arg(config));
    const Json& sender = objectMember(parsed, "senderConfig");
    const std::string keyUid = stringMember(sender, "loggedInKeyUid");
    checkLoggedIn(keyUid, stringMember(sender, "password"));
    const auto keypairs = textList(sender, "keypairsToExport");
    if (keypairs.empty()) throw Failure("no keypair to export");
    // Carries only the list of key pairs as the client named them, with no key material.
    return makeOffer(Json{{"kind", "keypairs"}, {"loggedInKeyUid", keyUid}, {"keypairs", keypairs}},
                     timeoutOf(parsed), true);
  });
}

MIRVOK_EXPORT char* InputConnectionStringForImportingKeypairsKeystores(const char* connectionString,
                                                                       const char* config) {
  return answer(
      "InputConnectionStringForImportingKeypairsKeystores", {connectionString, config}, [&] {
        const Json parsed = parseObject(arg(config));
        const Json& receiver = objectMember(parsed, "receiverConfig");
        const std::string keyUid = stringMember(receiver, "loggedInKeyUid");
        checkLoggedIn(keyUid, stringMember(receiver, "password"));
        // The whole config is read before the offer is taken, so a malformed one does not use up
        // the connection string.
        const auto requested = textList(receiver, "keypairsToImport");
        const TakenOffer taken = takeOffer(arg(connectionString), "keypairs");
        // Both devices must be logged in to the same profile.
        if (stringMember(taken.offer, "loggedInKeyUid") != keyUid)
          throw Failure("the key pairs belong to another profile");
        const auto offered = textList(taken.offer, "keypairs");
        // Keeps what is both requested and offered, once each and in the order requested: asking
        // for a, b, a, c when b and a are offered moves a, b.
        Json moved = Json::array();
        for (const auto& wanted : requested)
          if (std::find(offered.begin(), offered.end(), wanted) != offered.end() &&
              std::find(moved.begin(), moved.end(), wanted) == moved.end())
            moved.push_back(wanted);
        if (moved.empty()) throw Failure("none of the key pairs is offered");
        updateProfileObject("keypairs", keyUid, [&](Json& object) {
          // Indexing adds a null member when there is none, which the next line turns into an
          // array. Only missing entries are appended, so importing a key pair again changes
          // nothing.
          Json& keystores = object["keystores"];
          if (!keystores.is_array()) keystores = Json::array();
          for (const auto& keyUidMoved : moved)
            if (std::find(keystores.begin(), keystores.end(), keyUidMoved) == keystores.end())
              keystores.push_back(keyUidMoved);
        });
        report({pairingStep("connection-success", Action::Connect),
                pairingStep("received-keystore-files", Action::Keystores, moved),
                pairingStep("transfer-success", Action::Keystores),
                pairingStep("process-success", Action::Keystores)});
        if (taken.announceSender)
          report({pairingStep("connection-success", Action::Connect),
                  pairingStep("transfer-success", Action::Keystores),
                  pairingStep("process-success", Action::Keystores)});
        worker().waitIdle();
        return std::string(R"({"error":""})");
      });
}

// Plays a sending device: needs no login, reads the profile from the folder given and carries no
// chat key. It is not announced, so taking the offer reports only the receiver's steps.
MIRVOK_EXPORT char* standin_offer_pairing(const char* dataDir, const char* keyUid,
                                          const char* password) {
  // Errors become the answer's text, as a C++ exception must not cross into a C caller.
  try {
    auto profile = readProfileFrom(arg(dataDir), arg(keyUid));
    if (!profile || !passwordMatches(profile->password, arg(password)))
      return toCText(errorObject("no such profile, or a wrong password"));
    return toCText(
        makeOffer(appSyncOffer(*profile, arg(password), "", "linux"), kDefaultTimeout, false));
  } catch (const std::exception& error) {
    return toCText(errorObject(error.what()));
  }
}

MIRVOK_EXPORT char* standin_accept_pairing(const char* connectionString, const char* dataDir) {
  try {
    // Stores the profile in the given folder without switching the library's own. The receiver's
    // steps are left out, so a client that made the offer here sees just the sender's side.
    return toCText(bootstrap(arg(connectionString), arg(dataDir), "Mirvok mobile", false));
  } catch (const std::exception& error) {
    return toCText(errorObject(error.what()));
  }
}

}  // extern "C"

namespace standin {

// Withdraws the offers made here that are still open: with its file gone, a connection string
// handed out earlier finds nothing to take.
void resetPairing() {
  std::lock_guard lock(offers().mutex);
  for (const auto& offer : offers().made) {
    std::error_code ignored;
    fs::remove(offer.path, ignored);
  }
  offers().made.clear();
}

}  // namespace standin
