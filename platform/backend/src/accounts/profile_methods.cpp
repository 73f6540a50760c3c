// The logged-in profile's public face: display name and bio (kept in its settings row), the
// identity images (copied under the data folder) and the showcase preferences (kept in the
// backend's own form in preferences/<key uid>.json, bounded by the two limits).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "methods.h"
#include "store.h"

namespace standin {

namespace {

// Bounds the six lists taken together, social links included; kSocialLinksLimit bounds that one
// list on top. The two limit methods answer these same constants, so what a client is told and
// what checkedShowcase enforces stay equal.
constexpr std::int64_t kEntriesLimit = 100;
constexpr std::int64_t kSocialLinksLimit = 20;
constexpr std::uintmax_t kMaxImageBytes = 10u * 1024u * 1024u;
// checkedShowcase and emptyShowcase both walk this table, so a name added here becomes required
// when preferences are set and also shows up in the empty answer.
constexpr const char* kShowcaseLists[] = {"communities",    "accounts",         "collectibles",
                                          "verifiedTokens", "unverifiedTokens", "socialLinks"};

RpcFailure invalid(const std::string& what) {
  return RpcFailure(-32602, "invalid params: " + what);
}

// The six lists, each an array of objects, within the limits; a null list is an empty one.
Json checkedShowcase(const Json& preferences) {
  if (!preferences.is_object()) throw invalid("the preferences must be an object");
  // Filled only from the six known lists, so other members of the input are dropped and never
  // reach the preferences file.
  Json stored = Json::object();
  std::int64_t entries = 0;
  for (const char* key : kShowcaseLists) {
    auto it = preferences.find(key);
    // A missing list is refused although a null one is accepted, so a caller has to name all six
    // each time.
    if (it == preferences.end()) throw invalid(std::string("missing ") + key);
    if (it->is_null()) {
      stored[key] = Json::array();
      continue;
    }
    if (!it->is_array()) throw invalid(std::string(key) + " must be an array");
    for (const Json& entry : *it)
      if (!entry.is_object()) throw invalid(std::string(key) + " holds a non-object");
    const auto size = static_cast<std::int64_t>(it->size());
    if (std::string_view(key) == "socialLinks" && size > kSocialLinksLimit)
      throw invalid("too many social links");
    entries += size;
    stored[key] = *it;
  }
  // Checked once all lists are summed: 20 social links and 80 other entries make 100 and pass,
  // while 81 others make 101 and fail.
  if (entries > kEntriesLimit) throw invalid("too many showcase entries");
  return stored;
}

Json emptyShowcase() {
  Json empty = Json::object();
  for (const char* key : kShowcaseLists) empty[key] = Json::array();
  return empty;
}

std::filesystem::path imagesFolder(std::string_view keyUid) {
  return dataFolder() / "identity-images" / std::string(keyUid);
}

// Key uids name a folder: only the characters a key uid has.
std::string checkedKeyUid(const Json& params) {
  std::string keyUid = textParam(params, 0);
  // An empty uid would make imagesFolder point at the parent folder shared by all profiles, which
  // deleteIdentityImage would then remove with everything in it. The character check below keeps
  // out "/" and ".." for the same reason.
  if (keyUid.empty() || keyUid.size() > 128) throw invalid("bad key uid");
  for (char c : keyUid)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
      throw invalid("bad key uid");
  return keyUid;
}

Json storeIdentityImage(const Json& params) {
  const std::string keyUid = checkedKeyUid(params);
  if (keyUid != loggedInKeyUid()) throw RpcFailure(-32000, "not the logged-in profile");
  const std::filesystem::path source = textParam(params, 1);
  // Arguments 2 to 5 must be integers, and they are checked before any file or folder is touched.
  for (std::size_t i = 2; i < 6; ++i)
    if (!param(params, i).is_number_integer()) throw invalid("crop corners must be integers");
  // The overloads that take an error code do not throw, so a failure can be answered as an
  // RpcFailure with its own message.
  std::error_code error;
  if (!std::filesystem::is_regular_file(source, error))
    throw RpcFailure(-32000, "image file not found");
  const auto size = std::filesystem::file_size(source, error);
  // A file of exactly 10 MiB, 10485760 bytes, still passes. The error is tested first because
  // file_size gives no usable size when it fails.
  if (error || size > kMaxImageBytes) throw RpcFailure(-32000, "image file too large");
  const auto folder = imagesFolder(keyUid);
  // A folder that cannot be created shows up as a failed copy_file below, which sets the error
  // code anew.
  std::filesystem::create_directories(folder, error);
  // Replaces the whole mode instead of adding to it, so on POSIX systems group and others lose any
  // access to the folder.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace, error);
  Json stored = Json::array();
  // Not a real crop: both sizes are the chosen file itself.
  for (const char* type : {"thumbnail", "large"}) {
    const auto target = folder / type;
    // Without overwrite_existing a second upload would fail, because the targets have the same
    // fixed names each time.
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing,
                               error);
    if (error) throw RpcFailure(-32000, "image could not be stored");
    stored.push_back({{"type", type}, {"localUrl", "file://" + target.string()}});
  }
  return stored;
}

Json deleteIdentityImage(const Json& params) {
  const std::string keyUid = checkedKeyUid(params);
  if (keyUid != loggedInKeyUid()) throw RpcFailure(-32000, "not the logged-in profile");
  std::error_code error;
  // A folder that does not exist is no error for remove_all, so deleting twice answers null both
  // times.
  std::filesystem::remove_all(imagesFolder(keyUid), error);
  return Json();
}

void storeText(const Json& params, std::string_view key) {
  // The argument is taken before the update starts, so a throw over it leaves the settings row as
  // it was.
  const std::string value = textParam(params, 0);
  updateProfileObject("settings", loggedInKeyUid(),
                      [&](Json& object) { object[std::string(key)] = value; });
}

}  // namespace

void addProfileMethods(MethodTable& table) {
  table["tevuext_getProfileShowcasePreferences"] = [](const Json&) {
    Json object = storedProfileObject("preferences", loggedInKeyUid());
    auto it = object.find("showcase/preferences");
    // Anything but a stored object, such as nothing saved yet, is answered as six empty lists, so
    // the caller gets the same shape either way.
    return it != object.end() && it->is_object() ? *it : emptyShowcase();
  };
  table["tevuext_setProfileShowcasePreferences"] = [](const Json& params) {
    Json stored = checkedShowcase(param(params, 0));
    // Replaces the stored preferences as a whole; nothing is merged with the earlier value.
    updateProfileObject("preferences", loggedInKeyUid(),
                        [&](Json& object) { object["showcase/preferences"] = stored; });
    return Json();
  };
  table["tevuext_getProfileShowcaseEntriesLimit"] = [](const Json&) { return Json(kEntriesLimit); };
  table["tevuext_getProfileShowcaseSocialLinksLimit"] = [](const Json&) {
    return Json(kSocialLinksLimit);
  };
  table["tevuext_setDisplayName"] = [](const Json& params) {
    storeText(params, "display-name");
    return Json();
  };
  table["tevuext_setBio"] = [](const Json& params) {
    storeText(params, "bio");
    return Json();
  };
  table["multiaccounts_storeIdentityImage"] = storeIdentityImage;
  table["multiaccounts_deleteIdentityImage"] = deleteIdentityImage;
}

}  // namespace standin
