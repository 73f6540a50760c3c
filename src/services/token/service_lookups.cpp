// How the rest of the client finds tokens: in the service's caches first, from the backend
// where a lookup needs it.
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "backend/guarded.h"
#include "backend/tokens.h"
#include "core/error.h"
#include "core/logging/log.h"
#include "global/text_helpers.h"
#include "services/token/service.h"

namespace services::token {

namespace topics = core::logging::topics;
using backend::guarded;

namespace {

// A backend lookup: the wrapper's list, every failure logged and empty (and told through
// `failed` when given).
template <class Array, class Call>
auto lookUp(Call&& call, bool* failed = nullptr) -> decltype(Array{}.items) {
  // Both kinds of failure, an error text from the wrapper and a reply that is no array, are thrown
  // inside the guard and so reach the one handler below. The flag is only ever set to true, so the
  // caller has to start it at false.
  return guarded(
      [&] {
        Array result;
        if (std::string error = call(result); !error.empty())
          throw core::ValueError("failed" + error);
        if (!result.isArray) throw core::ValueError("unexpected response");
        return std::move(result.items);
      },
      [failed](const std::string&, const std::string& text) {
        LOG_ERROR(topics::tokenService, "error: ", "errDesription", text);
        if (failed != nullptr) *failed = true;
        return decltype(Array{}.items){};
      });
}

template <class Call>
std::vector<TokenItemPtr> lookUpTokens(Call&& call, bool* failed = nullptr) {
  return createTokenItems(lookUp<backend::TokenArray>(std::forward<Call>(call), failed));
}

}  // namespace

std::vector<TokenItemPtr> Service::getAllTokens() {
  return lookUpTokens([](backend::TokenArray& out) { return backend::getAllTokens(out); });
}

std::vector<TokenItemPtr> Service::getTokensByKeys(const std::vector<std::string>& keys) {
  return lookUpTokens(
      [&](backend::TokenArray& out) { return backend::getTokensByKeys(keys, out); });
}

std::vector<TokenItemPtr> Service::getTokensByChain(std::int64_t chainId) {
  return lookUpTokens(
      [&](backend::TokenArray& out) { return backend::getTokensByChain(chainId, out); });
}

std::vector<std::string> Service::getMandatoryTokenKeys() {
  return lookUp<backend::TextArray>(
      [](backend::TextArray& out) { return backend::getMandatoryTokenKeys(out); });
}

TokenItemPtr Service::getTokenByKey(std::string_view key) {
  if (!global::containsNegativeHex(key)) return nullptr;
  auto it = tokensOfInterestByKey_.find(key);
  if (it == tokensOfInterestByKey_.end()) {
    const std::vector<TokenItemPtr> tokens = getTokensByKeys({std::string(key)});
    // A miss is not remembered: an unknown key goes to the backend again on the next lookup.
    if (tokens.empty()) return nullptr;
    addToGroupsOfInterest(tokens);
    // Stored under the key as it was asked for, not under token->key, so the same spelling hits
    // the cache next time.
    it = tokensOfInterestByKey_.insert_or_assign(std::string(key), tokens.front()).first;
  }
  return it->second;
}

std::optional<std::vector<std::string>> Service::fetchTokensByKeys(
    const std::vector<std::string>& keys) {
  std::vector<std::string> wanted;
  std::unordered_set<std::string> seen;
  for (const auto& key : keys) {
    // Keys skipped here, whether already cached or turned down by containsNegativeHex, are not
    // reported as unknown either.
    if (!global::containsNegativeHex(key) || tokensOfInterestByKey_.contains(key)) continue;
    // Repeats are dropped by exact text: for A, A, B with B cached, only A is asked for. Keys that
    // differ in case alone stay separate and are each matched below.
    if (seen.insert(key).second) wanted.push_back(key);
  }
  std::vector<std::string> unknown;
  // An empty list means that no key was found missing; std::nullopt is kept for a failed call.
  if (wanted.empty()) return unknown;
  bool failed = false;
  const std::vector<TokenItemPtr> tokens = lookUpTokens(
      [&](backend::TokenArray& out) { return backend::getTokensByKeys(wanted, out); }, &failed);
  if (failed) return std::nullopt;
  if (!tokens.empty()) addToGroupsOfInterest(tokens);
  // The backend matches keys without regard to case, as token keys are written lower-case.
  std::unordered_map<std::string, TokenItemPtr> byKey;
  // The first token wins when two share a lower-case key.
  for (const auto& token : tokens) byKey.try_emplace(global::asciiLower(token->key), token);
  for (const auto& key : wanted) {
    const auto found = byKey.find(global::asciiLower(key));
    if (found == byKey.end()) {
      unknown.push_back(key);
      continue;
    }
    tokensOfInterestByKey_.insert_or_assign(key, found->second);
  }
  return unknown;
}

TokenItemPtr Service::cachedTokenByKey(std::string_view key) const {
  const auto it = tokensOfInterestByKey_.find(key);
  return it == tokensOfInterestByKey_.end() ? nullptr : it->second;
}

std::vector<TokenItemPtr> Service::getTokensByGroupKey(std::string_view groupKey) {
  if (auto group = groupsOfInterestByKey_.find(groupKey)) return group->tokens;
  if (!global::containsNegativeHex(groupKey)) return {};
  // A token key is accepted in place of a group key: its token is looked up and put in a new
  // group, and the result holds just that one token.
  TokenItemPtr token = getTokenByKey(groupKey);
  if (!token) return {};
  auto group = newTokenGroupItem(*token);
  addToken(*group, token);
  groupsOfInterestByKey_.put(std::move(group));
  return {token};
}

TokenItemPtr Service::getTokenByKeyOrGroupKeyFromAllTokens(std::string_view key) {
  // containsNegativeHex decides the path: a key that passes is looked up as a token key only, and
  // a miss gives null without trying the groups.
  if (global::containsNegativeHex(key)) return getTokenByKey(key);
  if (auto tokens = getTokensByGroupKey(key); !tokens.empty()) return tokens.front();
  if (auto it = allTokensByGroupKey_.find(key);
      it != allTokensByGroupKey_.end() && !it->second.empty())
    return it->second.front();
  // The last resort fetches the whole list and searches it. Nothing is kept, so a group key absent
  // from the tables pays for this on each lookup.
  for (const auto& token : getAllTokens())
    if (token->groupKey == key) return token;
  return nullptr;
}

TokenItemPtr Service::getTokenByGroupKeyAndChainId(std::string_view groupKey,
                                                   std::int64_t chainId) {
  for (const auto& token : getTokensByGroupKey(groupKey))
    if (token->chainId == chainId) return token;
  if (auto it = allTokensByGroupKey_.find(groupKey); it != allTokensByGroupKey_.end())
    for (const auto& token : it->second)
      if (token->chainId == chainId) return token;
  // A full scan, because this table is keyed by token key and cannot be searched by group. It
  // catches tokens cached here that neither group lookup above gave for this chain.
  for (const auto& [key, token] : tokensOfInterestByKey_)
    if (token->groupKey == groupKey && token->chainId == chainId) return token;
  // The coins known without the backend; a chain id below 1 has none.
  if (chainId <= 0) return nullptr;
  // Only the chain id is passed on, so either of the two keys on chain 10 makes the same call.
  if (groupKey == "eth-native" || groupKey == "bsc-native") return createNativeTokenItem(chainId);
  if (groupKey == "mirvok" || groupKey == "mirvok-test-token") return createAppTokenItem(chainId);
  return nullptr;
}

}  // namespace services::token
