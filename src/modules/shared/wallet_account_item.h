#pragma once

// One wallet account as QML sees it outside the key pair screens (`WalletAccountItem`), and the
// wallet screens' richer form of it (`wallet_accounts::Item`, QML class "Item", based on the
// first): its creation time, a loading flag, its balance in the user's currency and whether it
// may send. Owners change items in place; every setter emits, changed or not. UI thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dispatch/qobject_base.h"
#include "services/currency/currency_amount.h"
#include "services/currency/currency_format.h"
#include "services/wallet_account/dto/wallet_account.h"

namespace modules::shared {

class WalletAccountItem : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  WalletAccountItem(std::string name, std::string address, std::string colorId, std::string emoji,
                    std::string walletType, std::string path, std::string keyUid,
                    bool migratedToColdWallet, std::int64_t position, std::string operability,
                    bool areTestNetworksEnabled, bool hideFromTotalBalance);

  const std::string& name() const { return name_; }
  const std::string& address() const { return address_; }
  const std::string& mixedcaseAddress() const { return mixedcaseAddress_; }
  const std::string& colorId() const { return colorId_; }
  const std::string& emoji() const { return emoji_; }
  const std::string& walletType() const { return walletType_; }
  const std::string& path() const { return path_; }
  const std::string& keyUid() const { return keyUid_; }
  bool migratedToColdWallet() const { return migratedToColdWallet_; }
  std::int64_t getPosition() const { return position_; }
  const std::string& getOperability() const { return operability_; }
  bool areTestNetworksEnabled() const { return areTestNetworksEnabled_; }
  bool hideFromTotalBalance() const { return hideFromTotalBalance_; }

  void setPosition(std::int64_t value);
  void setOperability(std::string_view value);
  void setHideFromTotalBalance(bool value);
  void setName(std::string_view value);
  void setColorId(std::string_view value);
  void setEmoji(std::string_view value);
  // Not a QML setter: the wallet screens' items take the record's checksum form.
  void setMixedcaseAddress(std::string_view value) { mixedcaseAddress_ = value; }

 private:
  std::string name_;
  std::string address_;
  std::string mixedcaseAddress_;
  std::string colorId_;
  std::string emoji_;
  std::string walletType_;
  std::string path_;
  std::string keyUid_;
  bool migratedToColdWallet_;
  std::int64_t position_;
  std::string operability_;
  bool areTestNetworksEnabled_;
  bool hideFromTotalBalance_;
};

std::shared_ptr<WalletAccountItem> newWalletAccountItem(
    std::string_view name, std::string_view address, std::string_view colorId,
    std::string_view emoji, std::string_view walletType, std::string_view path,
    std::string_view keyUid, bool migratedToColdWallet, std::int64_t position,
    std::string_view operability, bool areTestNetworksEnabled, bool hideFromTotalBalance);

namespace wallet_accounts {

using services::currency::CurrencyAmount;

class Item : public WalletAccountItem {
  MIRVOK_QOBJECT

 public:
  using WalletAccountItem::WalletAccountItem;

  // The balance object goes with the item.
  void release() override;

  std::int64_t createdAt() const { return createdAt_; }
  bool assetsLoading() const { return assetsLoading_; }
  bool isWallet() const { return isWallet_; }
  bool canSend() const { return canSend_; }
  const std::shared_ptr<CurrencyAmount>& currencyBalance() const { return currencyBalance_; }
  std::shared_ptr<CurrencyAmount> getCurrencyBalanceAsQVariant() const { return currencyBalance_; }

  // Takes the new balance object and releases the one it replaces.
  void setCurrencyBalance(std::shared_ptr<CurrencyAmount> value);
  void setCreatedAt(std::int64_t value) { createdAt_ = value; }
  void setAssetsLoading(bool value) { assetsLoading_ = value; }
  void setIsWallet(bool value) { isWallet_ = value; }
  void setCanSend(bool value) { canSend_ = value; }

 private:
  std::int64_t createdAt_ = 0;
  bool assetsLoading_ = false;
  std::shared_ptr<CurrencyAmount> currencyBalance_;
  bool isWallet_ = false;
  bool canSend_ = false;
};

}  // namespace wallet_accounts

// Whether the account may send: never a watch-only one, else when its key is held
// ("fully" or "partially" operable).
bool accountCanSend(std::string_view walletType, std::string_view operable);

// A new amount in the format's currency; core::ValueError for a number of decimals to show that
// is negative (read as a signed integer).
std::shared_ptr<services::currency::CurrencyAmount> currencyAmountToItem(
    double amount, const services::currency::CurrencyFormatDto& format);

// The wallet screens' item of an account record: operability "fully" (the record's only
// decides `canSend`), loading when the record or the caller is.
std::shared_ptr<wallet_accounts::Item> walletAccountToWalletAccountsItem(
    const services::wallet_account::WalletAccountDto& account, bool migratedToColdWallet,
    double currencyBalance, const services::currency::CurrencyFormatDto& currencyFormat,
    bool areTestNetworksEnabled, bool loading);

}  // namespace modules::shared
