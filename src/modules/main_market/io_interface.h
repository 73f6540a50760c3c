#pragma once

#include "dispatch/module_interface.h"

namespace modules::main_market {

// What the view, controller and parent of the market leaderboard module ask of it. An operation a
// module does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {};

}  // namespace modules::main_market
