#pragma once

#include <string_view>

namespace services::mailservers {

// Asks the mailservers to fill the gaps its argument names; never finishes (the reply is
// dropped) and reports a failure only in the log.
void fillGapsTask(std::string_view argEncoded);

}  // namespace services::mailservers
