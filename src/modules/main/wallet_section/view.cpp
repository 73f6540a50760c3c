/*
 * Publishes the wallet section's state and commands to QML and keeps the values behind several of
 * its properties. Work such as changing the filter or opening a popup is forwarded to the module,
 * while the view's own slots answer from what it holds. Each setter here stores its value before
 * it emits the change signal, so a handler that reads the property back gets the new value. Some
 * setters stay silent when nothing changed and others emit on every call. The view owns the total
 * balance object and releases it when it is replaced or the view is released.
 */
#include "modules/main/wallet_section/view.h"

#include <utility>

#include "dispatch/class_builder.h"

namespace modules::main::wallet_section {

namespace {

// Tells setTotalCurrencyBalance whether a new total would look different. Display settings count
// as well as the number: the same amount with 2 display decimals instead of 4 is a change. The
// amounts are compared exactly, without a tolerance.
bool sameAmount(const services::currency::CurrencyAmount& a,
                const services::currency::CurrencyAmount& b) {
  return a.getAmount() == b.getAmount() && a.getTokenKey() == b.getTokenKey() &&
         a.getSymbol() == b.getSymbol() && a.getDisplayDecimals() == b.getDisplayDecimals() &&
         a.isStripTrailingZeroesActive() == b.isStripTrailingZeroesActive();
}

}  // namespace

const dispatch::ClassInfo& View::staticClassInfo() {
  using dispatch::MetaType;
  using M = ModuleInterface;
  // The lambda is called on the spot, so the builder can be filled in several steps and a loop
  // while the result is still a constant made once, on first use.
  static const dispatch::ClassInfo info = [] {
    dispatch::ClassBuilder<View> b("View");
    b.signal("currentCurrencyChanged")
        .signal<std::string>("filterChanged", {"addresses"})
        .signal("totalCurrencyBalanceChanged")
        .signal("addressFiltersChanged")
        .signal("displayAddAccountPopup")
        .signal("destroyAddAccountPopup")
        .signal<std::string>("walletAccountRemoved", {"address"})
        .signal("isNonArchivalNodeChanged")
        .signal<std::string, std::string>("txDecoded", {"txHash", "dataDecoded"})
        .signal("hasPairedDevicesChanged")
        .signal("keypairOperabilityForObservedAccountChanged")
        .signal("keypairImportModuleChanged")
        .signal("displayKeypairImportPopup")
        .signal("destroyKeypairImportPopup")
        .signal("walletReadyChanged")
        .signal("lastReloadTimestampChanged")
        .signal("isAccountTokensReloadingChanged");
    // The property table below refers to these entries by name, so renaming a getter here means
    // changing its row there too. A forwarded name may differ from the module's method:
    // getHasPairedDevices calls hasPairedDevices.
    b.forward("updateCurrency", &M::updateCurrency, {"currency"})
        .forward("getCurrentCurrency", &M::getCurrentCurrency)
        .slot("getTotalCurrencyBalance", &View::getTotalCurrencyBalance)
        .slot("getAddressFilters", &View::getAddressFilters)
        .forward("setFilterAddress", &M::setFilterAddress, {"address"})
        .forward("setFilterAllAddresses", &M::setFilterAllAddresses)
        .forward("getCurrencyAmount", &M::getCurrencyAmount, {"amount", "key"})
        .forward("runAddAccountPopup", &M::runAddAccountPopup, {"addingWatchOnlyAccount"})
        .forward("runEditAccountPopup", &M::runEditAccountPopup, {"address"})
        .forward("getAddAccountModule", &M::getAddAccountModule)
        .slot("getActivityController", &View::getActivityController)
        .slot("getCollectibleDetailsController", &View::getCollectibleDetailsController)
        .slot("getTmpActivityController0", &View::getTmpActivityController0)
        .slot("getTmpActivityController1", &View::getTmpActivityController1)
        .forward("fetchDecodedTxData", &M::fetchDecodedTxData, {"txHash", "data"})
        .slot("getIsNonArchivalNode", &View::getIsNonArchivalNode)
        .forward("getHasPairedDevices", &M::hasPairedDevices)
        .slot("getKeypairOperabilityForObservedAccount",
              &View::getKeypairOperabilityForObservedAccount)
        .forward("runKeypairImportPopup", &M::runKeypairImportPopup)
        .forward("getKeypairImportModule", &M::getKeypairImportModule)
        .slot("getWalletConnectController", &View::getWalletConnectController)
        .slot("getDappsConnectorController", &View::getDappsConnectorController)
        .slot("getWalletReady", &View::getWalletReady)
        .forward("getRpcStats", &M::getRpcStats)
        .forward("resetRpcStats", &M::resetRpcStats)
        .forward("canProfileProveOwnershipOfProvidedAddresses",
                 &M::canProfileProveOwnershipOfProvidedAddresses, {"addresses"})
        .forward("reloadAccountTokens", &M::reloadAccountTokens)
        .slot("getLastReloadTimestamp", &View::getLastReloadTimestamp)
        .slot("getIsAccountTokensReloading", &View::getIsAccountTokensReloading)
        .forward("isChecksumValidForAddress", &M::isChecksumValidForAddress, {"address"});
    // One row per property. read must name a getter registered above, and notify the signal that
    // tells QML to read again.
    struct Face {
      const char* property;
      MetaType type;
      const char* read;
      const char* notify;
    };
    // For walletReady, QML first reads through getWalletReady, and when walletReadyChanged is
    // emitted its bindings call the getter again. The type must suit what the getter returns.
    static constexpr Face faces[] = {
        {"currentCurrency", MetaType::QString, "getCurrentCurrency", "currentCurrencyChanged"},
        {"totalCurrencyBalance", MetaType::QVariant, "getTotalCurrencyBalance",
         "totalCurrencyBalanceChanged"},
        {"addressFilters", MetaType::QString, "getAddressFilters", "addressFiltersChanged"},
        {"addAccountModule", MetaType::QVariant, "getAddAccountModule", ""},
        {"activityController", MetaType::QVariant, "getActivityController", ""},
        {"collectibleDetailsController", MetaType::QVariant, "getCollectibleDetailsController", ""},
        {"tmpActivityController0", MetaType::QVariant, "getTmpActivityController0", ""},
        {"tmpActivityController1", MetaType::QVariant, "getTmpActivityController1", ""},
        {"isNonArchivalNode", MetaType::Bool, "getIsNonArchivalNode", "isNonArchivalNodeChanged"},
        {"hasPairedDevices", MetaType::Bool, "getHasPairedDevices", "hasPairedDevicesChanged"},
        {"keypairOperabilityForObservedAccount", MetaType::QString,
         "getKeypairOperabilityForObservedAccount", "keypairOperabilityForObservedAccountChanged"},
        {"keypairImportModule", MetaType::QVariant, "getKeypairImportModule",
         "keypairImportModuleChanged"},
        {"walletConnectController", MetaType::QVariant, "getWalletConnectController", ""},
        {"dappsConnectorController", MetaType::QVariant, "getDappsConnectorController", ""},
        {"walletReady", MetaType::Bool, "getWalletReady", "walletReadyChanged"},
        {"lastReloadTimestamp", MetaType::QVariant, "getLastReloadTimestamp",
         "lastReloadTimestampChanged"},
        {"isAccountTokensReloading", MetaType::Bool, "getIsAccountTokensReloading",
         "isAccountTokensReloadingChanged"}};
    // Runs after the signals and methods are registered, so the names in each row already exist in
    // the builder.
    for (const auto& face : faces)
      b.property({face.property, face.type, face.read, "", face.notify});
    return b.build();
  }();
  return info;
}

// The view takes over the caller's set of objects by move and holds it until release.
View::View(ModuleInterface& delegate, ViewObjects objects)
    : ScreenView(delegate), objects_(std::move(objects)) {}

// The total may never have been set, hence the check. Resetting the pointer makes a second call
// skip it, so the balance is released once. The held objects are dropped before the base class
// releases the view itself.
void View::release() {
  if (totalCurrencyBalance_) totalCurrencyBalance_->release();
  totalCurrencyBalance_.reset();
  objects_ = {};
  ScreenView::release();
}

// Takes over the object passed in: it is either kept or released here, so the caller must not
// release it as well. Pass a newly made amount and not the one already held, since an equal amount
// is released. Null is ignored, which leaves the last total in place and emits nothing.
void View::setTotalCurrencyBalance(std::shared_ptr<services::currency::CurrencyAmount> total) {
  if (!total) return;
  if (totalCurrencyBalance_ && sameAmount(*totalCurrencyBalance_, *total)) {
    // An equal total changes nothing on screen. The held object stays, so QML keeps a valid
    // reference, and the new one is released because nobody else will do it.
    total->release();
    return;
  }
  // The order matters: the new total is in place before the signal, so bindings pick it up, and
  // the old one is released only afterwards, because QML may refer to it until then. On the first
  // call there is no old one.
  auto old = std::exchange(totalCurrencyBalance_, std::move(total));
  emitSignal("totalCurrencyBalanceChanged");
  if (old) old->release();
}

// Emits even when the filter is the same as before, so callers that want to avoid needless updates
// must compare first.
void View::setAddressFilters(std::string_view addresses) {
  addressFilters_ = addresses;
  emitSignal("addressFiltersChanged");
}

void View::setKeypairOperabilityForObservedAccount(std::string_view operability) {
  keypairOperabilityForObservedAccount_ = operability;
  emitSignal("keypairOperabilityForObservedAccountChanged");
}

// Takes no value because it only ever raises the flag; no setter here lowers it. The signal goes
// out on every call, also when the flag was already set.
void View::setIsNonArchivalNode() {
  isNonArchivalNode_ = true;
  emitSignal("isNonArchivalNodeChanged");
}

// Setting the same time twice emits once. Any different value is accepted, including an earlier
// one.
void View::setLastReloadTimestamp(std::int64_t timestamp) {
  if (lastReloadTimestamp_ == timestamp) return;
  lastReloadTimestamp_ = timestamp;
  emitSignal("lastReloadTimestampChanged");
}

// Only a real switch is announced: true, true, false emits twice.
void View::setIsAccountTokensReloading(bool value) {
  if (isAccountTokensReloading_ == value) return;
  isAccountTokensReloading_ = value;
  emitSignal("isAccountTokensReloadingChanged");
}

// A one-way latch: the first call emits and later ones do nothing, so handlers of
// walletReadyChanged can treat it as happening once per view.
void View::setWalletReady() {
  if (walletReady_) return;
  walletReady_ = true;
  emitSignal("walletReadyChanged");
}

}  // namespace modules::main::wallet_section
