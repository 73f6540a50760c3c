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
class Module : public ModuleInterface {
 public:
  Module(wallet_section::ModuleInterface& delegate, const Services& services);

  void load() override;
  bool isLoaded() override { return moduleLoaded_; }
  void viewDidLoad() override;
  dispatch::QVariant getModuleAsVariant() override { return view_.variant().copy(); }
  void release() override;

  void fetchProviders() override;
  void fetchProviderUrl(const std::string& uuid, const std::string& providerID,
                        const services::ramp::CryptoRampParametersDto& parameters) override;
  void updateRampProviders(const std::vector<services::ramp::CryptoRampDto>& providers) override;
  void onRampProviderUrlReady(const std::string& uuid, const std::string& url) override;

  View& view() const { return view_.view(); }

 private:
  wallet_section::ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::ramp::Service> rampService_;
  shared::OwnedView<View> view_;
  bool moduleLoaded_ = false;
  std::unique_ptr<backend::Subscriptions> subscriptions_;
};

}  // namespace modules::main::wallet_section::buy_sell_crypto
