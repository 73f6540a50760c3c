#include "dispatch/class_registry.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace dispatch {

namespace {

// Filled during static initialisation, one translation unit after the other; read afterwards.
std::vector<ClassInfoGetter>& getters() {
  static std::vector<ClassInfoGetter> list;
  return list;
}

// The folder of the program's sources as the compiler names this file's path (absolute, or
// relative when the compiler cache rewrites paths): every program file is named below it.
std::string_view programSourceRoot() {
  constexpr std::string_view self = __builtin_FILE();
  constexpr std::string_view tail = "dispatch/class_registry.cpp";
  static_assert(self.ends_with(tail));
  return self.substr(0, self.size() - tail.size());
}

}  // namespace

bool registerClass(ClassInfoGetter getter) noexcept {
  try {
    getters().push_back(getter);
  } catch (...) {
    // Out of memory before main: nothing can run.
    std::abort();
  }
  return true;
}

std::vector<const ClassInfo*> registeredClasses() {
  std::vector<const ClassInfo*> classes;
  classes.reserve(getters().size());
  for (ClassInfoGetter getter : getters()) {
    const ClassInfo* info = &getter();
    if (std::find(classes.begin(), classes.end(), info) == classes.end()) classes.push_back(info);
  }
  std::sort(classes.begin(), classes.end(), [](const ClassInfo* a, const ClassInfo* b) {
    if (a->name() != b->name()) return a->name() < b->name();
    return a->definedIn() < b->definedIn();
  });
  return classes;
}

bool isProgramClass(const ClassInfo& info) {
  return !info.isQtBase() && info.definedIn().starts_with(programSourceRoot());
}

}  // namespace dispatch
