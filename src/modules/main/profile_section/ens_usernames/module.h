#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "modules/main/profile_section/ens_usernames/controller.h"
#include "modules/main/profile_section/ens_usernames/io_interface.h"
#include "modules/main/profile_section/ens_usernames/view.h"
#include "modules/main/profile_section/io_interface.h"
#include "modules/shared/screen.h"
#include "modules/shared/services.h"

namespace modules::main::profile_section::ens_usernames {

// The ENS usernames screen of the settings section: the profile's names and the pending ones
// in one list, kept current from the ENS service's transaction events; checking a name,
// fetching its details, connecting an owned name, removing one, and the preferred name chosen
// among the confirmed ones. It signs nothing: registering, setting a key and releasing are the
// wallet's sends. UI thread only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(profile_section::ModuleInterface& delegate, const shared::Services& services);

  void load() override;
  void viewDidLoad() override;
  void release() override {
    controller_.release();
    LeafScreenModule::release();
  }

  void ensUsernameAvailabilityChecked(const std::string& availabilityStatus,
                                      const std::string& ownerAddress,
                                      const std::string& ensUsername, bool isMirvok) override;
  void onDetailsForEnsUsername(std::int64_t chainId, const std::string& ensUsername,
                               const std::string& address, const std::string& pubkey, bool isMirvok,
                               std::int64_t expirationTime) override;
  void ensTransactionSent(const std::string& trxType, std::int64_t chainId,
                          const std::string& ensUsername, const std::string& txHash,
                          const std::string& err) override;
  void ensTransactionConfirmed(const std::string& trxType, const std::string& ensUsername,
                               const std::string& txHash, std::int64_t chainId) override;
  void ensTransactionReverted(const std::string& trxType, const std::string& ensUsername,
                              const std::string& txHash, std::int64_t chainId) override;
  void checkEnsUsernameAvailability(const std::string& desiredEnsUsername,
                                    bool mirvokDomain) override {
    controller_.checkEnsUsernameAvailability(desiredEnsUsername, mirvokDomain);
  }
  std::int64_t numOfPendingEnsUsernames() override {
    return static_cast<std::int64_t>(controller_.getPendingEnsUsernames().size());
  }
  void fetchDetailsForEnsUsername(std::int64_t chainId, const std::string& ensUsername) override {
    controller_.fetchDetailsForEnsUsername(chainId, ensUsername);
  }
  bool removeEnsUsername(std::int64_t chainId, const std::string& ensUsername) override;
  void connectOwnedUsername(const std::string& ensUsername, bool isMirvok) override;
  std::string getWalletDefaultAddress() override { return controller_.getWalletDefaultAddress(); }
  std::string getCurrentCurrency() override { return controller_.getCurrentCurrency(); }
  std::string getFiatValue(const std::string& cryptoBalance, const std::string& tokenKey) override;
  std::string getCryptoValue(const std::string& fiatAmount, const std::string& tokenKey) override;
  void setPrefferedEnsUsername(const std::string& ensUsername) override {
    controller_.setPreferredName(ensUsername);
  }
  std::string ensnameResolverAddress(const std::string& ensUsername) override {
    return controller_.ensnameResolverAddress(ensUsername);
  }
  void ensRegisteredAddressFetched(const std::string& registeredAddress,
                                   const std::string& error) override;

 private:
  // The rows a send without error changes; the error text for an unknown kind, else empty.
  std::string applySent(std::string_view trxType, std::int64_t chainId, const std::string& name);

  profile_section::ModuleInterface& delegate_;
  Controller controller_;
  // The full name of the latest availability answer, and that answer: only a name the user
  // owns may be connected.
  std::string checkedName_;
  std::string checkedStatus_;
};

}  // namespace modules::main::profile_section::ens_usernames
