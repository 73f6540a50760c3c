// How the rest of the client finds tokens: in the service's caches first, from the backend
// where a lookup needs it.
#include <utility>

#include "backend/tokens.h"
#include "core/error.h"
#include "core/logging/log.h"
#include "global/text_helpers.h"
#include "services/settings/guarded.h"
#include "services/token/service.h"

namespace services::token {

namespace topics = core::logging::topics;
using settings::guarded;

namespace {

// A backend lookup: the wrapper's list, every failure logged and empty.
template <class Array, class Call>
auto lookUp(Call&& call) -> decltype(Array{}.items) {
  return guarded(
      [&] {
        Array result;
        if (std::string error = call(result); !error.empty())
          throw core::ValueError("failed" + error);
        if (!result.isArray) throw core::ValueError("unexpected response");
        return std::move(result.items);
      },
      [](const std::string&, const std::string& text) {
        LOG_ERROR(topics::tokenService, "error: ", "errDesription", text);
        return decltype(Array{}.items){};
      });
}

template <class Call>
std::vector<TokenItemPtr> lookUpTokens(Call&& call) {
  return createTokenItems(lookUp<backend::TokenArray>(std::forward<Call>(call)));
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
    if (tokens.empty()) return nullptr;
    addToGroupsOfInterest(tokens);
    it = tokensOfInterestByKey_.insert_or_assign(std::string(key), tokens.front()).first;
  }
  return it->second;
}

std::vector<TokenItemPtr> Service::getTokensByGroupKey(std::string_view groupKey) {
  if (auto group = groupsOfInterestByKey_.find(groupKey)) return group->tokens;
  if (!global::containsNegativeHex(groupKey)) return {};
  TokenItemPtr token = getTokenByKey(groupKey);
  if (!token) return {};
  auto group = newTokenGroupItem(*token);
  addToken(*group, token);
  groupsOfInterestByKey_.put(std::move(group));
  return {token};
}

TokenItemPtr Service::getTokenByKeyOrGroupKeyFromAllTokens(std::string_view key) {
  if (global::containsNegativeHex(key)) return getTokenByKey(key);
  if (auto tokens = getTokensByGroupKey(key); !tokens.empty()) return tokens.front();
  if (auto it = allTokensByGroupKey_.find(key);
      it != allTokensByGroupKey_.end() && !it->second.empty())
    return it->second.front();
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
  for (const auto& [key, token] : tokensOfInterestByKey_)
    if (token->groupKey == groupKey && token->chainId == chainId) return token;
  // The coins known without the backend; a chain id below 1 has none.
  if (chainId <= 0) return nullptr;
  if (groupKey == "eth-native" || groupKey == "bsc-native") return createNativeTokenItem(chainId);
  if (groupKey == "mirvok" || groupKey == "mirvok-test-token") return createAppTokenItem(chainId);
  return nullptr;
}

}  // namespace services::token
