/*
 * Keeps parsed record lists keyed by file path and serves them while the file's stamp still
 * matches. `load` fills or refreshes an entry; once the caller has changed the list and saved it,
 * `written` or `appended` must follow, so that the cache's own write is not taken for a foreign
 * one. Entries, the use order and the record total change together, and `trim` relies on all three
 * agreeing.
 */
#include "messaging/chat_file_cache.h"

#include "files.h"
#include "messaging/message_order.h"

namespace standin::messenger {

namespace fs = std::filesystem;

Json& ChatFileCache::load(const fs::path& path, bool messages, std::size_t limit) {
  const std::string key = path.string();
  const FileStamp stamp = stampOf(path);
  auto found = entries_.find(key);
  if (found != entries_.end() && found->second.stamp == stamp) {
    // Splicing moves the list node without invalidating the iterator the entry keeps in `use`.
    uses_.splice(uses_.begin(), uses_, found->second.use);
    return found->second.list;
  }
  if (found == entries_.end()) {
    uses_.push_front(key);
    found = entries_.emplace(key, Entry{Json::array(), {}, 0, 0, uses_.begin()}).first;
  } else {
    uses_.splice(uses_.begin(), uses_, found->second.use);
  }
  Entry& entry = found->second;
  entry.list = Json::array();
  if (readAppendedList(path, entry.list) != StoreFile::Read) entry.list = Json::array();
  // Counted before the cut below: a file of 1200 records with a limit of 1000 gives 1200 here and
  // 1000 in `records`.
  entry.fileRecords = entry.list.size();
  if (messages) sortByCursor(entry.list);
  if (entry.list.size() > limit)
    entry.list.erase(entry.list.begin(),
                     entry.list.begin() + static_cast<std::ptrdiff_t>(entry.list.size() - limit));
  // Stamped again because the read may have moved the file aside, which makes the first stamp
  // stale.
  entry.stamp = stampOf(path);
  // The entry's old share leaves the total before the new one joins: 120 held, with this list
  // going from 20 to 50, gives 150.
  records_ = records_ - entry.records + entry.list.size();
  entry.records = entry.list.size();
  return entry.list;
}

void ChatFileCache::written(const fs::path& path) {
  auto found = entries_.find(path.string());
  if (found == entries_.end()) return;
  Entry& entry = found->second;
  entry.stamp = stampOf(path);
  entry.fileRecords = entry.list.size();
  records_ = records_ - entry.records + entry.list.size();
  entry.records = entry.list.size();
}

void ChatFileCache::appended(const fs::path& path, std::size_t count) {
  auto found = entries_.find(path.string());
  if (found == entries_.end()) return;
  Entry& entry = found->second;
  entry.stamp = stampOf(path);
  entry.fileRecords += count;
  records_ = records_ - entry.records + entry.list.size();
  entry.records = entry.list.size();
}

std::size_t ChatFileCache::fileRecords(const fs::path& path) const {
  const auto found = entries_.find(path.string());
  return found == entries_.end() ? 0 : found->second.fileRecords;
}

void ChatFileCache::forget(const fs::path& path) {
  auto found = entries_.find(path.string());
  if (found != entries_.end()) drop(found);
}

void ChatFileCache::drop(std::unordered_map<std::string, Entry>::iterator entry) {
  records_ -= entry->second.records;
  // The use node goes first, since its iterator lives in the entry erased next.
  uses_.erase(entry->second.use);
  entries_.erase(entry);
}

void ChatFileCache::trim() {
  while (records_ > kMaxRecordsInMemory && !uses_.empty()) drop(entries_.find(uses_.back()));
}

void ChatFileCache::useFolder(const fs::path& folder) {
  if (folder == folder_) return;
  // Must come before the assignment, because `clear` empties `folder_` too.
  clear();
  folder_ = folder;
}

void ChatFileCache::clear() {
  entries_.clear();
  uses_.clear();
  records_ = 0;
  folder_.clear();
}

ChatFileCache& chatFileCache() {
  // Never destroyed: a caller's own static may reset the library while the program exits.
  static auto* cache = new ChatFileCache;
  return *cache;
}

}  // namespace standin::messenger
