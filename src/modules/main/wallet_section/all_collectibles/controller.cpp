/*
 * Turns account and network events into refresh calls on its delegate, and reads the wallet
 * addresses and chain ids that such a refresh needs. Handlers are connected by init() and
 * disconnected by release(), which the destructor runs as well. A null account or network service
 * yields an empty list.
 */
#include "modules/main/wallet_section/all_collectibles/controller.h"

#include <array>

#include "backend/event_rows.h"
#include "services/network/event_args.h"
#include "services/network/service.h"
#include "services/wallet_account/event_args.h"
#include "services/wallet_account/service.h"

namespace modules::main::wallet_section::all_collectibles {

namespace {

using backend::row;

// Gives the handler the signature the event table takes. The arguments are ignored because a
// refresh reads the accounts from the service again.
void onAccountsChanged(Controller& c, const backend::Args&) {
  c.onAccountsChanged();
}
void onNetworksChanged(Controller& c, const backend::Args&) {
  c.onNetworksChanged();
}

// Saving and deleting an account share one handler, since both call for the same full refresh.
constexpr std::array<backend::EventRow<Controller>, 3> kEventTable{{
    row<services::wallet_account::accountSaved, onAccountsChanged>(),
    row<services::wallet_account::accountDeleted, onAccountsChanged>(),
    row<services::network::networkEnabledUpdated, onNetworksChanged>(),
}};

}  // namespace

Controller::Controller(ModuleInterface& delegate, const Services& services)
    : delegate_(delegate),
      events_(services.events),
      collectibleService_(services.collectibleService),
      networkService_(services.networkService),
      walletAccountService_(services.walletAccountService),
      settingsService_(services.settingsService) {}

Controller::~Controller() {
  release();
}

void Controller::init() {
  // The ids collected in connectionIds_ are what release() later uses to disconnect.
  if (events_)
    backend::subscribeRows<Controller>(*events_, kEventTable, *this, lifetime_, connectionIds_);
}

void Controller::release() {
  if (events_) backend::disconnectAll(*events_, connectionIds_);
}

std::vector<std::string> Controller::getWalletAddresses() const {
  std::vector<std::string> addresses;
  if (!walletAccountService_) return addresses;
  // Null accounts are skipped, so the result can be shorter than the service's list.
  for (const auto& account : walletAccountService_->getWalletAccounts())
    if (account) addresses.push_back(account->address);
  return addresses;
}

std::vector<std::int64_t> Controller::getCurrentChainIds() const {
  return networkService_ ? networkService_->getCurrentNetworksChainIds()
                         : std::vector<std::int64_t>{};
}

}  // namespace modules::main::wallet_section::all_collectibles
