#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/subscriptions.h"
#include "modules/main/profile_section/ens_usernames/io_interface.h"
#include "modules/shared/services.h"
#include "services/ens/ens_username.h"

namespace services::network {
class NetworkItem;
}

namespace modules::main::profile_section::ens_usernames {

using services::ens::EnsUsernamePtr;

// Hands the ENS usernames screen's requests to the ENS, settings, network, wallet account and
// token services, and the ENS service's events to the module; chooses the preferred name among
// the confirmed ones. The handlers are dropped at release. UI thread only.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const shared::Services& services);

  // The six ENS events.
  void init();
  // "walletAccount/networkEnabledUpdated", registered once the screen has loaded.
  void followNetworkChanges();
  void release() { subscriptions_.clear(); }

  // The application network; none when it cannot be resolved.
  std::shared_ptr<services::network::NetworkItem> getAppNetwork();
  // Its chain id; 0 without one.
  std::int64_t appChainId();

  std::vector<EnsUsernamePtr> getAllMyEnsUsernames(bool includePending);
  std::vector<EnsUsernamePtr> getPendingEnsUsernames();
  void checkEnsUsernameAvailability(std::string_view desiredEnsUsername, bool isMirvok);
  void fetchDetailsForEnsUsername(std::int64_t chainId, std::string_view ensUsername);
  bool addEnsUsername(std::int64_t chainId, std::string_view ensUsername);
  bool removeEnsUsername(std::int64_t chainId, std::string_view ensUsername);
  std::string ensnameResolverAddress(std::string_view ensUsername);
  // The first wallet account's address; empty without accounts.
  std::string getWalletDefaultAddress();
  std::string getCurrentCurrency();
  // The token's price in the user's currency; none when the table lacks it.
  std::optional<double> tokenPrice(std::string_view tokenKey);
  // The preferred name the settings hold.
  std::string preferredNameSetting() const;

  // Saved under "preferred-name"; only then kept in the settings and shown in the user profile.
  void setPreferredName(std::string_view preferredName);
  // Unless asked to ignore it, a preferred name the profile already shows stays. Otherwise a
  // name that is still confirmed on the application's chain stays, else the first such one (or
  // none) becomes preferred.
  void fixPreferredName(bool ignoreCurrentValue);

 private:
  ModuleInterface& delegate_;
  std::shared_ptr<services::settings::Service> settingsService_;
  std::shared_ptr<services::ens::Service> ensService_;
  std::shared_ptr<services::network::Service> networkService_;
  std::shared_ptr<services::wallet_account::Service> walletAccountService_;
  std::shared_ptr<services::token::Service> tokenService_;
  backend::Subscriptions subscriptions_;
};

}  // namespace modules::main::profile_section::ens_usernames
