#include "core/folders.h"

#include <sys/stat.h>

#include <cerrno>

namespace core {

void createPrivateFolders(const std::filesystem::path& path, std::error_code& error) {
  error.clear();
  std::filesystem::path current;
  for (const auto& part : path) {
    current /= part;
    if (part.empty() || part == current.root_path() || part == current.root_name() ||
        part == current.root_directory())
      continue;
    if (::mkdir(current.c_str(), 0700) == 0) {
      // The umask may have taken bits away; the mode is exactly 0700.
      if (::chmod(current.c_str(), 0700) != 0) {
        error.assign(errno, std::generic_category());
        return;
      }
      continue;
    }
    if (errno != EEXIST) {
      error.assign(errno, std::generic_category());
      return;
    }
    struct stat info {};
    if (::stat(current.c_str(), &info) != 0) {
      error.assign(errno, std::generic_category());
      return;
    }
    if (!S_ISDIR(info.st_mode)) {
      error = std::make_error_code(std::errc::not_a_directory);
      return;
    }
  }
}

}  // namespace core
