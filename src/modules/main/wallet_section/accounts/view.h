#pragma once

// The wallet's accounts screen ("View", published as "walletSectionAccounts"): the accounts
// model, lookups over its rows, and account edits forwarded to the module. UI thread only.

#include <memory>
#include <string>

#include "dispatch/qvariant.h"
#include "modules/main/wallet_section/accounts/io_interface.h"
#include "modules/main/wallet_section/accounts/model.h"
#include "modules/shared/screen.h"

namespace modules::main::wallet_section::accounts {

class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  explicit View(ModuleInterface& delegate);
  void release() override;

  dispatch::QVariant getAccounts() const { return accountsVariant_.copy(); }
  // Lookups of the model's rows: empty text (false) for an address no row has.
  std::string getNameByAddress(const std::string& address) const;
  std::string getEmojiByAddress(const std::string& address) const;
  std::string getColorByAddress(const std::string& address) const;
  bool isOwnedAccount(const std::string& address) const;

  Model& accounts() const { return *accounts_; }

 private:
  const Item* rowOf(const std::string& address) const;

  std::shared_ptr<Model> accounts_;
  dispatch::QVariant accountsVariant_;
};

}  // namespace modules::main::wallet_section::accounts
