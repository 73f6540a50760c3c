#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/error.h"

namespace core::tasks {

// A broken internal rule of the pool: a program defect, never an expected failure.
MIRVOK_DECLARE_ERROR(AssertionDefect, core::Error);
// The operating system refused a resource the pool needs (a thread).
MIRVOK_DECLARE_ERROR(ResourceExhaustedError, core::Error);
// A value outside the range its use allows.
MIRVOK_DECLARE_ERROR(RangeDefect, core::Error);

// Which end of a contract failed.
enum class ContractSide { pre, post };

// Where a contract was checked, for its report. `workerId` < 0 and a null `pool` print "N/A".
struct ContractSite {
  std::string_view file;
  int line;
  int workerId = -1;
  const void* pool = nullptr;
};

// Raises AssertionDefect with the contract report: the side, the position, the
// condition's text, the offending values, then the worker id and the pool address.
[[noreturn]] void contractViolated(ContractSide side, const ContractSite& site,
                                   std::string_view condition, std::string_view values);

// Raises AssertionDefect for a failed plain assertion.
[[noreturn]] void assertionFailed(std::string_view condition);

}  // namespace core::tasks

// Checks a contract; `values` is evaluated only when the check fails.
#define MIRVOK_CONTRACT(side, cond, workerId, pool, values)                                     \
  do {                                                                                          \
    if (!(cond)) {                                                                              \
      ::core::tasks::contractViolated(::core::tasks::ContractSide::side,                        \
                                      {__FILE__, __LINE__, (workerId), (pool)}, #cond, values); \
    }                                                                                           \
  } while (false)
