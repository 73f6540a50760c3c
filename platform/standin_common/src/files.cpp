#include "files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace standin {

namespace fs = std::filesystem;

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
  fs::path temporary = path;
  temporary += ".tmp";
  int fd = ::open(temporary.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0)
    throw std::runtime_error("cannot write " + path.filename().string() + ": " +
                             std::strerror(errno));
  std::size_t written = 0;
  while (written < text.size()) {
    ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      throw std::runtime_error("cannot write " + path.filename().string());
    }
    written += static_cast<std::size_t>(n);
  }
  ::close(fd);
  fs::rename(temporary, path);
}

Json readJsonFile(const fs::path& path, Json fallback) {
  std::ifstream in(path);
  if (!in) return fallback;
  std::stringstream text;
  text << in.rdbuf();
  Json parsed = Json::parse(text.str(), nullptr, false);
  return parsed.is_discarded() ? fallback : parsed;
}

}  // namespace standin
