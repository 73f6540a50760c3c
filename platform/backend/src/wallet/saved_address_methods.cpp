// The wallet's address book per profile (preferences/<key uid>.json, member "savedAddresses"):
// the list as the client reads it at login, and the test hook that stores one.
#include "methods.h"
#include "store.h"

namespace standin {
namespace {

constexpr std::string_view kPreferences = "preferences";
constexpr const char* kMember = "savedAddresses";
// An address book larger than this is refused, so the stored file stays small.
constexpr std::size_t kMaxEntries = 1000;

Json savedAddresses(const Json&) {
  const Json stored = storedProfileObject(kPreferences, loggedInKeyUid());
  auto it = stored.find(kMember);
  return it != stored.end() && it->is_array() ? *it : Json::array();
}

// [entries]: replaces the logged-in profile's address book.
Json setSavedAddresses(const Json& params) {
  const Json& entries = param(params, 0);
  if (!entries.is_array() || entries.size() > kMaxEntries)
    throw RpcFailure(-32602, "invalid params: a list of saved addresses expected");
  updateProfileObject(kPreferences, loggedInKeyUid(),
                      [&](Json& preferences) { preferences[kMember] = entries; });
  return nullptr;
}

}  // namespace

void addSavedAddressMethods(MethodTable& table) {
  table["tevuext_getSavedAddresses"] = savedAddresses;
  table["standin_setSavedAddresses"] = setSavedAddresses;
}

}  // namespace standin
