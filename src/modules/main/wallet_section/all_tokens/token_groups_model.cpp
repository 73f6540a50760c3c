/*
 * Serves token groups as list rows, either live from the data source or from loadedItems_, a
 * window over the data source or over search results. refreshItems is the one reset: it can
 * rebuild the window and then refills the market details, while fetchMore appends rows without a
 * reset and search replaces the results before resetting. In models with market details,
 * tokenMarketDetails_ runs parallel to the rows, so a change to the rows must be matched there.
 * loadedKeys_ holds the keys of the groups already taken into the window and keeps a group from
 * appearing twice.
 */
#include "modules/main/wallet_section/all_tokens/token_groups_model.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "dispatch/class_builder.h"
#include "dispatch/role_tables.h"
#include "global/text_helpers.h"
#include "modules/main/wallet_section/all_tokens/token_search.h"

namespace modules::main::wallet_section::all_tokens {

namespace {

using dispatch::QVariant;
using services::token::TokenGroupItem;
using services::token::TokenItem;
namespace roles = dispatch::roles;
constexpr const auto& kRoles = roles::walletAllTokensScreenTokenGroups;

// These ids are looked up by name and so follow the role table if its order changes. The case
// numbers in data() are positions in that table and have to be changed by hand.
constexpr int kWebsiteUrl = kRoles.role("websiteUrl");
constexpr int kDescription = kRoles.role("description");
constexpr int kDetailsLoading = kRoles.role("detailsLoading");
constexpr int kMarketDetailsLoading = kRoles.role("marketDetailsLoading");
constexpr int kVisible = kRoles.role("visible");
constexpr int kPosition = kRoles.role("position");

// Gives the functions that return a reference an empty list that outlives the call.
const std::vector<TokenGroupItemPtr>& noGroups() {
  static const std::vector<TokenGroupItemPtr> none;
  return none;
}

// The first token speaks for its group in the community, type, website, description and market
// roles. Null when the group is empty or its first entry is null.
const TokenItem* firstTokenOf(const TokenGroupItem& group) {
  return group.tokens.empty() ? nullptr : group.tokens.front().get();
}

// As the group was built when it says, else by a walk over its tokens.
bool holdsCommunityToken(const TokenGroupItem& group) {
  if (group.holdsCommunityToken) return *group.holdsCommunityToken;
  // Any token of the group can decide this, not just the first. Null tokens and blank community
  // ids do not count.
  return std::any_of(group.tokens.begin(), group.tokens.end(), [](const TokenItemPtr& token) {
    return token && !global::isBlank(token->communityData.id);
  });
}

// Ends a reset or an insertion and announces the window, also on the way out of a failure.
template <class End>
class AtExit {
 public:
  explicit AtExit(End end) : end_(std::move(end)) {}
  // Not copyable, because a copy would run the ending twice and unbalance the begin and end calls
  // of the model.
  AtExit(const AtExit&) = delete;
  AtExit& operator=(const AtExit&) = delete;
  // A destructor is noexcept by default, so an exception leaving end_ would terminate the program.
  ~AtExit() { end_(); }

 private:
  End end_;
};

}  // namespace

// Built once, on the first call, and shared by all instances. The cast on fetchMore picks the
// overload without arguments, since the class also brings in the base's fetchMore.
const dispatch::ClassInfo& TokenGroupsModel::staticClassInfo() {
  using M = TokenGroupsModel;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<M>("TokenGroupsModel")
          .signal("countChanged")
          .signal("hasMoreItemsChanged")
          .signal("isLoadingMoreChanged")
          .slot("getCount", &M::getCount)
          .slot("getHasMoreItems", &M::getHasMoreItems)
          .slot("getIsLoadingMore", &M::getIsLoadingMore)
          .slot("fetchMore", static_cast<void (M::*)()>(&M::fetchMore))
          .slot("search", &M::search, {"keyword"})
          .property({"count", dispatch::MetaType::Int, "getCount", "", "countChanged"})
          .property({"hasMoreItems", dispatch::MetaType::Bool, "getHasMoreItems", "",
                     "hasMoreItemsChanged"})
          .property({"isLoadingMore", dispatch::MetaType::Bool, "getIsLoadingMore", "",
                     "isLoadingMoreChanged"})
          .roles(kRoles)
          .build();
  return info;
}

// Negative sizes become 0 before the cast to an unsigned type, where -1 would turn into a huge
// count. An initial count of 0 gives an empty first window, while a batch size of 0 is raised to 1
// in fetchMore.
TokenGroupsModel::TokenGroupsModel(TokenGroupsModelDataSource delegate,
                                   TokenMarketValuesDataSource marketValuesDelegate,
                                   std::vector<TokenGroupsModelMode> modelModes,
                                   int lazyLoadingBatchSize, int lazyLoadingInitialCount)
    : delegate_(std::move(delegate)),
      marketValuesDelegate_(std::move(marketValuesDelegate)),
      modelModes_(std::move(modelModes)),
      lazyLoadingBatchSize_(static_cast<std::size_t>(std::max(lazyLoadingBatchSize, 0))),
      lazyLoadingInitialCount_(static_cast<std::size_t>(std::max(lazyLoadingInitialCount, 0))) {
  countAsAnnounced();
}

// The objects handed out to the view are released before the model itself. spareMarketDetails_
// needs no step here, as it keeps only capacity between refreshes and no items.
void TokenGroupsModel::release() {
  tokensModels_.release();
  for (const auto& item : tokenMarketDetails_) item->release();
  tokenMarketDetails_.clear();
  QAbstractListModelBase::release();
}

bool TokenGroupsModel::hasMode(TokenGroupsModelMode mode) const {
  return std::find(modelModes_.begin(), modelModes_.end(), mode) != modelModes_.end();
}

// loadedItems_ is filled only under UseLazyLoading, so a search model needs both modes to show
// rows.
const std::vector<TokenGroupItemPtr>& TokenGroupsModel::getItems() const {
  if (hasMode(TokenGroupsModelMode::UseLazyLoading) ||
      hasMode(TokenGroupsModelMode::IsSearchResult))
    return loadedItems_;
  return delegate_.getTokenGroups ? delegate_.getTokenGroups() : noGroups();
}

// For the full list this and getItems read the same data source, so getHasMoreItems is false
// there. For a window the difference in size is what remains to be loaded.
const std::vector<TokenGroupItemPtr>& TokenGroupsModel::getSourceItems() const {
  if (hasMode(TokenGroupsModelMode::IsSearchResult)) return fullSearchResults_;
  return delegate_.getTokenGroups ? delegate_.getTokenGroups() : noGroups();
}

// Null for a row past the end and for a null group. The pointer leads into the group, so it must
// not be kept beyond the group's life.
const std::string* TokenGroupsModel::keyOf(std::size_t row) const {
  const auto& rows = getItems();
  return row < rows.size() && rows[row] ? &rows[row]->key : nullptr;
}

// Looked up by group key rather than by row, so a model already handed out can follow its group
// when a refresh moves it.
std::shared_ptr<TokensModel> TokenGroupsModel::tokensModelOf(std::size_t row) const {
  const std::string* key = keyOf(row);
  return key ? tokensModels_.forKey(*key) : nullptr;
}

const std::vector<TokenItemPtr>& TokenGroupsModel::itemsOf(std::size_t row) const {
  const auto& rows = getItems();
  if (row >= rows.size() || !rows[row]) return noTokens();
  return rows[row]->tokens;
}

// The community check comes before the loading check, so a community description shows even while
// the other token details are loading. Those other descriptions stay empty until loading ends.
std::string TokenGroupsModel::descriptionOf(const TokenGroupItem& group) const {
  const TokenItem* first = firstTokenOf(group);
  if (first == nullptr) return {};
  if (holdsCommunityToken(group))
    return delegate_.getCommunityTokenDescription(first->chainId, first->address);
  if (delegate_.getTokensDetailsLoading()) return {};
  return delegate_.getTokenDetails(first->key).description;
}

// No value at all means that the request cannot be answered, because of its index, its role or a
// market item not built yet. An empty QVariant means the row exists but its group is null.
std::optional<QVariant> TokenGroupsModel::data(const dispatch::ModelIndex& index, int role) const {
  const int row = rowForRole(index, role);
  if (row < 0) return std::nullopt;
  const auto at = static_cast<std::size_t>(row);
  const bool withMarketDetails = !hasMode(TokenGroupsModelMode::NoMarketDetails);
  // Rows are read live, so the source can grow before the next refreshItems. With 10 items and 12
  // groups, rows 10 and 11 answer nothing for every role until the refresh adds their items.
  if (withMarketDetails && at >= tokenMarketDetails_.size()) return std::nullopt;
  const auto& groupPtr = getItems()[at];
  if (!groupPtr) return QVariant();
  const TokenGroupItem& group = *groupPtr;
  const TokenItem* first = firstTokenOf(group);
  // Cases count from the first role of the table: 0 is the key, 13 visible, and the default serves
  // position. Inserting a role into the table shifts every case after it.
  switch (role - kRoles.first) {
    case 0:
      return QVariant(group.key);
    case 1:
      return QVariant(group.name);
    case 2:
      return QVariant(group.symbol);
    case 3:
      return QVariant(group.decimals);
    case 4:
      return QVariant(group.logoUri);
    case 5: {
      const auto tokens = tokensModels_.forRow(*this, at);
      return tokens ? QVariant(static_cast<const dispatch::QObjectBase&>(*tokens)) : QVariant();
    }
    case 6:
      return QVariant(first ? first->communityData.id : std::string());
    case 7:
      return QVariant(
          static_cast<std::int64_t>(first ? first->type : services::token::TokenType::Unknown));
    case 8:
      if (first == nullptr || delegate_.getTokensDetailsLoading()) return QVariant("");
      return QVariant(delegate_.getTokenDetails(first->key).assetWebsiteUrl);
    case 9:
      return QVariant(descriptionOf(group));
    case 10:
      // Without market details tokenMarketDetails_ stays empty, so this return also keeps the next
      // line from indexing into it.
      if (!withMarketDetails) return QVariant("");
      return QVariant(static_cast<const dispatch::QObjectBase&>(*tokenMarketDetails_[at]));
    case 11:
      return QVariant(delegate_.getTokensDetailsLoading());
    case 12:
      return QVariant(delegate_.getTokensMarketValuesLoading());
    case 13:
      return QVariant(delegate_.getTokenPreferences(group.key).visible);
    default:
      return QVariant(delegate_.getTokenPreferences(group.key).position);
  }
}

// Adds exactly one item per row, even for a null or empty group, because data() finds items by row
// number. `last` is inclusive, and the format is read once for the whole run.
void TokenGroupsModel::appendMarketDetails(
    std::size_t first, std::size_t last, const std::vector<TokenGroupItemPtr>& rows,
    std::vector<std::shared_ptr<MarketDetailsItem>>* previous) {
  const auto format = marketValuesDelegate_.getCurrentCurrencyFormat();
  for (std::size_t row = first; row <= last && row < rows.size(); ++row) {
    const TokenItem* token = rows[row] ? firstTokenOf(*rows[row]) : nullptr;
    // A group without tokens has no price to look up.
    static const TokenMarketValuesDto none;
    const std::string_view key = token ? std::string_view(token->key) : std::string_view();
    const double price = token ? marketValuesDelegate_.getTokenPrice(key) : 0.0;
    const auto& values = token ? marketValuesDelegate_.getTokenMarketValues(key) : none;
    // The row's item of the refresh before serves on when it shows the same figures.
    if (previous != nullptr && row < previous->size() && (*previous)[row] &&
        (*previous)[row]->shows(key, price, values, format)) {
      // Leaves null in the old list, so refreshItems does not release an item that is still in
      // use.
      tokenMarketDetails_.push_back(std::exchange((*previous)[row], nullptr));
      continue;
    }
    tokenMarketDetails_.push_back(newMarketDetailsItem(std::string(key), price, values, format));
  }
}

// Without resetLazyLoading a window keeps its rows and only its market items are rebuilt. In a
// model without UseLazyLoading the flag and the mandatory keys have no effect.
void TokenGroupsModel::refreshItems(bool resetLazyLoading,
                                    const std::vector<std::string>& mandatoryGroupKeys) {
  std::vector<std::shared_ptr<MarketDetailsItem>> dropped;
  // The list of the refresh before serves again, so a refresh allocates no list of its own.
  std::vector<std::shared_ptr<MarketDetailsItem>> next = std::exchange(spareMarketDetails_, {});
  next.clear();
  beginResetModel();
  {
    // Declared in an inner block so the reset ends before the old items are released below. Tokens
    // models find their new rows before the reset ends and announce them after it, when the view
    // can read the new rows.
    AtExit end([this] {
      tokensModels_.findRows(*this);
      endResetModel();
      tokensModels_.announceRows(vptr_ != nullptr);
      announceCount();
      emitSignal("hasMoreItemsChanged");
    });
    if (resetLazyLoading && hasMode(TokenGroupsModelMode::UseLazyLoading))
      rebuildWindow(mandatoryGroupKeys);
    if (!hasMode(TokenGroupsModelMode::NoMarketDetails)) {
      dropped = std::exchange(tokenMarketDetails_, std::move(next));
      const auto& rows = getItems();
      tokenMarketDetails_.reserve(rows.size());
      // The check for empty rows is needed because size() - 1 on an unsigned 0 would wrap around.
      if (!rows.empty()) appendMarketDetails(0, rows.size() - 1, rows, &dropped);
    }
  }
  // Released once the reset that dropped them is over.
  for (const auto& item : dropped)
    if (item) item->release();
  // clear() keeps the capacity, so the two lists trade places at each refresh and the storage is
  // used again.
  dropped.clear();
  spareMarketDetails_ = std::move(dropped);
}

// Mandatory groups come first, in the order of their keys, then the source fills up the window.
// With source A, B, C, D, mandatory C, A and an initial count of 3, the window is C, A, B and
// sourceCursor_ stops at 2. The next fetchMore skips C, which is already loaded, and adds D.
void TokenGroupsModel::rebuildWindow(const std::vector<std::string>& mandatoryGroupKeys) {
  loadedItems_.clear();
  loadedKeys_.clear();
  sourceCursor_ = 0;
  const auto& source = getSourceItems();
  if (!mandatoryGroupKeys.empty()) {
    // One pass over the source finds the first group of every mandatory key.
    std::unordered_map<std::string_view, std::size_t> firstAt;
    // source.size() marks a key that has not been found. The views point into mandatoryGroupKeys,
    // which outlives the map.
    for (const auto& key : mandatoryGroupKeys) firstAt.try_emplace(key, source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
      if (!source[i]) continue;
      const auto found = firstAt.find(source[i]->key);
      // Only the first match is recorded, so a later group with the same key does not replace it.
      if (found != firstAt.end() && found->second == source.size()) found->second = i;
    }
    for (const auto& key : mandatoryGroupKeys) {
      const std::size_t at = firstAt.find(key)->second;
      // A key given twice shows its group once.
      if (at == source.size() || loadedKeys_.contains(key)) continue;
      loadedItems_.push_back(source[at]);
      loadedKeys_.insert(key);
    }
  }
  // More mandatory groups than the window holds: the surplus is cut and its keys are forgotten, so
  // fetchMore can load those groups later. With mandatory C, A, D and a count of 2 the window is
  // C, A, and the cursor stays at 0, from where B and then D follow.
  if (loadedItems_.size() > lazyLoadingInitialCount_) {
    for (std::size_t i = lazyLoadingInitialCount_; i < loadedItems_.size(); ++i)
      loadedKeys_.erase(loadedItems_[i]->key);
    loadedItems_.resize(lazyLoadingInitialCount_);
    return;
  }
  while (loadedItems_.size() < lazyLoadingInitialCount_ && sourceCursor_ < source.size()) {
    const auto& group = source[sourceCursor_++];
    // The cursor also moves past null groups and those already loaded, so no later batch has to
    // look at them again.
    if (group && loadedKeys_.insert(group->key).second) loadedItems_.push_back(group);
  }
}

void TokenGroupsModel::fetchMore() {
  // The loading flag also stops re-entry: a listener of the signals below may call fetchMore again
  // while the rows are being inserted.
  if (!hasMode(TokenGroupsModelMode::UseLazyLoading) || isLoadingMore_) return;
  const auto& source = getSourceItems();
  if (getItems().size() >= source.size()) return;
  // The groups the batch adds: the next ones of the source not loaded yet, mandatory ones and
  // those they pushed out of the first window included.
  // Their keys are taken at once; QML sees the rows only once they are announced.
  std::vector<TokenGroupItemPtr> batch;
  const std::size_t batchSize = std::max<std::size_t>(lazyLoadingBatchSize_, 1);
  // The source may have become shorter since the last batch, so the stored position is cut to its
  // present size.
  std::size_t cursor = std::min(sourceCursor_, source.size());
  while (batch.size() < batchSize && cursor < source.size()) {
    const auto& group = source[cursor++];
    if (group && loadedKeys_.insert(group->key).second) batch.push_back(group);
  }
  sourceCursor_ = cursor;
  // What was left of the source held nothing new, so no loading state is shown and no insertion
  // begins.
  if (batch.empty()) return;

  isLoadingMore_ = true;
  emitSignal("isLoadingMoreChanged");
  const std::size_t first = loadedItems_.size();
  // The range is inclusive: with 20 rows loaded and a batch of 10, rows 20 to 29 are announced.
  const std::size_t last = first + batch.size() - 1;
  beginInsertRows(static_cast<int>(first), static_cast<int>(last));
  // Runs when the function is left, after rows and market items are both in place, so the view
  // does not read a new row without its item. The flag is cleared before the signals that follow
  // it, so a listener that asks for another batch then is not turned away.
  AtExit end([this] {
    endInsertRows();
    announceCount();
    if (isLoadingMore_) {
      isLoadingMore_ = false;
      emitSignal("isLoadingMoreChanged");
    }
    emitSignal("hasMoreItemsChanged");
  });
  for (auto& group : batch) loadedItems_.push_back(std::move(group));
  if (!hasMode(TokenGroupsModelMode::NoMarketDetails))
    appendMarketDetails(first, last, loadedItems_);
}

// The stored keyword keeps its case, while the ranking gets a lower-case copy. A blank keyword
// leaves no results and so an empty window. The results are a snapshot: groups that change in the
// data source are ranked again only by the next search.
void TokenGroupsModel::search(const std::string& keyword) {
  const auto trimmed = trimmedKeyword(keyword);
  searchKeyword_ = std::string(trimmed);
  fullSearchResults_.clear();
  if (!trimmed.empty() && delegate_.getTokenGroups)
    fullSearchResults_ = rankedGroups(delegate_.getTokenGroups(), global::asciiLower(trimmed));
  refreshItems(true);
}

void TokenGroupsModel::emitRolesChanged(std::initializer_list<int> changed) {
  const std::size_t rows = rowCount();
  // Without rows, rows - 1 would wrap around and announce a range that does not exist.
  if (rows == 0) return;
  const std::vector<int> list(changed);
  dataChanged(0, static_cast<int>(rows - 1), list);
}

void TokenGroupsModel::refreshDetailsRoles() {
  emitRolesChanged({kDescription, kWebsiteUrl, kDetailsLoading});
}

void TokenGroupsModel::refreshMarketDetailsLoadingRole() {
  emitRolesChanged({kMarketDetailsLoading});
}

void TokenGroupsModel::refreshPreferenceRoles() {
  emitRolesChanged({kVisible, kPosition});
}

// While values are loading the items keep their old figures. Values are looked up by each item's
// own key, not by row, so an item gets its own token's price even if the source has moved since
// the last refresh.
void TokenGroupsModel::updateMarketValues() {
  if (hasMode(TokenGroupsModelMode::NoMarketDetails)) return;
  if (delegate_.getTokensMarketValuesLoading()) return;
  for (const auto& item : tokenMarketDetails_) {
    item->setTokenPrice(marketValuesDelegate_.getTokenPrice(item->tokenKey()));
    item->setTokenMarketValues(marketValuesDelegate_.getTokenMarketValues(item->tokenKey()));
  }
  // The update is over: the rows no longer show market values as loading.
  refreshMarketDetailsLoadingRole();
}

// Sets one format on the existing items, so a currency change needs no reset and the rows stay
// where they are.
void TokenGroupsModel::updateCurrencyFormat() {
  if (hasMode(TokenGroupsModelMode::NoMarketDetails)) return;
  const auto format = marketValuesDelegate_.getCurrentCurrencyFormat();
  for (const auto& item : tokenMarketDetails_) item->setCurrencyFormat(format);
}

std::shared_ptr<TokenGroupsModel> newTokenGroupsModel(
    TokenGroupsModelDataSource dataSource, TokenMarketValuesDataSource marketValuesDataSource,
    std::vector<TokenGroupsModelMode> modelModes, int lazyLoadingBatchSize,
    int lazyLoadingInitialCount) {
  return dispatch::make<TokenGroupsModel>(std::move(dataSource), std::move(marketValuesDataSource),
                                          std::move(modelModes), lazyLoadingBatchSize,
                                          lazyLoadingInitialCount);
}

}  // namespace modules::main::wallet_section::all_tokens
