/*
 * Turns three bus events into calls on the networks module. Construction only stores the services
 * and the delegate; nothing is subscribed until init. Two of the events ask for a refresh, and the
 * third passes on the answer to a chain id lookup.
 */
#include "modules/main/wallet_section/networks/controller.h"

#include "services/network/event_args.h"
#include "services/wallet_account/event_args.h"

namespace modules::main::wallet_section::networks {

Controller::Controller(ModuleInterface& delegate, const Services& services)
    : delegate_(delegate),
      events_(services.events),
      networkService_(services.networkService),
      walletAccountService_(services.walletAccountService),
      settingsService_(services.settingsService) {}

void Controller::init() {
  // Does nothing without an emitter or while already subscribed, so a repeated call cannot double
  // the handlers. After release it subscribes afresh.
  if (!events_ || subscriptions_) return;
  subscriptions_ = std::make_unique<backend::Subscriptions>(events_);
  subscriptions_->on(services::network::networkEnabledUpdated,
                     [this](const backend::Args&) { delegate_.refreshNetworks(); });
  subscriptions_->on(services::wallet_account::chainIdForUrlFetched,
                     [this](const services::wallet_account::ChainIdForUrlArgs& args) {
                       delegate_.chainIdFetchedForUrl(args.url, args.chainId, args.success,
                                                      args.isMainUrl);
                     });
  subscriptions_->on(services::network::networkEndPointUpdated,
                     [this](const backend::Args&) { delegate_.refreshNetworks(); });
}

}  // namespace modules::main::wallet_section::networks
