#pragma once

#include <cstdint>
#include <string>

#include "dispatch/module_interface.h"

namespace modules::main::profile_section::ens_usernames {

// What the ENS usernames screen's view and controller ask of its module. An operation a module
// does not override fails with "No implementation available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  // The service's events. Availability: status, owner, and the name checked with whether it
  // is under the maker's domain.
  virtual void ensUsernameAvailabilityChecked(const std::string&, const std::string&,
                                              const std::string&, bool) {
    dispatch::noImplementation();
  }
  // Chain id, name, address, public key, whether under the maker's domain, expiry.
  virtual void onDetailsForEnsUsername(std::int64_t, const std::string&, const std::string&,
                                       const std::string&, bool, std::int64_t) {
    dispatch::noImplementation();
  }
  // Kind, chain id, name, hash, error.
  virtual void ensTransactionSent(const std::string&, std::int64_t, const std::string&,
                                  const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
  // Kind, name, hash and the chain of the pending record.
  virtual void ensTransactionConfirmed(const std::string&, const std::string&, const std::string&,
                                       std::int64_t) {
    dispatch::noImplementation();
  }
  virtual void ensTransactionReverted(const std::string&, const std::string&, const std::string&,
                                      std::int64_t) {
    dispatch::noImplementation();
  }

  // The view's slots.
  virtual void checkEnsUsernameAvailability(const std::string&, bool) {
    dispatch::noImplementation();
  }
  virtual std::int64_t numOfPendingEnsUsernames() { dispatch::noImplementation(); }
  virtual void fetchDetailsForEnsUsername(std::int64_t, const std::string&) {
    dispatch::noImplementation();
  }
  virtual bool removeEnsUsername(std::int64_t, const std::string&) { dispatch::noImplementation(); }
  virtual void connectOwnedUsername(const std::string&, bool) { dispatch::noImplementation(); }
  virtual std::string getWalletDefaultAddress() { dispatch::noImplementation(); }
  virtual std::string getCurrentCurrency() { dispatch::noImplementation(); }
  virtual std::string getFiatValue(const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
  virtual std::string getCryptoValue(const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
  virtual void setPrefferedEnsUsername(const std::string&) { dispatch::noImplementation(); }
  virtual std::string ensnameResolverAddress(const std::string&) { dispatch::noImplementation(); }

  // Address and error.
  virtual void ensRegisteredAddressFetched(const std::string&, const std::string&) {
    dispatch::noImplementation();
  }
};

}  // namespace modules::main::profile_section::ens_usernames
