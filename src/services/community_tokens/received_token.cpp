/*
 * Reads a received-token message into a record, and writes the notification text for a received
 * token. Reading insists on an object with a proper address and is lenient about the other
 * members. Writing starts from the event record instead, so fungible tokens and collectibles share
 * one form of text.
 */
#include "services/community_tokens/received_token.h"

#include "backend/rpc.h"
#include "core/json/reading.h"
#include "core/logging/values.h"
#include "global/text_helpers.h"

namespace services::community_tokens {

using core::json::JsonNode;
using core::json::optBool;
using core::json::optInt;
using core::json::optText;

ReceivedToken toReceivedToken(std::string_view message) {
  const JsonNode parsed = backend::readJsonValue(message);
  const JsonNode& token = core::json::objectOf(parsed, "received token");
  const std::string address = core::json::reqText(token, "address");
  // Called for its check alone; the decoded bytes are dropped, and a bad address raises before the
  // record is begun.
  global::hexToByteArrayStrict(address);
  std::string_view digits = address;
  // The prefix is cut here and "0x" put back below, so an address beginning 0XAB comes out
  // beginning 0xab. One spelling matters because the token lookups compare addresses byte for
  // byte.
  if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
    digits.remove_prefix(2);
  ReceivedToken out;
  out.address = "0x" + global::asciiLower(digits);
  out.name = optText(token, "name");
  out.symbol = optText(token, "symbol");
  out.image = optText(token, "image");
  out.chainId = optInt(token, "chainId");
  out.decimals = optInt(token, "decimals");
  out.verified = optBool(token, "verified");
  out.tokenListID = optText(token, "tokenListID");
  out.txHash = optText(token, "txHash");
  out.isFirst = optBool(token, "isFirst");
  out.amount = core::json::optFloat(token, "amount");
  // Without this member the community fields stay empty strings, and the token is still accepted.
  if (const JsonNode* community = core::json::member(token, "community_data")) {
    out.communityData.id = optText(*community, "id");
    out.communityData.name = optText(*community, "name");
    out.communityData.color = optText(*community, "color");
    out.communityData.image = optText(*community, "image");
  }
  return out;
}

std::string receivedTokenToJson(const CommunityTokenReceivedArgs& received) {
  JsonNode out = JsonNode::object();
  out["chainId"] = received.chainId;
  out["txHash"] = received.txHash;
  out["walletAddress"] = received.accountAddress;
  out["isFirst"] = received.isFirst;
  out["communityId"] = received.communityId;
  out["amount"] = core::logging::floatText(received.amount);
  out["name"] = received.name;
  out["symbol"] = received.symbol;
  out["tokenType"] = received.tokenType;
  if (received.collectibleId) {
    // For a fungible token the key is left out, not set to null. The token id is text because it
    // may exceed a JSON number's exact range.
    out["collectibleId"] =
        JsonNode{{"contractID",
                  {{"chainID", received.collectibleId->contractID.chainID},
                   {"address", received.collectibleId->contractID.address}}},
                 {"tokenID", core::types::toDecimal(received.collectibleId->tokenID)}};
  }
  return core::json::dumpText(out);
}

}  // namespace services::community_tokens
