#include <cstdio>

#include "app/build_info.h"

int main() {
  std::printf("client %.*s (%.*s)\n", static_cast<int>(app::buildVersion().size()),
              app::buildVersion().data(), static_cast<int>(app::buildCommit().size()),
              app::buildCommit().data());
  return 0;
}
