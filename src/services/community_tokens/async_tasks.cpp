#include "services/community_tokens/async_tasks.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/logging/log.h"
#include "core/tasks/finish.h"
#include "core/types/uint256.h"
#include "global/text_helpers.h"
#include "services/community/dto/community.h"
#include "services/community_tokens/dto/token_action_state.h"
#include "services/community_tokens/task_args.h"

namespace services::community_tokens {

using community::CommunityTokenDto;
using core::json::JsonNode;

namespace {

JsonNode tokenParams(const CommunityTokenDto& token) {
  JsonNode params = JsonNode::array();
  params.push_back(token.chainId);
  params.push_back(token.address);
  return params;
}

std::string resultText(const backend::RpcResponse& reply) {
  return reply.result.is_string() ? reply.result.get<std::string>() : std::string();
}

// The remote state of one token. No pending transactions are tracked yet, so a token is never
// burning and no destruction is pending; a failing step keeps what was reached before it.
JsonNode fetchRemainingSupplyForTokens(const std::vector<CommunityTokenDto>& tokens,
                                       const CommunityTokenDto& token) {
  std::string remainingSupply = core::types::toDecimal(token.supply);
  std::string destructedAmount = "0";
  if (token.deployState == community::DeployState::Deployed) {
    backend::guarded(
        [&] {
          remainingSupply = token.infiniteSupply
                                ? std::string("0")
                                : resultText(backend::callPrivateRPC(
                                      "communitytokens_remainingSupply", tokenParams(token)));
          for (const auto& listed : tokens) {
            if (listed.chainId != token.chainId || listed.address != token.address) continue;
            if (listed.tokenType == core::types::CommunityTokenType::ERC721)
              destructedAmount = resultText(backend::callPrivateRPC(
                  "communitytokens_remoteDestructedAmount", tokenParams(token)));
            break;
          }
        },
        [](const std::string& text) {
          LOG_ERROR(core::logging::noTopic, "Remote token state retrieval error", "message", text);
        });
  }
  JsonNode item = JsonNode::object();
  item["address"] = token.address;
  item["remainingSupply"] = remainingSupply;
  item["burnState"] = static_cast<int>(ContractTransactionStatus::Completed);
  item["remoteDestructedAddresses"] = JsonNode::array();
  item["destructedAmount"] = destructedAmount;
  item["error"] = "";
  return item;
}

}  // namespace

void getAllCommunityTokensTask(std::string_view argEncoded) {
  const auto arg = decodeGetAllCommunityTokensArg(argEncoded);
  if (!arg) return;
  backend::finishGuarded(*arg, [] {
    return JsonNode{{"response", backend::rpcResponseToJson(backend::callPrivateRPC(
                                     global::tevuextMethod("getAllCommunityTokens")))},
                    {"error", ""}};
  });
}

void getCommunityTokensDetailsTaskArg(std::string_view argEncoded) {
  const auto arg = decodeGetCommunityTokensDetailsArg(argEncoded);
  if (!arg) return;
  backend::finishGuarded(
      *arg,
      [&] {
        JsonNode params = JsonNode::array();
        params.push_back(arg->communityId);
        const auto reply =
            backend::callPrivateRPC(global::tevuextMethod("getCommunityTokens"), params);
        std::vector<CommunityTokenDto> tokens;
        if (reply.result.is_array())
          for (const JsonNode& element : reply.result)
            tokens.push_back(community::toCommunityTokenDto(element));
        JsonNode items = JsonNode::array();
        for (const auto& token : tokens) {
          JsonNode item = fetchRemainingSupplyForTokens(tokens, token);
          const std::string error = item.value("error", std::string());
          if (!error.empty()) throw std::runtime_error("Error creating token item" + error);
          items.push_back(std::move(item));
        }
        return JsonNode{{"communityTokensResponse", backend::rpcResponseToJson(reply)},
                        {"communityTokenJsonItems", std::move(items)},
                        {"communityId", arg->communityId},
                        {"error", ""}};
      },
      [&](const std::string& text) {
        return JsonNode{{"communityId", arg->communityId}, {"error", text}};
      });
}

}  // namespace services::community_tokens
