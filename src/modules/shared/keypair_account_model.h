#pragma once

// One wallet account of a key pair as QML sees it (class "KeyPairAccountItem"), and the ordered
// list of them that every key pair owns (class "KeyPairAccountModel"). Built by the key pair
// lists and the profile's wallet screens, which later change balances, names, colours, emojis,
// operability and the hide flag of items that already exist. Setters emit on every call, also
// with the stored value. UI thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dispatch/role_readers.h"
#include "modules/shared/counted_list_model.h"
#include "services/currency/currency_amount.h"

namespace modules::shared {

using services::currency::CurrencyAmount;

class KeyPairAccountItem : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  KeyPairAccountItem(std::string_view name, std::string_view path, std::string_view address,
                     std::string_view pubKey, std::string_view emoji, std::string_view colorId,
                     std::string_view icon, std::shared_ptr<CurrencyAmount> balance,
                     bool balanceFetched, std::string_view operability, bool isDefaultAccount,
                     bool areTestNetworksEnabled, bool hideFromTotalBalance);

  std::string getName() const { return name_; }
  void setName(std::string_view value);
  std::string getPath() const { return path_; }
  void setPath(std::string_view value);
  std::string getAddress() const { return address_; }
  void setAddress(std::string_view value);
  std::string getPubKey() const { return pubKey_; }
  void setPubKey(std::string_view value);
  std::string getOperability() const { return operability_; }
  void setOperability(std::string_view value);
  std::string getEmoji() const { return emoji_; }
  void setEmoji(std::string_view value);
  std::string getColorId() const { return colorId_; }
  void setColorId(std::string_view value);
  std::string getIcon() const { return icon_; }
  void setIcon(std::string_view value);
  std::shared_ptr<CurrencyAmount> getBalance() const { return balance_; }
  bool getBalanceFetched() const { return balanceFetched_; }
  bool getIsDefaultAccount() const { return isDefaultAccount_; }
  bool hideFromTotalBalance() const { return hideFromTotalBalance_; }
  bool areTestNetworksEnabled() const { return areTestNetworksEnabled_; }

  // A fetched balance: both balance properties change, with one balanceChanged.
  void setBalance(std::shared_ptr<CurrencyAmount> balance);
  void setHideFromTotalBalance(bool value);

 private:
  void setText(std::string& field, std::string_view value, const char* signal);

  std::string name_;
  std::string path_;
  std::string address_;
  std::string pubKey_;
  std::string operability_;  // "no", "partially" or "fully"
  std::string emoji_;
  std::string colorId_;
  std::string icon_;
  std::shared_ptr<CurrencyAmount> balance_;
  bool balanceFetched_ = false;
  bool isDefaultAccount_ = false;
  bool areTestNetworksEnabled_ = false;
  bool hideFromTotalBalance_ = false;
};

std::shared_ptr<KeyPairAccountItem> newKeyPairAccountItem(
    std::string_view name, std::string_view path, std::string_view address, std::string_view pubKey,
    std::string_view emoji, std::string_view colorId, std::string_view icon,
    std::shared_ptr<CurrencyAmount> balance, bool balanceFetched, std::string_view operability,
    bool isDefaultAccount, bool areTestNetworksEnabled, bool hideFromTotalBalance);

// A zero amount without token, symbol or decimals, stripping trailing zeroes.
std::shared_ptr<CurrencyAmount> newZeroBalance();

// The account shown when a key pair has none: empty texts, a zero balance that counts as
// fetched, fully operable.
std::shared_ptr<KeyPairAccountItem> newEmptyKeyPairAccountItem();

class KeyPairAccountModel : public ObjectListModel<KeyPairAccountItem> {
  MIRVOK_QOBJECT

 public:
  using ItemPtr = std::shared_ptr<KeyPairAccountItem>;

  void addItem(ItemPtr item) { appendRow(std::move(item)); }
  // An index outside the rows does nothing.
  void removeItemAtIndex(int index) { removeRow(index); }
  // Removes the first account whose address matches without regard to ASCII letter case.
  void removeItemByAddress(std::string_view address);
};

namespace keypair_account_roles {
inline constexpr auto list =
    dispatch::roleList(dispatch::RolesOf<KeyPairAccountModel>::role<std::identity{}>("account"));
}  // namespace keypair_account_roles

// The one role of a key pair's accounts: the row's account.
inline constexpr dispatch::RoleTable keyPairAccountRoles{"KeyPairAccountModel", 257,
                                                         keypair_account_roles::list.names,
                                                         keypair_account_roles::list.readers};

}  // namespace modules::shared
