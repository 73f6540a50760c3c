/*
 * Carries requests from the buy and sell view to the ramp service and the service's answers back
 * to the view. Fetching providers or an address only starts the work; the result comes later as an
 * event, whose handler updates the view.
 */
#include "modules/main/wallet_section/buy_sell_crypto/module.h"

namespace modules::main::wallet_section::buy_sell_crypto {

namespace ramp = services::ramp;

Module::Module(wallet_section::ModuleInterface& delegate, const Services& services)
    : delegate_(delegate), events_(services.events), rampService_(services.rampService) {}

void Module::load() {
  publish("walletSectionBuySellCrypto");
  // Loading again does not add a second set of handlers.
  if (events_ && !subscriptions_) {
    subscriptions_ = std::make_unique<backend::Subscriptions>(events_);
    subscriptions_->on(ramp::cryptoRampProvidersReady, [this](const ramp::CryptoRampArgs& args) {
      updateRampProviders(args.data);
    });
    subscriptions_->on(ramp::cryptoRampUrlReady, [this](const ramp::CryptoRampUrlArgs& args) {
      onRampProviderUrlReady(args.uuid, args.url);
    });
  }
  loadView();
}

void Module::release() {
  // The handlers capture this module and reach its view, so they are dropped before the view is
  // released.
  subscriptions_.reset();
  LeafScreenModule::release();
}

void Module::fetchProviders() {
  if (rampService_) rampService_->fetchCryptoRampProviders();
  view_->setIsFetching(true);
}

void Module::fetchProviderUrl(const std::string& uuid, const std::string& providerID,
                              const ramp::CryptoRampParametersDto& parameters) {
  if (rampService_) rampService_->fetchCryptoRampUrl(uuid, providerID, parameters);
}

void Module::updateRampProviders(const std::vector<ramp::CryptoRampDto>& providers) {
  std::vector<RampProviderItem> items;
  for (const auto& provider : providers) items.push_back(rampProviderItemOf(provider));
  // The rows are replaced before the flag is cleared, so QML finds the new list when fetching
  // ends. An empty answer clears the list.
  view_->setItems(std::move(items));
  view_->setIsFetching(false);
}

void Module::onRampProviderUrlReady(const std::string& uuid, const std::string& url) {
  view_->emitProviderUrlReady(uuid, url);
}

}  // namespace modules::main::wallet_section::buy_sell_crypto
