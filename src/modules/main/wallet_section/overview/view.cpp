/*
 * Holds the overview header and tells QML about it field by field. One table yields both the
 * change signals and the properties, while the getters are registered as slots that the properties
 * name. The view takes over each balance given to it and releases it when another replaces it or
 * the view itself is released.
 */
#include "modules/main/wallet_section/overview/view.h"

#include <utility>

#include "dispatch/class_builder.h"

namespace modules::main::wallet_section::overview {

namespace {

// {"a", "b"} gives "a;b". The separator depends on the text so far, so empty texts at the start
// leave none.
std::string joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const auto& text : texts) {
    if (!out.empty()) out += ';';
    out += text;
  }
  return out;
}

}  // namespace

const dispatch::ClassInfo& View::staticClassInfo() {
  using dispatch::MetaType;
  static const dispatch::ClassInfo info = [] {
    dispatch::ClassBuilder<View> builder("View");
    // One row per property. The read text must equal a slot name registered below, including the
    // small b in "getbalanceLoading".
    struct Face {
      const char* property;
      MetaType type;
      const char* read;
    };
    static constexpr Face faces[] = {
        {"name", MetaType::QVariant, "getName"},
        {"mixedcaseAddress", MetaType::QString, "getMixedcaseAddress"},
        {"currencyBalance", MetaType::QVariant, "getCurrencyBalance"},
        {"ens", MetaType::QVariant, "getEns"},
        {"balanceLoading", MetaType::QVariant, "getbalanceLoading"},
        {"colorId", MetaType::QVariant, "getColorId"},
        {"emoji", MetaType::QVariant, "getEmoji"},
        {"isAllAccounts", MetaType::QVariant, "getIsAllAccounts"},
        {"colorIds", MetaType::QVariant, "getColorIds"},
        {"isWatchOnlyAccount", MetaType::Bool, "getIsWatchOnlyAccount"},
        {"canSend", MetaType::Bool, "getCanSend"}};
    // Makes "nameChanged" from "name" and so on. setData and setCurrencyBalance emit these names
    // as plain texts, so renaming a row means changing them too.
    for (const auto& face : faces) builder.signal(std::string(face.property) + "Changed");
    builder.slot("getName", &View::getName)
        .slot("getMixedcaseAddress", &View::getMixedcaseAddress)
        .slot("getCurrencyBalance", &View::getCurrencyBalance)
        .slot("getEns", &View::getEns)
        .slot("getbalanceLoading", &View::getbalanceLoading)
        .slot("getColorId", &View::getColorId)
        .slot("getEmoji", &View::getEmoji)
        .slot("getIsAllAccounts", &View::getIsAllAccounts)
        .slot("getColorIds", &View::getColorIds)
        .slot("getIsWatchOnlyAccount", &View::getIsWatchOnlyAccount)
        .slot("getCanSend", &View::getCanSend);
    for (const auto& face : faces)
      builder.property(
          {face.property, face.type, face.read, "", std::string(face.property) + "Changed"});
    return builder.build();
  }();
  return info;
}

// The balance is released and dropped before the base class lets go of the view;
// getCurrencyBalance returns null from then on.
void View::release() {
  if (currencyBalance_) currencyBalance_->release();
  currencyBalance_.reset();
  ScreenView::release();
}

void View::setData(const OverviewItem& item) {
  // Stores before it emits, so a handler that reads the property gets the new value. An equal
  // value emits nothing.
  const auto update = [this](auto& field, const auto& value, std::string_view signal) {
    if (field == value) return;
    field = value;
    emitSignal(signal);
  };
  // The fields change one at a time: a handler of "nameChanged" still sees the previous address,
  // colour and flags.
  update(name_, item.name, "nameChanged");
  update(mixedcaseAddress_, item.mixedcaseAddress, "mixedcaseAddressChanged");
  update(ens_, item.ens, "ensChanged");
  update(balanceLoading_, item.balanceLoading, "balanceLoadingChanged");
  update(colorId_, item.colorId, "colorIdChanged");
  // Compared in joined form, since the field holds the text and not the list.
  update(colorIds_, joined(item.colorIds), "colorIdsChanged");
  update(emoji_, item.emoji, "emojiChanged");
  update(isWatchOnlyAccount_, item.isWatchOnlyAccount, "isWatchOnlyAccountChanged");
  update(canSend_, item.canSend, "canSendChanged");
  update(isAllAccounts_, item.isAllAccounts, "isAllAccountsChanged");
}

void View::setCurrencyBalance(std::shared_ptr<services::currency::CurrencyAmount> balance) {
  // The new balance is in place before the signal, and the old one is released only after it, so
  // handlers can move over while the old object is still usable. Passing the current object again
  // must not release it, hence the comparison.
  auto old = std::exchange(currencyBalance_, std::move(balance));
  emitSignal("currencyBalanceChanged");
  if (old && old != currencyBalance_) old->release();
}

}  // namespace modules::main::wallet_section::overview
