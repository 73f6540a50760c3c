/*
 * Builds the report of a broken contract or takes the text of a failed assertion, and throws it as
 * AssertionDefect, so control never returns to the failed check.
 */
#include "core/tasks/contracts.h"

#include <fmt/format.h>

namespace core::tasks {

void contractViolated(ContractSide side, const ContractSite& site, std::string_view condition,
                      std::string_view values) {
  // Worker 0 is a real id and prints as "0"; only negative ids, such as the default -1, print
  // "N/A".
  std::string worker = site.workerId < 0 ? "N/A" : std::to_string(site.workerId);
  std::string pool =
      site.pool == nullptr ? "N/A" : fmt::format("0x{:x}", reinterpret_cast<uintptr_t>(site.pool));
  throw AssertionDefect(
      fmt::format("Contract violated for {}-condition at {}:{} {}\n"
                  "The following values are contrary to expectations:\n    {}\n"
                  "  [Worker {}] [Pool {}]",
                  side == ContractSide::pre ? "pre" : "post", site.file, site.line, condition,
                  values, worker, pool));
}

void assertionFailed(std::string_view condition) {
  throw AssertionDefect(std::string(condition));
}

}  // namespace core::tasks
