#include <cstdio>

#include "app/build_info.h"
#include "core/config/runtime_values.h"

int main(int argc, char* argv[]) {
  // Help, usage errors and completion requests end the process here.
  core::config::initRuntimeConfig(argc, argv);
  std::printf("client %.*s (%.*s)\n", static_cast<int>(app::buildVersion().size()),
              app::buildVersion().data(), static_cast<int>(app::buildCommit().size()),
              app::buildCommit().data());
  return 0;
}
