// The questions the screens ask about one token or one community; each answers with a neutral
// value rather than failing.
#include <string>
#include <vector>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "services/community_tokens/service.h"
#include "services/community_tokens/token_lists.h"
#include "services/transaction/service.h"
#include "services/wallet_account/service.h"

namespace services::community_tokens {

namespace topics = core::logging::topics;
using backend::PendingTransactionTypeDto;
using core::json::JsonNode;
using core::types::UInt256;

namespace {

// A failing backend call is logged and answered with `fallback`; any other failure goes on to
// the caller.
template <class Call>
UInt256 amountOrFallback(std::string_view method, std::int64_t chainId, std::string_view address,
                         std::string_view logText, const UInt256& fallback, Call&& onFailure) {
  try {
    // The contract is identified by the pair of chain and address, passed as positional
    // parameters.
    const auto reply = backend::callPrivateRPC(method, tokenParams(chainId, address));
    // The amount is read as decimal text, which keeps values too large for a 64-bit number exact.
    return core::types::fromDecimal(core::json::textOf(reply.result));
  } catch (const std::exception& error) {
    // Program faults are checked first, so they are passed on whatever kind they report. The bare
    // throw keeps the original exception and its type.
    if (backend::isProgramFault(error) || backend::failureKind(error) != "RpcException") throw;
    onFailure(logText, backend::failureText(error));
    return fallback;
  }
}

// Serves as the onFailure argument of amountOrFallback, which hands it the log text and the
// failure's message.
void logMessage(std::string_view logText, const std::string& message) {
  core::logging::logAt(core::logging::LogLevel::ERROR, topics::communityTokensService, logText,
                       core::logging::CallSite::current(), "message", message);
}

}  // namespace

// Copies the matching tokens in cache order. An unknown community gives an empty list, and later
// cache updates do not reach the copies.
std::vector<CommunityTokenDto> Service::getCommunityTokens(std::string_view communityId) const {
  std::vector<CommunityTokenDto> tokens;
  for (const auto& token : communityTokensCache)
    if (token.communityId == communityId) tokens.push_back(token);
  return tokens;
}

// Returns a copy of the first match, or a default token when there is none, so callers cannot tell
// from an error that the token is missing. The address must match in letter case too, unlike in
// the pending transaction queries below.
CommunityTokenDto Service::getCommunityToken(std::int64_t chainId, std::string_view address) const {
  for (const auto& token : communityTokensCache)
    if (token.chainId == chainId && token.address == address) return token;
  return {};
}

std::string Service::contractOwnerName(std::string_view contractOwnerAddress) const {
  try {
    // A missing wallet service and an unknown address both end as a null account, so the check
    // below covers the two cases together.
    const auto account =
        services_.walletAccountService
            ? services_.walletAccountService->getAccountByAddress(contractOwnerAddress)
            : nullptr;
    if (!account) {
      LOG_ERROR(topics::communityTokensService, "getAccountByAddress result is nil");
      return {};
    }
    return account->name;
  } catch (const std::exception& error) {
    // The same rule as in amountOrFallback: only an RpcException becomes an empty name, and
    // everything else reaches the caller.
    if (backend::isProgramFault(error) || backend::failureKind(error) != "RpcException") throw;
    LOG_ERROR(topics::communityTokensService, "Error getting contract owner name", "message",
              backend::failureText(error));
    return {};
  }
}

// Asks the backend only for deployed tokens and falls back on the cached supply otherwise. With a
// supply of 100, an undeployed token answers 100 without a call, and a deployed one answers 100 if
// the call fails.
UInt256 Service::getRemainingSupply(std::int64_t chainId, std::string_view address) {
  // A copy, so the supply used as fallback stays the same even if the cache changes during the
  // call.
  const CommunityTokenDto token = getCommunityToken(chainId, address);
  if (token.deployState != community::DeployState::Deployed) return token.supply;
  return amountOrFallback("communitytokens_remainingSupply", chainId, address,
                          "Error getting remaining supply", token.supply, logMessage);
}

// Only a deployed ERC721 token leads to a backend call. Other tokens, tokens not in the right
// state and failed calls all give a default UInt256.
UInt256 Service::getRemoteDestructedAmount(std::int64_t chainId, std::string_view address) {
  const CommunityTokenDto token = getCommunityToken(chainId, address);
  if (token.tokenType != core::types::CommunityTokenType::ERC721 ||
      token.deployState != community::DeployState::Deployed)
    return UInt256();
  return amountOrFallback("communitytokens_remoteDestructedAmount", chainId, address,
                          "Error getting remote destructed amount", UInt256(), logMessage);
}

// Gives just two answers: InProgress when a burn of this contract is pending, and Completed
// otherwise. Completed therefore also covers a token that was never burned and a missing
// transaction service.
ContractTransactionStatus Service::hasPendingBurnTransaction(std::int64_t chainId,
                                                             std::string_view address) const {
  if (!services_.transactionService) return ContractTransactionStatus::Completed;
  // The target address is compared without letter case, because the same address may be written
  // with checksum capitals in one place and in lower case in another. Null entries are skipped.
  for (const auto& burn : services_.transactionService->getPendingTransactionsForType(
           PendingTransactionTypeDto::BurnCommunityToken))
    if (burn && burn->chainId == chainId && equalIgnoringAsciiCase(burn->to, address))
      return ContractTransactionStatus::InProgress;
  return ContractTransactionStatus::Completed;
}

// Reads the wallets from the first pending destruction that matches the chain and contract. No
// match, no transaction service and unreadable data all give an empty list.
std::vector<std::string> Service::getPendingRemoteDestructAddresses(
    std::int64_t chainId, std::string_view address) const {
  if (!services_.transactionService) return {};
  return backend::guarded(
      [&]() -> std::vector<std::string> {
        for (const auto& transaction : services_.transactionService->getPendingTransactionsForType(
                 PendingTransactionTypeDto::RemoteDestructCollectible)) {
          if (!transaction || transaction->chainId != chainId ||
              !equalIgnoringAsciiCase(transaction->to, address))
            continue;
          // The record is stored as JSON text. Both ["0x1","0x2"] and {"addresses":["0x1","0x2"]}
          // yield the same two entries.
          const JsonNode data = backend::readJsonValue(transaction->additionalData);
          // The wallet addresses, bare or as the "addresses" of the destruction's record.
          const JsonNode* addresses =
              data.is_object() ? core::json::member(data, "addresses") : &data;
          // Happens only for an object without the member. The throw ends in the handler at the
          // bottom, which logs it and answers with an empty list.
          if (addresses == nullptr) throw core::ValueError("no addresses in the additional data");
          std::vector<std::string> out;
          for (const JsonNode& element : core::json::arrayOf(*addresses, "addresses")) {
            // One element of the wrong type rejects the whole list, so callers never get a partial
            // one.
            if (!element.is_string()) throw core::ValueError("an address is not a text");
            out.push_back(element.get<std::string>());
          }
          return out;
        }
        return {};
      },
      [](const std::string& text) {
        LOG_ERROR(topics::communityTokensService, "Error getting contract owner", "message", text);
        return std::vector<std::string>();
      });
}

}  // namespace services::community_tokens
