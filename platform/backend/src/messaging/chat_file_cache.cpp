#include "messaging/chat_file_cache.h"

#include "files.h"
#include "messaging/message_order.h"

namespace standin::messenger {

namespace fs = std::filesystem;

bool ChatFileCache::Stamp::operator==(const Stamp& other) const {
  return exists == other.exists && device == other.device && inode == other.inode &&
         size == other.size && modified.tv_sec == other.modified.tv_sec &&
         modified.tv_nsec == other.modified.tv_nsec;
}

ChatFileCache::Stamp ChatFileCache::stampOf(const fs::path& path) {
  struct stat info {};
  Stamp stamp;
  if (::stat(path.c_str(), &info) != 0) return stamp;
  stamp.exists = true;
  stamp.device = info.st_dev;
  stamp.inode = info.st_ino;
  stamp.size = info.st_size;
  stamp.modified = info.st_mtim;
  return stamp;
}

Json& ChatFileCache::load(const fs::path& path, bool messages) {
  const std::string key = path.string();
  const Stamp stamp = stampOf(path);
  auto found = entries_.find(key);
  if (found != entries_.end() && found->second.stamp == stamp) {
    uses_.splice(uses_.begin(), uses_, found->second.use);
    return found->second.list;
  }
  if (found == entries_.end()) {
    uses_.push_front(key);
    found = entries_.emplace(key, Entry{Json::array(), {}, 0, uses_.begin()}).first;
  } else {
    uses_.splice(uses_.begin(), uses_, found->second.use);
  }
  Entry& entry = found->second;
  entry.list = readJsonFile(path, Json::array());
  if (!entry.list.is_array()) entry.list = Json::array();
  if (messages) sortByCursor(entry.list);
  entry.stamp = stamp;
  records_ = records_ - entry.records + entry.list.size();
  entry.records = entry.list.size();
  return entry.list;
}

void ChatFileCache::written(const fs::path& path) {
  auto found = entries_.find(path.string());
  if (found == entries_.end()) return;
  Entry& entry = found->second;
  entry.stamp = stampOf(path);
  records_ = records_ - entry.records + entry.list.size();
  entry.records = entry.list.size();
}

void ChatFileCache::forget(const fs::path& path) {
  auto found = entries_.find(path.string());
  if (found != entries_.end()) drop(found);
}

void ChatFileCache::drop(std::unordered_map<std::string, Entry>::iterator entry) {
  records_ -= entry->second.records;
  uses_.erase(entry->second.use);
  entries_.erase(entry);
}

void ChatFileCache::trim() {
  while (records_ > kMaxRecordsInMemory && !uses_.empty()) drop(entries_.find(uses_.back()));
}

void ChatFileCache::useFolder(const fs::path& folder) {
  if (folder == folder_) return;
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
