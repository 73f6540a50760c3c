#pragma once

#include <string>
#include <string_view>

#include "backend/args.h"
#include "backend/event.h"

namespace services::privacy {

// "passwordChanged": whether the database took the new password, else why not.
struct OperationSuccessArgs : backend::Args {
  bool success = false;
  std::string errorMsg;
};

// The events, each with the record its emits carry.
inline constexpr backend::Event<"passwordChanged", OperationSuccessArgs> passwordChanged;
inline constexpr backend::Event<"mnemonicRemoved"> mnemonicRemoved;

}  // namespace services::privacy
