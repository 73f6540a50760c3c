#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "backend/rpc.h"

namespace services::settings {

// Asks the mailservers to fill the history gaps of a chat around the given
// messages. Raises what the backend call raises.
backend::RpcResponse fillGaps(std::string_view chatId, const std::vector<std::string>& messageIds);

}  // namespace services::settings
