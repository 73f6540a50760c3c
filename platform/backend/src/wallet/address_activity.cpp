/*
 * Keeps one process-wide set of lower-cased addresses behind a mutex, which the exported hook
 * fills after checking the address and the lookup reads, so the letter case of an address makes no
 * difference.
 */
#include "wallet/address_activity.h"

#include <mutex>
#include <set>
#include <string>

#include "libmirvok.h"
#include "wallet/wallet_accounts.h"
#include "wallet/wallet_params.h"

namespace standin {

namespace {

constexpr std::size_t kMaxAddresses = 4096;

struct Table {
  std::mutex mutex;
  std::set<std::string> active;  // lower case
};

Table& table() {
  static auto* instance = new Table;
  return *instance;
}

}  // namespace

bool hasAddressActivity(std::string_view address) {
  std::lock_guard lock(table().mutex);
  return table().active.contains(lower(std::string(address)));
}

bool setAddressActivity(std::string_view address, bool hasActivity) {
  std::lock_guard lock(table().mutex);
  std::string key = lower(std::string(address));
  if (!hasActivity) {
    table().active.erase(key);
    return true;
  }
  // The membership test comes first so that setting a stored address again still succeeds when the
  // table is full.
  if (!table().active.contains(key) && table().active.size() >= kMaxAddresses) return false;
  table().active.insert(std::move(key));
  return true;
}

void resetAddressActivity() {
  std::lock_guard lock(table().mutex);
  table().active.clear();
}

}  // namespace standin

extern "C" {

MIRVOK_EXPORT int standin_set_address_activity(const char* address, int hasActivity) {
  return standin::runHook([&] {
    // A std::string must not be built from a null pointer, so null becomes empty text for
    // isAddress to judge.
    const std::string text = address != nullptr ? address : "";
    return standin::isAddress(text) && standin::setAddressActivity(text, hasActivity != 0);
  });
}

}  // extern "C"
