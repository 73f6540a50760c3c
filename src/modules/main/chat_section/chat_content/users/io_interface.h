#pragma once

#include "dispatch/module_interface.h"

namespace modules::main::chat_section::chat_content::users {

// What the chat content module and a community section ask of a member list. An operation a
// module does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {};

}  // namespace modules::main::chat_section::chat_content::users
