#pragma once

#include "modules/main/chat_section/io_interface.h"
#include "modules/shared/ordered_modules.h"

namespace modules::main {

// The chat section modules by section id (the user's public key for the personal chats, the
// community id for a community), in the order they were added.
using ChatSectionModules = shared::OrderedModules<chat_section::ModuleInterface>;

}  // namespace modules::main
