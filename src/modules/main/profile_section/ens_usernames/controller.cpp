/*
 * Passes ENS events to the delegate and the screen's requests to the services, and keeps the
 * preferred name in line with the names held on the app's network. Each service pointer is tested
 * before use, so a missing service gives an empty, false or zero answer. The preferred name lives
 * both in the settings and in the user profile, and setPreferredName() writes the two together.
 * fixPreferredName() chooses that name, on request or after a network change once
 * followNetworkChanges() has been called.
 */
#include "modules/main/profile_section/ens_usernames/controller.h"

#include <algorithm>

#include "backend/guarded.h"
#include "core/logging/log.h"
#include "global/global_singleton.h"
#include "global/user_profile.h"
#include "services/ens/event_args.h"
#include "services/ens/service.h"
#include "services/network/event_args.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/token/service.h"
#include "services/wallet_account/service.h"

namespace modules::main::profile_section::ens_usernames {

namespace topics = core::logging::topics;
namespace ens = services::ens;

Controller::Controller(ModuleInterface& delegate, const shared::Services& services)
    : delegate_(delegate),
      settingsService_(services.settingsService),
      ensService_(services.ensService),
      networkService_(services.networkService),
      walletAccountService_(services.walletAccountService),
      tokenService_(services.tokenService),
      subscriptions_(services.events) {}

void Controller::init() {
  // Each handler here unpacks the event's fields into positional arguments. Several neighbours
  // share a type, so their order has to match the delegate's method.
  subscriptions_.on(ens::ensUsernameAvailabilityChecked, [this](const ens::EnsAvailabilityArgs& a) {
    delegate_.ensUsernameAvailabilityChecked(a.availabilityStatus, a.ownerAddress, a.ensUsername,
                                             a.isMirvok);
  });
  subscriptions_.on(ens::ensUsernameDetailsFetched, [this](const ens::EnsDetailsArgs& a) {
    delegate_.onDetailsForEnsUsername(a.chainId, a.ensUsername, a.address, a.pubkey, a.isMirvok,
                                      a.expirationTime);
  });
  subscriptions_.on(ens::ensTransactionSent, [this](const ens::EnsTransactionSentArgs& a) {
    // The error travels with the hash, so the delegate learns of a failed send through this same
    // call.
    delegate_.ensTransactionSent(a.transactionType, a.chainId, a.ensUsername, a.txHash, a.error);
  });
  subscriptions_.on(ens::ensTransactionConfirmed, [this](const ens::EnsTransactionResultArgs& a) {
    delegate_.ensTransactionConfirmed(a.transactionType, a.ensUsername, a.txHash, a.chainId);
  });
  subscriptions_.on(ens::ensTransactionReverted, [this](const ens::EnsTransactionResultArgs& a) {
    delegate_.ensTransactionReverted(a.transactionType, a.ensUsername, a.txHash, a.chainId);
  });
  subscriptions_.on(ens::ensRegisteredAddressFetched,
                    [this](const ens::EnsRegisteredAddressArgs& a) {
                      delegate_.ensRegisteredAddressFetched(a.registeredAddress, a.error);
                    });
}

void Controller::followNetworkChanges() {
  // Kept apart from init(), so names are rechecked on network changes only once this has been
  // called. It passes true because a preferred name that is set may not belong to the network now
  // in use.
  subscriptions_.on(services::network::networkEnabledUpdated,
                    [this](const backend::Args&) { fixPreferredName(true); });
}

std::shared_ptr<services::network::NetworkItem> Controller::getAppNetwork() {
  // A null result means either no network service or a lookup that failed, so callers must test
  // for it.
  if (!networkService_) return nullptr;
  // The networks may be loaded only now, and a backend that refuses them leaves the screen
  // without a chain, not without a load.
  return backend::guarded([&] { return networkService_->getAppNetwork(); },
                          [](const std::string& text) -> services::network::NetworkItemPtr {
                            LOG_ERROR(topics::profileSectionEnsUsernamesModuleController,
                                      "error: ", "procName", "getAppNetwork", "errDescription",
                                      text);
                            return nullptr;
                          });
}

std::int64_t Controller::appChainId() {
  const auto network = getAppNetwork();
  // Zero stands for having no network; it is not the id of one.
  return network ? network->chainId() : 0;
}

std::vector<EnsUsernamePtr> Controller::getAllMyEnsUsernames(bool includePending) {
  return ensService_ ? ensService_->getAllMyEnsUsernames(includePending)
                     : std::vector<EnsUsernamePtr>{};
}

std::vector<EnsUsernamePtr> Controller::getPendingEnsUsernames() {
  return ensService_ ? ensService_->getPendingEnsUsernames() : std::vector<EnsUsernamePtr>{};
}

void Controller::checkEnsUsernameAvailability(std::string_view desiredEnsUsername, bool isMirvok) {
  // Nothing is returned: the answer comes later as the availability event that init() subscribes
  // to. Without the service nothing is asked.
  if (ensService_) ensService_->checkEnsUsernameAvailability(desiredEnsUsername, isMirvok);
}

void Controller::fetchDetailsForEnsUsername(std::int64_t chainId, std::string_view ensUsername) {
  // Answered through the details event, in the same way.
  if (ensService_) ensService_->fetchDetailsForEnsUsername(chainId, ensUsername);
}

bool Controller::addEnsUsername(std::int64_t chainId, std::string_view ensUsername) {
  // False covers both a missing service and an add() that returned false; the caller can't tell
  // them apart.
  return ensService_ && ensService_->add(chainId, ensUsername);
}

bool Controller::removeEnsUsername(std::int64_t chainId, std::string_view ensUsername) {
  return ensService_ && ensService_->remove(chainId, ensUsername);
}

std::string Controller::ensnameResolverAddress(std::string_view ensUsername) {
  return ensService_ ? ensService_->ensnameResolverAddress(ensUsername) : std::string();
}

std::string Controller::getWalletDefaultAddress() {
  if (!walletAccountService_) return {};
  const auto accounts = walletAccountService_->getWalletAccounts();
  // The default is the first account in the order the service lists them. With no accounts the
  // address is empty, and the test keeps front() off an empty list.
  return accounts.empty() ? std::string() : accounts.front()->address;
}

std::string Controller::getCurrentCurrency() {
  return settingsService_ ? settingsService_->getCurrency() : std::string();
}

std::optional<double> Controller::tokenPrice(std::string_view tokenKey) {
  if (!tokenService_) return std::nullopt;
  const auto& prices = tokenService_->tokenPriceTable();
  const auto found = prices.find(tokenKey);
  // A token without an entry gives no value, which keeps an unknown price apart from a price of 0.
  // Searching with find() also leaves the table as it is.
  if (found == prices.end()) return std::nullopt;
  return found->second;
}

std::string Controller::preferredNameSetting() const {
  // This is the copy in the settings, while fixPreferredName() starts from the one in the user
  // profile.
  return settingsService_ ? settingsService_->settings.preferredName : std::string();
}

void Controller::setPreferredName(std::string_view preferredName) {
  // The setting is saved first. If that fails, or there is no settings service, both copies in
  // memory keep the old name and so still agree with each other.
  if (!settingsService_ || !settingsService_->saveSetting("preferred-name", preferredName)) {
    LOG_INFO(topics::profileSectionEnsUsernamesModuleController,
             "an error occurred saving prefered ens username", "methodName", "setPreferredName");
    return;
  }
  settingsService_->settings.preferredName = std::string(preferredName);
  global::userProfileInstance()->setPreferredName(preferredName);
}

// Picks a preferred name from the confirmed names on the app's chain. Say the names there are
// "ann" and "eve". With none set, the result is "ann". With "eve" set and ignoreCurrentValue true,
// "eve" stays because it is in the list. With "bob" set and the flag true, "bob" is replaced by
// "ann".
void Controller::fixPreferredName(bool ignoreCurrentValue) {
  const std::string current = global::userProfileInstance()->getPreferredName();
  // Without the flag, a name that is already set ends the work here, before the network or the ENS
  // service is asked.
  if (!ignoreCurrentValue && !current.empty()) return;
  const std::int64_t chainId = appChainId();
  std::vector<std::string> confirmed;
  // False leaves pending names out, so a name whose transaction is still open can't be chosen.
  for (const auto& name : getAllMyEnsUsernames(false))
    if (name->chainId == chainId) confirmed.push_back(name->username);
  // The user's choice stays while it is still one of the names.
  if (!current.empty() && std::find(confirmed.begin(), confirmed.end(), current) != confirmed.end())
    return;
  // Reached when no name was set or the old one is not in the list. The first name in the
  // service's order wins, and an empty list clears the preferred name.
  setPreferredName(confirmed.empty() ? std::string() : confirmed.front());
}

}  // namespace modules::main::profile_section::ens_usernames
