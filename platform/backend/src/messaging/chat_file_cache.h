#pragma once

#include <cstddef>
#include <filesystem>
#include <list>
#include <string>
#include <unordered_map>

#include "files.h"
#include "text.h"

// The message and reaction lists of the logged-in profile's chats, kept in memory between calls
// so that a page is answered without reading the chat's file again. A list is read once and
// written through on every change (records added at its end are appended to the file, which
// may then hold older records the list no longer keeps); it is read anew when its file changed
// under it (another writer, a folder removed). An unreadable file is moved aside (files.h).
// Used only under the store's lock (messenger_store.h).
namespace standin::messenger {

// The records (messages and reactions) held over all chats at most, once a call is over; the
// lists used longest ago go first. A call may hold more while it runs.
inline constexpr std::size_t kMaxRecordsInMemory = 50000;

class ChatFileCache {
 public:
  // The list of the file (an empty array when it is missing or was moved aside), kept in cursor
  // order when `messages`, with the latest `limit` records. The reference stays valid until
  // `trim` or `clear`.
  Json& load(const std::filesystem::path& path, bool messages, std::size_t limit);
  // The file was written whole from its list.
  void written(const std::filesystem::path& path);
  // `count` records were appended to the file.
  void appended(const std::filesystem::path& path, std::size_t count);
  // The records the file holds (0 for a list this cache does not hold).
  std::size_t fileRecords(const std::filesystem::path& path) const;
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
  struct Entry {
    Json list;
    FileStamp stamp;  // the file when last read or written here
    std::size_t records = 0;
    std::size_t fileRecords = 0;
    std::list<std::string>::iterator use;
  };
  void drop(std::unordered_map<std::string, Entry>::iterator entry);

  std::filesystem::path folder_;
  std::unordered_map<std::string, Entry> entries_;
  std::list<std::string> uses_;  // most recent first
  std::size_t records_ = 0;
};

// The store's one cache; reset by standin_reset.
ChatFileCache& chatFileCache();

}  // namespace standin::messenger
