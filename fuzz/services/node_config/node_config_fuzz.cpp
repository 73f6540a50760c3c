// Any reply text read as the node's configuration or as an installation: the readers never fail
// once the text is JSON, never crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "backend/rpc.h"
#include "fuzz/support/fuzz_check.h"
#include "services/devices/dto/installation.h"
#include "services/node_configuration/dto/node_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quietLogs();
  backend::JsonNode value;
  try {
    value = backend::readJsonValue(fuzz::asText(data, size));
  } catch (const std::exception&) {
    return 0;
  }
  try {
    (void)services::node_configuration::toNodeConfigDto(value);
    (void)services::devices::toInstallationDto(value);
  } catch (...) {
    fuzz::check(false, "the lenient readers never throw");
  }
  return 0;
}
