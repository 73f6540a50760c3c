/*
 * Keeps a key pair's own fields, its list of accounts and the one account under observation in
 * step, and tells QML about each change. Plain setters store and emit through one helper, while
 * operability is worked out from the accounts at each read and so has its signal emitted by hand
 * after the list changes. Both removals and the refill from another item follow the same order:
 * change the accounts, observe the last one, then announce operability. The list of key pairs adds
 * a search by key uid.
 */
#include "modules/shared/keypair_model.h"

#include <utility>

#include "dispatch/class_builder.h"
#include "global/text_helpers.h"

namespace modules::shared {

// The account list and the observed account are created here, so the methods below use them
// without a null test. The observed placeholder is not a row of `accounts_`, so it affects neither
// the count nor the operability.
KeyPairItem::KeyPairItem(std::string_view keyUid, std::string_view pubKey, std::string_view name,
                         std::string_view icon, KeyPairType pairType, std::string_view derivedFrom,
                         std::int64_t lastUsedDerivationIndex, bool migratedToColdWallet,
                         std::string_view syncedFrom)
    : keyUid_(keyUid),
      pubKey_(pubKey),
      name_(name),
      icon_(icon),
      pairType_(pairType),
      derivedFrom_(derivedFrom),
      lastUsedDerivationIndex_(lastUsedDerivationIndex),
      migratedToColdWallet_(migratedToColdWallet),
      syncedFrom_(syncedFrom),
      accounts_(dispatch::make<KeyPairAccountModel>()),
      observedAccount_(newEmptyKeyPairAccountItem()) {}

const dispatch::ClassInfo& KeyPairItem::staticClassInfo() {
  using Item = KeyPairItem;
  using dispatch::MetaType;
  // Properties given by name, `observedAccount` and `accounts`, are read through the slots
  // registered above them, so the names must agree. Neither has a write method; QML picks the
  // observed account with setAccountAtIndexAsObservedAccount. `accounts` has no change signal
  // because the list object stays the same for the item's life and only its rows change.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<Item>("KeyPairItem")
          .signal("keyUidChanged")
          .signal("pubKeyChanged")
          .signal("lockedChanged")
          .signal("nameChanged")
          .signal("imageChanged")
          .signal("iconChanged")
          .signal("pairTypeChanged")
          .signal("derivedFromChanged")
          .signal("lastUsedDerivationIndexChanged")
          .signal("migratedToColdWalletChanged")
          .signal("operabilityChanged")
          .signal("syncedFromChanged")
          .signal("ownershipVerifiedChanged")
          .signal("observedAccountChanged")
          .property("keyUid", &Item::getKeyUid, &Item::setKeyUid, "keyUidChanged")
          .property("pubKey", &Item::getPubKey, &Item::setPubKey, "pubKeyChanged")
          .property("locked", &Item::getLocked, &Item::setLocked, "lockedChanged")
          .property("name", &Item::getName, &Item::setName, "nameChanged")
          .property("image", &Item::getImage, &Item::setImage, "imageChanged")
          .property("icon", &Item::getIcon, &Item::setIcon, "iconChanged")
          .property("pairType", &Item::getPairType, &Item::setPairType, "pairTypeChanged")
          .property("derivedFrom", &Item::getDerivedFrom, &Item::setDerivedFrom,
                    "derivedFromChanged")
          .property("lastUsedDerivationIndex", &Item::getLastUsedDerivationIndex,
                    &Item::setLastUsedDerivationIndex, "lastUsedDerivationIndexChanged")
          .property("migratedToColdWallet", &Item::getMigratedToColdWallet,
                    &Item::setMigratedToColdWallet, "migratedToColdWalletChanged")
          .property("operability", &Item::getOperability, "operabilityChanged")
          .property("syncedFrom", &Item::getSyncedFrom, &Item::setSyncedFrom, "syncedFromChanged")
          .property("ownershipVerified", &Item::getOwnershipVerified, &Item::setOwnershipVerified,
                    "ownershipVerifiedChanged")
          .slot("getObservedAccountAsVariant", &Item::getObservedAccountAsVariant)
          .slot("setAccountAtIndexAsObservedAccount", &Item::setAccountAtIndexAsObservedAccount,
                {"index"})
          .slot("getAccountsAsVariant", &Item::getAccountsAsVariant)
          .slot("removeAccountAtIndex", &Item::removeAccountAtIndex, {"index"})
          .slot("removeAccountByAddress", &Item::removeAccountByAddress, {"address"})
          .slot("containsPathOutOfTheDefaultMirvokDerivationTree",
                &Item::containsPathOutOfTheDefaultMirvokDerivationTree)
          .property({"observedAccount", MetaType::QVariant, "getObservedAccountAsVariant", "",
                     "observedAccountChanged"})
          .property({"accounts", MetaType::QVariant, "getAccountsAsVariant", "", ""})
          .build();
  return info;
}

// The accounts list is released along with the item that made it, and the base call must stay,
// since this override replaces it. `accounts_` keeps its pointer, so accounts() still refers to an
// existing object afterwards.
void KeyPairItem::release() {
  if (accounts_) accounts_->release();
  QObjectBase::release();
}

// T(value) builds the complete new value before the field is touched, so a view into the field
// itself is fine, as happens when setItem is given its own item.
template <class T, class V>
void KeyPairItem::set(T& field, const V& value, const char* signal) {
  field = T(value);
  emitSignal(signal);
}

void KeyPairItem::setKeyUid(std::string_view value) {
  set(keyUid_, value, "keyUidChanged");
}
void KeyPairItem::setPubKey(std::string_view value) {
  set(pubKey_, value, "pubKeyChanged");
}
void KeyPairItem::setLocked(bool value) {
  set(locked_, value, "lockedChanged");
}
void KeyPairItem::setName(std::string_view value) {
  set(name_, value, "nameChanged");
}
void KeyPairItem::setImage(std::string_view value) {
  set(image_, value, "imageChanged");
}
void KeyPairItem::setIcon(std::string_view value) {
  set(icon_, value, "iconChanged");
}
void KeyPairItem::setPairType(int value) {
  // Tested before the cast, so that QML cannot store a number without a named kind. The test
  // relies on the kinds being consecutive between these two ends: a new kind numbered 4 would be
  // refused until the upper bound is moved.
  if (value < static_cast<int>(KeyPairType::Unknown) ||
      value > static_cast<int>(KeyPairType::WatchOnly)) {
    return;
  }
  set(pairType_, static_cast<KeyPairType>(value), "pairTypeChanged");
}
void KeyPairItem::setDerivedFrom(std::string_view value) {
  set(derivedFrom_, value, "derivedFromChanged");
}
void KeyPairItem::setLastUsedDerivationIndex(std::int64_t value) {
  set(lastUsedDerivationIndex_, value, "lastUsedDerivationIndexChanged");
}
void KeyPairItem::setMigratedToColdWallet(bool value) {
  set(migratedToColdWallet_, value, "migratedToColdWalletChanged");
}
void KeyPairItem::setSyncedFrom(std::string_view value) {
  set(syncedFrom_, value, "syncedFromChanged");
}
void KeyPairItem::setOwnershipVerified(bool value) {
  set(ownershipVerified_, value, "ownershipVerifiedChanged");
}

// Two passes are needed because "no" outranks "partially" wherever it stands: for accounts
// "partially", "no" a single pass that returned at the first hit would answer "partially", while
// this gives "no". Without accounts, or with other texts only, the answer is "fully".
std::string KeyPairItem::getOperability() const {
  for (const auto& account : accounts_->items()) {
    if (account->getOperability() == "no") return "no";
  }
  for (const auto& account : accounts_->items()) {
    if (account->getOperability() == "partially") return "partially";
  }
  return "fully";
}

// Callers pass either a row's account or a new empty one, not null, so that QML has an object to
// read. A row's account is shared, not copied: edits made through the observed account show in the
// list as well.
void KeyPairItem::observe(std::shared_ptr<KeyPairAccountItem> account) {
  observedAccount_ = std::move(account);
  emitSignal("observedAccountChanged");
}

void KeyPairItem::setAccountAtIndexAsObservedAccount(int index) {
  const auto& items = accounts_->items();
  // With three accounts, 0 to 2 select a row, while -1 and 3 fall back to the placeholder. The
  // sign is tested first because a negative index would become a huge number in the cast.
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) {
    observe(newEmptyKeyPairAccountItem());
  } else {
    observe(items[index]);
  }
}

void KeyPairItem::setLastAccountAsObservedAccount() {
  const auto& items = accounts_->items();
  observe(items.empty() ? newEmptyKeyPairAccountItem() : items.back());
}

// The removal comes first so that the last account is picked from the rows that remain. The
// observation moves even if another account was removed: with A, B, C and A observed, removing B
// leaves C observed. An index outside the rows removes nothing but still does this and emits.
void KeyPairItem::removeAccountAtIndex(int index) {
  accounts_->removeItemAtIndex(index);
  setLastAccountAsObservedAccount();
  emitSignal("operabilityChanged");
}

// Same sequence as removal by index, so an address that matches no account also moves the
// observation to the last row and announces operability.
void KeyPairItem::removeAccountByAddress(std::string_view address) {
  accounts_->removeItemByAddress(address);
  setLastAccountAsObservedAccount();
  emitSignal("operabilityChanged");
}

// One account outside the tree is enough, and the search stops there; a key pair without accounts
// gives false.
bool KeyPairItem::containsPathOutOfTheDefaultMirvokDerivationTree() const {
  for (const auto& account : accounts_->items()) {
    if (global::isPathOutOfDefaultDerivationTree(account->getPath())) return true;
  }
  return false;
}

// Signals go out while the refill is under way, so a listener to an early one, such as
// nameChanged, sees the new name beside the old accounts. The account objects are shared with
// `other` afterwards, but each item keeps its own rows: removing an account here leaves the
// other's list as it was.
void KeyPairItem::setItem(const KeyPairItem& other) {
  // These two values are copied before the first signal, so nothing a listener does to `other`
  // meanwhile alters what is taken. The copy also gives setItems a separate vector when `other` is
  // this same item.
  std::vector<KeyPairAccountModel::ItemPtr> accounts = other.accounts_->items();
  const bool ownershipVerified = other.ownershipVerified_;
  setKeyUid(other.keyUid_);
  setPubKey(other.pubKey_);
  setLocked(other.locked_);
  setName(other.name_);
  setImage(other.image_);
  setIcon(other.icon_);
  set(pairType_, other.pairType_, "pairTypeChanged");
  setDerivedFrom(other.derivedFrom_);
  setMigratedToColdWallet(other.migratedToColdWallet_);
  setLastUsedDerivationIndex(other.lastUsedDerivationIndex_);
  accounts_->setItems(std::move(accounts));
  // Must follow setItems, or the item would go on observing an account of the key pair it showed
  // before.
  setLastAccountAsObservedAccount();
  emitSignal("operabilityChanged");
  setOwnershipVerified(ownershipVerified);
}

std::shared_ptr<KeyPairItem> newKeyPairItem(std::string_view keyUid, std::string_view pubKey,
                                            std::string_view name, std::string_view icon,
                                            KeyPairType pairType, std::string_view derivedFrom,
                                            std::int64_t lastUsedDerivationIndex,
                                            bool migratedToColdWallet,
                                            std::string_view syncedFrom) {
  return dispatch::make<KeyPairItem>(keyUid, pubKey, name, icon, pairType, derivedFrom,
                                     lastUsedDerivationIndex, migratedToColdWallet, syncedFrom);
}

const dispatch::ClassInfo& KeyPairModel::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<KeyPairModel>("KeyPairModel")
          .signal("countChanged")
          .property("count", &KeyPairModel::getCount, "countChanged")
          .roles(keyPairRoles)
          .build();
  return info;
}

// Compares exactly, letter case included, unlike the address search in the accounts list. The
// result is the list's own object, so changes made to it show in the row.
KeyPairModel::ItemPtr KeyPairModel::findItemByKeyUid(std::string_view keyUid) const {
  for (const auto& item : items_) {
    if (item->getKeyUid() == keyUid) return item;
  }
  return nullptr;
}

std::shared_ptr<KeyPairModel> newKeyPairModel() {
  return dispatch::make<KeyPairModel>();
}

}  // namespace modules::shared
