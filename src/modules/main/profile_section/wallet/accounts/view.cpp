/*
 * Gives QML the flat account list, the key-pair list and the current selection, and sends account
 * and key-pair edits on to the module. Reads are answered here from the two models, while the
 * forwarded calls go through ModuleInterface. The selection is looked up in the key-pair model, so
 * a refill takes two steps: setKeyPairItems(), then reselect().
 */
#include "modules/main/profile_section/wallet/accounts/view.h"

#include <utility>

#include "dispatch/class_builder.h"
#include "modules/main/profile_section/wallet/accounts/keypair_updates.h"

namespace modules::main::profile_section::wallet::accounts {

namespace {

void releaseKeypairs(const std::vector<std::shared_ptr<shared::KeyPairItem>>& items) {
  for (const auto& item : items) item->release();
}

}  // namespace

const dispatch::ClassInfo& View::staticClassInfo() {
  using V = View;
  using M = ModuleInterface;
  using dispatch::MetaType;
  // Built once, on the first call, then shared by every View. moveAccount reorders only the list
  // held here, whereas moveAccountFinally is passed to the module. The signal and getter names in
  // the properties must match the strings registered above them.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<V>("View")
          .signal("selectedKeyPairChanged")
          .signal("selectedAccountChanged")
          .signal("accountsChanged")
          .signal("keyPairModelChanged")
          .slot("getSelectedKeyPair", &V::getSelectedKeyPair)
          .slot("getSelectedAccount", &V::getSelectedAccount)
          .slot("setSelectedAccount", &V::setSelectedAccount, {"address"})
          .slot("getAccounts", &V::getAccounts)
          .forward("updateAccount", &M::updateAccount,
                   {"address", "accountName", "colorId", "emoji"})
          .forward("deleteAccount", &M::deleteAccount, {"address", "password"})
          .forward("deleteKeypair", &M::deleteKeypair, {"keyUid", "password"})
          .slot("getKeyPairModel", &V::getKeyPairModel)
          .slot("keypairNameExists", &V::keypairNameExists, {"name"})
          .forward("renameKeypair", &M::renameKeypair, {"keyUid", "name"})
          .slot("moveAccount", &V::moveAccount, {"fromRow", "toRow"})
          .forward("moveAccountFinally", &M::moveAccountFinally, {"fromRow", "toRow"})
          .forward("updateWatchAccountHiddenFromTotalBalance",
                   &M::updateWatchAccountHiddenFromTotalBalance,
                   {"address", "hideFromTotalBalance"})
          .property({"selectedKeyPair", MetaType::QVariant, "getSelectedKeyPair", "",
                     "selectedKeyPairChanged"})
          .property({"selectedAccount", MetaType::QVariant, "getSelectedAccount", "",
                     "selectedAccountChanged"})
          .property({"accounts", MetaType::QVariant, "getAccounts", "", "accountsChanged"})
          .property(
              {"keyPairModel", MetaType::QVariant, "getKeyPairModel", "", "keyPairModelChanged"})
          .build();
  return info;
}

View::View(ModuleInterface& delegate)
    : ScreenView(delegate),
      accounts_(dispatch::make<Model>()),
      accountsVariant_(*accounts_),
      keyPairModel_(shared::newKeyPairModel()) {}

// The variant that refers to the account list is emptied before the list is released, and the key
// pairs are released while their model can still list them. The base class goes last.
void View::release() {
  accountsVariant_ = dispatch::QVariant();
  accounts_->release();
  releaseKeypairs(keyPairModel_->items());
  keyPairModel_->release();
  selectedKeyPair_.reset();
  selectedAccount_.reset();
  ScreenView::release();
}

dispatch::QVariant View::getSelectedKeyPair() const {
  return selectedKeyPair_ ? dispatch::QVariant(*selectedKeyPair_) : dispatch::QVariant();
}

dispatch::QVariant View::getSelectedAccount() const {
  return selectedAccount_ ? dispatch::QVariant(*selectedAccount_) : dispatch::QVariant();
}

// Both pointers are replaced before either signal goes out, so a handler of the first one already
// reads an account and key pair that belong together.
void View::setSelectedAccount(const std::string& address) {
  auto found = findKeyPairAndAccountByAddress(*keyPairModel_, address);
  selectedKeyPair_ = std::move(found.keyPair);
  selectedAccount_ = std::move(found.account);
  emitSignal("selectedKeyPairChanged");
  emitSignal("selectedAccountChanged");
}

// setKeyPairItems() may already have released the selected item; the pointer held here keeps the
// object alive for this read. If the address is gone from the new key pairs, the selection ends up
// empty.
void View::reselect() {
  if (selectedAccount_) setSelectedAccount(selectedAccount_->getAddress());
}

// Compares whole names with case: "Savings" does not clash with "savings". A key pair's own
// present name counts as taken too.
bool View::keypairNameExists(const std::string& name) const {
  for (const auto& keypair : keyPairModel_->items())
    if (keypair->getName() == name) return true;
  return false;
}

void View::setKeyPairItems(std::vector<std::shared_ptr<shared::KeyPairItem>> items) {
  // A copy of the list, since setItems() replaces the model's rows. It keeps the old items alive
  // until the signal has let QML move to the new ones.
  const auto old = keyPairModel_->items();
  keyPairModel_->setItems(std::move(items));
  emitSignal("keyPairModelChanged");
  // The selection still points at the earlier objects until it is made again.
  releaseKeypairs(old);
}

}  // namespace modules::main::profile_section::wallet::accounts
