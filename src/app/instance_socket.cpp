#include "app/instance_socket.h"

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace app {

namespace {

// The longest path a local socket can be bound to (sun_path holds the terminating zero).
constexpr std::size_t kMaxSocketPath = sizeof(sockaddr_un::sun_path) - 1;
// One data directory has one key, so a few of its digits name the socket there.
constexpr std::size_t kShortNameLength = 16;

std::string fitting(std::string path) {
  return path.size() <= kMaxSocketPath ? path : std::string();
}

}  // namespace

bool isPrivateFolder(const std::string& path) {
  struct stat info {};
  if (path.empty() || ::lstat(path.c_str(), &info) != 0) return false;
  return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 0777) == 0700;
}

std::string instanceSocketPath(std::string_view key, std::string_view runtimeDir,
                               std::string_view tmpDir) {
  std::string runtime(runtimeDir);
  while (runtime.size() > 1 && runtime.back() == '/') runtime.pop_back();
  if (isPrivateFolder(runtime)) {
    std::string path = fitting(runtime + "/mirvok-si-" + std::string(key));
    if (!path.empty()) return path;
  }
  if (tmpDir.empty()) return {};
  const std::string folder = std::string(tmpDir) + "si";
  ::mkdir(folder.c_str(), 0700);  // an existing one is checked like any other
  if (!isPrivateFolder(folder)) return {};
  return fitting(folder + "/" + std::string(key.substr(0, kShortNameLength)));
}

}  // namespace app
