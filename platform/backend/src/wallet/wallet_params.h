#pragma once

// How the wallet's account and balance methods refuse a call and read their params.

#include <cstddef>
#include <string>

#include "methods.h"

namespace standin {

inline RpcFailure failure(const std::string& message) {
  return RpcFailure(-32000, message);
}

inline RpcFailure invalidParams(const std::string& what) {
  return RpcFailure(-32602, "invalid params: " + what);
}

inline std::string textAt(const Json& params, std::size_t index, const char* what) {
  const Json& value = param(params, index);
  if (!value.is_string()) throw invalidParams(std::string(what) + " must be a string");
  return value.get<std::string>();
}

}  // namespace standin
