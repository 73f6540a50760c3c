/*
 * Holds the data of one wallet account for QML and builds the richer item of the wallet screens
 * from an account record. The base item's setters, apart from the inline one for the mixed-case
 * address, go through one helper that stores a value and then signals, without comparing old and
 * new. The derived item adds a balance object that it owns: replacing the balance releases the
 * former one, and releasing the item releases the current one. The conversion at the end creates
 * the balance first, then the item, and fills in the fields the constructor does not take.
 */
#include "modules/shared/wallet_account_item.h"

#include <limits>
#include <utility>

#include "core/error.h"
#include "dispatch/class_builder.h"

namespace modules::shared {

const dispatch::ClassInfo& WalletAccountItem::staticClassInfo() {
  using W = WalletAccountItem;
  using dispatch::MetaType;
  // Only position and operability are registered with a setter. The other properties are read
  // through the slot they name, and their C++ setters are not registered, although they emit the
  // same change signals. The test-network flag is not exposed at all.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<W>("WalletAccountItem")
          .signal("nameChanged")
          .signal("addressChanged")
          .signal("mixedcaseAddressChanged")
          .signal("colorIdChanged")
          .signal("emojiChanged")
          .signal("walletTypeChanged")
          .signal("pathChanged")
          .signal("keyUidChanged")
          .signal("migratedToColdWalletChanged")
          .signal("positionChanged")
          .signal("operabilityChanged")
          .signal("hideFromTotalBalanceChanged")
          .slot("name", &W::name)
          .slot("address", &W::address)
          .slot("mixedcaseAddress", &W::mixedcaseAddress)
          .slot("colorId", &W::colorId)
          .slot("emoji", &W::emoji)
          .slot("walletType", &W::walletType)
          .slot("path", &W::path)
          .slot("keyUid", &W::keyUid)
          .slot("migratedToColdWallet", &W::migratedToColdWallet)
          .property("position", &W::getPosition, &W::setPosition, "positionChanged")
          .property("operability", &W::getOperability, &W::setOperability, "operabilityChanged")
          .slot("hideFromTotalBalance", &W::hideFromTotalBalance)
          .property({"name", MetaType::QString, "name", "", "nameChanged"})
          .property({"address", MetaType::QString, "address", "", "addressChanged"})
          .property({"mixedcaseAddress", MetaType::QString, "mixedcaseAddress", "",
                     "mixedcaseAddressChanged"})
          .property({"colorId", MetaType::QString, "colorId", "", "colorIdChanged"})
          .property({"emoji", MetaType::QString, "emoji", "", "emojiChanged"})
          .property({"walletType", MetaType::QString, "walletType", "", "walletTypeChanged"})
          .property({"path", MetaType::QString, "path", "", "pathChanged"})
          .property({"keyUid", MetaType::QString, "keyUid", "", "keyUidChanged"})
          .property({"migratedToColdWallet", MetaType::Bool, "migratedToColdWallet", "",
                     "migratedToColdWalletChanged"})
          .property({"hideFromTotalBalance", MetaType::Bool, "hideFromTotalBalance", "",
                     "hideFromTotalBalanceChanged"})
          .build();
  return info;
}

// The strings are taken by value and moved into place. The mixed-case address is not a parameter
// and stays empty until `setMixedcaseAddress` is called.
WalletAccountItem::WalletAccountItem(std::string name, std::string address, std::string colorId,
                                     std::string emoji, std::string walletType, std::string path,
                                     std::string keyUid, bool migratedToColdWallet,
                                     std::int64_t position, std::string operability,
                                     bool areTestNetworksEnabled, bool hideFromTotalBalance)
    : name_(std::move(name)),
      address_(std::move(address)),
      colorId_(std::move(colorId)),
      emoji_(std::move(emoji)),
      walletType_(std::move(walletType)),
      path_(std::move(path)),
      keyUid_(std::move(keyUid)),
      migratedToColdWallet_(migratedToColdWallet),
      position_(position),
      operability_(std::move(operability)),
      areTestNetworksEnabled_(areTestNetworksEnabled),
      hideFromTotalBalance_(hideFromTotalBalance) {}

namespace {

// Every setter stores and announces, changed or not.
template <class Field, class Value>
void storeAndEmit(dispatch::QObjectBase& item, Field& field, const Value& value,
                  std::string_view signal) {
  // Stored before the signal, so a listener that reads the property back gets the new value. As
  // equal values signal too, a listener that writes the same property back sets off another
  // signal.
  field = value;
  item.emitSignal(signal);
}

}  // namespace

void WalletAccountItem::setPosition(std::int64_t value) {
  // The signal name is plain text and has to match one registered in `staticClassInfo`; the
  // compiler does not check it.
  storeAndEmit(*this, position_, value, "positionChanged");
}
// On a `wallet_accounts::Item` this leaves `canSend` as it was, since that flag is stored
// separately.
void WalletAccountItem::setOperability(std::string_view value) {
  storeAndEmit(*this, operability_, value, "operabilityChanged");
}
void WalletAccountItem::setHideFromTotalBalance(bool value) {
  storeAndEmit(*this, hideFromTotalBalance_, value, "hideFromTotalBalanceChanged");
}
void WalletAccountItem::setName(std::string_view value) {
  storeAndEmit(*this, name_, value, "nameChanged");
}
void WalletAccountItem::setColorId(std::string_view value) {
  storeAndEmit(*this, colorId_, value, "colorIdChanged");
}
void WalletAccountItem::setEmoji(std::string_view value) {
  storeAndEmit(*this, emoji_, value, "emojiChanged");
}

// Copies every view into an owned string, so the caller's text need only last for the call. Many
// neighbouring parameters share a type, so swapped arguments would still compile.
std::shared_ptr<WalletAccountItem> newWalletAccountItem(
    std::string_view name, std::string_view address, std::string_view colorId,
    std::string_view emoji, std::string_view walletType, std::string_view path,
    std::string_view keyUid, bool migratedToColdWallet, std::int64_t position,
    std::string_view operability, bool areTestNetworksEnabled, bool hideFromTotalBalance) {
  return dispatch::make<WalletAccountItem>(
      std::string(name), std::string(address), std::string(colorId), std::string(emoji),
      std::string(walletType), std::string(path), std::string(keyUid), migratedToColdWallet,
      position, std::string(operability), areTestNetworksEnabled, hideFromTotalBalance);
}

namespace wallet_accounts {

// Passing the base class's info carries its properties and signals over, and only the balance is
// added. The creation time, loading flag, wallet flag and `canSend` are reachable from C++ alone.
const dispatch::ClassInfo& Item::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<Item>("Item", WalletAccountItem::staticClassInfo())
          .signal("currencyBalanceChanged")
          .slot("getCurrencyBalanceAsQVariant", &Item::getCurrencyBalanceAsQVariant)
          .property({"currencyBalance", dispatch::MetaType::QVariant,
                     "getCurrencyBalanceAsQVariant", "", "currencyBalanceChanged"})
          .build();
  return info;
}

// The balance is released before the base part; an item that was never given one skips that step.
void Item::release() {
  if (currencyBalance_) currencyBalance_->release();
  WalletAccountItem::release();
}

void Item::setCurrencyBalance(std::shared_ptr<CurrencyAmount> value) {
  // The old balance is held in a local until the signal has been sent, so listeners can switch to
  // the new object while the old one still exists.
  auto old = std::exchange(currencyBalance_, std::move(value));
  emitSignal("currencyBalanceChanged");
  // Setting the same object again must not release it, as the item still uses it. A null argument
  // clears the balance and releases the old one.
  if (old && old != currencyBalance_) old->release();
}

}  // namespace wallet_accounts

bool accountCanSend(std::string_view walletType, std::string_view operable) {
  // The type outranks operability: "watch" with "fully" gives false, while another type with
  // "partially" gives true. Matching is exact and case-sensitive, and any other operability gives
  // false.
  if (walletType == "watch") return false;
  return operable == "fully" || operable == "partially";
}

std::shared_ptr<services::currency::CurrencyAmount> currencyAmountToItem(
    double amount, const services::currency::CurrencyFormatDto& format) {
  // One unsigned comparison covers both negative and oversized counts: -1 compares as
  // 18446744073709551615, far above 2147483647. It must come before the cast to int below, which
  // could otherwise change the value.
  if (format.displayDecimals > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
    throw core::ValueError("displayDecimals must not be negative");
  return services::currency::newCurrencyAmount(amount, format.key, format.symbol,
                                               static_cast<int>(format.displayDecimals),
                                               format.stripTrailingZeroes);
}

std::shared_ptr<wallet_accounts::Item> walletAccountToWalletAccountsItem(
    const services::wallet_account::WalletAccountDto& account, bool migratedToColdWallet,
    double currencyBalance, const services::currency::CurrencyFormatDto& currencyFormat,
    bool areTestNetworksEnabled, bool loading) {
  // Made first, so an invalid format throws before any item exists.
  auto balance = currencyAmountToItem(currencyBalance, currencyFormat);
  auto item = dispatch::make<wallet_accounts::Item>(
      account.name, account.address, account.colorId, account.emoji, account.walletType,
      account.path, account.keyUid, migratedToColdWallet, account.position, "fully",
      areTestNetworksEnabled, account.hideFromTotalBalance);
  // This setter emits nothing, so the value belongs here, before the item is handed out.
  item->setMixedcaseAddress(account.mixedcaseAddress);
  item->setCreatedAt(account.createdAt);
  item->setIsWallet(account.isWallet);
  item->setAssetsLoading(account.assetsLoading || loading);
  // Uses the record's own operability, not the fixed "fully" given to the constructor, so an
  // account can read as fully operable and still be unable to send.
  item->setCanSend(accountCanSend(account.walletType, account.operable));
  item->setCurrencyBalance(std::move(balance));
  return item;
}

}  // namespace modules::shared
