#pragma once

#include <vector>

#include "dispatch/role_table.h"

namespace app {

// The role table of every list model: those of the program's model classes (beside each model),
// then the tables whose models are not built yet (dispatch/role_tables.h). For checks that run
// over all of them.
const std::vector<const dispatch::RoleTable*>& allRoleTables();

}  // namespace app
