/*
 * Asks the backend to build and send router transactions, and converts pending transactions from
 * its JSON into TransactionDto. The two calls report failure through the returned text and deliver
 * the result in `out`. The conversion reads an intermediate record with amount and token id as
 * text, then turns both into their final form; it raises on an amount that is not a number.
 */
#include "backend/transactions.h"

#include <algorithm>
#include <charconv>

#include "backend/rpc.h"
#include "backend/wallet.h"
#include "core/error.h"
#include "core/json/field_table.h"
#include "core/json/lenient_fields.h"

namespace backend {

using namespace core::json;

namespace {

// A sign, point, exponent or blank makes this false, as does an empty text. The size of the number
// is not checked.
bool isDecimalInteger(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

double parseFloatText(std::string_view text) {
  std::string_view digits = text;
  // std::from_chars does not accept a leading plus, so one is removed: "+1.5e3" is parsed as
  // "1.5e3" and gives 1500.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The whole text must be used up: "1.5x" parses as 1.5 but stops at the "x", so it is refused.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
    throw core::ValueError("invalid float: " + std::string(text));
  return value;
}

// Whole numbers exactly; a fraction or an exponent through a float, rounded to the nearest
// whole number (so large amounts of that form lose digits).
UInt256 pendingValue(std::string_view text) {
  // "1500000000000000000" takes this exact path, while "1.5e18" and even "+7" go through the float
  // below.
  if (isDecimalInteger(text)) return core::types::fromDecimal(text);
  return core::types::floatToUInt256(parseFloatText(text));
}

}  // namespace

bool isOfType(const TransactionDto& transaction, PendingTransactionTypeDto type) {
  return transaction.typeValue == core::json::enumText(type);
}

std::string buildTransactionsFromRoute(std::string_view uuid, JsonNode& out) {
  return warnOnFailure("error building transactions", [&] {
    return takeResult(
        callPrivateRPC("wallet_buildTransactionsFromRoute", JsonNode::array({std::string(uuid)})),
        out);
  });
}

std::string sendRouterTransactionsWithSignatures(std::string_view uuid,
                                                 const TransactionSignatures& signatures,
                                                 JsonNode& out) {
  return warnOnFailure("error sending transactions", [&] {
    // Created as an object up front, so that an empty set of signatures is sent as {}.
    JsonNode signed_ = JsonNode::object();
    for (const auto& [hash, signature] : signatures)
      signed_[hash] = {{"r", signature.r}, {"s", signature.s}, {"v", signature.v}};
    JsonNode request = JsonNode::object();
    request["uuid"] = std::string(uuid);
    request["signatures"] = std::move(signed_);
    return takeResult(callPrivateRPC("wallet_sendRouterTransactionsWithSignatures",
                                     JsonNode::array({std::move(request)})),
                      out);
  });
}

namespace {

// A pending transaction as the backend sends it: the amount and the token id as text, turned
// into their numbers once the record is read.
struct PendingTransaction : TransactionDto {
  std::string tokenIdText;
};

// A negative time has no unsigned form; it reads as 0.
void readTimestamp(JsonReader& r, UInt256& timestamp) {
  // Clamped before the cast, since -1 would otherwise become 18446744073709551615.
  timestamp = UInt256(static_cast<std::uint64_t>(std::max<std::int64_t>(0, readIntOrZero(r))));
}

// The JSON names differ from the fields in places: "data" fills input and "network_id" fills
// chainId. "tokenId" goes to the text member, leaving the base's tokenId to
// toPendingTransactionDto.
constexpr auto describeRecord(RecordTag<PendingTransaction>) {
  using R = PendingTransaction;
  return record<R>("PendingTransaction", field("value", &R::value),
                   field("timestamp", &R::timestamp, readTimestamp),
                   field("tokenId", &R::tokenIdText), field("hash", &R::txHash),
                   field("from", &R::fromAddress), field("to", &R::to),
                   field("gasPrice", &R::gasPrice), field("gasLimit", &R::gasLimit),
                   field("type", &R::typeValue), field("network_id", &R::chainId),
                   field("multi_transaction_id", &R::multiTransactionID),
                   field("additionalData", &R::additionalData), field("data", &R::input),
                   field("symbol", &R::symbol));
}

}  // namespace

std::shared_ptr<TransactionDto> toPendingTransactionDto(const JsonNode& json) {
  auto pending = readLeniently<PendingTransaction>(json);
  // Taken out first, because the next step moves only the TransactionDto part and the text lies
  // outside it.
  const std::string tokenId = std::move(pending.tokenIdText);
  auto out = std::make_shared<TransactionDto>(static_cast<TransactionDto&&>(pending));
  // Replaces the backend's text with hexadecimal: "255" becomes "0x" followed by the hexadecimal
  // digits of 255.
  out->value = "0x" + core::types::toHex(pendingValue(out->value));
  // Unlike the amount, the token id is read as hexadecimal, so "10" means sixteen.
  out->tokenId = core::types::fromHex(tokenId);
  return out;
}

}  // namespace backend
