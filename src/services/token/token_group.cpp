/*
 * Gathers tokens that share a group key into groups. addTokensToGroups looks each token's group up
 * in the table, creates and stores it when absent, then lets addToken append the token. Groups are
 * shared pointers, so a token added after the group was stored shows in the table too.
 */
#include "services/token/token_group.h"

#include <algorithm>

#include "core/error.h"
#include "global/text_helpers.h"

namespace services::token {

TokenGroupItemPtr newTokenGroupItem(const TokenItem& first) {
  auto group = std::make_shared<TokenGroupItem>();
  group->key = first.groupKey;
  group->name = first.name;
  group->symbol = first.symbol;
  group->decimals = first.decimals;
  group->logoUri = first.logoUri;
  group->holdsCommunityToken = false;
  return group;
}

namespace {

// Up to this many tokens a group is scanned for a key; beyond, its keys are kept in a set.
constexpr std::size_t kScannedGroupSize = 16;

// Whether the group holds the key already; remembers it when it does not.
bool holdsElseRemember(TokenGroupItem& group, const std::string& key) {
  // The set is filled once, when the sixteenth token is about to join: the 15 keys present plus
  // the new one. From then on a single insert both tests and remembers. The caller must append the
  // token after a false answer, or the set and `tokens` drift apart.
  if (group.tokens.size() < kScannedGroupSize) {
    for (const auto& token : group.tokens)
      if (global::equalsIgnoringAsciiCase(token->key, key)) return true;
    if (group.tokens.size() + 1 == kScannedGroupSize) {
      for (const auto& token : group.tokens)
        group.lowerCaseKeys.insert(global::asciiLower(token->key));
      group.lowerCaseKeys.insert(global::asciiLower(key));
    }
    return false;
  }
  return !group.lowerCaseKeys.insert(global::asciiLower(key)).second;
}

}  // namespace

void addToken(TokenGroupItem& group, const TokenItemPtr& token) {
  if (!token) throw core::ValueError("token is nil");
  if (token->groupKey != group.key) throw core::ValueError("token group key does not match");
  if (holdsElseRemember(group, token->key)) return;
  group.tokens.push_back(token);
  // This tests whether the optional holds a value, not whether that value is true: a known false
  // can turn true, while an unknown state stays unknown.
  if (group.holdsCommunityToken && !global::isBlank(token->communityData.id))
    group.holdsCommunityToken = true;
}

TokenGroupItemPtr TokenGroupTable::find(std::string_view key) const {
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : groups_[it->second];
}

void TokenGroupTable::put(TokenGroupItemPtr group) {
  // The index stores positions in `groups_`, so a new key gets the current size, the slot
  // push_back fills next. A replacement reuses the old slot and keeps its place in the order.
  auto [it, added] = index_.try_emplace(group->key, groups_.size());
  if (added) {
    groups_.push_back(std::move(group));
  } else {
    groups_[it->second] = std::move(group);
  }
}

void addTokensToGroups(const std::vector<TokenItemPtr>& tokens, TokenGroupTable& groups) {
  for (const auto& token : tokens) {
    if (!token) throw core::ValueError("token is nil");
    auto group = groups.find(token->groupKey);
    if (!group) {
      group = newTokenGroupItem(*token);
      groups.put(group);
    }
    addToken(*group, token);
  }
}

void sortByName(std::vector<TokenGroupItemPtr>& groups) {
  std::stable_sort(
      groups.begin(), groups.end(),
      [](const TokenGroupItemPtr& a, const TokenGroupItemPtr& b) { return a->name < b->name; });
}

}  // namespace services::token
