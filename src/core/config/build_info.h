#pragma once

#include <string_view>

namespace core::config {

// What this binary was built from, fixed by the build (src/CMakeLists.txt) and read without
// any backend call.
// The release and the build's place after it: "0.1.0-42-g0123abcde".
std::string_view buildVersion();
// The build's commit: 9 hexadecimal digits ("unknown" outside a git checkout).
std::string_view buildCommit();
// The backend library's version, in the same form with a leading "v".
std::string_view backendVersion();
// The product's own ENS name, which the update check names.
std::string_view productEnsName();

}  // namespace core::config
