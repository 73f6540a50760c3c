#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace modules::main::wallet_section {

class Controller;

// Which accounts and chains the wallet screens show; the section's root owns one and hands it on
// after every change. `isDirty`: the address choice changed since it was last handed on; the
// owner clears it. The fields are read directly.
struct WalletFilter {
  explicit WalletFilter(const Controller& controller) : controller(&controller) {}

  // Every account counted in the total, then the enabled chains.
  void load();
  // The addresses of every account not hidden from the total, in the service's order.
  void setAllAddresses();
  void setAddress(std::string_view address);
  // The only address falls back to the first account's (none when there is no account left);
  // one of several goes, the others keep their order and the dirty mark stays. Exact texts.
  void removeAddress(std::string_view address);
  // The enabled chains of the current mode; all of them enabled when as many as its networks.
  void updateNetworks();

  const Controller* controller;
  std::vector<std::string> addresses;
  std::vector<std::int64_t> chainIds;
  bool allChainsEnabled = true;
  bool isDirty = true;
};

}  // namespace modules::main::wallet_section
