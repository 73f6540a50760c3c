#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace dispatch {

class QAbstractListModelBase;
class QVariant;

// Reads one role of one row; the row is below the model's row count.
using RoleReader = std::optional<QVariant> (*)(const QAbstractListModelBase& model,
                                               std::size_t row);

// A list model's role names: role `first + i` is called `names[i]` and, for a model that
// reads its rows through its table, is read by `readers[i]` (role_readers.h).
struct RoleTable {
  std::string_view className;
  int first = 0;
  std::span<const std::string_view> names;
  std::span<const RoleReader> readers = {};

  constexpr std::size_t size() const { return names.size(); }

  // The number of a role, or -1 when the table has no role of that name.
  constexpr int number(std::string_view name) const {
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i] == name) return first + static_cast<int>(i);
    }
    return -1;
  }

  // The number of a role the table must have; an unknown name does not compile.
  consteval int role(std::string_view name) const {
    const int found = number(name);
    if (found < 0) throw "no such role";
    return found;
  }

  constexpr int last() const { return first + static_cast<int>(names.size()) - 1; }
};

}  // namespace dispatch
