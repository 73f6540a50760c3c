#pragma once

// The wallet settings' accounts screen as QML sees it ("View"): the flat list of accounts, the
// key pairs with their accounts and balances (the watch-only accounts grouped last), and one
// selected account with its key pair. Both lists stay the same objects; their rows are
// replaced. The selection follows its address through every refill. UI thread only.

#include <memory>
#include <string>

#include "dispatch/qvariant.h"
#include "modules/main/profile_section/wallet/accounts/io_interface.h"
#include "modules/main/profile_section/wallet/accounts/model.h"
#include "modules/shared/keypair_model.h"
#include "modules/shared/screen.h"

namespace modules::main::profile_section::wallet::accounts {

class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  explicit View(ModuleInterface& delegate);
  void release() override;

  dispatch::QVariant getSelectedKeyPair() const;
  dispatch::QVariant getSelectedAccount() const;
  // Selects the first account of that address (ASCII case ignored), or nothing; both selection
  // signals follow every time.
  void setSelectedAccount(const std::string& address);
  dispatch::QVariant getAccounts() const { return accountsVariant_.copy(); }
  dispatch::QVariant getKeyPairModel() const { return dispatch::QVariant(*keyPairModel_); }
  bool keypairNameExists(const std::string& name) const;
  void moveAccount(int fromRow, int toRow) { accounts_->moveItem(fromRow, toRow); }

  // The new key pairs go in (the earlier ones are released), then keyPairModelChanged.
  void setKeyPairItems(std::vector<std::shared_ptr<shared::KeyPairItem>> items);
  // The selection again, by its address, when there is one.
  void reselect();

  Model& accounts() const { return *accounts_; }
  shared::KeyPairModel& keyPairModel() const { return *keyPairModel_; }
  const std::shared_ptr<shared::KeyPairItem>& selectedKeyPair() const { return selectedKeyPair_; }
  const std::shared_ptr<shared::KeyPairAccountItem>& selectedAccount() const {
    return selectedAccount_;
  }

 private:
  std::shared_ptr<Model> accounts_;
  dispatch::QVariant accountsVariant_;
  std::shared_ptr<shared::KeyPairModel> keyPairModel_;
  std::shared_ptr<shared::KeyPairItem> selectedKeyPair_;
  std::shared_ptr<shared::KeyPairAccountItem> selectedAccount_;
};

}  // namespace modules::main::profile_section::wallet::accounts
