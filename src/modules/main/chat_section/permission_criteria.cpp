/*
 * Turns a JSON array of token criteria into records that hold a contract address per chain,
 * looking up each element's key through a function the caller supplies. tokensOfKey can be that
 * function once a token service is bound to it: it separates chain-and-contract keys from group
 * keys and has the former rewritten by communityKeyToTokenKey before asking the service. Malformed
 * input raises core::ValueError, while a key without tokens ends the read early and is returned
 * beside the criteria gathered so far.
 */
#include "modules/main/chat_section/permission_criteria.h"

#include <charconv>
#include <cstdint>
#include <utility>

#include "backend/collectibles/collectible_records.h"
#include "core/error.h"
#include "core/json/text_parser.h"
#include "global/text_helpers.h"
#include "services/community/dto/token_permission.h"
#include "services/token/service.h"

namespace modules::main::chat_section {

namespace {

using core::json::JsonNode;
using services::token::TokenItemPtr;

// A member's text; empty when it is missing or no text (a number keeps its digits).
std::string memberText(const JsonNode& element, const char* name) {
  if (!element.is_object()) return {};
  const auto found = element.find(name);
  if (found == element.end()) return {};
  if (found->is_string()) return found->get<std::string>();
  if (found->is_number()) return found->dump();
  return {};
}

}  // namespace

std::string communityKeyToTokenKey(std::string_view key) {
  const auto dash = key.find('-');
  if (dash == std::string_view::npos) throw core::ValueError("unsupported community token format");
  const std::string_view chain = key.substr(0, dash);
  std::string_view rest = key.substr(dash + 1);
  // Cuts at the second dash: "1-0xab-7" leaves "0xab-7" above and "0xab" here. Without a second
  // dash the whole rest is kept.
  rest = rest.substr(0, rest.find('-'));
  std::int64_t chainId = 0;
  const auto [end, error] = std::from_chars(chain.data(), chain.data() + chain.size(), chainId);
  // from_chars stops at the first non-digit without an error, so the end pointer must be compared
  // too, or "1x" would pass as 1. "0010-0xab" becomes "10-0xab".
  if (chain.empty() || error != std::errc() || end != chain.data() + chain.size())
    throw core::ValueError("invalid integer: " + std::string(chain));
  return std::to_string(chainId) + "-" + std::string(rest);
}

std::vector<TokenItemPtr> tokensOfKey(services::token::Service* tokens, const std::string& key) {
  if (global::containsNegativeHex(key)) {
    TokenItemPtr token = tokens ? tokens->getTokenByKey(communityKeyToTokenKey(key)) : nullptr;
    if (!token) {
      // A token the service does not know is built from the key alone, with just address and chain
      // id set and ERC721 as its type. A key that cannot be read counts as no token, but program
      // faults are passed on.
      try {
        const auto contract = backend::collectibles::toContractID(key);
        services::token::TokenDto record;
        record.address = contract.address;
        record.chainId = contract.chainID;
        token = services::token::createTokenItem(record, core::types::TokenType::ERC721);
      } catch (const std::exception& error) {
        if (core::isProgramFault(error)) throw;
        token = nullptr;
      }
    }
    if (!token) return {};
    return {token};
  }
  if (!tokens) return {};
  auto group = tokens->getTokensByGroupKey(key);
  // The wider lookup runs only when the group has no tokens, and adds at most one.
  if (group.empty())
    if (auto token = tokens->getTokenByKeyOrGroupKeyFromAllTokens(key)) group.push_back(token);
  return group;
}

PermissionCriteria readPermissionCriteria(std::string_view json, const TokensOfKey& tokensOf) {
  std::string failure;
  const auto parsed = core::json::parseJsonText(json, &failure);
  if (!parsed) throw core::ValueError(failure);
  if (!parsed->is_array()) throw core::ValueError("token criteria are no JSON array");
  PermissionCriteria read;
  for (const auto& element : *parsed) {
    std::string key = memberText(element, "key");
    auto criterion = services::community::toTokenCriteriaDto(element);
    if (criterion.type != core::types::TokenType::ENS) {
      const auto tokens = tokensOf(key);
      if (tokens.empty()) {
        read.unexistingKey = std::move(key);
        return read;
      }
      // One entry per chain: tokens on chains 1 and 10 give two addresses, and a second token on
      // chain 1 replaces the first. Symbol, name and decimals come from the last token, which
      // exists because an empty list has returned above.
      for (const auto& token : tokens) criterion.contractAddresses[token->chainId] = token->address;
      criterion.symbol = tokens.back()->symbol;
      criterion.name = tokens.back()->name;
      criterion.decimals = tokens.back()->decimals;
    }
    // The text is taken over without conversion, so the caller must already give wei; a missing
    // amount leaves it empty.
    criterion.amountInWei = memberText(element, "amount");
    read.criteria.push_back(std::move(criterion));
  }
  return read;
}

}  // namespace modules::main::chat_section
