#pragma once

#include <cstdint>

namespace modules::main::chat_section {

// Where the user's request to join a community section stands; QML reads the ordinal.
enum class RequestToJoinProgress : std::uint8_t { None = 0, InProgress = 1, Requested = 2 };

}  // namespace modules::main::chat_section
