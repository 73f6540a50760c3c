// The sticker market the backend reaches for the client, played from a fixture compiled in (no
// network, the same packs on every chain), and per profile (stickers/<key uid>.json) the
// installed packs, the pending purchases and the recent stickers (at most 24, newest first).
// Every list is bounded by the fixture.
#include <algorithm>
#include <string>
#include <string_view>

#include "methods.h"
#include "store.h"

namespace standin {
namespace {

constexpr std::string_view kFolder = "stickers";
constexpr std::size_t kMaxRecent = 24;

// The price is text because it can outgrow an integer: the first pack's is already above the
// largest signed 64-bit value. `stickers` is only a count; the stickers themselves are derived
// from the pack's id and their index.
struct FixturePack {
  const char* id;
  const char* name;
  const char* author;
  const char* price;  // decimal, in the token's smallest unit
  int stickers;
  bool purchased;
};

// "1a" is an id the client cannot send a sticker of: it is no decimal integer.
constexpr FixturePack kPacks[] = {
    {"1", "Cats", "Mirvok", "10000000000000000000", 3, false},
    {"2", "Dogs", "Mirvok", "0", 2, false},
    {"3", "Space", "Orbit Studio", "1", 2, true},
    {"1a", "Letters", "Typo Works", "2500000000000000000", 2, false},
};

// The pointer leads into the constant table, so it may be kept for as long as the program runs;
// null means an unknown id.
const FixturePack* fixturePack(std::string_view id) {
  for (const auto& pack : kPacks)
    if (id == pack.id) return &pack;
  return nullptr;
}

// Indexes start at 0 but the numbers in hashes and links at 1: the first sticker of pack "1" is
// "e30101701-1". The same pack and index give the same hash each time, which lets recent and
// addRecent find a sticker by building the hashes again.
std::string stickerHash(const FixturePack& pack, int index) {
  return "e3010170" + std::string(pack.id) + "-" + std::to_string(index + 1);
}

Json stickerJson(const FixturePack& pack, int index) {
  return Json{{"hash", stickerHash(pack, index)},
              {"packID", pack.id},
              {"url", "https://stickers.invalid/" + std::string(pack.id) + "/" +
                          std::to_string(index + 1) + ".png?v=1"}};
}

// The status numbers the client reads: 0 available, 1 installed, 2 pending, 3 purchased.
Json packJson(const FixturePack& pack, int status) {
  Json stickers = Json::array();
  for (int i = 0; i < pack.stickers; ++i) stickers.push_back(stickerJson(pack, i));
  const std::string base = "https://stickers.invalid/" + std::string(pack.id);
  return Json{{"id", pack.id},
              {"name", pack.name},
              {"author", pack.author},
              {"price", pack.price},
              {"preview", base + "/preview.png?v=1"},
              {"thumbnail", base + "/thumb.png?v=1"},
              {"stickers", stickers},
              {"status", status}};
}

Json profileState() {
  return storedProfileObject(kFolder, loggedInKeyUid());
}

// A missing member or one that is no array reads as an empty list, so a new profile needs no
// setup. Entries that are not text are skipped, and changeIds, which writes this result back,
// drops them from the file.
std::vector<std::string> idsIn(const Json& state, const char* member) {
  std::vector<std::string> ids;
  const auto list = state.find(member);
  if (list == state.end() || !list->is_array()) return ids;
  for (const auto& id : *list)
    if (id.is_string()) ids.push_back(id.get<std::string>());
  return ids;
}

bool holds(const std::vector<std::string>& ids, std::string_view id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The order decides when several apply: installed, then pending, then purchased. Pack "3" starts
// at 3, becomes 1 when installed, and is 3 again once uninstalled.
int statusOf(const Json& state, const FixturePack& pack) {
  if (holds(idsIn(state, "installed"), pack.id)) return 1;
  if (holds(idsIn(state, "pending"), pack.id)) return 2;
  return pack.purchased ? 3 : 0;
}

const FixturePack& knownPack(const std::string& id) {
  const FixturePack* pack = fixturePack(id);
  if (!pack) throw RpcFailure(-32000, "unknown sticker pack: " + id);
  return *pack;
}

// Adds the id to (or removes it from) one of the profile's id lists.
void changeIds(const char* member, const std::string& id, bool present) {
  updateProfileObject(kFolder, loggedInKeyUid(), [&](Json& state) {
    std::vector<std::string> ids = idsIn(state, member);
    // Removing first keeps the id in the list at most once: adding it again moves it to the end,
    // and removing an absent id changes nothing.
    std::erase(ids, id);
    if (present) ids.push_back(id);
    state[member] = ids;
  });
}

Json market(const Json& params) {
  if (!param(params, 0).is_number_integer()) throw RpcFailure(-32602, "invalid params: chain id");
  // Read once before the loop, so the statuses of all packs come from the same state.
  const Json state = profileState();
  Json packs = Json::array();
  for (const auto& pack : kPacks) packs.push_back(packJson(pack, statusOf(state, pack)));
  return packs;
}

// Answers an object keyed by pack id, where market answers an array. The status is the caller's,
// not statusOf's, so a pack in both lists shows 2 among the pending ones and 1 in the market.
// Stored ids the fixture does not have are left out.
Json packsOf(const char* member, int status) {
  Json packs = Json::object();
  for (const auto& id : idsIn(profileState(), member))
    if (const FixturePack* pack = fixturePack(id)) packs[id] = packJson(*pack, status);
  return packs;
}

Json install(const Json& params) {
  if (!param(params, 0).is_number_integer()) throw RpcFailure(-32602, "invalid params: chain id");
  const std::string id = textParam(params, 1);
  // Called only for its failure on an unknown id, before anything is written.
  knownPack(id);
  // These are two separate updates. With "installed" written first, a read in between finds the
  // pack installed; the other way round it would briefly look as if it had never been bought.
  changeIds("installed", id, true);
  changeIds("pending", id, false);
  return nullptr;
}

Json uninstall(const Json& params) {
  const std::string id = textParam(params, 0);
  // Checks the profile's list, not the fixture, so a stored id can be removed even when the
  // fixture has no such pack.
  if (!holds(idsIn(profileState(), "installed"), id))
    throw RpcFailure(-32000, "sticker pack is not installed: " + id);
  changeIds("installed", id, false);
  return nullptr;
}

Json recent(const Json&) {
  Json stickers = Json::array();
  const Json state = profileState();
  const auto list = state.find("recent");
  if (list == state.end() || !list->is_array()) return stickers;
  for (const auto& entry : *list) {
    if (!entry.is_object()) continue;
    // Only the pack id and hash are stored; the rest is built from the fixture again. An entry
    // whose pack or hash the fixture lacks is skipped but stays in the file.
    const FixturePack* pack = fixturePack(entry.value("packId", ""));
    if (!pack) continue;
    for (int i = 0; i < pack->stickers; ++i)
      if (stickerHash(*pack, i) == entry.value("hash", ""))
        stickers.push_back(stickerJson(*pack, i));
  }
  return stickers;
}

Json addRecent(const Json& params) {
  const std::string packId = textParam(params, 0);
  const std::string hash = textParam(params, 1);
  const FixturePack& pack = knownPack(packId);
  bool found = false;
  // The sticker has to belong to the named pack: pack "1" with a hash of pack "2" is refused.
  for (int i = 0; i < pack.stickers; ++i) found = found || stickerHash(pack, i) == hash;
  if (!found) throw RpcFailure(-32000, "unknown sticker: " + hash);
  updateProfileObject(kFolder, loggedInKeyUid(), [&](Json& state) {
    // The new sticker goes first and older entries with its hash are passed over, so using one
    // again moves it to the front. With 24 others stored, the new one and the 23 newest of them
    // remain.
    Json kept = Json::array({Json{{"packId", packId}, {"hash", hash}}});
    const auto list = state.find("recent");
    if (list != state.end() && list->is_array())
      for (const auto& entry : *list)
        if (kept.size() < kMaxRecent && entry.is_object() && entry.value("hash", "") != hash)
          kept.push_back(entry);
    state["recent"] = kept;
  });
  return nullptr;
}

}  // namespace

void addStickerMethods(MethodTable& table) {
  table["stickers_market"] = market;
  table["stickers_install"] = install;
  table["stickers_uninstall"] = uninstall;
  table["stickers_installed"] = [](const Json&) { return packsOf("installed", 1); };
  table["stickers_pending"] = [](const Json&) { return packsOf("pending", 2); };
  table["stickers_recent"] = recent;
  table["stickers_addRecent"] = addRecent;
  // Test hook: a purchase of the pack waits for its transaction.
  table["standin_addPendingStickerPack"] = [](const Json& params) {
    const std::string id = textParam(params, 0);
    // The id must be in the fixture, but it may already be installed; statusOf then goes on
    // reporting it as installed.
    knownPack(id);
    changeIds("pending", id, true);
    return Json(nullptr);
  };
}

}  // namespace standin
