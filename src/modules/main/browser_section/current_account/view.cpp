/*
 * Publishes the account's values to QML and replaces them one at a time, emitting after each. The
 * properties have no setter name, so QML changes the account only through the forwarded switch,
 * which reaches the module and comes back as setValues(). The balance is an object rather than
 * text, so its replacement and the view's release also have to release it.
 */
#include "modules/main/browser_section/current_account/view.h"

#include <utility>

#include "dispatch/class_builder.h"

namespace modules::main::browser_section::current_account {

const dispatch::ClassInfo& View::staticClassInfo() {
  using dispatch::MetaType;
  // Built on the first call and shared by all instances; the names here are what QML binds to, so
  // renaming one breaks its bindings.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .signal("nameChanged")
          .signal("addressChanged")
          .signal("pathChanged")
          .signal("colorIdChanged")
          .signal("walletTypeChanged")
          .signal("currencyBalanceChanged")
          .signal("emojiChanged")
          .signal("connectedAccountDeleted")
          .slot("getName", &View::getName)
          .slot("getAddress", &View::getAddress)
          .slot("getPath", &View::getPath)
          .slot("getColorId", &View::getColorId)
          .slot("getWalletType", &View::getWalletType)
          .slot("getCurrencyBalance", &View::getCurrencyBalance)
          .slot("getEmoji", &View::getEmoji)
          .forward("switchAccountByAddress", &ModuleInterface::switchAccountByAddress, {"address"})
          .property({"name", MetaType::QVariant, "getName", "", "nameChanged"})
          .property({"address", MetaType::QVariant, "getAddress", "", "addressChanged"})
          .property({"path", MetaType::QVariant, "getPath", "", "pathChanged"})
          .property({"colorId", MetaType::QVariant, "getColorId", "", "colorIdChanged"})
          .property({"walletType", MetaType::QVariant, "getWalletType", "", "walletTypeChanged"})
          .property({"currencyBalance", MetaType::QVariant, "getCurrencyBalance", "",
                     "currencyBalanceChanged"})
          .property({"emoji", MetaType::QVariant, "getEmoji", "", "emojiChanged"})
          .build();
  return info;
}

void View::release() {
  // The pointer is null until a first account was set, hence the test.
  if (values_.currencyBalance) values_.currencyBalance->release();
  ScreenView::release();
}

void View::setValues(AccountValues values) {
  values_.name = std::move(values.name);
  // Signals go out between assignments: a handler of nameChanged that reads the address still gets
  // the previous account's.
  emitSignal("nameChanged");
  values_.address = std::move(values.address);
  emitSignal("addressChanged");
  values_.path = std::move(values.path);
  emitSignal("pathChanged");
  values_.colorId = std::move(values.colorId);
  emitSignal("colorIdChanged");
  values_.walletType = std::move(values.walletType);
  emitSignal("walletTypeChanged");
  // The old balance is held until QML has been told of the new one, since bindings may still point
  // at it. Replacing A by B emits with B in place, then releases A.
  auto replaced = std::exchange(values_.currencyBalance, std::move(values.currencyBalance));
  emitSignal("currencyBalanceChanged");
  // Being given the same object again must not release it, as it is still the one shown; on the
  // first call there is no old object at all.
  if (replaced && replaced != values_.currencyBalance) replaced->release();
  values_.emoji = std::move(values.emoji);
  emitSignal("emojiChanged");
}

}  // namespace modules::main::browser_section::current_account
