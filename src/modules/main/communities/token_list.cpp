// The token and collectible choice lists of the communities screen: the fungible list rebuilt
// from the wallet's token groups on the current networks, both lists extended with the tokens
// the communities declare in their records and metadata.
#include <algorithm>
#include <string>
#include <vector>

#include "core/logging/log.h"
#include "modules/main/communities/module.h"
#include "services/community_tokens/service.h"
#include "services/network/service.h"
#include "services/token/service.h"

namespace modules::main::communities {

namespace {

namespace community = services::community;
using core::types::CommunityTokenType;

constexpr int kCategoryGeneral = 2;
constexpr int kCategoryCommunity = 0;
constexpr int kCommunityLevel = static_cast<int>(community::PrivilegesLevel::Community);

// A row of a community's own token: its supply and privileges from the first known token of the
// same symbol, its key from the first chain the metadata names.
TokenListItem buildTokenListItemFromMetadata(
    const std::vector<community::CommunityTokenDto>& communityTokens,
    const community::CommunityMetadataDto& tokenMetadata, std::string_view communityId) {
  // These defaults stand when no known token has the symbol: supply 1, marked infinite, at the
  // community level.
  std::string supply = "1";
  bool infiniteSupply = true;
  int privilegesLevel = kCommunityLevel;
  for (const auto& token : communityTokens) {
    if (token.symbol != tokenMetadata.symbol) continue;
    supply = core::types::toDecimal(token.supply);
    infiniteSupply = token.infiniteSupply;
    privilegesLevel = static_cast<int>(token.privilegesLevel);
    break;
  }
  // Chain id and address joined by a dash: chain 10 with address 0xabc gives 10-0xabc. Metadata
  // without addresses leaves the key empty, so rows are told apart by symbol and community id, not
  // by key.
  std::string key;
  if (!tokenMetadata.addresses.empty()) {
    const auto& [chainId, address] = *tokenMetadata.addresses.begin();
    key = std::to_string(chainId) + "-" + address;
  }
  // ERC20 rows get 18 decimals; every other type counts in whole units.
  const int decimals = tokenMetadata.tokenType == CommunityTokenType::ERC20 ? 18 : 0;
  return initTokenListItem(key, tokenMetadata.name, tokenMetadata.symbol, tokenMetadata.image,
                           kCategoryCommunity, communityId, supply, infiniteSupply, decimals,
                           privilegesLevel);
}

// With an empty chain list nothing matches, so buildTokenList then makes no rows from the wallet's
// groups.
bool onChains(const services::token::TokenItem& token, const std::vector<std::int64_t>& chainIds) {
  return std::find(chainIds.begin(), chainIds.end(), token.chainId) != chainIds.end();
}

// Uses the same identity as TokenListModel::hasItem, symbol plus community id, but for rows that
// are still being collected and are not in a model yet.
bool holds(const std::vector<TokenListItem>& rows, const TokenListItem& row) {
  return std::any_of(rows.begin(), rows.end(), [&](const TokenListItem& held) {
    return held.symbol == row.symbol && held.communityId == row.communityId;
  });
}

}  // namespace

// The loading flag goes up before the fetch; onAllTokenGroupsLoaded is what lowers it again.
void Module::loadTokenList() {
  LOG_INFO(core::logging::noTopic, "loadTokenList - setting tokenListLoading to true and fetching");
  view().setTokenListLoading(true);
  if (const auto& tokens = controller_.tokenService()) tokens->fetchAllTokenGroups();
}

void Module::onAllTokenGroupsLoaded() {
  LOG_INFO(core::logging::noTopic, "onAllTokenGroupsLoaded - building tokens from wallet");
  // The list is rebuilt before the flag drops, so QML never sees loading finished with the old
  // rows still in place.
  buildTokenList();
  LOG_INFO(core::logging::noTopic, "onAllTokenGroupsLoaded - setting tokenListLoading to false");
  view().setTokenListLoading(false);
}

// A rebuild from what the services already hold: it fetches nothing and leaves the loading flag
// alone.
void Module::onWalletAccountTokensRebuilt() {
  buildTokenList();
}

// Builds the complete fungible list in a local vector and swaps it in at the end. A missing
// service counts as having no data: no networks or no token service means no wallet rows, and no
// community token service means the default privileges level.
void Module::buildTokenList() {
  const auto& networks = controller_.networksService();
  const auto& tokens = controller_.tokenService();
  const auto& communityTokens = controller_.communityTokensService();
  const std::vector<std::int64_t> chainIds =
      networks ? networks->getCurrentNetworksChainIds() : std::vector<std::int64_t>{};
  const auto groups = tokens ? tokens->allTokenGroupsForActiveNetworks()
                             : std::vector<services::token::TokenGroupItemPtr>{};
  std::vector<TokenListItem> result;
  for (const auto& group : groups) {
    if (!group) continue;
    // Borrowed pointers: the tokens belong to the group, which the groups vector holds until the
    // function returns.
    std::vector<const services::token::TokenItem*> own;
    bool anyOnChains = false;
    for (const auto& token : group->tokens) {
      if (!token || !onChains(*token, chainIds)) continue;
      // Tracked apart from the community tokens because it decides whether the group appears at
      // all. With current chains {1, 10}, a group whose only token is on 137 gets no row.
      anyOnChains = true;
      if (!token->communityData.id.empty()) own.push_back(token.get());
    }
    if (!anyOnChains) continue;
    // A group is shown in one of two ways. Without community tokens on the current chains it is
    // one row under the group's key. Otherwise each such community token gets its own row under
    // the token's key, and the group itself gets none: tokens on 1 and 10, with the one on 10 from
    // a community, give a single row.
    if (own.empty()) {
      result.push_back(initTokenListItem(group->key, group->name, group->symbol, "",
                                         kCategoryGeneral, "", "1", true,
                                         static_cast<int>(group->decimals), kCommunityLevel));
      continue;
    }
    // The level carries over from one community token of the group to the next.
    int level = kCommunityLevel;
    for (const auto* token : own) {
      const std::string& communityId = token->communityData.id;
      if (communityTokens) {
        for (const auto& known : communityTokens->getCommunityTokens(communityId)) {
          if (known.symbol != token->symbol) continue;
          level = static_cast<int>(known.privilegesLevel);
          break;
        }
      }
      // These rows carry the general category although they have a community id; the community
      // category is given only to rows built from metadata. So the category alone doesn't tell
      // whether a token belongs to a community.
      result.push_back(initTokenListItem(token->key, token->name, token->symbol, "",
                                         kCategoryGeneral, communityId, "1", true,
                                         static_cast<int>(token->decimals), level));
    }
  }
  // The communities' own tokens that arrived from their records and metadata stay.
  for (const auto& row : view().tokenListModel().items()) {
    // Rows without a community are dropped because the loop above has just rebuilt them from the
    // wallet. A community row is kept only if the new list lacks its symbol and community id;
    // otherwise the fresh row replaces it. This must read the model before setItems replaces its
    // contents.
    if (row.communityId.empty() || holds(result, row)) continue;
    result.push_back(row);
  }
  view().tokenListModel().setItems(std::move(result));
}

void Module::onCommunityTokenMetadataAdded(std::string_view communityId,
                                           const community::CommunityMetadataDto& tokenMetadata) {
  const auto& communityTokens = controller_.communityTokensService();
  const auto known = communityTokens ? communityTokens->getCommunityTokens(communityId)
                                     : std::vector<community::CommunityTokenDto>{};
  const TokenListItem item = buildTokenListItemFromMetadata(known, tokenMetadata, communityId);
  // Stays null for token types other than ERC721 and ERC20, and such a token gets no row.
  TokenListModel* list = nullptr;
  if (tokenMetadata.tokenType == CommunityTokenType::ERC721) {
    list = &view().collectiblesListModel();
  } else if (tokenMetadata.tokenType == CommunityTokenType::ERC20) {
    list = &view().tokenListModel();
  }
  // The check is needed because addItems appends without looking for duplicates, and the same
  // token may already have come from the community's record or the wallet.
  if (list && !list->hasItem(tokenMetadata.symbol, communityId)) list->addItems({item});
}

// Collects the new rows of all given communities and appends them once per list, so each model
// makes one insertion. Rows already there are left unchanged, which lets an import call this for a
// single community without disturbing the others.
void Module::addCommunityTokenItems(const std::vector<community::CommunityDto>& communities) {
  const auto& communityTokens = controller_.communityTokensService();
  const std::vector<community::CommunityTokenDto> noTokens;
  // The empty fallback is a named vector, so the reference stays valid for the whole function.
  const auto& cache = communityTokens ? communityTokens->communityTokensCache : noTokens;
  TokenListModel& fungibleList = view().tokenListModel();
  TokenListModel& collectibleList = view().collectiblesListModel();
  std::vector<TokenListItem> fungible;
  std::vector<TokenListItem> collectible;
  for (const auto& c : communities) {
    for (const auto& entry : c.communityTokensMetadata) {
      const TokenListItem item = buildTokenListItemFromMetadata(cache, entry, c.id);
      // A token a record lists twice gets one row.
      if (entry.tokenType == CommunityTokenType::ERC20 &&
          !fungibleList.hasItem(entry.symbol, c.id) && !holds(fungible, item)) {
        fungible.push_back(item);
      } else if (entry.tokenType == CommunityTokenType::ERC721 &&
                 !collectibleList.hasItem(entry.symbol, c.id) && !holds(collectible, item)) {
        collectible.push_back(item);
      }
    }
  }
  fungibleList.addItems(fungible);
  collectibleList.addItems(collectible);
}

}  // namespace modules::main::communities
