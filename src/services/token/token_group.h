#pragma once

// The tokens of one asset on several chains, under their shared group key, and the table the
// token service keeps groups in.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/types/string_map.h"
#include "services/token/token.h"

namespace services::token {

struct TokenGroupItem {
  std::string key;  // the group key of every token in it
  std::string name;
  std::string symbol;
  std::int64_t decimals = 0;
  std::string logoUri;
  std::vector<TokenItemPtr> tokens;
  // Whether one of `tokens` belongs to a community (its community id is not blank), kept by
  // newTokenGroupItem and addToken so that a screen showing many groups need not visit every
  // token; unknown for a group whose tokens were set by hand.
  std::optional<bool> holdsCommunityToken;
  // The lower-cased keys of `tokens` once the group is large, so that it stays cheap to grow;
  // a small group is scanned.
  std::unordered_set<std::string> lowerCaseKeys;
};

using TokenGroupItemPtr = std::shared_ptr<TokenGroupItem>;

// A group with the token's group key, name, symbol, decimals and logo, and no tokens yet.
TokenGroupItemPtr newTokenGroupItem(const TokenItem& first);

// Appends the token unless the group holds its key already (ASCII letter case ignored). Fails
// with core::ValueError "token is nil" or "token group key does not match".
void addToken(TokenGroupItem& group, const TokenItemPtr& token);

// Groups by key, in the order their keys first arrived; a group put under a key already held
// takes the place of the old one.
class TokenGroupTable {
 public:
  TokenGroupItemPtr find(std::string_view key) const;
  void put(TokenGroupItemPtr group);
  void reserve(std::size_t groups) {
    index_.reserve(groups);
    groups_.reserve(groups);
  }
  bool empty() const { return groups_.empty(); }
  std::size_t size() const { return groups_.size(); }
  const std::vector<TokenGroupItemPtr>& groups() const { return groups_; }

 private:
  core::types::StringMap<std::size_t> index_;
  std::vector<TokenGroupItemPtr> groups_;
};

// Puts each token, in order, into the group of its group key, making the group from the first
// token of that key.
void addTokensToGroups(const std::vector<TokenItemPtr>& tokens, TokenGroupTable& groups);

// By name, byte by byte (an upper-case initial before any lower-case one); equal names keep
// their order.
void sortByName(std::vector<TokenGroupItemPtr>& groups);

}  // namespace services::token
