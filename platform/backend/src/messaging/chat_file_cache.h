#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <list>
#include <string>
#include <unordered_map>

#include "text.h"

// The message and reaction lists of the logged-in profile's chats, kept in memory between calls
// so that a page is answered without reading the chat's file again. A list is read once and
// written through on every change; it is read anew when its file changed under it (another
// writer, a folder removed). Used only under the store's lock (messenger_store.h).
namespace standin::messenger {

// The records (messages and reactions) held over all chats at most, once a call is over; the
// lists used longest ago go first. A call may hold more while it runs.
inline constexpr std::size_t kMaxRecordsInMemory = 50000;

class ChatFileCache {
 public:
  // The list of the file (an empty array when it is missing or holds no array), kept in cursor
  // order when `messages`. The reference stays valid until `trim` or `clear`.
  Json& load(const std::filesystem::path& path, bool messages);
  // The file was written from its list.
  void written(const std::filesystem::path& path);
  // The list changed and was not written: it is read again next time.
  void forget(const std::filesystem::path& path);
  // Drops the lists used longest ago until the records held fit `kMaxRecordsInMemory`.
  void trim();
  // Holds one folder's lists: a list of another folder empties it first.
  void useFolder(const std::filesystem::path& folder);
  void clear();

  std::size_t recordsHeld() const { return records_; }
  std::size_t listsHeld() const { return entries_.size(); }

 private:
  // What a file was when it was last read or written here.
  struct Stamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    bool operator==(const Stamp& other) const;
  };
  struct Entry {
    Json list;
    Stamp stamp;
    std::size_t records = 0;
    std::list<std::string>::iterator use;
  };
  static Stamp stampOf(const std::filesystem::path& path);
  void drop(std::unordered_map<std::string, Entry>::iterator entry);

  std::filesystem::path folder_;
  std::unordered_map<std::string, Entry> entries_;
  std::list<std::string> uses_;  // most recent first
  std::size_t records_ = 0;
};

// The store's one cache; reset by standin_reset.
ChatFileCache& chatFileCache();

}  // namespace standin::messenger
