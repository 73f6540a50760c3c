// The browser's state per profile (browser/<key uid>.json): its bookmarks ("bookmarks", removed
// ones kept as "removed" with "deletedAt", as the backend keeps them for its other devices),
// the dApps' permissions per dApp and address ("permissions") and the preferences per category
// and key ("preferences"). Every list is bounded; a change past a bound is refused. A stored
// bookmark's "imageUrl" is made up from its URL.
#include <algorithm>
#include <string>
#include <string_view>

#include "crypto.h"
#include "methods.h"
#include "store.h"

namespace standin {
namespace {

constexpr std::string_view kFolder = "browser";
constexpr std::size_t kMaxBookmarks = 1000;  // removed ones included
constexpr std::size_t kMaxPermissions = 1000;
constexpr std::size_t kMaxCategories = 100;
constexpr std::size_t kMaxKeys = 500;  // per category
// In bytes, for each text on its own rather than for a record as a whole.
constexpr std::size_t kMaxText = 64 * 1024;

// The reference points into the state, for use inside a change. A missing member, or one of
// another kind, becomes an empty list first, so callers can search and append without asking.
Json& listIn(Json& state, const char* member) {
  Json& list = state[member];
  if (!list.is_array()) list = Json::array();
  return list;
}

// Checked before the change begins, so a text that is too long never reaches the stored state.
std::string boundedText(const Json& params, std::size_t index) {
  std::string text = textParam(params, index);
  if (text.size() > kMaxText) throw RpcFailure(-32602, "invalid params: text too long");
  return text;
}

// The reading counterpart of listIn: it hands out a copy and creates nothing, so asking for a list
// leaves the profile's state alone. Removed bookmarks are included, with their flag.
Json stored(const char* member) {
  const Json state = storedProfileObject(kFolder, loggedInKeyUid());
  const auto list = state.find(member);
  return list != state.end() && list->is_array() ? *list : Json::array();
}

// Checks that depend on what is stored, such as bounds and whether an entry exists, are made
// inside the body, against the same state the body then changes. They refuse by throwing out of
// it.
void change(const std::function<void(Json&)>& body) {
  updateProfileObject(kFolder, loggedInKeyUid(), body);
}

// --- bookmarks

Json::iterator findUrl(Json& bookmarks, std::string_view url) {
  // Finds removed bookmarks as well, so a caller that wants a live one has to look at "removed"
  // itself. Entries that are not objects are passed over, since value() throws on them.
  return std::find_if(bookmarks.begin(), bookmarks.end(), [&](const Json& b) {
    return b.is_object() && b.value("url", std::string()) == url;
  });
}

// The record the backend keeps of a bookmark object a client sent.
Json bookmarkRecord(const Json& sent) {
  // Built afresh from the url and the name: other members the client sends are dropped, and the
  // result is live, whatever the client said of "removed". A name that is absent or not a text
  // becomes "".
  if (!sent.is_object()) throw RpcFailure(-32602, "invalid params: a bookmark object expected");
  const auto url = sent.find("url");
  if (url == sent.end() || !url->is_string() || url->get<std::string>().empty())
    throw RpcFailure(-32602, "invalid params: a bookmark needs a url");
  const auto name = sent.find("name");
  const std::string text = url->get<std::string>();
  if (text.size() > kMaxText ||
      (name != sent.end() && name->is_string() && name->get<std::string>().size() > kMaxText))
    throw RpcFailure(-32602, "invalid params: text too long");
  return Json{{"url", text},
              {"name", name != sent.end() && name->is_string() ? *name : Json("")},
              {"imageUrl", "https://images.invalid/" + sha256Hex(text).substr(0, 16) + ".png"},
              {"removed", false},
              {"deletedAt", 0}};
}

// Room for one more: the oldest removed bookmark goes first; refused when all are live.
void makeRoom(Json& bookmarks) {
  // Takes the first removed entry in list order, without comparing "deletedAt". New bookmarks are
  // appended, so that is the one added earliest. The erase invalidates iterators into the list, so
  // none found before may be used after this call.
  if (bookmarks.size() < kMaxBookmarks) return;
  const auto removed = std::find_if(bookmarks.begin(), bookmarks.end(), [](const Json& b) {
    return b.is_object() && b.value("removed", false);
  });
  if (removed == bookmarks.end()) throw RpcFailure(-32000, "too many bookmarks");
  bookmarks.erase(removed);
}

Json addBookmark(const Json& params) {
  Json record = bookmarkRecord(param(params, 0));
  change([&](Json& state) {
    Json& bookmarks = listIn(state, "bookmarks");
    // A known URL is overwritten where it stands, which also brings a removed bookmark back to
    // life. The list does not grow, so this works even when it is full.
    if (auto known = findUrl(bookmarks, record["url"].get<std::string>());
        known != bookmarks.end()) {
      *known = record;
      return;
    }
    makeRoom(bookmarks);
    bookmarks.push_back(record);
  });
  return record;
}

// The entry stays in the list and goes on counting towards kMaxBookmarks until makeRoom drops it.
// Removing the same URL a second time is refused like an unknown one.
Json removeBookmark(const Json& params) {
  const std::string url = textParam(params, 0);
  change([&](Json& state) {
    Json& bookmarks = listIn(state, "bookmarks");
    auto known = findUrl(bookmarks, url);
    if (known == bookmarks.end() || known->value("removed", false))
      throw RpcFailure(-32000, "no bookmark with this url");
    (*known)["removed"] = true;
    (*known)["deletedAt"] = nowSeconds();
  });
  return nullptr;
}

// The new record is checked before the stored state is touched. It replaces the old one whole, so
// a name left out is emptied rather than kept.
Json updateBookmark(const Json& params) {
  const std::string oldUrl = textParam(params, 0);
  Json record = bookmarkRecord(param(params, 1));
  change([&](Json& state) {
    Json& bookmarks = listIn(state, "bookmarks");
    auto known = findUrl(bookmarks, oldUrl);
    if (known == bookmarks.end() || known->value("removed", false))
      throw RpcFailure(-32000, "no bookmark with this url");
    *known = record;
    // Another bookmark of the new URL gives way to this one.
    const auto kept = known - bookmarks.begin();
    const std::string url = record["url"].get<std::string>();
    // Goes from the back, so an erase does not shift the entries still to be visited. The index
    // `kept` holds too: with kept at 3, erasing entry 1 moves the kept bookmark to 2, but only
    // entry 0 is left to look at. The index is signed so that the loop can end at -1.
    for (auto i = static_cast<std::ptrdiff_t>(bookmarks.size()) - 1; i >= 0; --i) {
      const Json& b = bookmarks[static_cast<std::size_t>(i)];
      if (i != kept && b.is_object() && b.value("url", std::string()) == url)
        bookmarks.erase(bookmarks.begin() + i);
    }
  });
  return record;
}

// --- dApp permissions

bool sameDapp(const Json& record, std::string_view dapp, std::string_view address) {
  // Both have to match: a dApp has one record for each address it was given permissions on.
  return record.is_object() && record.value("dapp", std::string()) == dapp &&
         record.value("address", std::string()) == address;
}

Json addDappPermissions(const Json& params) {
  const Json& entry = objectParam(params, 0);
  const auto dapp = entry.find("dapp");
  const auto address = entry.find("address");
  const auto permissions = entry.find("permissions");
  if (dapp == entry.end() || !dapp->is_string() || address == entry.end() ||
      !address->is_string() || permissions == entry.end() || !permissions->is_array())
    throw RpcFailure(-32602, "invalid params: dApp permissions expected");
  Json kept = Json::array();
  for (const auto& permission : *permissions) {
    if (!permission.is_string()) throw RpcFailure(-32602, "invalid params: permission texts");
    // Repeated permissions are dropped and the first order is kept, so the limit of 16 below
    // counts distinct ones.
    if (std::find(kept.begin(), kept.end(), permission) == kept.end()) kept.push_back(permission);
  }
  if (kept.size() > 16 || dapp->get<std::string>().size() > kMaxText ||
      address->get<std::string>().size() > kMaxText)
    throw RpcFailure(-32602, "invalid params: dApp permissions too long");
  const Json record{{"dapp", *dapp}, {"address", *address}, {"permissions", kept}};
  change([&](Json& state) {
    Json& list = listIn(state, "permissions");
    for (auto& known : list) {
      // The new permissions replace the earlier ones and are not merged with them: a client that
      // wants to add one has to send the full list. A replacement is not held to the bound.
      if (sameDapp(known, record["dapp"].get<std::string>(),
                   record["address"].get<std::string>())) {
        known = record;
        return;
      }
    }
    if (list.size() >= kMaxPermissions) throw RpcFailure(-32000, "too many dApp permissions");
    list.push_back(record);
  });
  return nullptr;
}

Json deleteDappPermissions(const Json& params) {
  const std::string dapp = textParam(params, 0);
  const std::string address = textParam(params, 1);
  change([&](Json& state) {
    Json& list = listIn(state, "permissions");
    // remove_if only moves the records to keep to the front; the erase cuts off the rest. When
    // nothing matched, its result is the end of the list, which is refused.
    const auto kept = std::remove_if(list.begin(), list.end(),
                                     [&](const Json& r) { return sameDapp(r, dapp, address); });
    if (kept == list.end()) throw RpcFailure(-32000, "no permissions of this dApp and address");
    list.erase(kept, list.end());
  });
  return nullptr;
}

// --- preferences

Json& categoryIn(Json& state, const std::string& category) {
  // The bound is checked before preferences[category], because that access creates the category. A
  // known category passes even when the number is at its limit.
  Json& preferences = state["preferences"];
  if (!preferences.is_object()) preferences = Json::object();
  if (!preferences.contains(category) && preferences.size() >= kMaxCategories)
    throw RpcFailure(-32000, "too many preference categories");
  Json& keys = preferences[category];
  if (!keys.is_object()) keys = Json::object();
  return keys;
}

// Something missing at any level is an answer, not a refusal: "found" tells an absent preference
// from one stored as an empty text.
Json getPreference(const Json& params) {
  const std::string category = textParam(params, 0);
  const std::string key = textParam(params, 1);
  const Json state = storedProfileObject(kFolder, loggedInKeyUid());
  const auto preferences = state.find("preferences");
  if (preferences != state.end() && preferences->is_object()) {
    const auto keys = preferences->find(category);
    if (keys != preferences->end() && keys->is_object()) {
      const auto value = keys->find(key);
      if (value != keys->end() && value->is_string())
        return Json{{"found", true}, {"value", *value}};
    }
  }
  return Json{{"found", false}, {"value", ""}};
}

Json setPreference(const Json& params) {
  const std::string category = boundedText(params, 0);
  const std::string key = boundedText(params, 1);
  const std::string value = boundedText(params, 2);
  change([&](Json& state) {
    Json& keys = categoryIn(state, category);
    // Only a new key is held to the bound; a known one can still be given another value in a full
    // category.
    if (!keys.contains(key) && keys.size() >= kMaxKeys)
      throw RpcFailure(-32000, "too many preferences in the category");
    keys[key] = value;
  });
  return nullptr;
}

// An unknown category is no failure, as erasing an absent key does nothing. A missing
// "preferences" is left as null, which getPreference takes as none and categoryIn turns into an
// object.
void eraseCategory(Json& state, const std::string& category) {
  Json& preferences = state["preferences"];
  if (preferences.is_object()) preferences.erase(category);
}

Json deleteCategory(const Json& params) {
  const std::string category = textParam(params, 0);
  change([&](Json& state) { eraseCategory(state, category); });
  return nullptr;
}

// Keeps the stored keys that are also in the given list. With a, b and c stored and b and d given,
// only b remains, and d is not created. An empty list leaves the category in place without keys;
// an unknown category is not created.
Json purgeUnknown(const Json& params) {
  const std::string category = textParam(params, 0);
  const std::vector<std::string> valid = textsParam(params, 1);
  change([&](Json& state) {
    Json& preferences = state["preferences"];
    if (!preferences.is_object() || !preferences.contains(category)) return;
    Json& keys = preferences[category];
    Json kept = Json::object();
    if (keys.is_object())
      for (const auto& [key, value] : keys.items())
        if (std::find(valid.begin(), valid.end(), key) != valid.end()) kept[key] = value;
    // Assigned after the loop, which still walks the old object.
    keys = kept;
  });
  return nullptr;
}

}  // namespace

void addBrowserMethods(MethodTable& table) {
  table["browsers_getBookmarks"] = [](const Json&) { return stored("bookmarks"); };
  table["tevuext_addBookmark"] = addBookmark;
  table["tevuext_removeBookmark"] = removeBookmark;
  table["tevuext_updateBookmark"] = updateBookmark;
  table["permissions_getDappPermissions"] = [](const Json&) { return stored("permissions"); };
  table["permissions_addDappPermissions"] = addDappPermissions;
  table["permissions_deleteDappPermissionsByNameAndAddress"] = deleteDappPermissions;
  table["preferences_get"] = getPreference;
  table["preferences_set"] = setPreference;
  table["preferences_deleteCategory"] = deleteCategory;
  table["preferences_purgeUnknown"] = purgeUnknown;
}

}  // namespace standin
