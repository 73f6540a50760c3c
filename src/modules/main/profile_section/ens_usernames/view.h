#pragma once

#include <cstdint>
#include <string>

#include "dispatch/qvariant.h"
#include "modules/main/profile_section/ens_usernames/io_interface.h"
#include "modules/main/profile_section/ens_usernames/model.h"
#include "modules/shared/screen.h"

namespace modules::main::profile_section::ens_usernames {

// The ENS usernames screen as QML sees it ("View", the section's "ensUsernamesModule"): the
// list of names (always the same model), the block explorer's two links, the registrar's
// address as last reported, and the answers of the module. UI thread only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  explicit View(ModuleInterface& delegate);
  void release() override;

  Model& model() { return model_.view(); }
  dispatch::QVariant getModel() { return model_.variant().copy(); }
  std::string getEnsRegistry() const;
  std::string getEtherscanTxLink() const { return etherscanTxLink_; }
  std::string getEtherscanAddressLink() const { return etherscanAddressLink_; }
  std::string getEnsRegisteredAddress() const { return ensRegisteredAddress_; }
  // "loading" with true first, then the module.
  void fetchDetailsForEnsUsername(std::int64_t chainId, const std::string& ensUsername);
  // The maker's token's key on the chain; empty for a chain without it.
  std::string getMirvokTokenKeyForChainId(std::int64_t chainId) const;

  // Stores the links and tells the module it has loaded.
  void load(std::string etherscanTxLink, std::string etherscanAddressLink);
  // Announces only a change.
  void setEnsRegisteredAddress(const std::string& address);

 private:
  shared::OwnedView<Model> model_;
  std::string etherscanTxLink_;
  std::string etherscanAddressLink_;
  std::string ensRegisteredAddress_;
};

}  // namespace modules::main::profile_section::ens_usernames
