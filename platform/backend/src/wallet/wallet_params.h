#pragma once

// How the wallet's methods refuse a call and read their params, and how its hooks run.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ascii_case.h"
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

// A list of integers, or an "invalid params" failure.
inline std::vector<std::int64_t> intsParam(const Json& params, std::size_t index) {
  const Json& value = param(params, index);
  if (!value.is_array()) throw invalidParams("a list of integers expected");
  std::vector<std::int64_t> out;
  for (const auto& member : value) {
    if (!member.is_number_integer()) throw invalidParams("a list of integers expected");
    out.push_back(member.get<std::int64_t>());
  }
  return out;
}

// Runs a test hook's change; 1 when it says done, 0 when refused or failed (nothing leaves a
// hook).
template <class Change>
int runHook(Change&& change) noexcept {
  try {
    return change() ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

}  // namespace standin
