#pragma once

#include <string_view>

#include "backend/rpc.h"

namespace backend {

// Re-encrypts the profile's database with a new password (both hashed);
// `result` is the backend's reply. Raises RpcException.
RpcResponse changeDatabasePassword(std::string_view keyUid, std::string_view oldPassword,
                                   std::string_view newPassword);

}  // namespace backend
