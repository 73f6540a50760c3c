/*
 * Connects the all-tokens screen to its module. Slots called from QML either read a field or
 * model, or pass the request to the delegate; the answers come back later through the Received
 * methods, which lower the matching loading flag, bring the model up to date where there is one,
 * and emit a signal. The settings are not stored here: a toggle or set asks the delegate and then
 * emits the notify signal so that readers fetch the value again. setup has to run before a model
 * getter or a Received method that touches a model, since these dereference the model pointers
 * unchecked.
 */
#include "modules/main/wallet_section/all_tokens/view.h"

#include <charconv>
#include <utility>

#include "core/json/json_node.h"
#include "core/json/string_enum.h"
#include "core/logging/log.h"
#include "dispatch/class_builder.h"
#include "services/currency/currency_amount.h"

namespace modules::main::wallet_section::all_tokens {

namespace {

using dispatch::QVariant;
using Mode = TokenGroupsModelMode;
// These two go to the lazily loading models only; tokenGroupsModel_ is built without modes and
// with 0 for both.
constexpr int kBatchSize = 100;
constexpr int kInitialCount = 100;

}  // namespace

// For "a$$b" the separator is found at 1, giving "a"; the search resumes at 3, finds nothing more
// and takes the rest, "b". A trailing separator gives a last empty piece, because substr accepts a
// start equal to the length. An empty text gives one empty key, not an empty list, which is why
// buildGroupsForChain tests for it first.
std::vector<std::string> splitGroupKeys(std::string_view text) {
  constexpr std::string_view kSeparator = "$$";
  std::vector<std::string> keys;
  std::size_t start = 0;
  for (;;) {
    const auto at = text.find(kSeparator, start);
    keys.emplace_back(text.substr(start, at == std::string_view::npos ? at : at - start));
    if (at == std::string_view::npos) return keys;
    start = at + kSeparator.size();
  }
}

std::optional<std::int64_t> parseThreshold(std::string_view text) {
  std::int64_t value = 0;
  const auto* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it can't use, so the end check is what refuses "12.5"
  // or "12x". Leading blanks and a plus sign are refused as well, and a number beyond 64 bits sets
  // ec. A minus sign is accepted, so "-5" gives -5.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// The community is reduced to its id, and the type is written as text, whereas TokensModel::data
// gives it as a number.
std::string tokenJson(const services::token::TokenItem& token) {
  core::json::JsonNode json{{"key", token.key},
                            {"groupKey", token.groupKey},
                            {"crossChainId", token.crossChainId},
                            {"address", token.address},
                            {"name", token.name},
                            {"symbol", token.symbol},
                            {"decimals", token.decimals},
                            {"chainId", token.chainId},
                            {"logoUri", token.logoUri},
                            {"customToken", token.customToken},
                            {"communityId", token.communityData.id},
                            {"type", core::json::enumText(token.type)}};
  return json.dump();
}

// Entries made with slot run a method of this class, while those made with forward name a
// ModuleInterface method, so such calls bypass the view's own code. Properties refer to their
// getter and notify signal by name, and emitSignal and assignNotifying use the same strings. A
// renamed signal or getter therefore has to be changed in each of these places, as the compiler
// can't match the strings.
const dispatch::ClassInfo& View::staticClassInfo() {
  using M = ModuleInterface;
  using dispatch::MetaType;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .signal("marketHistoryIsLoadingChanged")
          .signal("tokenListUpdatedAtChanged")
          .signal<std::string>("tokenHistoricalDataReady", {"tokenDetails"})
          .signal("tokenListsModelChanged")
          .signal("tokenGroupsForChainModelChanged")
          .signal("searchResultModelChanged")
          .signal("tokenGroupsModelChanged")
          .signal("groupsForChainLoadingChanged")
          .signal("tokenGroupByCommunityChanged")
          .signal("showCommunityAssetWhenSendingTokensChanged")
          .signal("displayAssetsBelowBalanceChanged")
          .signal("displayAssetsBelowBalanceThresholdChanged")
          .signal("autoRefreshTokensListsChanged")
          .signal("tokenListsLoadingChanged")
          .slot("getMarketHistoryIsLoading", &View::getMarketHistoryIsLoading)
          .slot("getTokenListUpdatedAt", &View::getTokenListUpdatedAt)
          .slot("getHistoricalDataForToken", &View::getHistoricalDataForToken,
                {"tokenKey", "currency"})
          .slot("getHistoricalDataForTokenByRange", &View::getHistoricalDataForTokenByRange,
                {"tokenKey", "currency", "range"})
          .slot("getTokenListsModel", &View::getTokenListsModel)
          .slot("getTokenGroupsForChainModel", &View::getTokenGroupsForChainModel)
          .slot("getSearchResultModel", &View::getSearchResultModel)
          .slot("getTokenGroupsModel", &View::getTokenGroupsModel)
          .slot("getGroupsForChainLoading", &View::getGroupsForChainLoading)
          .slot("buildGroupsForChain", &View::buildGroupsForChain,
                {"chainId", "mandatoryGroupKeysString"})
          .slot("getTokenByKeyOrGroupKeyFromAllTokens", &View::getTokenByKeyOrGroupKeyFromAllTokens,
                {"key"})
          .forward("updateTokenPreferences", &M::updateTokenPreferences, {"tokenPreferencesJson"})
          .forward("getTokenPreferencesJson", &M::getTokenPreferencesJson)
          .forward("getTokenGroupByCommunity", &M::getTokenGroupByCommunity)
          .slot("toggleTokenGroupByCommunity", &View::toggleTokenGroupByCommunity)
          .forward("getShowCommunityAssetWhenSendingTokens",
                   &M::getShowCommunityAssetWhenSendingTokens)
          .slot("toggleShowCommunityAssetWhenSendingTokens",
                &View::toggleShowCommunityAssetWhenSendingTokens)
          .forward("getDisplayAssetsBelowBalance", &M::getDisplayAssetsBelowBalance)
          .slot("toggleDisplayAssetsBelowBalance", &View::toggleDisplayAssetsBelowBalance)
          .slot("getDisplayAssetsBelowBalanceThreshold",
                &View::getDisplayAssetsBelowBalanceThreshold)
          .slot("setDisplayAssetsBelowBalanceThreshold",
                &View::setDisplayAssetsBelowBalanceThreshold, {"threshold"})
          .forward("getAutoRefreshTokensLists", &M::getAutoRefreshTokensLists)
          .slot("toggleAutoRefreshTokensLists", &View::toggleAutoRefreshTokensLists)
          .slot("getTokenListsLoading", &View::getTokenListsLoading)
          .forward("loadTokenLists", &M::loadTokenLists)
          .forward("isChainSupportedForSwapViaParaswap", &M::isChainSupportedForSwapViaParaswap,
                   {"chainId"})
          .property({"marketHistoryIsLoading", MetaType::QVariant, "getMarketHistoryIsLoading", "",
                     "marketHistoryIsLoadingChanged"})
          .property({"tokenListUpdatedAt", MetaType::QVariant, "getTokenListUpdatedAt", "",
                     "tokenListUpdatedAtChanged"})
          .property({"tokenListsModel", MetaType::QVariant, "getTokenListsModel", "",
                     "tokenListsModelChanged"})
          .property({"tokenGroupsForChainModel", MetaType::QVariant, "getTokenGroupsForChainModel",
                     "", "tokenGroupsForChainModelChanged"})
          .property({"searchResultModel", MetaType::QVariant, "getSearchResultModel", "",
                     "searchResultModelChanged"})
          .property({"tokenGroupsModel", MetaType::QVariant, "getTokenGroupsModel", "",
                     "tokenGroupsModelChanged"})
          .property({"groupsForChainLoading", MetaType::Bool, "getGroupsForChainLoading", "",
                     "groupsForChainLoadingChanged"})
          .property({"tokenPreferencesJson", MetaType::QString, "getTokenPreferencesJson", "", ""})
          .property({"tokenGroupByCommunity", MetaType::Bool, "getTokenGroupByCommunity", "",
                     "tokenGroupByCommunityChanged"})
          .property({"showCommunityAssetWhenSendingTokens", MetaType::Bool,
                     "getShowCommunityAssetWhenSendingTokens", "",
                     "showCommunityAssetWhenSendingTokensChanged"})
          .property({"displayAssetsBelowBalance", MetaType::Bool, "getDisplayAssetsBelowBalance",
                     "", "displayAssetsBelowBalanceChanged"})
          .property({"displayAssetsBelowBalanceThreshold", MetaType::QVariant,
                     "getDisplayAssetsBelowBalanceThreshold", "",
                     "displayAssetsBelowBalanceThresholdChanged"})
          .property({"autoRefreshTokensLists", MetaType::Bool, "getAutoRefreshTokensLists", "",
                     "autoRefreshTokensListsChanged"})
          .property({"tokenListsLoading", MetaType::Bool, "getTokenListsLoading", "",
                     "tokenListsLoadingChanged"})
          .build();
  return info;
}

// The chain model and the search model are built on the same groups data source and differ only in
// the IsSearchResult mode. The wallet's own groups have a separate source and leave out
// NoMarketDetails.
void View::setup() {
  ScreenView::setup();
  tokenListsModel_ = newTokenListsModel(delegate_.getTokenListsModelDataSource());
  tokenGroupsModel_ = newTokenGroupsModel(delegate_.getTokenGroupsModelDataSource(),
                                          delegate_.getTokenMarketValuesDataSource(), {}, 0, 0);
  tokenGroupsForChainModel_ = newTokenGroupsModel(
      delegate_.getTokenGroupsForChainModelDataSource(), delegate_.getTokenMarketValuesDataSource(),
      {Mode::NoMarketDetails, Mode::UseLazyLoading}, kBatchSize, kInitialCount);
  searchResultModel_ = newTokenGroupsModel(
      delegate_.getTokenGroupsForChainModelDataSource(), delegate_.getTokenMarketValuesDataSource(),
      {Mode::NoMarketDetails, Mode::UseLazyLoading, Mode::IsSearchResult}, kBatchSize,
      kInitialCount);
}

// The null checks allow a release without a setup before it. The models go before the view's own
// object, the reverse of setup, and the pointers themselves stay set.
void View::release() {
  if (tokenListsModel_) tokenListsModel_->release();
  for (auto* model :
       {tokenGroupsModel_.get(), tokenGroupsForChainModel_.get(), searchResultModel_.get()})
    if (model != nullptr) model->release();
  ScreenView::release();
}

QVariant View::getTokenListUpdatedAt() const {
  return QVariant(delegate_.getLastTokensUpdate());
}

// Both history slots share this one flag, which is a plain bool and not a count of requests. They
// raise it before asking the delegate, so an answer that arrives during the call still has the
// last word and leaves it lowered.
void View::raiseMarketHistoryIsLoading() {
  dispatch::assignNotifying(*this, marketHistoryIsLoading_, true, "marketHistoryIsLoadingChanged");
}

void View::getHistoricalDataForToken(const std::string& tokenKey, const std::string& currency) {
  raiseMarketHistoryIsLoading();
  delegate_.getHistoricalDataForToken(tokenKey, currency);
}

void View::getHistoricalDataForTokenByRange(const std::string& tokenKey,
                                            const std::string& currency, std::int64_t range) {
  raiseMarketHistoryIsLoading();
  delegate_.getHistoricalDataForTokenByRange(tokenKey, currency, range);
}

// The mandatory keys are kept in a field because they are needed only when the groups arrive, in
// groupsForChainReceived. A later call replaces them, even one whose chain id is below 1. An empty
// string selects the delegate's own mandatory keys, while "a$$b" selects a and b.
void View::buildGroupsForChain(std::int64_t chainId, const std::string& mandatoryGroupKeysString) {
  pendingMandatoryGroupKeys_ = mandatoryGroupKeysString.empty()
                                   ? delegate_.getMandatoryTokenGroupKeys()
                                   : splitGroupKeys(mandatoryGroupKeysString);
  // The service starts nothing for a chain below 1, so no answer would lower the flag.
  if (chainId >= 1)
    dispatch::assignNotifying(*this, groupsForChainLoading_, true, "groupsForChainLoadingChanged");
  // Called last, so the keys and the flag are already in place if the answer comes during the
  // call.
  delegate_.buildGroupsForChain(chainId);
}

// An unknown key gives an empty string, which is not valid JSON, so a caller has to test for it
// before parsing.
std::string View::getTokenByKeyOrGroupKeyFromAllTokens(const std::string& key) const {
  const auto token = delegate_.getTokenByKeyOrGroupKeyFromAllTokens(key);
  return token ? tokenJson(*token) : std::string();
}

// The signal goes out only after a successful save. The getter is forwarded to the module, so the
// signal makes QML fetch the value from there, and after a failure nothing is announced.
bool View::toggleTokenGroupByCommunity() {
  const bool saved = delegate_.toggleTokenGroupByCommunity();
  if (saved)
    emitTokenGroupByCommunityChanged();
  else
    LOG_ERROR(core::logging::noTopic, "Failed to toggle tokenGroupByCommunity");
  return saved;
}

// Unlike toggleTokenGroupByCommunity, this reports a failed save only in the log; the caller gets
// no result.
void View::toggleShowCommunityAssetWhenSendingTokens() {
  if (delegate_.toggleShowCommunityAssetWhenSendingTokens())
    emitShowCommunityAssetWhenSendingTokensChanged();
  else
    LOG_ERROR(core::logging::noTopic, "Failed to toggle showCommunityAssetWhenSendingTokens");
}

void View::toggleDisplayAssetsBelowBalance() {
  if (delegate_.toggleDisplayAssetsBelowBalance())
    emitDisplayAssetsBelowBalanceChanged();
  else
    LOG_ERROR(core::logging::noTopic, "Failed to toggle displayAssetsBelowBalance");
}

// With no amount the variant is empty. The cast to the base class hands the amount over as an
// object, not as a plain number.
QVariant View::getDisplayAssetsBelowBalanceThreshold() const {
  const auto amount = delegate_.getDisplayAssetsBelowBalanceThreshold();
  return amount ? QVariant(static_cast<const dispatch::QObjectBase&>(*amount)) : QVariant();
}

// The text has to pass two gates, parsing and saving, and each failure is logged with its own
// message. Text such as "12.5" never reaches the delegate, and the change is announced only once
// the save has succeeded.
void View::setDisplayAssetsBelowBalanceThreshold(const std::string& threshold) {
  const auto value = parseThreshold(threshold);
  if (!value) {
    LOG_ERROR(core::logging::noTopic, "Failed to parse displayAssetsBelowBalanceThreshold");
    return;
  }
  if (!delegate_.setDisplayAssetsBelowBalanceThreshold(*value)) {
    LOG_ERROR(core::logging::noTopic, "Failed to set displayAssetsBelowBalanceThreshold");
    return;
  }
  emitDisplayAssetsBelowBalanceThresholdChanged();
}

// No outcome of the delegate's call is looked at here, so the signal is emitted every time and
// readers fetch whatever value then holds.
void View::toggleAutoRefreshTokensLists() {
  delegate_.toggleAutoRefreshTokensLists();
  emitAutoRefreshTokensListsChanged();
}

// The flag is lowered first, so a handler of tokenHistoricalDataReady that reads it already sees
// loading as finished.
void View::tokenHistoricalDataReceived(const std::string& tokenDetails) {
  dispatch::assignNotifying(*this, marketHistoryIsLoading_, false, "marketHistoryIsLoadingChanged");
  emitSignal("tokenHistoricalDataReady", tokenDetails);
}

// The model is reset before tokenListsModelChanged goes out, so whoever reacts to that signal
// reads the new lists.
void View::tokenListsReceived() {
  dispatch::assignNotifying(*this, tokenListsLoading_, false, "tokenListsLoadingChanged");
  tokenListsModel_->reset();
  emitSignal("tokenListsModelChanged");
}

// Uses the keys left by the latest buildGroupsForChain; they are empty if it has not been called
// yet. The refresh comes before the signal, so readers who react to it find the new groups.
void View::groupsForChainReceived() {
  dispatch::assignNotifying(*this, groupsForChainLoading_, false, "groupsForChainLoadingChanged");
  tokenGroupsForChainModel_->refreshItems(true, pendingMandatoryGroupKeys_);
  emitSignal("tokenGroupsForChainModelChanged");
}

// QML's loadTokenLists is forwarded straight to the module, so the view doesn't see the request
// and the flag has to be raised from outside. tokenListsReceived lowers it again.
void View::raiseTokenListsLoading() {
  dispatch::assignNotifying(*this, tokenListsLoading_, true, "tokenListsLoadingChanged");
}

}  // namespace modules::main::wallet_section::all_tokens
