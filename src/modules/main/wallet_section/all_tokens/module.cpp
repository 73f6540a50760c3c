/*
 * Connects the wallet's token screen to its services. Calls from the view go through controller_
 * to the token or settings service and fall back to a neutral answer when that service is absent.
 * News travels the other way: bus events pass through kEventTable to a handler, which refreshes
 * the view's models or emits one of its signals. load must run before events arrive, and release
 * ends the subscriptions before the view goes.
 */
#include "modules/main/wallet_section/all_tokens/module.h"

#include <array>
#include <unordered_set>

#include "backend/event_rows.h"
#include "core/logging/log.h"
#include "global/global_singleton.h"
#include "modules/shared/setting_toggle.h"
#include "services/community_tokens/event_args.h"
#include "services/currency/service.h"
#include "services/settings/event_args.h"
#include "services/settings/service.h"
#include "services/token/service.h"
#include "services/wallet_account/event_args.h"

namespace modules::main::wallet_section::all_tokens {

namespace {

using backend::row;
namespace token = services::token;

// Fits a handler without parameters to the signature the table rows take. The event's arguments
// are dropped, so a handler that needs them cannot go through this adapter.
template <void (Module::*Handler)()>
void handle(Module& module, const backend::Args&) {
  (module.*Handler)();
}

// The array size is part of the type, so adding a row means raising the 11 as well. Each handler
// is bound at compile time, and subscribeRows supplies the module it runs on.
constexpr std::array<backend::EventRow<Module>, 11> kEventTable{{
    row<token::tokensListUpdated, handle<&Module::onTokensListUpdated>>(),
    row<services::wallet_account::tokensRebuilt, handle<&Module::onTokensRebuilt>>(),
    row<token::tokensDetailsUpdated, handle<&Module::onTokensDetailsUpdated>>(),
    row<token::tokensMarketValuesAboutToBeUpdated,
        handle<&Module::onTokensMarketValuesAboutToBeUpdated>>(),
    row<token::tokensMarketValuesUpdated, handle<&Module::onTokensMarketValuesUpdated>>(),
    row<token::tokenPreferencesUpdated, handle<&Module::onTokenPreferencesUpdated>>(),
    row<services::community_tokens::communityTokenDetailsLoaded,
        handle<&Module::onCommunityTokenDetailsLoaded>>(),
    row<services::currency::currencyFormatsUpdated, handle<&Module::onCurrencyFormatsUpdated>>(),
    row<services::settings::autoRefreshTokensUpdated,
        handle<&Module::onAutoRefreshTokensUpdated>>(),
    row<token::tokenListsLoaded, handle<&Module::onTokenListsLoaded>>(),
    row<token::groupsForChainLoaded, handle<&Module::onGroupsForChainLoaded>>(),
}};

}  // namespace

// Members are built in the order the header declares them, not in the order written here, so
// controller_ has to stay declared ahead of view_.
Module::Module(wallet_section::ModuleInterface& delegate, const Services& services)
    : delegate_(delegate),
      events_(services.events),
      controller_(*this, services),
      view_(static_cast<ModuleInterface&>(*this)) {}

// Runs release even when the owner has already called it, so each step of release must bear being
// repeated.
Module::~Module() {
  release();
}

std::unique_ptr<Module> newModule(wallet_section::ModuleInterface& delegate,
                                  const Services& services) {
  return std::make_unique<Module>(delegate, services);
}

// Handlers are subscribed before controller_.init(), so an event raised during the init already
// reaches the models. The parent is told last, once the full list has had its first refresh.
void Module::load() {
  global::engineInstance()->setRootContextProperty("walletSectionAllTokens", view_.variant());
  if (events_)
    backend::subscribeRows<Module>(*events_, kEventTable, *this, lifetime_, connectionIds_);
  controller_.init();
  // Builds the market details item of each row. Until then the full list has rows but no items,
  // and its data() answers nothing for them.
  view_->tokenGroupsModel().refreshItems(false);
  viewDidLoad();
}

// The flag is set before the parent is called, so a parent that asks isLoaded() from within the
// callback gets true.
void Module::viewDidLoad() {
  moduleLoaded_ = true;
  delegate_.allTokensModuleDidLoad();
}

// The order matters: the handlers dereference view_, so they are disconnected first, and the view
// goes last, after the controller its models read through.
void Module::release() {
  if (events_) backend::disconnectAll(*events_, connectionIds_);
  controller_.release();
  view_.release();
}

void Module::getHistoricalDataForToken(const std::string& tokenKey, const std::string& currency) {
  auto* service = controller_.tokenService();
  if (!service) return;
  // Both ends count, so one call makes five requests, for ranges 0, 1, 2, 3 and 4.
  for (std::int64_t range = 0; range <= 4; ++range)
    service->getHistoricalDataForToken(tokenKey, currency, range);
}

void Module::getHistoricalDataForTokenByRange(const std::string& tokenKey,
                                              const std::string& currency, std::int64_t range) {
  if (auto* service = controller_.tokenService())
    service->getHistoricalDataForToken(tokenKey, currency, range);
}

void Module::updateTokenPreferences(const std::string& tokenPreferencesJson) {
  if (auto* service = controller_.tokenService())
    service->updateTokenPreferences(tokenPreferencesJson);
}

std::string Module::getTokenPreferencesJson() {
  auto* service = controller_.tokenService();
  return service ? service->getTokenPreferencesJson() : std::string();
}

// Returns no result. The view hears of built groups through the groupsForChainLoaded row, which
// ends in groupsForChainReceived.
void Module::buildGroupsForChain(std::int64_t chainId) {
  if (auto* service = controller_.tokenService()) service->buildGroupsForChain(chainId);
}

TokenItemPtr Module::getTokenByKeyOrGroupKeyFromAllTokens(const std::string& key) {
  auto* service = controller_.tokenService();
  return service ? service->getTokenByKeyOrGroupKeyFromAllTokens(key) : nullptr;
}

// Only remembers the addresses; no model is refreshed. The comparison respects order, so {a, b}
// followed by {b, a} is stored as a change.
void Module::filterChanged(const std::vector<std::string>& addresses) {
  if (addresses != addresses_) addresses_ = addresses;
}

// The key names the stored setting and the field its cached copy, so the two must belong to the
// same setting. A mismatched pair would compile without complaint.
bool Module::toggle(std::string_view key, bool ::services::settings::SettingsDto::*field) {
  return shared::toggleSetting(controller_.settingsService(), key, field);
}

namespace {

// Reads the copy held in the service's settings, without a request. False also stands for a
// missing service, so callers cannot tell that from a switch that is off.
bool cached(const services::settings::Service* settings,
            bool ::services::settings::SettingsDto::*field) {
  return settings && settings->settings.*field;
}

}  // namespace

bool Module::getTokenGroupByCommunity() {
  return cached(controller_.settingsService(),
                &services::settings::SettingsDto::tokenGroupByCommunity);
}

bool Module::toggleTokenGroupByCommunity() {
  return toggle("token-group-by-community?",
                &services::settings::SettingsDto::tokenGroupByCommunity);
}

bool Module::getShowCommunityAssetWhenSendingTokens() {
  return cached(controller_.settingsService(),
                &services::settings::SettingsDto::showCommunityAssetWhenSendingTokens);
}

bool Module::toggleShowCommunityAssetWhenSendingTokens() {
  return toggle("show-community-asset-when-sending-tokens?",
                &services::settings::SettingsDto::showCommunityAssetWhenSendingTokens);
}

bool Module::getDisplayAssetsBelowBalance() {
  return cached(controller_.settingsService(),
                &services::settings::SettingsDto::displayAssetsBelowBalance);
}

bool Module::toggleDisplayAssetsBelowBalance() {
  return toggle("display-assets-below-balance?",
                &services::settings::SettingsDto::displayAssetsBelowBalance);
}

// Saves first and changes the cached value only after the save went through, so a failed save
// returns false and leaves the old threshold in place. No signal is emitted here.
bool Module::setDisplayAssetsBelowBalanceThreshold(std::int64_t value) {
  auto* settings = controller_.settingsService();
  if (!settings || !settings->saveSetting("display-assets-below-balance-threshold", value))
    return false;
  settings->settings.displayAssetsBelowBalanceThreshold = value;
  return true;
}

std::int64_t Module::getLastTokensUpdate() {
  auto* settings = controller_.settingsService();
  return settings ? settings->getLastTokensUpdate() : 0;
}

bool Module::getAutoRefreshTokensLists() {
  return cached(controller_.settingsService(), &services::settings::SettingsDto::autoRefreshTokens);
}

// The signal goes out only after a successful toggle. onAutoRefreshTokensUpdated emits the same
// one for the settings event, so listeners must cope with hearing it more than once.
void Module::toggleAutoRefreshTokensLists() {
  if (toggle("auto-refresh-tokens-enabled", &services::settings::SettingsDto::autoRefreshTokens))
    view_->emitAutoRefreshTokensListsChanged();
  else
    LOG_ERROR(core::logging::noTopic, "Failed to toggle autoRefreshTokensLists");
}

// Maps the mandatory tokens to their groups, keeping the order of first appearance. Tokens of
// groups A, B, A give A, B, since insert reports false for the second A. The order counts when the
// keys are used as mandatoryGroupKeys, where it becomes the row order.
std::vector<std::string> Module::getMandatoryTokenGroupKeys() {
  std::vector<std::string> keys;
  auto* service = controller_.tokenService();
  if (!service) return keys;
  std::unordered_set<std::string> seen;
  for (const auto& token : service->getTokensByKeys(service->getMandatoryTokenKeys()))
    if (token && seen.insert(token->groupKey).second) keys.push_back(token->groupKey);
  return keys;
}

bool Module::isChainSupportedForSwapViaParaswap(std::int64_t chainId) {
  auto* service = controller_.tokenService();
  return service && service->isChainSupportedForSwapViaParaswapCached(chainId);
}

// The loading state is raised before the fetch, so an answer that arrives during the call still
// comes after it.
void Module::loadTokenLists() {
  view_->raiseTokenListsLoading();
  if (auto* service = controller_.tokenService()) service->fetchAllTokenLists();
}

void Module::eachGroupsModel(void (TokenGroupsModel::*operation)()) {
  for (TokenGroupsModel* model : {&view_->tokenGroupsModel(), &view_->tokenGroupsForChainModel(),
                                  &view_->searchResultModel()})
    (model->*operation)();
}

// updateMarketValues announces the loading role for the full list itself, which is why only the
// two windows are told here.
void Module::onTokensMarketValuesUpdated() {
  view_->tokenGroupsModel().updateMarketValues();
  // The update is over: the windows no longer show market values as loading.
  view_->tokenGroupsForChainModel().refreshMarketDetailsLoadingRole();
  view_->searchResultModel().refreshMarketDetailsLoadingRole();
}

// The full list reads its rows live from the data source, so it needs a reset and new market
// items. A refresh with false would not redraw the windows' rows, hence the role changes alone.
// The signal comes last, when the models are already up to date.
void Module::onTokensListUpdated() {
  view_->tokenGroupsModel().refreshItems(false);
  // The windows keep the rows each has loaded; what a refresh changes in them (details loading,
  // description, website) they announce.
  view_->tokenGroupsForChainModel().refreshDetailsRoles();
  view_->searchResultModel().refreshDetailsRoles();
  view_->emitTokenListUpdatedAtChanged();
}

}  // namespace modules::main::wallet_section::all_tokens
