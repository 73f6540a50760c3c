// Saving a token permission: the criteria QML hands over as JSON, each with its token key
// resolved through the token service to the contracts the backend expects.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/collectibles/collectible_records.h"
#include "core/error.h"
#include "core/json/text_parser.h"
#include "core/logging/log.h"
#include "global/text_helpers.h"
#include "modules/main/chat_section/module.h"
#include "services/community/service.h"
#include "services/token/service.h"

namespace modules::main::chat_section {

namespace {

using core::json::JsonNode;
using services::community::CommunityTokenPermissionDto;
using services::community::TokenCriteriaDto;
using services::community::TokenPermissionState;
using services::community::TokenPermissionType;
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

// The tokens a criterion's key names: a chain-and-contract key one token (made from the key
// when the service does not know it), a group key the group's tokens.
std::vector<TokenItemPtr> tokensOfKey(services::token::Service* tokens, const std::string& key) {
  if (global::containsNegativeHex(key)) {
    TokenItemPtr token = tokens ? tokens->getTokenByKey(communityKeyToTokenKey(key)) : nullptr;
    if (!token) {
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
  if (group.empty())
    if (auto token = tokens->getTokenByKeyOrGroupKeyFromAllTokens(key)) group.push_back(token);
  return group;
}

}  // namespace

std::string communityKeyToTokenKey(std::string_view key) {
  const auto dash = key.find('-');
  if (dash == std::string_view::npos) throw core::ValueError("unsupported community token format");
  const std::string_view chain = key.substr(0, dash);
  std::string_view rest = key.substr(dash + 1);
  rest = rest.substr(0, rest.find('-'));
  std::int64_t chainId = 0;
  const auto [end, error] = std::from_chars(chain.data(), chain.data() + chain.size(), chainId);
  if (chain.empty() || error != std::errc() || end != chain.data() + chain.size())
    throw core::ValueError("invalid integer: " + std::string(chain));
  return std::to_string(chainId) + "-" + std::string(rest);
}

void Module::createOrEditCommunityTokenPermission(std::string_view permissionId, int permissionType,
                                                  std::string_view tokenCriteriaJson,
                                                  const std::vector<std::string>& channelIds,
                                                  bool isPrivate) {
  const auto failSave = [&] {
    if (permissionId.empty()) {
      onCommunityTokenPermissionCreationFailed(controller_.sectionId());
    } else {
      onCommunityTokenPermissionUpdateFailed(controller_.sectionId());
    }
  };
  CommunityTokenPermissionDto permission;
  permission.id = std::string(permissionId);
  permission.type = static_cast<TokenPermissionType>(permissionType);
  permission.isPrivate = isPrivate;
  permission.state = TokenPermissionState::Approved;
  if (permission.type == TokenPermissionType::View ||
      permission.type == TokenPermissionType::ViewAndPost)
    permission.chatIds = channelIds;

  const auto& services = controller_.services();
  try {
    std::string failure;
    const auto criteria = core::json::parseJsonText(tokenCriteriaJson, &failure);
    if (!criteria || !criteria->is_array())
      throw core::ValueError(criteria ? "token criteria are no JSON array" : failure);
    for (const auto& element : *criteria) {
      const std::string key = memberText(element, "key");
      TokenCriteriaDto criterion = services::community::toTokenCriteriaDto(element);
      if (criterion.type != core::types::TokenType::ENS) {
        const auto tokens = tokensOfKey(services.tokenService.get(), key);
        if (tokens.empty()) {
          LOG_ERROR(core::logging::topics::chatSectionModule, "unexisting key: ", "key", key,
                    "methodName", "createOrEditCommunityTokenPermission");
          failSave();
          return;
        }
        for (const auto& token : tokens)
          criterion.contractAddresses[token->chainId] = token->address;
        criterion.symbol = tokens.back()->symbol;
        criterion.name = tokens.back()->name;
        criterion.decimals = tokens.back()->decimals;
      }
      criterion.amountInWei = memberText(element, "amount");
      permission.tokenCriteria.push_back(std::move(criterion));
    }
  } catch (const std::exception& error) {
    if (core::isProgramFault(error)) throw;
    // What QML sent cannot be saved: the save ends as a failed one, nothing is sent.
    LOG_ERROR(core::logging::topics::chatSectionModule, "the token permission cannot be saved",
              "methodName", "createOrEditCommunityTokenPermission", "errName",
              core::failureKind(error), "errDescription", core::failureText(error));
    failSave();
    return;
  }
  if (services.communityService)
    services.communityService->createOrEditCommunityTokenPermission(controller_.sectionId(),
                                                                    permission);
}

}  // namespace modules::main::chat_section
