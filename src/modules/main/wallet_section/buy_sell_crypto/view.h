#pragma once

// The on-ramp providers ("View", published as "walletSectionBuySellCrypto"): the providers
// model, whether a provider list is on its way, and each provider address as it arrives, with
// the uuid QML asked under. UI thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "dispatch/qvariant.h"
#include "modules/main/wallet_section/buy_sell_crypto/io_interface.h"
#include "modules/main/wallet_section/buy_sell_crypto/models.h"
#include "modules/shared/screen.h"

namespace modules::main::wallet_section::buy_sell_crypto {

class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  explicit View(ModuleInterface& delegate);
  void release() override;

  dispatch::QVariant getModel() const { return modelVariant_.copy(); }
  bool getIsFetching() const { return isFetching_; }
  // Sends only the parameters that are set: an empty address or symbol, or a chain id of 0 or
  // less, are left out.
  void fetchProviderUrl(const std::string& uuid, const std::string& providerID, bool isRecurrent,
                        const std::string& destinationAccountAddress, std::int64_t chainID,
                        const std::string& symbol);

  void setIsFetching(bool value);
  void setItems(std::vector<RampProviderItem> items);
  void emitProviderUrlReady(const std::string& uuid, const std::string& url) {
    emitSignal("providerUrlReady", uuid, url);
  }
  Model& model() const { return *model_; }

 private:
  std::shared_ptr<Model> model_;
  dispatch::QVariant modelVariant_;
  bool isFetching_ = false;
};

}  // namespace modules::main::wallet_section::buy_sell_crypto
