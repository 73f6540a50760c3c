/*
 * Opens a profile's store, hands out its records for reading or changing, and writes back what
 * changed. A Session reads a file on first use and notes whether it may change; save then writes
 * the changed chat lists first and after them the other files that differ from what was read. Chat
 * lists are changed directly in the cache that sessions share, so a session that ends unsaved
 * makes the cache forget them, while other files are changed as a value of the session's own.
 * Session and StoreReader take no lock themselves: withStore and readStore hold storeMutex around
 * them.
 */
#include "messaging/messenger_store.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "crypto.h"
#include "files.h"
#include "keys.h"
#include "messaging/chat_file_cache.h"
#include "messaging/chat_keys.h"
#include "messaging/ens_names.h"
#include "messaging/message_order.h"
#include "messaging/store_file_cache.h"
#include "methods.h"
#include "store.h"

namespace standin::messenger {

namespace fs = std::filesystem;

namespace {

bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A message or notification file keeps its latest entries.
void trimOldest(Json& list, std::size_t limit) {
  // With 10003 entries and a limit of 10000 the first 3 go, so the list must be oldest first.
  if (!list.is_array() || list.size() <= limit) return;
  list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(list.size() - limit));
}

Json* findById(Json& list, std::string_view id) {
  for (auto& entry : list)
    if (stringMember(entry, "id") == id) return &entry;
  return nullptr;
}

}  // namespace

Json newContactRecord(std::string_view key, std::string_view displayName) {
  // The "name" member is the ENS name found for the key, empty when there is none; the name passed
  // in goes to "displayName".
  const EnsEntry ens = ensEntryOfKey(key);
  const std::int64_t now = nextClock();
  return Json{{"id", std::string(key)},
              {"ensVerified", !ens.name.empty()},
              {"name", ens.name},
              {"displayName", std::string(displayName)},
              {"alias", generateAlias(key)},
              {"lastUpdated", now},
              {"lastUpdatedLocally", now},
              {"localNickname", ""},
              {"bio", ""},
              {"images", Json::object()},
              {"added", false},
              {"blocked", false},
              {"hasAddedUs", false},
              {"Removed", false},
              {"trustStatus", 0},
              {"contactRequestState", None},
              {"colorId", colorId(key)},
              {"compressedKey", shortChatKey(key)},
              {"emojiHash", emojiHash(key)}};
}

std::shared_mutex& storeMutex() {
  static auto* mutex = new std::shared_mutex;
  return *mutex;
}

void resetChatFiles() {
  // Locks the store itself, so this must not be called from work run by withStore or readStore:
  // the mutex is not recursive.
  std::lock_guard lock(storeMutex());
  chatFileCache().clear();
  // The parsed store files stay: each is what its bytes parse to, whoever reads them.
}

fs::path messengerFolder(std::string_view keyUid) {
  // Key uids are "0x" and hex digits; anything else would name another folder.
  for (char c : keyUid)
    if (!isHexDigit(c) && c != 'x') throw Failure("invalid key uid");
  return dataFolder() / "messenger" / keyUid;
}

Session openSession() {
  const std::string keyUid = loggedInKeyUid();
  return Session(keyUid, messengerFolder(keyUid));
}

StoreReader openReader() {
  const std::string keyUid = loggedInKeyUid();
  return StoreReader(keyUid, messengerFolder(keyUid));
}

StoreReader::StoreReader(std::string_view keyUid, fs::path folder) : folder_(std::move(folder)) {
  // Read as a session reads them, so that a damaged settings file is handled the same.
  storedSettings(keyUid);
}

const Json& StoreReader::file(const std::string& relative, const Json& fallback) {
  auto found = files_.find(relative);
  if (found == files_.end()) {
    std::string bytes;
    found =
        files_.emplace(relative, storeFileCache().read(folder_ / relative, fallback, bytes)).first;
  }
  return *found->second;
}

Session::Session(std::string keyUid, fs::path folder) : folder_(std::move(folder)) {
  chatFileCache().useFolder(folder_);
  const Json settings = storedSettings(keyUid);
  ownKey_ = stringMember(settings, "public-key");
  ownDisplayName_ = stringMember(settings, "display-name");
}

Session::~Session() {
  ChatFileCache& cache = chatFileCache();
  // Also reached when save threw halfway: lists it had already written are then forgotten along
  // with the rest.
  if (!saved_) {
    for (const auto& [relative, list] : chatLists_)
      if (list.change != Change::None) cache.forget(folder_ / relative);
  }
  // Left to the end because chatLists_ holds plain pointers into the cache, which a trim during
  // the session could leave dangling.
  cache.trim();
}

Session::ChatList& Session::chatList(std::string relative, bool messages, Change change) {
  auto found = chatLists_.find(relative);
  if (found == chatLists_.end()) {
    const std::size_t limit = messages ? kMaxMessagesPerChat : kMaxReactionsPerChat;
    Json& list = chatFileCache().load(folder_ / relative, messages, limit);
    found = chatLists_.emplace(std::move(relative), ChatList{&list, messages}).first;
  }
  // A change mark only rises: None, then Appended, then Rewritten. Appending to a rewritten list
  // leaves it Rewritten, and a later peek lowers nothing.
  ChatList& entry = found->second;
  if (change == Change::Rewritten || (change == Change::Appended && entry.change == Change::None))
    entry.change = change;
  return entry;
}

Json& Session::file(const std::string& relative, Json fallback, bool change) {
  auto found = files_.find(relative);
  if (found == files_.end()) {
    File read;
    read.value = storeFileCache().read(folder_ / relative, fallback, read.bytes);
    found = files_.emplace(relative, std::move(read)).first;
  }
  File& entry = found->second;
  if (change && !entry.original) {
    // From here on the value is this session's own: references handed out before stay valid.
    storeFileCache().release(folder_ / relative, entry.value);
    // Another holder, if one is left, keeps the old value while this session changes a copy; with
    // none left the value is changed in place.
    if (entry.value.use_count() > 1) entry.value = std::make_shared<Json>(*entry.value);
    // The snapshot that save compares with. It copies the file's whole value once per session, a
    // cost the peek methods avoid.
    entry.original = *entry.value;
  }
  return *entry.value;
}

Json* Session::findContact(std::string_view id) {
  // Goes through contacts(), so that the caller may change the record; if nothing changes, save
  // finds no difference and writes nothing.
  return findById(contacts(), id);
}

Json& Session::contact(std::string_view key) {
  if (Json* found = findContact(key)) return *found;
  if (!isChatKey(key)) throw RpcFailure(-32602, "invalid public key: " + std::string(key));
  Json& list = contacts();
  if (list.size() >= kMaxContacts) throw RpcFailure(-32000, "too many contacts");
  const Json* peer = findPeer(key);
  // A key known as a peer brings that peer's name. Growing the list can move its records, so
  // references to other contacts taken earlier are no longer good.
  list.push_back(newContactRecord(key, peer != nullptr ? stringMember(*peer, "name") : ""));
  return list.back();
}

Json& Session::chat(std::string_view key) {
  if (Json* found = findChat(key)) return *found;
  return addChat(Json{{"id", std::string(key)},
                      {"name", std::string(key)},
                      {"chatType", 1},
                      {"active", true},
                      {"timestamp", nextClock()},
                      {"lastClockValue", 0},
                      {"unviewedMessagesCount", 0},
                      {"unviewedMentionsCount", 0}});
}

Json* Session::findChat(std::string_view id) {
  return findById(chats(), id);
}

Json& Session::addChat(Json chat) {
  // Does not look for the id first, so callers must, as chat does: findChat would return only the
  // earlier of two records.
  Json& list = chats();
  if (list.size() >= kMaxChats) throw RpcFailure(-32000, "too many chats");
  list.push_back(std::move(chat));
  return list.back();
}

namespace {

std::string messagesFile(std::string_view chatId) {
  return "messages/" + sha256Hex(chatId) + ".json";
}

std::string reactionsFile(std::string_view chatId) {
  return "reactions/" + sha256Hex(chatId) + ".json";
}

}  // namespace

Json& Session::messages(std::string_view chatId) {
  // Marked for a whole rewrite as soon as it is called, changed or not; peekMessages is the way to
  // only read.
  return *chatList(messagesFile(chatId), true, Change::Rewritten).list;
}

const Json& Session::peekMessages(std::string_view chatId) {
  return *chatList(messagesFile(chatId), true, Change::None).list;
}

Json& Session::messageAt(std::string_view chatId, std::size_t index) {
  return messages(chatId).at(index);
}

Json& Session::appendMessage(std::string_view chatId, Json message) {
  ChatList& entry = chatList(messagesFile(chatId), true, Change::Appended);
  auto& list = entry.list->get_ref<Json::array_t&>();
  if (list.empty() || !cursorBefore(message, list.back())) {
    // Counted only while the file can still be extended; once the list is Rewritten, the count no
    // longer matters.
    if (entry.change == Change::Appended) ++entry.appended;
    list.push_back(std::move(message));
    return list.back();
  }
  // Older than the last one: in its place, and the file written whole.
  entry.change = Change::Rewritten;
  // Needs the list in order already. With clocks 10, 20 and 40, a message of clock 30 goes before
  // the 40.
  const auto at = std::upper_bound(list.begin(), list.end(), message, cursorBefore);
  return *list.insert(at, std::move(message));
}

Json& Session::reactions(std::string_view chatId) {
  return *chatList(reactionsFile(chatId), false, Change::Rewritten).list;
}

const Json& Session::peekReactions(std::string_view chatId) {
  return *chatList(reactionsFile(chatId), false, Change::None).list;
}

Json& Session::appendReaction(std::string_view chatId, Json reaction) {
  ChatList& entry = chatList(reactionsFile(chatId), false, Change::Appended);
  if (entry.change == Change::Appended) ++entry.appended;
  entry.list->push_back(std::move(reaction));
  return entry.list->back();
}

Json* Session::findNotification(std::string_view id) {
  return findById(notifications(), id);
}

const Json* Session::findPeer(std::string_view key) {
  for (const auto& peer : peekPeers())
    if (stringMember(peer, "publicKey") == key) return &peer;
  return nullptr;
}

Json& Session::addMessage(std::string_view chatKey, std::string_view from, std::string_view text,
                          int contentType) {
  Json& chatRecord = chat(chatKey);
  const std::int64_t clock = nextClock();
  const bool outgoing = from == ownKey_;
  Json message = {
      {"id", newMessageId()},
      {"chatId", std::string(chatKey)},
      {"localChatId", std::string(chatKey)},
      {"from", std::string(from)},
      {"alias", generateAlias(from)},
      {"text", std::string(text)},
      {"parsedText",
       Json::array({Json{{"type", "paragraph"},
                         {"children", Json::array({{{"literal", std::string(text)}}})}}})},
      {"contentType", contentType},
      {"messageType", 1},
      {"clock", clock},
      {"timestamp", clock},
      {"seen", outgoing},
      {"outgoingStatus", outgoing ? "sent" : ""}};
  // Set before the copy into lastMessage below, so that both carry the state.
  if (contentType == kContactRequestMessage) message["contactRequestState"] = kRequestPending;
  chatRecord["lastClockValue"] = clock;
  chatRecord["timestamp"] = clock;
  // A copy of its own, taken before the message is moved away; later changes to the stored message
  // do not reach it.
  chatRecord["lastMessage"] = message;
  if (!outgoing)
    chatRecord["unviewedMessagesCount"] = chatRecord.value("unviewedMessagesCount", 0) + 1;
  return appendMessage(chatKey, std::move(message));
}

Json* Session::latestRequest(std::string_view chatKey, bool incoming, int state) {
  Json& list = messages(chatKey);
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (it->value("contentType", 0) != kContactRequestMessage) continue;
    // With incoming true, a sender other than the own key gives true != true, so the message is
    // kept; the profile's own message gives false != true and is passed over.
    if ((stringMember(*it, "from") != ownKey_) != incoming) continue;
    if (state != 0 && it->value("contactRequestState", 0) != state) continue;
    return &*it;
  }
  return nullptr;
}

Json* Session::requestById(std::string_view chatKey, std::string_view messageId) {
  Json* message = findById(messages(chatKey), messageId);
  if (message == nullptr || message->value("contentType", 0) != kContactRequestMessage)
    return nullptr;
  return message;
}

bool Session::appendToFile(const fs::path& path, const ChatList& entry, std::size_t limit) {
  ChatFileCache& cache = chatFileCache();
  // For messages the bound is 12500 records: 12499 on disk and 2 more make 12501, so the file is
  // written whole. For reactions it is 6250.
  const std::size_t onDisk = cache.fileRecords(path);
  // A file this cache did not write, or one holding many records the list dropped, is written
  // whole: that keeps the file within a quarter over the list's bound.
  if (onDisk == 0 || onDisk + entry.appended > limit + limit / 4) return false;
  const Json& list = *entry.list;
  // The list was trimmed by save before this, so after 10005 appends to a list cut to 10000 only
  // 10000 are left to write.
  const std::size_t count = std::min(entry.appended, list.size());
  std::vector<std::string> records;
  records.reserve(count);
  for (std::size_t i = list.size() - count; i < list.size(); ++i) records.push_back(list[i].dump());
  if (!appendToJsonArrayFile(path, records)) return false;
  // Keeps the cache's record count in step with the file, which the next bound check relies on.
  cache.appended(path, count);
  return true;
}

void Session::save() {
  // The chats' lists first: a record they cannot take (a full disk) is named nowhere else, not
  // as a chat's last message either.
  ChatFileCache& cache = chatFileCache();
  for (auto& [relative, entry] : chatLists_) {
    if (entry.change == Change::None) continue;
    const fs::path path = folder_ / relative;
    Json& list = *entry.list;
    if (!list.is_array()) list = Json::array();
    const std::size_t limit = entry.messages ? kMaxMessagesPerChat : kMaxReactionsPerChat;
    // Sorting comes before trimming, since trimming drops from the front and must meet the oldest
    // there. Appended lists are in order already, and reactions keep the order they came in.
    if (entry.change == Change::Rewritten && entry.messages) sortByCursor(list);
    trimOldest(list, limit);
    if (entry.change == Change::Appended && appendToFile(path, entry, limit)) continue;
    writeFileWhole(path, list.dump());
    cache.written(path);
  }
  for (auto& [relative, entry] : files_) {
    if (!entry.original) continue;
    // Trimmed before the comparison, so that the shortened list is what gets compared and written.
    if (relative == "notifications.json") trimOldest(*entry.value, kMaxNotifications);
    if (*entry.value != *entry.original) {
      writeFileWhole(folder_ / relative, entry.value->dump());
    } else if (!entry.bytes.empty()) {
      // Unchanged: what the file's bytes parsed to is still good for the next call.
      storeFileCache().keep(folder_ / relative, std::move(entry.bytes),
                            std::make_shared<Json>(std::move(*entry.original)));
    }
  }
  // Set last: if a write throws, the flag stays false and the destructor drops the changed lists.
  saved_ = true;
}

void acceptContactRequest(Session& session, std::string_view key, Json* request) {
  if (request != nullptr) (*request)["contactRequestState"] = kRequestAccepted;
  Json& contact = session.contact(key);
  contact["added"] = true;
  contact["hasAddedUs"] = true;
  contact["Removed"] = false;
  refreshRelation(contact);
}

void refreshRelation(Json& contact) {
  const bool added = contact.value("added", false);
  const bool hasAddedUs = contact.value("hasAddedUs", false);
  // Read before it is overwritten: a dismissed contact (4) that has added us and that we have not
  // added stays 4, and becomes Mutual (1) once we add it.
  const int current = contact.value("contactRequestState", 0);
  int state = None;
  if (added && hasAddedUs) {
    state = Mutual;
  } else if (added) {
    state = Sent;
  } else if (hasAddedUs) {
    state = current == Dismissed ? Dismissed : Received;
  }
  contact["contactRequestState"] = state;
  contact["lastUpdatedLocally"] = nextClock();
}

std::int64_t nextClock() {
  static std::atomic<std::int64_t> last{0};
  const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
  std::int64_t previous = last.load();
  std::int64_t next = 0;
  do {
    // With last at 1000, a clock reading of 1000 or 990 gives 1001, and 1005 gives 1005. A failed
    // exchange reloads previous, so next is worked out again before each try.
    next = now > previous ? now : previous + 1;
  } while (!last.compare_exchange_weak(previous, next));
  return next;
}

std::string peerKey(std::string_view name) {
  const std::string label = "mirvok-standin-peer\n" + std::string(name);
  // Two hashes of 64 digits after "0x04" make the 132 characters isChatKey asks for; the different
  // endings give each half its own hash input.
  return "0x04" + sha256Hex(label + "\nx") + sha256Hex(label + "\ny");
}

std::string newMessageId() {
  return "0x" + toHex(randomBytes(32));
}

bool isChatKey(std::string_view text) {
  if (text.size() != 132 || !text.starts_with("0x04")) return false;
  for (char c : text.substr(2))
    if (!isHexDigit(c)) return false;
  return true;
}

}  // namespace standin::messenger
