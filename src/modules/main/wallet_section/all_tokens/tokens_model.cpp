/*
 * Answers count and data requests for tokens and token lists straight from the data sources,
 * holding no rows. In both models data lets rowForRole check the index and role, fetches the row
 * afresh and picks a member by the role's offset from the first role of its table. TokenListsModel
 * also hands out a TokensModel for the tokens of each list, kept in tokensModels_ and brought back
 * in line with the rows by reset.
 */
#include "modules/main/wallet_section/all_tokens/tokens_model.h"

#include <string>
#include <utility>

#include "dispatch/class_builder.h"
#include "dispatch/role_tables.h"

namespace modules::main::wallet_section::all_tokens {

namespace {

using dispatch::QVariant;
namespace roles = dispatch::roles;

// Major 1, minor 2 and patch 3 give "1.2.3".
std::string versionText(const services::token::TokenListVersion& version) {
  return std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
         std::to_string(version.patch);
}

}  // namespace

// The one static empty vector lets itemsOf return a reference that stays valid even when there is
// no row behind it.
const std::vector<TokenItemPtr>& noTokens() {
  static const std::vector<TokenItemPtr> none;
  return none;
}

const dispatch::ClassInfo& TokensModel::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<TokensModel>("TokensModel")
          .signal("countChanged")
          .property("count", &TokensModel::getCount, "countChanged")
          .roles(roles::walletAllTokensScreenFlatTokenList)
          .build();
  return info;
}

std::size_t TokensModel::rowCount() const {
  return delegate_.getTokens ? delegate_.getTokens().size() : 0;
}

// No value means the index or role was refused; an empty variant means the row exists but its
// token is null. The getter is called here without a check, so this relies on rowForRole refusing
// rows when rowCount is 0.
std::optional<QVariant> TokensModel::data(const dispatch::ModelIndex& index, int role) const {
  const int row = rowForRole(index, role);
  if (row < 0) return std::nullopt;
  const auto& token = delegate_.getTokens()[static_cast<std::size_t>(row)];
  if (!token) return QVariant();
  // The case numbers are offsets into the role table, so the table and this switch must keep the
  // same order.
  switch (role - roles::walletAllTokensScreenFlatTokenList.first) {
    case 0:
      return QVariant(token->key);
    case 1:
      return QVariant(token->groupKey);
    case 2:
      return QVariant(token->crossChainId);
    case 3:
      return QVariant(token->name);
    case 4:
      return QVariant(token->symbol);
    case 5:
      return QVariant(token->chainId);
    case 6:
      return QVariant(token->address);
    case 7:
      return QVariant(token->decimals);
    case 8:
      return QVariant(token->logoUri);
    case 9:
      return QVariant(token->customToken);
    case 10:
      return QVariant(token->communityData.id);
    // Takes every offset past 10 that rowForRole lets through, and gives the type as a number.
    default:
      return QVariant(static_cast<std::int64_t>(token->type));
  }
}

std::shared_ptr<TokensModel> newTokensModel(TokensModelDataSource delegate) {
  return dispatch::make<TokensModel>(std::move(delegate));
}

const dispatch::ClassInfo& TokenListsModel::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<TokenListsModel>("TokenListsModel")
          .signal("countChanged")
          .property("count", &TokenListsModel::getCount, "countChanged")
          .roles(roles::walletAllTokensScreenTokenLists)
          .build();
  return info;
}

// The handed-out models are released before the base of the model that owns them.
void TokenListsModel::release() {
  tokensModels_.release();
  QAbstractListModelBase::release();
}

std::size_t TokenListsModel::rowCount() const {
  return delegate_.getTokenLists ? delegate_.getTokenLists().size() : 0;
}

// The pointer leads into the list itself, so use it before the lists change and don't store it.
const std::string* TokenListsModel::keyOf(std::size_t row) const {
  if (!delegate_.getTokenLists) return nullptr;
  const auto& lists = delegate_.getTokenLists();
  return row < lists.size() && lists[row] ? &lists[row]->id : nullptr;
}

// Looked up by the list's id, not by its position, so a list that moved to another row still finds
// its own model.
std::shared_ptr<TokensModel> TokenListsModel::tokensModelOf(std::size_t row) const {
  const std::string* key = keyOf(row);
  return key ? tokensModels_.forKey(*key) : nullptr;
}

const std::vector<TokenItemPtr>& TokenListsModel::itemsOf(std::size_t row) const {
  if (!delegate_.getTokenLists) return noTokens();
  const auto& lists = delegate_.getTokenLists();
  if (row >= lists.size() || !lists[row]) return noTokens();
  return lists[row]->tokens;
}

std::optional<QVariant> TokenListsModel::data(const dispatch::ModelIndex& index, int role) const {
  const int row = rowForRole(index, role);
  if (row < 0) return std::nullopt;
  const auto at = static_cast<std::size_t>(row);
  const auto& list = delegate_.getTokenLists()[at];
  if (!list) return QVariant();
  switch (role - roles::walletAllTokensScreenTokenLists.first) {
    case 0:
      return QVariant(list->id);
    case 1:
      return QVariant(list->name);
    case 2:
      return QVariant(list->timestamp);
    case 3:
      return QVariant(list->fetchedTimestamp);
    case 4:
      return QVariant(list->source);
    case 5:
      return QVariant(versionText(list->version));
    case 6:
      return QVariant(list->logoUri);
    // The tokens role needs the handed-out model; tokensModels_ is mutable so that this const read
    // can ask for it.
    default: {
      const auto tokens = tokensModels_.forRow(*this, at);
      return tokens ? QVariant(static_cast<const dispatch::QObjectBase&>(*tokens)) : QVariant();
    }
  }
}

// The order matters: findRows runs inside the reset, before endResetModel lets readers ask for
// rows again, and the handed-out models and the count are announced only once the reset is over.
void TokenListsModel::reset() {
  beginResetModel();
  tokensModels_.findRows(*this);
  endResetModel();
  tokensModels_.announceRows(vptr_ != nullptr);
  announceCount();
}

std::shared_ptr<TokenListsModel> newTokenListsModel(TokenListsModelDataSource delegate) {
  return dispatch::make<TokenListsModel>(std::move(delegate));
}

}  // namespace modules::main::wallet_section::all_tokens
