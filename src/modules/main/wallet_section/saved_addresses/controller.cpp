/*
 * Links the saved addresses screen to the event bus and the services. Two events make the module
 * reload its list, and two others pass on the outcome of an update or a deletion with its error
 * text.
 */
#include "modules/main/wallet_section/saved_addresses/controller.h"

#include "services/network/event_args.h"
#include "services/saved_address/event_args.h"
#include "services/settings/service.h"

namespace modules::main::wallet_section::saved_addresses {

namespace sa = services::saved_address;

Controller::Controller(ModuleInterface& delegate, const Services& services)
    : delegate_(delegate),
      events_(services.events),
      savedAddressService_(services.savedAddressService),
      settingsService_(services.settingsService) {}

// Without a settings service the mode counts as off.
bool Controller::testNetworksEnabled() const {
  return settingsService_ && settingsService_->settings.testNetworksEnabled;
}

void Controller::init() {
  // A second init does not subscribe twice; after release it subscribes anew.
  if (!events_ || subscriptions_) return;
  subscriptions_ = std::make_unique<backend::Subscriptions>(events_);
  // The handlers capture this, so the subscriptions must not outlive the controller. They are its
  // last member and therefore destroyed first.
  subscriptions_->on(services::network::networkEnabledUpdated,
                     [this](const backend::Args&) { delegate_.loadSavedAddresses(); });
  subscriptions_->on(sa::savedAddressesUpdated,
                     [this](const backend::Args&) { delegate_.loadSavedAddresses(); });
  subscriptions_->on(sa::savedAddressUpdated, [this](const sa::SavedAddressArgs& args) {
    delegate_.savedAddressUpdated(args.name, args.address, args.isTestAddress, args.errorMsg);
  });
  subscriptions_->on(sa::savedAddressDeleted, [this](const sa::SavedAddressArgs& args) {
    delegate_.savedAddressDeleted(args.address, args.isTestAddress, args.errorMsg);
  });
}

}  // namespace modules::main::wallet_section::saved_addresses
