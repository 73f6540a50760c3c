// Any text QML hands to a card flow, as accounts JSON and as a metadata wallet list: no crash,
// no hang, no leak; a failure is an error text or a refusal, never a partial list of paths.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_check.h"
#include "modules/quenlet_management/flow_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);
  try {
    const auto accounts = modules::quenlet_management::readAccountsJson(text);
    (void)accounts;
  } catch (const std::exception&) {
    // A refused text ends the flow with its error.
  }
  std::vector<std::string> paths;
  const std::string error = modules::quenlet_management::parseMetadataAccountPaths(text, paths);
  fuzz::check(error.empty() || paths.empty(), "an error leaves no paths");
  services::quenlet_v2::QuenletMetadata metadata;
  for (const auto& path : paths) metadata.walletAccounts.push_back({path, "", ""});
  fuzz::check(modules::quenlet_management::walletAccountsJson(metadata).front() == '[',
              "the wallet list is an array");
  return 0;
}
