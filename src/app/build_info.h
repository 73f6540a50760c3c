#pragma once

#include <string_view>

namespace app {

// The version and commit this binary was built from.
std::string_view buildVersion();
std::string_view buildCommit();

}  // namespace app
