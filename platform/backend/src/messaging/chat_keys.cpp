/*
 * Turns chat keys into their short text form and back, passing other multiformat keys through as
 * plain base58 or hex. Shortening drops Y, so `shorten` records each pair in a registry that
 * `deserializeChatKey` consults. The registry is shared by all callers under one mutex; the
 * functions ending in `Locked` expect it to be held. The data folder's file is merged in before a
 * lookup, and the whole registry is written back when a new key joins.
 */
#include "messaging/chat_keys.h"

#include <deque>
#include <mutex>
#include <unordered_map>

#include "crypto.h"
#include "files.h"
#include "keys.h"
#include "store.h"

namespace standin {
namespace {

// Beyond this many keys the oldest is forgotten.
constexpr std::size_t kMaxKeys = 4096;
// 67 bytes in full and 35 in short form; the lengths tell the two forms apart.
constexpr std::size_t kFullKeyBytes = 2 + 65;  // 0xe7 0x01, then 0x04 X Y
constexpr std::size_t kShortKeyBytes = 2 + 33;

struct Registry {
  std::mutex mutex;
  std::unordered_map<std::string, std::string> fullByShort;
  std::deque<std::string> order;
  bool fileRead = false;
};

Registry& registry() {
  static auto* instance = new Registry;
  return *instance;
}

std::filesystem::path registryFile() {
  return dataFolder() / "chat_keys.json";
}

void insertLocked(Registry& r, const std::string& shortKey, const std::string& fullHex) {
  // A short key already present keeps its first value and its place in `order`, so the map and the
  // queue hold the same keys.
  if (r.fullByShort.emplace(shortKey, fullHex).second) {
    r.order.push_back(shortKey);
    // The 4097th key pushes out the one registered first, however recently that one was looked up.
    if (r.order.size() > kMaxKeys) {
      r.fullByShort.erase(r.order.front());
      r.order.pop_front();
    }
  }
}

// The keys of the data folder's file join those in memory, once per data folder.
void readFileLocked(Registry& r) {
  if (r.fileRead) return;
  try {
    Json stored = readStoreFileOr(registryFile(), Json::array());
    // Set only after the read succeeded: a read that throws is tried again at the next call.
    r.fileRead = true;
    if (!stored.is_array()) return;
    for (const auto& entry : stored) {
      if (entry.is_array() && entry.size() == 2 && entry[0].is_string() && entry[1].is_string())
        insertLocked(r, entry[0].get<std::string>(), entry[1].get<std::string>());
    }
  } catch (const Failure&) {
    // No data folder yet: memory only.
  }
}

// Writes in `order`, so that a later read restores the same order of forgetting. On a Failure the
// keys stay in memory only.
void writeFileLocked(const Registry& r) {
  try {
    Json out = Json::array();
    for (const auto& shortKey : r.order)
      out.push_back(Json::array({shortKey, r.fullByShort.at(shortKey)}));
    writeFileWhole(registryFile(), out.dump());
  } catch (const Failure&) {
  }
}

Bytes keyBytes(std::string_view key) {
  if (key.size() >= 2 && key[0] == '0' && (key[1] == 'x' || key[1] == 'X')) key.remove_prefix(2);
  Bytes bytes;
  // An empty key, or a bare "0x", is refused along with text that is not hex.
  if (key.empty() || !fromHex(key, bytes)) throw Failure("invalid public key format");
  return bytes;
}

// The short form of 0xe7 0x01 0x04 X Y, registered.
std::string shorten(const Bytes& full) {
  Bytes shortBytes(full.begin(), full.begin() + 2);
  // The last byte of Y decides the parity: 0x07 is odd and gives 0x03, 0x08 is even and gives
  // 0x02.
  shortBytes.push_back((full.back() & 1) != 0 ? 0x03 : 0x02);
  // Skips the 0x04 at index 2 and copies the 32 bytes of X, indexes 3 to 34.
  shortBytes.insert(shortBytes.end(), full.begin() + 3, full.begin() + 3 + 32);
  std::string shortKey = "z" + base58Encode(shortBytes);
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  readFileLocked(r);
  // Checked after the file was read, so a key known from an earlier run causes no new write.
  if (r.fullByShort.count(shortKey) == 0) {
    insertLocked(r, shortKey, toHex(full));
    writeFileLocked(r);
  }
  return shortKey;
}

bool isFullChatKey(const Bytes& bytes) {
  return bytes.size() == kFullKeyBytes && bytes[0] == 0xe7 && bytes[1] == 0x01 && bytes[2] == 0x04;
}

}  // namespace

std::string serializeChatKey(std::string_view key, std::string_view base) {
  if (base != "z") throw Failure("unsupported multibase: " + std::string(base));
  Bytes bytes = keyBytes(key);
  if (isFullChatKey(bytes)) return shorten(bytes);
  return multiformatSerialize(key, base);
}

std::string deserializeChatKey(std::string_view key, std::string_view base) {
  if (base != "f") throw Failure("unsupported multibase: " + std::string(base));
  Bytes bytes;
  if (key.size() < 2 || key[0] != 'z' || !base58Decode(key.substr(1), bytes))
    throw Failure("invalid multiformat key");
  // Anything but a short chat key needs no registry and goes back as the hex of its own bytes.
  if (bytes.size() != kShortKeyBytes || bytes[0] != 0xe7 || bytes[1] != 0x01)
    return "f" + toHex(bytes);
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  readFileLocked(r);
  auto found = r.fullByShort.find(std::string(key));
  // A compressed key it never shortened (a community's, say) comes back as it is.
  return "f" + (found != r.fullByShort.end() ? found->second : toHex(bytes));
}

std::string shortChatKey(std::string_view publicKey) {
  Bytes bytes = {0xe7, 0x01};
  Bytes key = keyBytes(publicKey);
  bytes.insert(bytes.end(), key.begin(), key.end());
  // With the two prefix bytes added, only a key of 65 bytes starting with 0x04 passes; an already
  // prefixed key is too long.
  if (!isFullChatKey(bytes)) throw Failure("invalid public key format");
  return shorten(bytes);
}

void resetChatKeys() {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.fullByShort.clear();
  r.order.clear();
  // Makes the next call read the file again, possibly from another data folder.
  r.fileRead = false;
}

}  // namespace standin
