#pragma once

// The wallet section's QObject ("View", published as "walletSection"): what every wallet screen
// shares (the currency, the total balance, the filter's addresses as text, whether the section
// is ready, the observed account's key pair operability, a running token reload) and the
// section's popups and controllers as QVariants. It forwards all work to the module and holds,
// never makes nor deletes, the objects it is given. UI thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dispatch/qvariant.h"
#include "modules/main/wallet_section/io_interface.h"
#include "modules/shared/screen.h"
#include "services/currency/currency_amount.h"

namespace modules::main::wallet_section {

// The controllers the module hands its view at construction; an absent one stays empty.
struct ViewObjects {
  dispatch::QVariant activityController;
  dispatch::QVariant tmpActivityController0;
  dispatch::QVariant tmpActivityController1;
  dispatch::QVariant collectibleDetailsController;
  dispatch::QVariant wcController;
  dispatch::QVariant dappsConnectorController;
};

class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  explicit View(ModuleInterface& delegate, ViewObjects objects = {});
  void release() override;

  // QML readers; an object that does not exist answers an empty QVariant.
  std::shared_ptr<services::currency::CurrencyAmount> getTotalCurrencyBalance() const {
    return totalCurrencyBalance_;
  }
  const std::string& getAddressFilters() const { return addressFilters_; }
  dispatch::QVariant getActivityController() const { return objects_.activityController.copy(); }
  dispatch::QVariant getCollectibleDetailsController() const {
    return objects_.collectibleDetailsController.copy();
  }
  dispatch::QVariant getTmpActivityController0() const {
    return objects_.tmpActivityController0.copy();
  }
  dispatch::QVariant getTmpActivityController1() const {
    return objects_.tmpActivityController1.copy();
  }
  bool getIsNonArchivalNode() const { return isNonArchivalNode_; }
  const std::string& getKeypairOperabilityForObservedAccount() const {
    return keypairOperabilityForObservedAccount_;
  }
  dispatch::QVariant getWalletConnectController() const { return objects_.wcController.copy(); }
  dispatch::QVariant getDappsConnectorController() const {
    return objects_.dappsConnectorController.copy();
  }
  bool getWalletReady() const { return walletReady_; }
  dispatch::QVariant getLastReloadTimestamp() const {
    return dispatch::QVariant(lastReloadTimestamp_);
  }
  std::int64_t lastReloadTimestamp() const { return lastReloadTimestamp_; }
  bool getIsAccountTokensReloading() const { return isAccountTokensReloading_; }

  // The module's operations on its view.
  // Takes the new total unless it equals the held one in every field; emits only then.
  void setTotalCurrencyBalance(std::shared_ptr<services::currency::CurrencyAmount> total);
  // Announced every time, even with the same text.
  void setAddressFilters(std::string_view addresses);
  void setKeypairOperabilityForObservedAccount(std::string_view operability);
  void setIsNonArchivalNode();
  void setLastReloadTimestamp(std::int64_t timestamp);
  void setIsAccountTokensReloading(bool value);
  // Once: false to true, never back.
  void setWalletReady();

  void emitCurrentCurrencyChanged() { emitSignal("currentCurrencyChanged"); }
  void emitFilterChanged(std::string_view addresses) { emitSignal("filterChanged", addresses); }
  void emitWalletAccountRemoved(std::string_view address) {
    emitSignal("walletAccountRemoved", address);
  }
  void emitTxDecoded(std::string_view txHash, std::string_view dataDecoded) {
    emitSignal("txDecoded", txHash, dataDecoded);
  }
  void emitHasPairedDevicesChanged() { emitSignal("hasPairedDevicesChanged"); }
  void emitDisplayAddAccountPopup() { emitSignal("displayAddAccountPopup"); }
  void emitDestroyAddAccountPopup() { emitSignal("destroyAddAccountPopup"); }
  void emitDisplayKeypairImportPopup() { emitSignal("displayKeypairImportPopup"); }
  void emitDestroyKeypairImportPopup() { emitSignal("destroyKeypairImportPopup"); }
  void emitKeypairImportModuleChanged() { emitSignal("keypairImportModuleChanged"); }

 private:
  std::shared_ptr<services::currency::CurrencyAmount> totalCurrencyBalance_;
  ViewObjects objects_;
  bool isNonArchivalNode_ = false;
  std::string keypairOperabilityForObservedAccount_;
  bool walletReady_ = false;
  std::string addressFilters_;
  bool isAccountTokensReloading_ = false;
  std::int64_t lastReloadTimestamp_ = 0;
};

}  // namespace modules::main::wallet_section
