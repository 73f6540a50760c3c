// The token and the amount of a message's transaction command, as the chat screens show them.
#include <string>
#include <utility>

#include "core/json/json_node.h"
#include "global/text_helpers.h"
#include "global/wei.h"
#include "services/message/service.h"
#include "services/network/service.h"
#include "services/token/service.h"

namespace services::message {

namespace {

// Takes the contract's place in a token key for the fallback lookup in
// getTransactionTokenAndAmount.
constexpr std::string_view kNativeAddress = "0x0000000000000000000000000000000000000000";

// The token as compact JSON, members in the record's order, the type as its ordinal.
std::string tokenText(const token::TokenItem& token) {
  const core::json::JsonNode community = {{"id", token.communityData.id},
                                          {"name", token.communityData.name},
                                          {"color", token.communityData.color},
                                          {"image", token.communityData.image}};
  // Readers of this text depend on these key names and on the type being a number, so reordering
  // the token type's enumerators would change what they see.
  const core::json::JsonNode node = {{"key", token.key},
                                     {"groupKey", token.groupKey},
                                     {"crossChainId", token.crossChainId},
                                     {"address", token.address},
                                     {"name", token.name},
                                     {"symbol", token.symbol},
                                     {"decimals", token.decimals},
                                     {"chainId", token.chainId},
                                     {"logoUri", token.logoUri},
                                     {"customToken", token.customToken},
                                     {"communityData", community},
                                     {"type", static_cast<std::int64_t>(token.type)}};
  return node.dump();
}

}  // namespace

// Drops zeros that end the fraction and the point if nothing is left behind it: "1.500" gives
// "1.5", "2.000" gives "2", and "1.50e-7" gives "1.5e-7". Text without a point, such as "100",
// comes back unchanged, so zeros of a whole number are kept.
std::string trimFractionZeros(std::string_view amount) {
  const std::size_t point = amount.find('.');
  if (point == std::string_view::npos) return std::string(amount);
  std::size_t exponent = amount.find_first_of("eE", point);
  // Without an exponent the end of the text stands in for it, and the last substr then adds
  // nothing.
  if (exponent == std::string_view::npos) exponent = amount.size();
  std::size_t end = exponent;
  while (end > point + 1 && amount[end - 1] == '0') --end;
  if (end == point + 1) end = point;  // no digit left after the point
  return std::string(amount.substr(0, end)) + std::string(amount.substr(exponent));
}

// The message must have its transactionParameters set, since they are read without a check.
std::pair<std::string, std::string> Service::getTransactionTokenAndAmount(
    const chat::MessageDto& message) const {
  const auto chainIds = networkService_->getCurrentNetworksChainIds();
  // Starts with the fallback token of the first current chain. It stays when the message names no
  // contract or when no current chain knows that contract.
  token::TokenItemPtr found;
  if (!chainIds.empty())
    found = tokenService_->getTokenByKey(global::joinWithDash(chainIds.front(), kNativeAddress));
  const std::string& contract = message.transactionParameters->contract;
  if (!contract.empty()) {
    // The chains are tried in order and the first that knows the contract wins, even if a later
    // one has it too.
    for (const auto chainId : chainIds) {
      if (auto token = tokenService_->getTokenByKey(global::joinWithDash(chainId, contract))) {
        found = std::move(token);
        break;
      }
    }
  }
  // Without a token no decimals are known: the amount is read as whole units.
  const std::int64_t decimals = found ? found->decimals : 0;
  // The token part is the JSON word null when nothing was found, so a reader can parse it either
  // way.
  return {found ? tokenText(*found) : "null",
          trimFractionZeros(global::parseWeiToEth(message.transactionParameters->value, decimals))};
}

}  // namespace services::message
