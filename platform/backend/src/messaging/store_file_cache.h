#pragma once

#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "text.h"

// The parsed store files of the messenger (contacts, chats, communities, ...), kept between
// calls so that a call that only reads a file does not parse it again. The file's bytes are
// read on every call and its value reused only when they are the very bytes it was parsed
// from, so a file written by anyone (another program, a test) is always seen as it is now.
// A value handed out is shared and read only; a caller that will change it takes it out first.
namespace standin::messenger {

// The bytes of the files held at most; the files used longest ago go first.
inline constexpr std::size_t kMaxStoreFileBytes = 32u << 20;

class StoreFileCache {
 public:
  // The file's value, of `fallback`'s kind, and its bytes: `fallback` (not kept) when the file is
  // missing, or does not hold JSON of that kind and was moved aside (files.h).
  // A read of a file that `preread` is parsing waits for it, and takes its value when the bytes
  // are the same.
  std::shared_ptr<Json> read(const std::filesystem::path& path, const Json& fallback,
                             std::string& bytes);
  // Parses the file and keeps its value for the next read, when it holds JSON of `kind`; a file
  // that does not is left where it is, for a read to move aside as it always does.
  void preread(const std::filesystem::path& path, Json::value_t kind);
  // The caller is about to change `value`: the cache lets go of it, so the next read parses.
  void release(const std::filesystem::path& path, const std::shared_ptr<Json>& value);
  // `value` is what the file's `bytes` parse to.
  void keep(const std::filesystem::path& path, std::string bytes, std::shared_ptr<Json> value);

 private:
  struct Entry {
    std::string bytes;
    std::shared_ptr<Json> value;
    std::list<std::string>::iterator use;
  };
  void keepLocked(const std::string& key, std::string bytes, std::shared_ptr<Json> value);
  void dropLocked(std::unordered_map<std::string, Entry>::iterator entry);

  mutable std::mutex mutex_;
  std::condition_variable prereadDone_;
  std::unordered_set<std::string> prereading_;  // files a preread is parsing now
  std::unordered_map<std::string, Entry> entries_;
  std::list<std::string> uses_;  // most recent first
  std::size_t bytes_ = 0;
};

// The store's one cache. standin_reset leaves it as it is: an entry is a pure function of the
// file's bytes, so it stays right across a reset (like the system's own file cache).
StoreFileCache& storeFileCache();

}  // namespace standin::messenger
