#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The include rules of the source tree: layers point down (app, modules, services, global,
// backend, dispatch, core), records are leaves, and folders form no cycle but the main module's
// with its main-level modules (a folder and those below it count as one). Read from the text of the files, so a planted tree can show each
// rule apart from src/.
namespace layers {

struct SourceFile {
  std::string path;  // relative to src/, "services/chat/service.cpp"
  std::string text;
};

struct Finding {
  std::string file;
  int line = 0;
  std::string include;
  std::string rule;  // "upward include", "record includes a non-record", "folder cycle"
};

// Every .h and .cpp file below `src`, paths relative to it, in path order.
std::vector<SourceFile> readTree(const std::filesystem::path& src);

// The includes that break a rule, in file and line order; for a folder cycle, one finding per
// include along the cycle.
std::vector<Finding> checkIncludes(const std::vector<SourceFile>& files);

// "file:line: rule: include" (a cycle's findings also name the folders).
std::string describe(const Finding& finding);

}  // namespace layers
