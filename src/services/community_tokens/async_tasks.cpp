/*
 * Runs community token queries as background tasks. Each task decodes its text argument, stops
 * without a result if that yields nothing, and otherwise lets finishGuarded deliver one JSON
 * object whose "error" is empty on success. The details task goes furthest: it lists a community's
 * tokens and builds an item for each from several remote calls. Failures are caught at different
 * depths: an unreadable pending transaction is skipped, a failing remote step leaves a token's
 * item partly filled, and other errors become the task's error reply.
 */
#include "services/community_tokens/async_tasks.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "backend/transactions.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "core/tasks/finish.h"
#include "core/types/uint256.h"
#include "global/text_helpers.h"
#include "services/community/dto/community.h"
#include "services/community_tokens/dto/token_action_state.h"
#include "services/community_tokens/task_args.h"
#include "services/community_tokens/token_lists.h"

namespace services::community_tokens {

using community::CommunityTokenDto;
using core::json::JsonNode;

namespace {

JsonNode paramsOf(const CommunityTokenDto& token) {
  return tokenParams(token.chainId, token.address);
}

// A result that is not text becomes an empty string instead of an exception.
std::string resultText(const backend::RpcResponse& reply) {
  return reply.result.is_string() ? reply.result.get<std::string>() : std::string();
}

// The wallet's pending transactions of one type; an element that cannot be read is skipped.
std::vector<std::shared_ptr<backend::TransactionDto>> pendingOfType(std::string_view typeValue) {
  // The call sends no filter, so the wallet's whole pending list arrives and the type is picked
  // out here.
  const auto reply = backend::callPrivateRPC("wallet_getPendingTransactions");
  std::vector<std::shared_ptr<backend::TransactionDto>> out;
  if (!reply.result.is_array()) return out;
  for (const JsonNode& element : reply.result) {
    // The guard sits inside the loop, so one bad element costs only itself and not the rest of the
    // list.
    backend::guarded(
        [&] {
          auto transaction = backend::toPendingTransactionDto(element);
          if (transaction && transaction->typeValue == typeValue)
            out.push_back(std::move(transaction));
        },
        [](const std::string& text) {
          LOG_ERROR(core::logging::noTopic, "error reading a pending transaction", "message", text);
        });
  }
  return out;
}

// The addresses of the token's first pending remote destruction, from its "additionalData"
// {"chainId", "contractAddress", "addresses"}.
JsonNode remoteDestructedAddresses(const CommunityTokenDto& token) {
  for (const auto& transaction : pendingOfType("RemoteDestructCollectible")) {
    const JsonNode data = backend::readJsonValue(transaction->additionalData);
    // The type alone is not enough, as the destruction may concern another token. Letter case is
    // ignored because the same hex address can be written with or without checksum capitals.
    if (core::json::optInt(data, "chainId") != token.chainId ||
        !equalIgnoringAsciiCase(core::json::optText(data, "contractAddress"), token.address))
      continue;
    // Returns at the first match, so later pending destructions of the same token are not merged
    // in.
    return JsonNode(core::json::textList(core::json::required(data, "addresses"), "addresses"));
  }
  return JsonNode::array();
}

// The remote state of one token; a failing step keeps what was reached before it.
JsonNode tokenItem(const std::vector<CommunityTokenDto>& tokens, const CommunityTokenDto& token) {
  // These starting values are also the final ones for a token that is not deployed: its full
  // supply, no burn in progress and nothing destructed.
  std::string remainingSupply = core::types::toDecimal(token.supply);
  auto burnState = ContractTransactionStatus::Completed;
  JsonNode addresses = JsonNode::array();
  std::string destructedAmount = "0";
  if (token.deployState == community::DeployState::Deployed) {
    backend::guarded(
        [&] {
          // An infinite supply is reported as "0" without asking the backend.
          remainingSupply = token.infiniteSupply
                                ? std::string("0")
                                : resultText(backend::callPrivateRPC(
                                      "communitytokens_remainingSupply", paramsOf(token)));
          // One matching burn is enough; further matches set the same state again.
          for (const auto& burn : pendingOfType("BurnCommunityToken"))
            if (burn->chainId == token.chainId && equalIgnoringAsciiCase(burn->to, token.address))
              burnState = ContractTransactionStatus::InProgress;
          addresses = remoteDestructedAddresses(token);
          // Finds the token's own entry by chain and exact address and stops at the first. Only an
          // ERC721 token asks for the amount; other types keep "0".
          for (const auto& listed : tokens) {
            if (listed.chainId != token.chainId || listed.address != token.address) continue;
            if (listed.tokenType == core::types::CommunityTokenType::ERC721)
              destructedAmount = resultText(backend::callPrivateRPC(
                  "communitytokens_remoteDestructedAmount", paramsOf(token)));
            break;
          }
        },
        [](const std::string& text) {
          // Logged and not passed on, so the item is still returned. If the burn lookup throws,
          // for instance, the supply just fetched is kept while the burn state stays Completed,
          // the addresses empty and the amount "0".
          LOG_ERROR(core::logging::noTopic, "Remote token state retrieval error", "message", text);
        });
  }
  JsonNode item = JsonNode::object();
  item["address"] = token.address;
  item["remainingSupply"] = remainingSupply;
  item["burnState"] = static_cast<int>(burnState);
  item["remoteDestructedAddresses"] = std::move(addresses);
  item["destructedAmount"] = destructedAmount;
  // The empty text marks the item as good: the details task reads this key and stops on anything
  // else.
  item["error"] = "";
  return item;
}

// The token's item; a failure outside the remote steps is the item {"error": message}.
JsonNode fetchRemainingSupplyForTokens(const std::vector<CommunityTokenDto>& tokens,
                                       const CommunityTokenDto& token) {
  return backend::guarded([&] { return tokenItem(tokens, token); },
                          [](const std::string& text) {
                            return JsonNode{{"error", text}};
                          });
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
        const auto reply = backend::callPrivateRPC(global::tevuextMethod("getCommunityTokens"),
                                                   communityParams(arg->communityId));
        const std::vector<CommunityTokenDto> tokens = tokensOf(reply.result);
        JsonNode items = JsonNode::array();
        for (const auto& token : tokens) {
          JsonNode item = fetchRemainingSupplyForTokens(tokens, token);
          const std::string error = errorOf(item);
          // One failed item fails the whole task: the items gathered so far are dropped and the
          // handler below replies with the message.
          if (!error.empty()) throw std::runtime_error("Error creating token item" + error);
          items.push_back(std::move(item));
        }
        // The unprocessed reply travels with the items, which are in the order of the token list.
        return JsonNode{{"communityTokensResponse", backend::rpcResponseToJson(reply)},
                        {"communityTokenJsonItems", std::move(items)},
                        {"communityId", arg->communityId},
                        {"error", ""}};
      },
      [&](const std::string& text) {
        // The community id is repeated so that the receiver can tell which request failed.
        return JsonNode{{"communityId", arg->communityId}, {"error", text}};
      });
}

void getOwnerTokenOwnerAddressTask(std::string_view argEncoded) {
  const auto arg = decodeGetOwnerTokenOwnerAddressArgs(argEncoded);
  if (!arg) return;
  backend::finishGuarded(
      *arg,
      [&] {
        const auto reply = backend::callPrivateRPC("communitytokens_ownerTokenOwnerAddress",
                                                   tokenParams(arg->chainId, arg->contractAddress));
        // Chain and contract are echoed from the argument to match the answer to its request. The
        // address is empty if the backend's result is not text.
        return JsonNode{{"chainId", arg->chainId},
                        {"contractAddress", arg->contractAddress},
                        {"address", resultText(reply)},
                        {"error", ""}};
      },
      [&](const std::string& text) {
        // Has no "address" key, so a receiver should look at "error" first.
        return JsonNode{
            {"chainId", arg->chainId}, {"contractAddress", arg->contractAddress}, {"error", text}};
      });
}

}  // namespace services::community_tokens
