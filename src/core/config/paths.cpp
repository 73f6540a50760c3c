#include "core/config/paths.h"

#include <ostream>
#include <vector>

namespace core::config {

namespace {

std::string normalizePath(std::string_view path) {
  const bool absolute = isAbsolutePath(path);
  const bool trailingSlash = path.size() > 1 && path.back() == '/';
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) {
      end = path.size();
    }
    std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == ".") {
      // nothing to keep
    } else if (part == "..") {
      if (!parts.empty() && parts.back() != "..") {
        parts.pop_back();
      } else if (!absolute) {
        parts.push_back(part);
      }
    } else {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string result = absolute ? "/" : "";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) {
      result += '/';
    }
    result += parts[i];
  }
  if (result.empty()) {
    return path.empty() ? std::string() : std::string(".");
  }
  if (trailingSlash && result.back() != '/') {
    result += '/';
  }
  return result;
}

}  // namespace

std::string joinPath(std::string_view head, std::string_view tail) {
  if (tail.empty()) {
    return normalizePath(head);
  }
  if (head.empty()) {
    return normalizePath(tail);
  }
  std::string joined(head);
  joined += '/';
  joined += tail;
  return normalizePath(joined);
}

bool isAbsolutePath(std::string_view path) {
  return !path.empty() && path.front() == '/';
}

std::string homeDirectory(const ProcessContext& ctx) {
  return lookupEnv(ctx, "HOME").value_or("") + "/";
}

std::string getDefaultDataDir(const ProcessContext& ctx) {
  std::string base = lookupEnv(ctx, "XDG_DATA_HOME").value_or("");
  if (base.empty()) {
    base = joinPath(homeDirectory(ctx), ".local/share");
  }
  std::string dir = joinPath(base, "Mirvok");
  if (isAbsolutePath(dir)) {
    return dir;
  }
  std::optional<std::string> cwd = ctx.currentDir ? ctx.currentDir() : std::nullopt;
  if (!cwd) {
    if (ctx.out != nullptr) {
      *ctx.out << "Error: Unable to determine home directory.\r\n";
    }
    return {};
  }
  return joinPath(*cwd, dir);
}

}  // namespace core::config
