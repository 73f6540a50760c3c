/*
 * Pairs each store file's bytes with the value parsed from them, and parses again only when no
 * kept entry matches. Files are read and parsed outside the mutex; the entries, the use list and
 * the byte total change together under it, in keepLocked and dropLocked. A preread registers its
 * path before parsing, and reads of that path wait until it is withdrawn.
 */
#include "messaging/store_file_cache.h"

#include <algorithm>

#include "files.h"
#include "json_parts.h"

namespace standin::messenger {

namespace fs = std::filesystem;

std::shared_ptr<Json> StoreFileCache::read(const fs::path& path, const Json& fallback,
                                           std::string& bytes) {
  if (!readFileBytes(path, bytes)) return std::make_shared<Json>(fallback);
  const std::string key = path.string();
  {
    std::unique_lock lock(mutex_);
    prereadDone_.wait(lock, [&] { return !prereading_.contains(key); });
    const auto found = entries_.find(key);
    // The kind is compared too: the same bytes may have been kept by a caller that expected
    // another kind.
    if (found != entries_.end() && found->second.bytes == bytes &&
        found->second.value->type() == fallback.type()) {
      // Splicing moves the list node itself, so the iterator stored in the entry stays valid.
      uses_.splice(uses_.begin(), uses_, found->second.use);
      return found->second.value;
    }
  }
  auto value = std::make_shared<Json>();
  if (parseStoreFile(path, bytes, fallback.type(), *value) != StoreFile::Read) {
    // Cleared so that the caller does not take these bytes for the source of the fallback.
    bytes.clear();
    return std::make_shared<Json>(fallback);
  }
  std::lock_guard lock(mutex_);
  keepLocked(key, bytes, value);
  return value;
}

void StoreFileCache::preread(const fs::path& path, Json::value_t kind) {
  std::string bytes;
  if (!readFileBytes(path, bytes)) return;
  const std::string key = path.string();
  {
    std::lock_guard lock(mutex_);
    const auto found = entries_.find(key);
    if (found != entries_.end() && found->second.bytes == bytes) return;
    if (!prereading_.insert(key).second) return;
  }
  // A read waiting for this file goes on however the parse ends.
  struct Done {
    // Declared before the last lock, so it is destroyed after that lock is released; otherwise its
    // own locking would deadlock. Waiting reads thus wake with the value already kept.
    StoreFileCache& cache;
    const std::string& key;
    ~Done() {
      {
        std::lock_guard lock(cache.mutex_);
        cache.prereading_.erase(key);
      }
      cache.prereadDone_.notify_all();
    }
  } done{*this, key};
  // A long list in parts side by side: a part per 96 KiB, at most four.
  const std::size_t parts = std::clamp<std::size_t>(bytes.size() / (96 << 10), 1, 4);
  auto value = std::make_shared<Json>(parseInParts(bytes, parts));
  if (value->is_discarded() || value->type() != kind) return;
  std::lock_guard lock(mutex_);
  keepLocked(key, std::move(bytes), std::move(value));
}

void StoreFileCache::release(const fs::path& path, const std::shared_ptr<Json>& value) {
  std::lock_guard lock(mutex_);
  const auto found = entries_.find(path.string());
  // Compares the pointer, so a newer value kept for the same path survives.
  if (found != entries_.end() && found->second.value == value) dropLocked(found);
}

void StoreFileCache::keep(const fs::path& path, std::string bytes, std::shared_ptr<Json> value) {
  std::lock_guard lock(mutex_);
  keepLocked(path.string(), std::move(bytes), std::move(value));
}

void StoreFileCache::keepLocked(const std::string& key, std::string bytes,
                                std::shared_ptr<Json> value) {
  auto found = entries_.find(key);
  if (found != entries_.end()) dropLocked(found);
  // A file larger than the whole bound is parsed on each call.
  if (bytes.size() > kMaxStoreFileBytes) return;
  while (bytes_ + bytes.size() > kMaxStoreFileBytes && !uses_.empty())
    dropLocked(entries_.find(uses_.back()));
  // The key goes in first, because the entry stores the iterator to it.
  uses_.push_front(key);
  bytes_ += bytes.size();
  entries_.emplace(key, Entry{std::move(bytes), std::move(value), uses_.begin()});
}

void StoreFileCache::dropLocked(std::unordered_map<std::string, Entry>::iterator entry) {
  // The entry goes last, since its byte count and list position are needed before.
  bytes_ -= entry->second.bytes.size();
  uses_.erase(entry->second.use);
  entries_.erase(entry);
}

StoreFileCache& storeFileCache() {
  // Never destroyed: a caller's own static may reset the library while the program exits.
  static auto* cache = new StoreFileCache;
  return *cache;
}

}  // namespace standin::messenger
