#pragma once

// One key pair of the logged-in user as QML sees it (class "KeyPairItem"): its identity, kind,
// origin, its accounts and the account the screen looks at; and an ordered list of key pairs
// (class "KeyPairModel"). A screen that shows one selected key pair keeps one item bound in QML
// and refills it with setItem. Setters emit on every call, also with the stored value. UI thread
// only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dispatch/role_readers.h"
#include "modules/shared/counted_list_model.h"
#include "modules/shared/keypair_account_model.h"

namespace modules::shared {

// Ordinals are what QML sees.
enum class KeyPairType : int {
  Unknown = -1,
  Profile = 0,           // the profile's own key pair
  SeedImport = 1,        // imported from a recovery phrase
  PrivateKeyImport = 2,  // imported from a private key
  WatchOnly = 3,         // groups the watch-only accounts (built by hand)
};

class KeyPairItem : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  KeyPairItem(std::string_view keyUid, std::string_view pubKey, std::string_view name,
              std::string_view icon, KeyPairType pairType, std::string_view derivedFrom,
              std::int64_t lastUsedDerivationIndex, bool migratedToColdWallet,
              std::string_view syncedFrom);

  void release() override;

  std::string getKeyUid() const { return keyUid_; }
  void setKeyUid(std::string_view value);
  std::string getPubKey() const { return pubKey_; }
  void setPubKey(std::string_view value);
  bool getLocked() const { return locked_; }
  void setLocked(bool value);
  std::string getName() const { return name_; }
  void setName(std::string_view value);
  std::string getImage() const { return image_; }
  void setImage(std::string_view value);
  std::string getIcon() const { return icon_; }
  void setIcon(std::string_view value);
  int getPairType() const { return static_cast<int>(pairType_); }
  // A number outside the kinds (-1 to 3) is refused: nothing is stored or emitted.
  void setPairType(int value);
  KeyPairType pairType() const { return pairType_; }
  std::string getDerivedFrom() const { return derivedFrom_; }
  void setDerivedFrom(std::string_view value);
  std::int64_t getLastUsedDerivationIndex() const { return lastUsedDerivationIndex_; }
  void setLastUsedDerivationIndex(std::int64_t value);
  bool getMigratedToColdWallet() const { return migratedToColdWallet_; }
  void setMigratedToColdWallet(bool value);
  // "no" when an account is not operable, else "partially" when one is partially, else "fully".
  std::string getOperability() const;
  std::string getSyncedFrom() const { return syncedFrom_; }
  void setSyncedFrom(std::string_view value);
  bool getOwnershipVerified() const { return ownershipVerified_; }
  void setOwnershipVerified(bool value);

  std::shared_ptr<KeyPairAccountItem> getObservedAccountAsVariant() const {
    return observedAccount_;
  }
  // A row outside the accounts observes a new empty account.
  void setAccountAtIndexAsObservedAccount(int index);
  std::shared_ptr<KeyPairAccountModel> getAccountsAsVariant() const { return accounts_; }
  void removeAccountAtIndex(int index);
  void removeAccountByAddress(std::string_view address);
  // True when an account's path lies outside m/44'/60'/0'/0/<index>.
  bool containsPathOutOfTheDefaultMirvokDerivationTree() const;

  const KeyPairAccountModel& accounts() const { return *accounts_; }
  KeyPairAccountModel& accounts() { return *accounts_; }
  const std::shared_ptr<KeyPairAccountItem>& observedAccount() const { return observedAccount_; }
  // The last account, or a new empty one when there is none.
  void setLastAccountAsObservedAccount();
  // Takes the other's values with their signals in a fixed order; the accounts become the other's
  // very account objects. The synced-from text stays.
  void setItem(const KeyPairItem& other);

 private:
  void observe(std::shared_ptr<KeyPairAccountItem> account);
  template <class T, class V>
  void set(T& field, const V& value, const char* signal);

  std::string keyUid_;
  std::string pubKey_;
  bool locked_ = false;
  std::string name_;
  std::string image_;
  std::string icon_;
  KeyPairType pairType_ = KeyPairType::Unknown;
  std::string derivedFrom_;
  std::int64_t lastUsedDerivationIndex_ = 0;
  bool migratedToColdWallet_ = false;
  std::string syncedFrom_;
  std::shared_ptr<KeyPairAccountModel> accounts_;
  std::shared_ptr<KeyPairAccountItem> observedAccount_;
  bool ownershipVerified_ = false;
};

// A key pair without accounts, observing the empty account, neither locked nor verified.
std::shared_ptr<KeyPairItem> newKeyPairItem(std::string_view keyUid, std::string_view pubKey,
                                            std::string_view name, std::string_view icon,
                                            KeyPairType pairType, std::string_view derivedFrom,
                                            std::int64_t lastUsedDerivationIndex,
                                            bool migratedToColdWallet, std::string_view syncedFrom);

class KeyPairModel : public ObjectListModel<KeyPairItem> {
  MIRVOK_QOBJECT

 public:
  using ItemPtr = std::shared_ptr<KeyPairItem>;

  // The first key pair with exactly this key uid, or null.
  ItemPtr findItemByKeyUid(std::string_view keyUid) const;
};

std::shared_ptr<KeyPairModel> newKeyPairModel();

namespace keypair_roles {
inline constexpr auto list =
    dispatch::roleList(dispatch::RolesOf<KeyPairModel>::role<std::identity{}>("keyPair"));
}  // namespace keypair_roles

// The one role of key pairs: the row's key pair.
inline constexpr dispatch::RoleTable keyPairRoles{"KeyPairModel", 257, keypair_roles::list.names,
                                                  keypair_roles::list.readers};

}  // namespace modules::shared
