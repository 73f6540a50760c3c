#pragma once

// Where the build and source folders of the running test program are, found at run time.
// The programs of a build lie in <build>/bin; the build's CMakeCache.txt names the source folder.
// A path compiled into an object would make its text differ from one clone to the next, and
// each such object would miss ccache in every other clone.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace build_paths {

inline const std::string& buildFolder() {
  static const std::string folder = [] {
    std::string exe(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", exe.data(), exe.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= exe.size()) {
      std::fputs("cannot read /proc/self/exe to find the build folder\n", stderr);
      std::abort();
    }
    exe.resize(static_cast<std::size_t>(n));
    const auto bin = exe.rfind("/bin/");
    if (bin == std::string::npos) {
      std::fprintf(stderr, "%s does not lie in a build's bin folder\n", exe.c_str());
      std::abort();
    }
    return exe.substr(0, bin);
  }();
  return folder;
}

inline const std::string& sourceFolder() {
  static const std::string folder = [] {
    const std::string cache = buildFolder() + "/CMakeCache.txt";
    std::ifstream in(cache);
    constexpr std::string_view key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
    for (std::string line; std::getline(in, line);) {
      if (line.starts_with(key)) return line.substr(key.size());
    }
    std::fprintf(stderr, "%s names no source folder\n", cache.c_str());
    std::abort();
  }();
  return folder;
}

// <build>/<relative>, as a text that lives as long as the program (for C interfaces).
inline const char* inBuild(std::string_view relative) {
  static std::mutex lock;
  static std::map<std::string, std::string, std::less<>> paths;
  const std::lock_guard guard(lock);
  auto found = paths.find(relative);
  if (found == paths.end()) {
    found = paths.emplace(std::string(relative), buildFolder() + "/" + std::string(relative)).first;
  }
  return found->second.c_str();
}

}  // namespace build_paths
