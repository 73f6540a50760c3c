/*
 * Collects the role tables of the program's classes and of `dispatch::roles::allTables` into one
 * list, built on the first call and kept for the rest of the run.
 */
#include "app/role_table_list.h"

#include <algorithm>

#include "app/class_list.h"
#include "dispatch/role_tables.h"

namespace app {

const std::vector<const dispatch::RoleTable*>& allRoleTables() {
  static const std::vector<const dispatch::RoleTable*> tables = [] {
    std::vector<const dispatch::RoleTable*> list;
    const auto add = [&list](const dispatch::RoleTable* table) {
      // A class without roles may give null, and a table met in both sources keeps its first
      // place.
      if (table != nullptr && std::find(list.begin(), list.end(), table) == list.end())
        list.push_back(table);
    };
    for (const dispatch::ClassInfo* info : programClasses()) add(info->roles());
    for (const dispatch::RoleTable* table : dispatch::roles::allTables) add(table);
    return list;
  }();
  return tables;
}

}  // namespace app
