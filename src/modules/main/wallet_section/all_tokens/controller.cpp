/*
 * Connects the all-tokens screen to the services. Models pull their rows through records of
 * lambdas that capture the controller and ask the services afresh at each call, so the controller
 * must outlive every record it hands out. In the other direction, init() subscribes a table of
 * event handlers that pass changes on to the module or refresh the tokens, and release()
 * disconnects them. The threshold amount is the one object built and cached here.
 */
#include "modules/main/wallet_section/all_tokens/controller.h"

#include <array>
#include <limits>
#include <utility>

#include "backend/event_rows.h"
#include "core/logging/log.h"
#include "services/community_tokens/event_args.h"
#include "services/community_tokens/service.h"
#include "services/currency/currency_amount.h"
#include "services/currency/service.h"
#include "services/settings/event_args.h"
#include "services/settings/service.h"
#include "services/token/service.h"
#include "services/wallet_account/service.h"

namespace modules::main::wallet_section::all_tokens {

namespace {

using backend::row;
namespace token = services::token;

// The largest possible position, so a group without stored preferences never compares as coming
// before one that has them.
constexpr std::int64_t kLastPosition = std::numeric_limits<std::int64_t>::max();
constexpr int kThresholdDecimals = 9;

// This and the next three functions adapt handlers without parameters to the table's call shape;
// the event's payload is dropped because the module is only told that something changed.
void onDisplayAssetsBelowBalance(Controller& c, const backend::Args&) {
  c.onDisplayAssetsBelowBalanceUpdated();
}
void onDisplayAssetsBelowBalanceThreshold(Controller& c, const backend::Args&) {
  c.onDisplayAssetsBelowBalanceThresholdUpdated();
}
void onShowCommunityAssetWhenSendingTokens(Controller& c, const backend::Args&) {
  c.onShowCommunityAssetWhenSendingTokensUpdated();
}
void onCurrency(Controller& c, const backend::Args&) {
  c.onCurrencyUpdated();
}

// A row names either a member taking the event's typed arguments or one of the adapters above. The
// array size is written out, so it has to grow with each added row.
constexpr std::array<backend::EventRow<Controller>, 6> kEventTable{{
    row<token::tokenHistoricalDataLoaded, &Controller::onTokenHistoricalDataLoaded>(),
    row<services::community_tokens::communityTokenReceived,
        &Controller::onCommunityTokenReceived>(),
    row<services::settings::displayAssetsBelowBalanceUpdated, onDisplayAssetsBelowBalance>(),
    row<services::settings::displayAssetsBelowBalanceThresholdUpdated,
        onDisplayAssetsBelowBalanceThreshold>(),
    row<services::settings::showCommunityAssetWhenSendingTokensUpdated,
        onShowCommunityAssetWhenSendingTokens>(),
    row<services::settings::currencyUpdated, onCurrency>(),
}};

// The data sources return references, so the empty answer must be an object that outlives the
// call; a local vector would leave the caller with a dangling reference.
const std::vector<token::TokenGroupItemPtr>& noGroups() {
  static const std::vector<token::TokenGroupItemPtr> none;
  return none;
}

const std::vector<token::WalletTokenListItemPtr>& noLists() {
  static const std::vector<token::WalletTokenListItemPtr> none;
  return none;
}

// The service's entry for the key; for none (or no service) an empty one every caller shares.
template <class Table>
const typename Table::mapped_type& entryOrEmpty(const Table* table, std::string_view key) {
  // Value-initialised, so for a table of plain numbers, such as prices, the missing entry reads as
  // 0 rather than as an undefined value.
  static const typename Table::mapped_type empty{};
  if (table == nullptr) return empty;
  const auto found = table->find(key);
  return found == table->end() ? empty : found->second;
}

}  // namespace

Controller::Controller(ModuleInterface& delegate, const Services& services)
    : delegate_(delegate),
      events_(services.events),
      tokenService_(services.tokenService),
      walletAccountService_(services.walletAccountService),
      settingsService_(services.settingsService),
      communityTokensService_(services.communityTokensService) {}

Controller::~Controller() {
  // Release may already have been called explicitly, so its steps have to bear running a second
  // time.
  release();
}

void Controller::init() {
  if (events_)
    backend::subscribeRows<Controller>(*events_, kEventTable, *this, lifetime_, connectionIds_);
}

void Controller::release() {
  // Handlers are disconnected first, so no event reaches the controller while its amounts are
  // being released.
  if (events_) backend::disconnectAll(*events_, connectionIds_);
  released_ = true;
  if (displayAssetsBelowBalanceThreshold_) displayAssetsBelowBalanceThreshold_->release();
  if (retiredThresholds_) retiredThresholds_->release();
}

TokenListsModelDataSource Controller::tokenListsDataSource() const {
  // The return type must be spelled out: a deduced one would be a plain vector, and the caller
  // would get a reference to a temporary copy.
  return {[this]() -> const std::vector<token::WalletTokenListItemPtr>& {
    return tokenService_ ? tokenService_->allTokenLists() : noLists();
  }};
}

bool Controller::marketValuesLoading() const {
  return tokenService_ &&
         (tokenService_->tokensPricesLoading() || tokenService_->tokensMarketDetailsLoading());
}

TokenGroupsModelDataSource Controller::tokenGroupsDataSource(bool forChain) const {
  TokenGroupsModelDataSource source;
  // The flag is captured, but the list is chosen from the service at each call, so a record made
  // earlier also follows a later rebuild of the chain's groups.
  source.getTokenGroups = [this, forChain]() -> const std::vector<token::TokenGroupItemPtr>& {
    if (!tokenService_) return noGroups();
    return forChain ? tokenService_->groupsForChain() : tokenService_->groupsOfInterest();
  };
  source.getTokenDetails = [this](std::string_view key) -> const TokenDetailsDto& {
    return entryOrEmpty(tokenService_ ? &tokenService_->tokenDetailsTable() : nullptr, key);
  };
  source.getTokenPreferences =
      [this, missing = TokenPreferencesDto{"", kLastPosition, kLastPosition, true, ""}](
          std::string_view key) mutable -> const TokenPreferencesDto& {
    if (tokenService_) {
      const auto& table = tokenService_->tokenPreferencesTable();
      if (const auto found = table.find(key); found != table.end()) return found->second;
    }
    missing.key.assign(key);
    return missing;
  };
  source.getCommunityTokenDescription = [this](std::int64_t chainId, std::string_view address) {
    return communityTokensService_
               ? communityTokensService_->getCommunityTokenDescription(chainId, address)
               : std::string();
  };
  source.getTokensDetailsLoading = [this] {
    return tokenService_ && tokenService_->tokensDetailsLoading();
  };
  source.getTokensMarketValuesLoading = [this] { return marketValuesLoading(); };
  return source;
}

TokenMarketValuesDataSource Controller::marketValuesDataSource() const {
  TokenMarketValuesDataSource source;
  source.getTokenMarketValues = [this](std::string_view key) -> const TokenMarketValuesDto& {
    return entryOrEmpty(tokenService_ ? &tokenService_->tokenMarketValuesTable() : nullptr, key);
  };
  source.getTokenPrice = [this](std::string_view key) {
    return entryOrEmpty(tokenService_ ? &tokenService_->tokenPriceTable() : nullptr, key);
  };
  source.getCurrentCurrencyFormat = [this] {
    const std::string currency = settingsService_ ? settingsService_->getCurrency() : "USD";
    // The currency service is reached through the wallet account service, and either may be
    // absent; the format is then made from the currency code alone.
    auto* currencyService =
        walletAccountService_ ? walletAccountService_->currencyService() : nullptr;
    return currencyService ? currencyService->getCurrencyFormat(currency)
                           : services::currency::newCurrencyFormatDto(currency, currency);
  };
  source.getTokensMarketValuesLoading = [this] { return marketValuesLoading(); };
  return source;
}

// The threshold's number is not converted between currencies: with a threshold of 10, a switch
// from USD to EUR gives a new object of 10 with the other symbol.
std::shared_ptr<services::currency::CurrencyAmount>
Controller::getDisplayAssetsBelowBalanceThreshold() {
  const double threshold =
      settingsService_
          ? static_cast<double>(settingsService_->settings.displayAssetsBelowBalanceThreshold)
          : 0.0;
  const std::string symbol = settingsService_ ? settingsService_->getCurrency() : "USD";
  // This is a reference to the member, not a copy, so it names the new amount once the exchange
  // below has run.
  const auto& kept = displayAssetsBelowBalanceThreshold_;
  if (kept && kept->getAmount() == threshold && kept->getSymbol() == symbol) return kept;
  auto amount =
      services::currency::newCurrencyAmount(threshold, "", symbol, kThresholdDecimals, true);
  // The new amount takes the member's place while the old one, null on the first call, is handed
  // to the queue instead of being released here.
  dispatch::retireLater(retiredThresholds_, !released_,
                        std::exchange(displayAssetsBelowBalanceThreshold_, amount));
  return amount;
}

void Controller::onTokenHistoricalDataLoaded(const token::TokenHistoricalDataArgs& args) {
  delegate_.tokenHistoricalDataResolved(args.result);
}

void Controller::onCommunityTokenReceived(
    const services::community_tokens::CommunityTokenReceivedArgs& args) {
  if (!tokenService_) return;
  token::TokenDto dto;
  dto.address = args.address;
  dto.name = args.name;
  dto.symbol = args.symbol;
  dto.decimals = args.decimals;
  dto.chainId = args.chainId;
  dto.logoUri = args.image;
  dto.communityData.id = args.communityId;
  // The item is built only to derive the token's key and group key for the lookup below; it is
  // never added to the service's lists.
  const auto item = token::tryCreateTokenItem(std::move(dto), token::TokenType::ERC20);
  if (!item) {
    // The log reads from args because dto has been moved from.
    LOG_ERROR(core::logging::noTopic, "received community token is not a token", "chainId",
              args.chainId, "address", args.address);
    return;
  }
  // Finding the group is not enough: a token whose group is known but whose own key is not in it
  // still leads to a refresh.
  if (const auto group = tokenService_->groupsOfInterestByKey().find(item->groupKey)) {
    for (const auto& known : group->tokens)
      if (known && known->key == item->key) return;
  }
  tokenService_->refreshTokens();
}

}  // namespace modules::main::wallet_section::all_tokens
