/*
 * Connects the following address service to the screen's view. A fetch only starts the work; when
 * the service announces a user's update, the handler reads that user's addresses back from the
 * service, replaces the model's rows and signals the view.
 */
#include "modules/main/wallet_section/following_addresses/module.h"

#include <vector>

#include "backend/guarded.h"
#include "core/logging/log.h"
#include "services/following_address/service.h"

namespace modules::main::wallet_section::following_addresses {

namespace fa = services::following_address;

Module::Module(wallet_section::ModuleInterface& delegate, const Services& services)
    : delegate_(delegate),
      events_(services.events),
      followingAddressService_(services.followingAddressService) {}

void Module::load() {
  backend::guarded(
      [&] {
        publish("walletSectionFollowingAddresses");
        // Registers the handler once, so a second load() does not make every update refill the
        // list twice.
        if (events_ && !subscriptions_) {
          subscriptions_ = std::make_unique<backend::Subscriptions>(events_);
          subscriptions_->on(fa::followingAddressesUpdated,
                             [this](const fa::FollowingAddressesArgs& args) {
                               loadFollowingAddresses(args.userAddress);
                             });
        }
        loadView();
      },
      [](const std::string& text) {
        LOG_ERROR(core::logging::topics::followingAddressesModule,
                  "following_addresses load() failed", "msg", text);
      });
}

void Module::release() {
  // The handler captures this and writes to the view, so it has to go before the base class
  // releases the screen.
  subscriptions_.reset();
  LeafScreenModule::release();
}

void Module::loadFollowingAddresses(const std::string& userAddress) {
  std::vector<FollowingAddressItem> items;
  if (followingAddressService_)
    for (const auto& dto : followingAddressService_->getFollowingAddresses(userAddress))
      items.push_back({dto.address, dto.ensName, dto.tags, dto.avatar});
  // The rows are replaced before the signal, so a listener reading the model finds the new page.
  // Without a service the list becomes empty and the signal is still sent.
  view_->model().setItems(std::move(items));
  view_->emitUpdated(userAddress);
}

void Module::fetchFollowingAddresses(const std::string& userAddress, const std::string& search,
                                     std::int64_t limit, std::int64_t offset) {
  if (followingAddressService_)
    followingAddressService_->fetchFollowingAddresses(userAddress, search, limit, offset);
}

std::int64_t Module::getTotalFollowingCount() {
  return followingAddressService_ ? followingAddressService_->getTotalFollowingCount() : 0;
}

}  // namespace modules::main::wallet_section::following_addresses
