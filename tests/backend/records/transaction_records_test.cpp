/*
 * Checks how a pending transaction is read from JSON, above all its value, which arrives as
 * decimal text and is kept as hexadecimal text. A number of the wrong kind in chainId becomes
 * zero, but a missing or unreadable value fails the whole record.
 */
#include <gtest/gtest.h>

#include <string>

#include "backend/transactions.h"

namespace backend {
namespace {

// Returns the value or the failure message in one string, so that a table row needs a single
// expected text for both outcomes.
std::string valueOf(const std::string& json) {
  try {
    return toPendingTransactionDto(JsonNode::parse(json))->value;
  } catch (const std::exception& e) {
    return e.what();
  }
}

TEST(TransactionRecordsTest, PendingTransactions) {
  const auto pending = toPendingTransactionDto(JsonNode::parse(
      R"({"value":"1000000000000000000","network_id":10,"type":"WalletTransfer","hash":"0x01",)"
      R"("from":"0xf","to":"0xt","gasPrice":"1","gasLimit":"2","data":"0xd","symbol":"ETH",)"
      R"("tokenId":"0x1f","timestamp":1700000000,"multi_transaction_id":4,"additionalData":"a"})"));
  // The value is converted, while gasLimit below stays as it was sent.
  EXPECT_EQ(pending->value, "0xde0b6b3a7640000");
  EXPECT_EQ(pending->chainId, 10);
  EXPECT_EQ(pending->typeValue, "WalletTransfer");
  EXPECT_EQ(pending->txHash, "0x01");
  EXPECT_TRUE(isOfType(*pending, PendingTransactionTypeDto::WalletTransfer));
  EXPECT_FALSE(isOfType(*pending, PendingTransactionTypeDto::Unknown));
  EXPECT_EQ(pending->fromAddress, "0xf");
  EXPECT_EQ(pending->to, "0xt");
  EXPECT_EQ(pending->gasLimit, "2");
  EXPECT_EQ(pending->input, "0xd");
  EXPECT_EQ(pending->tokenId, UInt256(31));
  EXPECT_EQ(pending->timestamp, UInt256(1700000000));
  EXPECT_EQ(pending->multiTransactionID, 4);
  EXPECT_EQ(pending->additionalData, "a");
  EXPECT_EQ(pending->id, "");
  EXPECT_EQ(pending->blockHash, "");

  const auto odd = toPendingTransactionDto(
      JsonNode::parse(R"({"value":"0","network_id":"10","type":"walletTransfer","hash":1})"));
  EXPECT_EQ(odd->chainId, 0);
  EXPECT_EQ(odd->txHash, "");
  // The type name is matched with its case, so "walletTransfer" is not WalletTransfer.
  EXPECT_FALSE(isOfType(*odd, PendingTransactionTypeDto::WalletTransfer));

  struct Case {
    const char* json;
    const char* value;  // or the failure
  };
  // Exponents are accepted: 1.5e3 is 1500, or 0x5dc. Fractions are cut off, so 2.5 gives 2, and a
  // negative value becomes zero.
  const Case cases[] = {
      {R"({"value":"0"})", "0x0"},
      // Whole numbers are read exactly, beyond what a float holds.
      {R"({"value":"123456789012345678901"})", "0x6b14e9f812f366c35"},
      {R"({"value":"1.5e3"})", "0x5dc"},
      {R"({"value":"2.5"})", "0x2"},
      {R"({"value":"-3"})", "0x0"},
      {R"({})", "invalid float: "},
      {R"({"value":5})", "invalid float: "},
      {R"({"value":"abc"})", "invalid float: abc"},
      {R"({"value":"1_000"})", "invalid float: 1_000"},
      {R"({"value":"1","tokenId":"0xzz"})", "[z] is not a hexadecimal character"},
      {"[]", "invalid float: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(valueOf(c.json), c.value);
  }
}

}  // namespace
}  // namespace backend
