#pragma once

#include <string>
#include <string_view>

#include "backend/args.h"

namespace services::privacy {

inline constexpr std::string_view kPasswordChanged = "passwordChanged";
inline constexpr std::string_view kMnemonicRemoved = "mnemonicRemoved";

// "passwordChanged": whether the database took the new password, else why not.
struct OperationSuccessArgs : backend::Args {
  bool success = false;
  std::string errorMsg;
};

}  // namespace services::privacy
