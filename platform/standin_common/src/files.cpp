#include "files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "json_parts.h"

namespace standin {

namespace fs = std::filesystem;

namespace {

// Closes a file descriptor when the reading or appending that opened it ends.
struct FileCloser {
  int fd;
  ~FileCloser() { ::close(fd); }
};

// "20250131T154502Z": now, in UTC.
std::string utcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Moves a store file that cannot be read to "<name>.unreadable-<time>" beside it, so that what
// it held stays for a person to look at and no write replaces it, and says so on standard
// error. Throws when it cannot be moved: then nothing may write over it either.
fs::path moveAside(const fs::path& path) {
  const std::string stamp = utcStamp();
  fs::path aside = path;
  aside += ".unreadable-" + stamp;
  for (int n = 2; fs::exists(aside); ++n) {
    aside = path;
    aside += ".unreadable-" + stamp + "-" + std::to_string(n);
  }
  std::error_code error;
  fs::rename(path, aside, error);
  if (error) {
    std::fprintf(stderr, "ERROR mirvok stand-in: %s cannot be read nor moved aside: %s\n",
                 path.c_str(), error.message().c_str());
    throw Failure("a store file cannot be read: " + path.filename().string());
  }
  std::fprintf(stderr, "ERROR mirvok stand-in: %s cannot be read; moved aside to %s\n",
               path.c_str(), aside.filename().c_str());
  return aside;
}

std::runtime_error cannotWrite(const fs::path& path) {
  return std::runtime_error("cannot write " + path.filename().string());
}

// Writes all of `text` at `offset`; false when the file takes no more (a full disk, a size
// limit).
bool writeAllAt(int fd, const char* text, std::size_t size, off_t offset) {
  std::size_t written = 0;
  while (written < size) {
    const ssize_t n =
        ::pwrite(fd, text + written, size - written, offset + static_cast<off_t>(written));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

// "<path>.tmp" holding `text`, readable by its owner only; nothing is left of it when it cannot
// be written whole.
fs::path writeTemporary(const fs::path& path, const std::string& text) {
  fs::path temporary = path;
  temporary += ".tmp";
  const int fd = ::open(temporary.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0)
    throw std::runtime_error("cannot write " + path.filename().string() + ": " +
                             std::strerror(errno));
  const bool written = writeAllAt(fd, text.data(), text.size(), 0);
  if (::close(fd) != 0 || !written) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw cannotWrite(path);
  }
  return temporary;
}

void replaceWith(const fs::path& temporary, const fs::path& path) {
  std::error_code error;
  fs::rename(temporary, path, error);
  if (error) {
    fs::remove(temporary, error);
    throw cannotWrite(path);
  }
}

}  // namespace

// Missing folders are made owner-only; a folder that exists keeps its mode.
void makePrivateFolder(const fs::path& folder) {
  if (folder.empty() || fs::is_directory(folder)) return;
  if (folder.has_relative_path() && folder.parent_path() != folder)
    makePrivateFolder(folder.parent_path());
  if (::mkdir(folder.c_str(), 0700) == 0) {
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
  } else if (errno != EEXIST) {
    throw std::runtime_error("cannot make a folder: " + std::string(std::strerror(errno)));
  }
}

void writeFileWhole(const fs::path& path, const std::string& text) {
  makePrivateFolder(path.parent_path());
  replaceWith(writeTemporary(path, text), path);
}

bool appendToJsonArrayFile(const fs::path& path, const std::vector<std::string>& elements) {
  if (elements.empty()) return true;
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  const FileCloser closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0 || info.st_size < 2) return false;
  // The array's closing bracket, after which only blanks may follow, and whether the array is
  // empty (its opening bracket before it).
  char tail[64];
  const off_t from = info.st_size > static_cast<off_t>(sizeof tail)
                         ? info.st_size - static_cast<off_t>(sizeof tail)
                         : 0;
  const ssize_t got = ::pread(fd, tail, static_cast<std::size_t>(info.st_size - from), from);
  if (got != info.st_size - from) return false;
  auto blank = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
  ssize_t at = got - 1;
  while (at >= 0 && blank(tail[at])) --at;
  if (at < 0 || tail[at] != ']') return false;
  ssize_t before = at - 1;
  while (before >= 0 && blank(tail[before])) --before;
  if (before < 0) return false;
  const bool empty = before >= 0 && tail[before] == '[';
  std::string text;
  for (const auto& element : elements) {
    if (!(empty && text.empty())) text += ',';
    text += element;
  }
  text += ']';
  const off_t bracket = from + at;
  if (!writeAllAt(fd, text.data(), text.size(), bracket) ||
      ::ftruncate(fd, bracket + static_cast<off_t>(text.size())) != 0) {
    // A write the file took only part of (a full disk) is undone: the file is put back as it
    // was, its old length and its bracket, so that it never ends inside a record.
    if (::ftruncate(fd, info.st_size) == 0)
      writeAllAt(fd, tail + at, static_cast<std::size_t>(got - at), bracket);
    throw cannotWrite(path);
  }
  return true;
}

Json readJsonFile(const fs::path& path, Json fallback) {
  std::ifstream in(path);
  if (!in) return fallback;
  std::stringstream text;
  text << in.rdbuf();
  Json parsed = Json::parse(text.str(), nullptr, false);
  return parsed.is_discarded() ? fallback : parsed;
}

bool FileStamp::operator==(const FileStamp& other) const {
  return exists == other.exists && device == other.device && inode == other.inode &&
         size == other.size && modified.tv_sec == other.modified.tv_sec &&
         modified.tv_nsec == other.modified.tv_nsec;
}

FileStamp stampOf(const fs::path& path) {
  struct stat info {};
  FileStamp stamp;
  if (::stat(path.c_str(), &info) != 0) return stamp;
  stamp.exists = true;
  stamp.device = info.st_dev;
  stamp.inode = info.st_ino;
  stamp.size = info.st_size;
  stamp.modified = info.st_mtim;
  return stamp;
}

bool readFileBytes(const fs::path& path, std::string& bytes) {
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const FileCloser closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) == 0 && info.st_size > 0)
    bytes.reserve(static_cast<std::size_t>(info.st_size));
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  return true;
}

namespace {

// Whether the bytes are JSON of the kind, then in `out`.
bool parsedAs(const std::string& bytes, Json::value_t kind, Json& out) {
  Json parsed = Json::parse(bytes, nullptr, false);
  if (parsed.is_discarded() || parsed.type() != kind) return false;
  out = std::move(parsed);
  return true;
}

}  // namespace

StoreFile parseStoreFile(const fs::path& path, const std::string& bytes, Json::value_t kind,
                         Json& out) {
  if (parsedAs(bytes, kind, out)) return StoreFile::Read;
  moveAside(path);
  return StoreFile::MovedAside;
}

StoreFile readStoreFile(const fs::path& path, Json::value_t kind, Json& out) {
  std::string bytes;
  if (!readFileBytes(path, bytes)) return StoreFile::Missing;
  return parseStoreFile(path, bytes, kind, out);
}

Json readStoreFileOr(const fs::path& path, Json fallback) {
  Json value;
  return readStoreFile(path, fallback.type(), value) == StoreFile::Read ? value : fallback;
}

StoreFile readAppendedList(const fs::path& path, Json& out) {
  std::string bytes;
  if (!readFileBytes(path, bytes)) return StoreFile::Missing;
  if (parsedAs(bytes, Json::value_t::array, out)) return StoreFile::Read;
  std::optional<Json> whole = elementsBeforeCut(bytes);
  if (!whole) {
    moveAside(path);
    return StoreFile::MovedAside;
  }
  // Cut inside its last records: the file as found goes aside, and its complete records take
  // its place, so that the next append makes a sound file.
  const fs::path temporary = writeTemporary(path, whole->dump());
  fs::path aside;
  try {
    aside = moveAside(path);
  } catch (...) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw;
  }
  try {
    replaceWith(temporary, path);
  } catch (...) {
    std::error_code ignored;
    fs::rename(aside, path, ignored);
    throw;
  }
  out = std::move(*whole);
  return StoreFile::Read;
}

}  // namespace standin
