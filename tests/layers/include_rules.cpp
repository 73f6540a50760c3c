/*
 * Checks the quoted includes of a source tree against rules on layers, records and folder cycles,
 * working on file text already held in memory. readTree loads the files, includesOf turns their
 * text into resolved includes, and checkIncludes judges each of these by itself before it hands
 * the same list to folderCycles, which needs the whole graph. Paths are compared as plain strings,
 * so a SourceFile must carry its path relative to src/ with forward slashes. Nothing is kept
 * between calls.
 */
#include "layers/include_rules.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace layers {
namespace {

// Lowest first: a file may include its own layer and those below it.
constexpr const char* kLayers[] = {"core", "dispatch", "backend", "global", "services", "modules",
                                   "app"};

// The rank is the position of the first path component in kLayers, so "services/chat/service.h"
// gives 4. A folder outside the list gives -1, which makes an include from there into any listed
// layer count as upward.
int layerOf(const std::string& path) {
  const std::string top = path.substr(0, path.find('/'));
  for (int rank = 0; rank < static_cast<int>(std::size(kLayers)); ++rank) {
    if (top == kLayers[rank]) return rank;
  }
  return -1;
}

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool startsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

bool isDto(const std::string& path) {
  return startsWith(path, "services/") && path.find("/dto/") != std::string::npos;
}

// Plain records: any layer from the backend up may include them, and they include only the
// core, the dispatch (QObject records) and other records.
bool isRecord(const std::string& path) {
  return isDto(path) || startsWith(path, "core/json/records/") ||
         startsWith(path, "backend/router/") || startsWith(path, "backend/collectibles/");
}

// The main module and its main-level modules include each other's interfaces.
bool isMainModuleFolder(const std::string& folder) { return startsWith(folder, "modules/main"); }

// A folder and the folders below it are parts of one subsystem (the backend and its signal
// records, a service and its records), so includes between them make no cycle.
bool sameSubsystem(const std::string& a, const std::string& b) {
  // The added slash makes the prefix end at a folder name, so "backend" does not take in a folder
  // such as "backend_x". Siblings like services/chat and services/message stay separate.
  return startsWith(b, a + "/") || startsWith(a, b + "/");
}

struct Include {
  std::string file;
  int line = 0;
  std::string target;
};

// The quoted includes that name a file of the tree, by its path from src/ or from the
// including file's folder.
std::vector<Include> includesOf(const std::vector<SourceFile>& files) {
  std::set<std::string> paths;
  for (const auto& file : files) paths.insert(file.path);
  std::vector<Include> found;
  for (const auto& file : files) {
    std::istringstream lines(file.text);
    std::string text;
    int line = 0;
    while (std::getline(lines, text)) {
      ++line;
      // Spaces and tabs are allowed before and after the '#', so an indented directive or "#
      // include" is read too.
      const auto start = text.find_first_not_of(" \t");
      if (start == std::string::npos || text[start] != '#') continue;
      const auto word = text.find_first_not_of(" \t", start + 1);
      if (word == std::string::npos || text.compare(word, 7, "include") != 0) continue;
      // An angle-bracket include has no quote after the word and is dropped here.
      const auto open = text.find('"', word + 7);
      if (open == std::string::npos) continue;
      const auto close = text.find('"', open + 1);
      if (close == std::string::npos) continue;
      std::string target = text.substr(open + 1, close - open - 1);
      // The path from src/ is tried first, then the one beside the including file. A target that
      // matches neither is not a file of the given list and is skipped.
      if (!paths.count(target)) {
        const std::string folder = folderOf(file.path);
        // Normalising folds the parent steps as text: "core/json/records/../../../backend/rpc.h"
        // becomes "backend/rpc.h", which can then be found in the path set.
        std::string beside =
            std::filesystem::path(folder.empty() ? target : folder + "/" + target)
                .lexically_normal()
                .generic_string();
        if (!paths.count(beside)) continue;
        target = std::move(beside);
      }
      found.push_back({file.path, line, std::move(target)});
    }
  }
  return found;
}

// One cycle through each group of folders that reach each other (Tarjan's components), as the
// includes along it.
std::vector<std::vector<Include>> folderCycles(const std::vector<Include>& includes) {
  std::map<std::string, std::map<std::string, Include>> edges;  // first include per edge
  for (const auto& include : includes) {
    const std::string from = folderOf(include.file);
    const std::string to = folderOf(include.target);
    // Edges inside one folder or one subsystem are left out, so a component of a single folder can
    // never be a cycle. try_emplace keeps the earliest include for each pair of folders.
    if (from != to && !sameSubsystem(from, to)) edges[from].try_emplace(to, include);
  }
  std::map<std::string, int> index, low;
  std::vector<std::string> stack;
  std::set<std::string> onStack;
  std::vector<std::vector<std::string>> components;
  int next = 0;
  std::function<void(const std::string&)> visit = [&](const std::string& folder) {
    index[folder] = low[folder] = next++;
    stack.push_back(folder);
    onStack.insert(folder);
    for (const auto& [to, include] : edges[folder]) {
      if (!index.count(to)) {
        visit(to);
        low[folder] = std::min(low[folder], low[to]);
      } else if (onStack.count(to)) {
        // Only a folder still on the stack can share this component. One that is already closed
        // must not lower the value, or separate components would merge.
        low[folder] = std::min(low[folder], index[to]);
      }
    }
    // A folder whose low value equals its own index is the root of a component, and everything
    // above it on the stack belongs to it.
    if (low[folder] != index[folder]) return;
    std::vector<std::string> component;
    std::string member;
    do {
      member = stack.back();
      stack.pop_back();
      onStack.erase(member);
      component.push_back(member);
    } while (member != folder);
    if (component.size() > 1) components.push_back(std::move(component));
  };
  // The names are copied first because visit reads edges[folder], which adds an entry for a folder
  // that includes nothing.
  std::vector<std::string> folders;
  for (const auto& [folder, targets] : edges) folders.push_back(folder);
  for (const auto& folder : folders) {
    if (!index.count(folder)) visit(folder);
  }

  std::vector<std::vector<Include>> cycles;
  for (auto& component : components) {
    // A component is excused only when every folder in it is a main module folder; one other
    // folder in the group makes it reportable.
    if (std::all_of(component.begin(), component.end(), isMainModuleFolder)) continue;
    std::sort(component.begin(), component.end());
    const std::set<std::string> inside(component.begin(), component.end());
    // A shortest way back to the first folder, found breadth first inside the component.
    const std::string& start = component.front();
    // The start folder is not entered beforehand, so reaching it again is what closes the loop.
    // The pointers stay valid because map entries do not move.
    std::map<std::string, const Include*> reachedBy;
    std::vector<std::string> frontier{start};
    bool closed = false;
    while (!frontier.empty() && !closed) {
      std::vector<std::string> nextFrontier;
      for (const auto& folder : frontier) {
        for (const auto& [to, include] : edges[folder]) {
          if (!inside.count(to) || reachedBy.count(to)) continue;
          reachedBy[to] = &include;
          if (to == start) {
            closed = true;
            break;
          }
          nextFrontier.push_back(to);
        }
        if (closed) break;
      }
      frontier = std::move(nextFrontier);
    }
    std::vector<Include> cycle;
    std::string at = start;
    // Each step goes from a folder to the one whose include reached it, so the cycle is collected
    // backwards and reversed afterwards. The component guarantees a way back to the start, so at()
    // finds every entry.
    do {
      const Include* include = reachedBy.at(at);
      cycle.push_back(*include);
      at = folderOf(include->file);
    } while (at != start);
    std::reverse(cycle.begin(), cycle.end());
    cycles.push_back(std::move(cycle));
  }
  return cycles;
}

}  // namespace

std::vector<SourceFile> readTree(const std::filesystem::path& src) {
  std::vector<SourceFile> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    const auto extension = entry.path().extension();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    files.push_back({entry.path().lexically_relative(src).generic_string(), text.str()});
  }
  // Directory iteration has no fixed order, and both the order of the findings and the include
  // kept for each edge follow this one.
  std::sort(files.begin(), files.end(),
            [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
  return files;
}

std::vector<Finding> checkIncludes(const std::vector<SourceFile>& files) {
  const auto includes = includesOf(files);
  std::vector<Finding> findings;
  for (const auto& include : includes) {
    if (isRecord(include.file)) {
      const int layer = layerOf(include.target);
      // Ranks 0 and 1 are the core and the dispatch. A record skips the upward rule below, but its
      // includes still take part in the cycle search.
      if (layer > 1 && !isRecord(include.target))
        findings.push_back({include.file, include.line, include.target,
                            "record includes a non-record"});
      continue;
    }
    const int from = layerOf(include.file);
    const int to = layerOf(include.target);
    // The backend has rank 2, so a global file (3) may include a service's dto header while a
    // dispatch file (1) may not.
    if (to > from && !(isDto(include.target) && from >= layerOf("backend/")))
      findings.push_back({include.file, include.line, include.target, "upward include"});
  }
  for (const auto& cycle : folderCycles(includes)) {
    std::string folders;
    for (const auto& include : cycle) folders += folderOf(include.file) + " -> ";
    folders += folderOf(cycle.front().file);
    for (const auto& include : cycle)
      findings.push_back(
          {include.file, include.line, include.target, "folder cycle " + folders});
  }
  return findings;
}

std::string describe(const Finding& finding) {
  return finding.file + ":" + std::to_string(finding.line) + ": " + finding.rule + ": " +
         finding.include;
}

}  // namespace layers
