/*
 * Registers accounts and their list with QML, stores what the setters receive, and builds items,
 * including the placeholder that stands in for a missing account. A setter first stores the value
 * and then emits the signal that the class registration ties to the property, so a binding that
 * reads again finds the new value. Signal names are plain text in both places and have to match by
 * hand. The list adds only a search by address here and leaves the removal itself to the
 * index-based method.
 */
#include "modules/shared/keypair_account_model.h"

#include <utility>

#include "dispatch/class_builder.h"
#include "global/text_helpers.h"

namespace modules::shared {

// The texts are copied into strings, so the views need to last only for this call. Seven text
// parameters stand in a row, so two swapped arguments still compile; check the order at every
// call. No signal is emitted here.
KeyPairAccountItem::KeyPairAccountItem(std::string_view name, std::string_view path,
                                       std::string_view address, std::string_view pubKey,
                                       std::string_view emoji, std::string_view colorId,
                                       std::string_view icon,
                                       std::shared_ptr<CurrencyAmount> balance, bool balanceFetched,
                                       std::string_view operability, bool isDefaultAccount,
                                       bool areTestNetworksEnabled, bool hideFromTotalBalance)
    : name_(name),
      path_(path),
      address_(address),
      pubKey_(pubKey),
      operability_(operability),
      emoji_(emoji),
      colorId_(colorId),
      icon_(icon),
      balance_(std::move(balance)),
      balanceFetched_(balanceFetched),
      isDefaultAccount_(isDefaultAccount),
      areTestNetworksEnabled_(areTestNetworksEnabled),
      hideFromTotalBalance_(hideFromTotalBalance) {}

const dispatch::ClassInfo& KeyPairAccountItem::staticClassInfo() {
  using Item = KeyPairAccountItem;
  // Built once, at the first call, and shared by all items. `balanceFetched` names balanceChanged
  // as its signal because the two values change together. `hideFromTotalBalance` is described by
  // hand: its read goes by name to the slot registered just before, so renaming one means renaming
  // the other.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<Item>("KeyPairAccountItem")
          .signal("nameChanged")
          .signal("pathChanged")
          .signal("addressChanged")
          .signal("pubKeyChanged")
          .signal("operabilityChanged")
          .signal("emojiChanged")
          .signal("colorIdChanged")
          .signal("iconChanged")
          .signal("balanceChanged")
          .signal("isDefaultAccountChanged")
          .signal("hideFromTotalBalanceChanged")
          .property("name", &Item::getName, &Item::setName, "nameChanged")
          .property("path", &Item::getPath, &Item::setPath, "pathChanged")
          .property("address", &Item::getAddress, &Item::setAddress, "addressChanged")
          .property("pubKey", &Item::getPubKey, &Item::setPubKey, "pubKeyChanged")
          .property("operability", &Item::getOperability, &Item::setOperability,
                    "operabilityChanged")
          .property("emoji", &Item::getEmoji, &Item::setEmoji, "emojiChanged")
          .property("colorId", &Item::getColorId, &Item::setColorId, "colorIdChanged")
          .property("icon", &Item::getIcon, &Item::setIcon, "iconChanged")
          .property("balance", &Item::getBalance, "balanceChanged")
          .property("balanceFetched", &Item::getBalanceFetched, "balanceChanged")
          .property("isDefaultAccount", &Item::getIsDefaultAccount, "isDefaultAccountChanged")
          .slot("hideFromTotalBalance", &Item::hideFromTotalBalance)
          .property({"hideFromTotalBalance", dispatch::MetaType::Bool, "hideFromTotalBalance", "",
                     "hideFromTotalBalanceChanged"})
          .build();
  return info;
}

// Does not compare with the old value, so a binding that writes back on its own signal would keep
// triggering itself. The field must be assigned before the signal goes out, or listeners would
// read the old text.
void KeyPairAccountItem::setText(std::string& field, std::string_view value, const char* signal) {
  field = value;
  emitSignal(signal);
}

void KeyPairAccountItem::setName(std::string_view value) {
  setText(name_, value, "nameChanged");
}
void KeyPairAccountItem::setPath(std::string_view value) {
  setText(path_, value, "pathChanged");
}
void KeyPairAccountItem::setAddress(std::string_view value) {
  setText(address_, value, "addressChanged");
}
void KeyPairAccountItem::setPubKey(std::string_view value) {
  setText(pubKey_, value, "pubKeyChanged");
}
void KeyPairAccountItem::setOperability(std::string_view value) {
  setText(operability_, value, "operabilityChanged");
}
void KeyPairAccountItem::setEmoji(std::string_view value) {
  setText(emoji_, value, "emojiChanged");
}
void KeyPairAccountItem::setColorId(std::string_view value) {
  setText(colorId_, value, "colorIdChanged");
}
void KeyPairAccountItem::setIcon(std::string_view value) {
  setText(icon_, value, "iconChanged");
}

// The flag is set before the one signal that covers both properties; emitted earlier, it would let
// a listener see the new amount still marked as not fetched. Nothing here sets the flag back to
// false, and a null balance counts as fetched too.
void KeyPairAccountItem::setBalance(std::shared_ptr<CurrencyAmount> balance) {
  balance_ = std::move(balance);
  balanceFetched_ = true;
  emitSignal("balanceChanged");
}

void KeyPairAccountItem::setHideFromTotalBalance(bool value) {
  hideFromTotalBalance_ = value;
  emitSignal("hideFromTotalBalanceChanged");
}

std::shared_ptr<KeyPairAccountItem> newKeyPairAccountItem(
    std::string_view name, std::string_view path, std::string_view address, std::string_view pubKey,
    std::string_view emoji, std::string_view colorId, std::string_view icon,
    std::shared_ptr<CurrencyAmount> balance, bool balanceFetched, std::string_view operability,
    bool isDefaultAccount, bool areTestNetworksEnabled, bool hideFromTotalBalance) {
  return dispatch::make<KeyPairAccountItem>(
      name, path, address, pubKey, emoji, colorId, icon, std::move(balance), balanceFetched,
      operability, isDefaultAccount, areTestNetworksEnabled, hideFromTotalBalance);
}

std::shared_ptr<CurrencyAmount> newZeroBalance() {
  return services::currency::newCurrencyAmount(0, "", "", 0, true);
}

// The first `true` marks the balance as fetched, and the three `false` values mean not the default
// account, no test networks and not hidden from the total.
std::shared_ptr<KeyPairAccountItem> newEmptyKeyPairAccountItem() {
  return newKeyPairAccountItem("", "", "", "", "", "", "", newZeroBalance(), true, "fully", false,
                               false, false);
}

const dispatch::ClassInfo& KeyPairAccountModel::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<KeyPairAccountModel>("KeyPairAccountModel")
          .signal("countChanged")
          .property("count", &KeyPairAccountModel::getCount, "countChanged")
          .roles(keyPairAccountRoles)
          .build();
  return info;
}

// Removes at most one row, the lowest that matches; no match leaves the list alone. With "0xAB" in
// row 0 and "0xab" in row 1, a call with "0xAb" takes row 0, and a second call takes the other.
void KeyPairAccountModel::removeItemByAddress(std::string_view address) {
  for (std::size_t row = 0; row < items_.size(); ++row) {
    if (global::equalsIgnoringAsciiCase(items_[row]->getAddress(), address)) {
      removeItemAtIndex(static_cast<int>(row));
      // Leaving at once matters: the removal shifts the later rows down, so going on with `row` +
      // 1 would skip the account that has just moved into this place.
      return;
    }
  }
}

}  // namespace modules::shared
