#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "backend/subscriptions.h"
#include "modules/main/services.h"
#include "modules/main/wallet_section/following_addresses/io_interface.h"
#include "modules/main/wallet_section/following_addresses/view.h"
#include "modules/main/wallet_section/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::main::wallet_section::following_addresses {

// The addresses a wallet address follows, a page at a time: the following address service
// fetches the page in the background and keeps it per user address; the screen shows the list
// of the user whose page came last. Its one handler is kept by id and dropped on release. UI
// thread only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(wallet_section::ModuleInterface& delegate, const Services& services);

  // A failure while loading is logged and does not stop the section from loading.
  void load() override;
  void release() override;

  void loadFollowingAddresses(const std::string& userAddress) override;
  // The total is refreshed first for a page without a search.
  void fetchFollowingAddresses(const std::string& userAddress, const std::string& search,
                               std::int64_t limit, std::int64_t offset) override;
  std::int64_t getTotalFollowingCount() override;

 private:
  void didLoad() override { delegate_.followingAddressesModuleDidLoad(); }

  wallet_section::ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::following_address::Service> followingAddressService_;
  std::unique_ptr<backend::Subscriptions> subscriptions_;
};

}  // namespace modules::main::wallet_section::following_addresses
