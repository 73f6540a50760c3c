#pragma once

// A program class's QML face as lines, in declaration order, for table tests:
//   "signal nameChanged()", "slot setName(value: QString): void",
//   "property name: QString read getName write setName notify nameChanged".

#include <string>
#include <vector>

#include "dispatch/class_info.h"

namespace shared_test {

struct ClassTable {
  std::string className;
  std::vector<std::string> properties;
  std::vector<std::string> signals;
  std::vector<std::string> slots;
  bool operator==(const ClassTable&) const = default;
};

ClassTable classTable(const dispatch::ClassInfo& info);

// Prints a table on failure.
void PrintTo(const ClassTable& table, std::ostream* out);

}  // namespace shared_test
