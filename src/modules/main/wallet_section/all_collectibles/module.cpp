/*
 * Joins the collectibles controller, the view and the settings into one screen. load() publishes
 * the view to QML, connects the events and starts the view; viewDidLoad() then sends the first
 * filter and reports to the parent. Later account and network events arrive through controller_
 * and send the whole filter again.
 */
#include "modules/main/wallet_section/all_collectibles/module.h"

#include <array>
#include <utility>

#include "backend/event_rows.h"
#include "backend/rpc.h"
#include "global/global_singleton.h"
#include "modules/shared/setting_toggle.h"
#include "services/collectible/service.h"
#include "services/settings/service.h"

namespace modules::main::wallet_section::all_collectibles {

namespace {

using backend::row;

constexpr std::array<backend::EventRow<Module>, 1> kEventTable{{
    row<services::collectible::collectiblePreferencesUpdated,
        &Module::onCollectiblePreferencesUpdated>(),
}};

}  // namespace

// Members are built in the order the class declares them: view_ takes the model of
// collectiblesController_, so it must stay declared after it.
Module::Module(wallet_section::ModuleInterface& delegate, const Services& services)
    : delegate_(delegate),
      events_(services.events),
      controller_(*this, services),
      collectiblesController_(
          collectibles::newController(kWalletCollectiblesRequestId, services.networkService,
                                      services.events, {collectibles::FetchType::NeverFetch, 0})),
      view_(static_cast<ModuleInterface&>(*this), collectiblesController_->model()) {}

Module::~Module() {
  release();
}

void Module::load() {
  // The context property is set before the view loads, so the name can already be resolved by
  // then.
  global::engineInstance()->setRootContextProperty("walletSectionAllCollectibles", view_.variant());
  if (events_)
    backend::subscribeRows<Module>(*events_, kEventTable, *this, lifetime_, connectionIds_);
  controller_.init();
  view_->load();
}

void Module::viewDidLoad() {
  // The filter goes first, so the parent hears of a loaded screen only once its addresses and
  // chains are set.
  refreshCollectiblesFilter();
  moduleLoaded_ = true;
  delegate_.allCollectiblesModuleDidLoad();
}

// Events are disconnected first so that no handler reaches a view being released, and the view
// goes before the controller whose model it shows.
void Module::release() {
  if (events_) backend::disconnectAll(*events_, connectionIds_);
  controller_.release();
  view_.release();
  if (collectiblesController_) collectiblesController_->release();
}

dispatch::QVariant Module::getAllCollectiblesModel() {
  return dispatch::QVariant(*collectiblesController_->model());
}

void Module::refreshCollectiblesFilter() {
  // Both lists are read afresh on every call, so nothing cached can fall behind the services.
  collectiblesController_->setFilterAddressesAndChains(controller_.getWalletAddresses(),
                                                       controller_.getCurrentChainIds());
}

void Module::updateCollectiblePreferences(const std::string& collectiblePreferencesJson) {
  if (auto* service = controller_.collectibleService())
    service->updateCollectiblePreferences(collectiblePreferencesJson);
}

std::string Module::getCollectiblePreferencesJson() {
  auto* service = controller_.collectibleService();
  const auto preferences = service ? service->getCollectiblePreferences() : std::nullopt;
  // A missing service and missing preferences both give an empty JSON array, which a caller can
  // still parse.
  return preferences ? backend::compactJson(*preferences) : std::string("[]");
}

bool Module::getCollectibleGroupByCommunity() {
  const auto* settings = controller_.settingsService();
  // Without a settings service the switch reads as off.
  return settings && settings->settings.collectibleGroupByCommunity;
}

bool Module::getCollectibleGroupByCollection() {
  const auto* settings = controller_.settingsService();
  return settings && settings->settings.collectibleGroupByCollection;
}

// The key names the saved setting and the member pointer its field in the settings object; both
// must stand for the same switch.
bool Module::toggle(std::string_view key, bool ::services::settings::SettingsDto::*field) {
  return shared::toggleSetting(controller_.settingsService(), key, field);
}

bool Module::toggleCollectibleGroupByCommunity() {
  return toggle("collectible-group-by-community?",
                &services::settings::SettingsDto::collectibleGroupByCommunity);
}

bool Module::toggleCollectibleGroupByCollection() {
  return toggle("collectible-group-by-collection?",
                &services::settings::SettingsDto::collectibleGroupByCollection);
}

void Module::setSelectedAccount(const std::string& address) {
  // The address is set before the state is updated, so the update runs with the new selection.
  collectiblesController_->setSelectedAddress(address);
  collectiblesController_->updateModelState();
}

void Module::onCollectiblePreferencesUpdated(
    const services::collectible::CollectiblePreferencesArgs& args) {
  // Failures are passed on too, with success as false.
  view_->emitCollectiblePreferencesUpdated(args.success);
}

}  // namespace modules::main::wallet_section::all_collectibles
