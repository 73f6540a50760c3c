#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "text.h"

// The stand-ins' files: folders they make and files readable by their owner
// only, files written whole (a temporary file, then a rename).
namespace standin {

void makePrivateFolder(const std::filesystem::path& folder);
// Creates the parent folders as needed; throws when the file cannot be written (the file stays
// as it was, and no temporary file is left).
void writeFileWhole(const std::filesystem::path& path, const std::string& text);
// Appends the JSON texts as elements at the end of the JSON array the file holds (it must end
// in "]"), so that a file growing by a record costs that record; false, with the file
// unchanged, when the file does not end in an array. Throws when the file does not take them
// all (a full disk), once the file is as it was.
bool appendToJsonArrayFile(const std::filesystem::path& path,
                           const std::vector<std::string>& elements);
// The file's JSON value; `fallback` when it is missing or not JSON.
Json readJsonFile(const std::filesystem::path& path, Json fallback);

// What a file was when last seen: a changed stamp means another writer changed it (or it went).
struct FileStamp {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  bool operator==(const FileStamp& other) const;
};
FileStamp stampOf(const std::filesystem::path& path);

// What reading a store file found.
enum class StoreFile { Missing, Read, MovedAside };
// Reads a store file that must hold JSON of the given kind into `out`. A file that does not
// parse (a truncated one, say) or holds another kind is never written over: it is moved aside
// to "<name>.unreadable-<UTC time>" beside it with one ERROR line on standard error, and reads
// as missing. Throws Failure when it can be neither read nor moved aside.
StoreFile readStoreFile(const std::filesystem::path& path, Json::value_t kind, Json& out);
// readStoreFile in two steps, for a caller that keeps parsed files: the file's bytes (false when
// it cannot be opened: missing), then the bytes parsed as readStoreFile does, the file moved
// aside when they are not JSON of the kind.
bool readFileBytes(const std::filesystem::path& path, std::string& bytes);
StoreFile parseStoreFile(const std::filesystem::path& path, const std::string& bytes,
                         Json::value_t kind, Json& out);
// The store file's value, of `fallback`'s kind; `fallback` when it is missing or was moved
// aside.
Json readStoreFileOr(const std::filesystem::path& path, Json fallback);
// readStoreFile for a JSON array file that records are appended to (appendToJsonArrayFile).
// A file that ends inside the array (a write cut short: a kill in the middle of an append) is
// read as its complete records: the file as found is moved aside as above, with the same ERROR
// line, and a file of those records is written in its place. Throws when that cannot be
// written (the file is left as found).
StoreFile readAppendedList(const std::filesystem::path& path, Json& out);

}  // namespace standin
