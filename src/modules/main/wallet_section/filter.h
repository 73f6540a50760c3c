#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace modules::main::wallet_section {

// Which accounts and chains the wallet screens show. `isDirty`: the choice changed since it was
// last handed to the screens.
struct WalletFilter {
  std::vector<std::string> addresses;
  std::vector<std::int64_t> chainIds;
  bool allChainsEnabled = true;
  bool isDirty = true;
};

}  // namespace modules::main::wallet_section
