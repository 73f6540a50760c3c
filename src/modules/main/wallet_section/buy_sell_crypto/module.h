#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/subscriptions.h"
#include "modules/main/services.h"
#include "modules/main/wallet_section/buy_sell_crypto/io_interface.h"
#include "modules/main/wallet_section/buy_sell_crypto/view.h"
#include "modules/main/wallet_section/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::main::wallet_section::buy_sell_crypto {

// The on-ramp providers and their purchase addresses. Both come from the ramp service's tasks
// as events; an address answer is passed on with its uuid and nothing is kept of pending
// requests. Its handlers are kept by id and dropped on release. UI thread only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(wallet_section::ModuleInterface& delegate, const Services& services);

  void load() override;
  void release() override;

  void fetchProviders() override;
  void fetchProviderUrl(const std::string& uuid, const std::string& providerID,
                        const services::ramp::CryptoRampParametersDto& parameters) override;
  void updateRampProviders(const std::vector<services::ramp::CryptoRampDto>& providers) override;
  void onRampProviderUrlReady(const std::string& uuid, const std::string& url) override;

 private:
  void didLoad() override { delegate_.buySellCryptoModuleDidLoad(); }

  wallet_section::ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::ramp::Service> rampService_;
  std::unique_ptr<backend::Subscriptions> subscriptions_;
};

}  // namespace modules::main::wallet_section::buy_sell_crypto
