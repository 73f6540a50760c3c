// The GIF provider the backend reaches for the client, played from a fixture compiled in (no
// network): "gif_fetchGifs" answers "trending?" with the first 20 GIFs and "search?q=<text>"
// with those whose title holds the decoded text (ASCII letters of either case). The recent and
// favourite lists are kept per profile (preferences/<key uid>.json, member "gifs"), at most 200
// each. The provider's key is accepted and stored nowhere.
#include <string>
#include <string_view>

#include "ascii_case.h"
#include "methods.h"
#include "store.h"

namespace standin {
namespace {

// Serves canned GIF data and keeps two GIF lists for the logged-in profile, through handlers that
// addGifMethods puts in the method table. A fetch lets fetchGifs pick indexes into kTitles, and
// fixtureGif builds the entries from the index alone. The lists go through storedList and
// storeList, which share one object inside the profile's preferences and look up the key uid
// themselves, so a handler passes just the list's name.
constexpr std::string_view kPreferences = "preferences";
constexpr const char* kMember = "gifs";
constexpr std::size_t kMaxStored = 200;
// Must not exceed the number of titles, because fixtureGif indexes kTitles without a check.
constexpr std::size_t kTrending = 20;

constexpr std::string_view kTitles[] = {
    "Cat waving",   "Dog running",  "Happy dance", "Thumbs up",    "Cat on keyboard", "Mind blown",
    "Slow clap",    "Party parrot", "Facepalm",    "Good morning", "Excited cat",     "Shrug",
    "Mic drop",     "High five",    "Eye roll",    "Dancing dog",  "Coffee time",     "Sleepy cat",
    "Celebration",  "Thank you",    "Laughing",    "Rainy day",    "Cat stretching",  "Pizza party",
    "Weekend mood", "Sad puppy",    "Fireworks",   "Hello there",  "Monday again",    "Wink",
};

// Ids follow the position in kTitles, so a title inserted in the middle renumbers those after it,
// while lists already stored keep the old ids. Append new titles instead.
Json fixtureGif(std::size_t index) {
  const std::string id = "gif-" + std::to_string(index + 1);
  const std::string base = "https://media.invalid/" + id;
  // Gives varied but repeatable heights from 80 to 239: index 0 gives 80, index 4 gives 80 + 148 =
  // 228, index 5 gives 80 + 185 % 160 = 105.
  const auto height = static_cast<std::int64_t>(80 + (index * 37) % 160);
  return Json{{"id", id},
              {"title", kTitles[index]},
              {"media", Json::array({{{"gif", {{"url", base + ".gif"}, {"dims", {200, height}}}},
                                      {"tinygif", {{"url", base + "-tiny.gif"}}}}})}};
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The text of a query's "q" as a URL encodes it: "+" is a space, "%XX" a byte.
std::string decodedQuery(std::string_view encoded) {
  std::string out;
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    const char c = encoded[i];
    if (c == '+') {
      // A "%" without two hex digits after it stays as it is: "50%25" becomes "50%", while "50%2"
      // is unchanged because the bounds test fails.
      out += ' ';
    } else if (c == '%' && i + 2 < encoded.size() && hexValue(encoded[i + 1]) >= 0 &&
               hexValue(encoded[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(encoded[i + 1]) * 16 + hexValue(encoded[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

Json fetchGifs(const Json& params) {
  const std::string query = textParam(params, 0);
  Json results = Json::array();
  constexpr std::string_view kSearch = "search?q=";
  if (query == "trending?") {
    for (std::size_t i = 0; i < kTrending; ++i) results.push_back(fixtureGif(i));
  } else if (query.starts_with(kSearch)) {
    const std::string wanted = lower(decodedQuery(std::string_view(query).substr(kSearch.size())));
    // An empty search text is found in any title, so "search?q=" returns the whole table;
    // "search?q=cat" returns five entries.
    for (std::size_t i = 0; i < std::size(kTitles); ++i)
      if (lower(kTitles[i]).find(wanted) != std::string::npos) results.push_back(fixtureGif(i));
  } else {
    throw RpcFailure(-32602, "invalid params: a trending or search query expected");
  }
  // The answer is a JSON string holding the serialized object, not the object itself, so the
  // receiver has to parse it again.
  return Json(Json{{"results", results}}.dump());
}

Json storedList(std::string_view name) {
  const Json preferences = storedProfileObject(kPreferences, loggedInKeyUid());
  const auto gifs = preferences.find(kMember);
  // Null stands for a list that was not stored or has the wrong type; a stored empty list comes
  // back as an empty array.
  if (gifs == preferences.end() || !gifs->is_object()) return nullptr;
  const auto list = gifs->find(name);
  return list != gifs->end() && list->is_array() ? *list : Json(nullptr);
}

void storeList(std::string_view name, const Json& params) {
  const Json& update = objectParam(params, 0);
  const auto items = update.find("items");
  if (items == update.end() || !items->is_array())
    throw RpcFailure(-32602, "invalid params: an object with an \"items\" array expected");
  // The size and item checks come before the update, so a rejected request leaves the old list in
  // place. Exactly 200 items still pass.
  if (items->size() > kMaxStored) throw RpcFailure(-32000, "the list holds more than 200 GIFs");
  for (const auto& item : *items)
    if (!item.is_object()) throw RpcFailure(-32602, "invalid params: every item is an object");
  updateProfileObject(kPreferences, loggedInKeyUid(), [&](Json& preferences) {
    // Indexing creates a null member when there is none, and the next line turns that, or a value
    // of another type, into an object. Only the named list is then replaced; the other list and
    // the remaining preferences stay.
    Json& gifs = preferences[kMember];
    if (!gifs.is_object()) gifs = Json::object();
    gifs[std::string(name)] = *items;
  });
}

}  // namespace

void addGifMethods(MethodTable& table) {
  table["gif_setTenorAPIKey"] = [](const Json& params) {
    textParam(params, 0);
    return Json(nullptr);
  };
  table["gif_fetchGifs"] = fetchGifs;
  table["gif_getRecentGifs"] = [](const Json&) { return storedList("recent"); };
  table["gif_getFavoriteGifs"] = [](const Json&) { return storedList("favorite"); };
  table["gif_updateRecentGifs"] = [](const Json& params) {
    storeList("recent", params);
    return Json(nullptr);
  };
  table["gif_updateFavoriteGifs"] = [](const Json& params) {
    storeList("favorite", params);
    return Json(nullptr);
  };
}

}  // namespace standin
