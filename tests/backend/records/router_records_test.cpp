/*
 * Checks the readers that turn router JSON into paths, send details, deployment parameters and the
 * containers around them, and the writer that turns deployment parameters back into JSON. Amounts
 * arrive as hexadecimal text, and a value of the wrong kind mostly becomes zero or empty. Text
 * with a character that is not hexadecimal fails the whole read. How strict a reader is about
 * missing members and about input that is not an object differs from one to the next, and the
 * tests pin these differences.
 */
#include "backend/router/router_records.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/failure_of.h"

namespace backend::router {
namespace {

// A path with its six required members, then `extra` (members after a comma).
JsonNode path(const std::string& extra = "") {
  // The neighbouring literals join into one before the + applies. They end by closing the last
  // required member, so the outer object stays open for the extra members and the final brace.
  return JsonNode::parse(
      R"({"FromChain":{"chainId":1},"ToChain":{"chainId":10},"FromToken":{"symbol":"ETH"},)"
      R"("ToToken":{"symbol":"DAI"},"SuggestedNonEIP1559Fees":{"gasPrice":"0x10","estimatedTime":3},)"
      R"("SuggestedLevelsForMaxFeesPerGas":{"low":"1","highEstimatedTime":9})" +
      (extra.empty() ? "" : "," + extra) + "}");
}

using test_support::failureOf;

TEST(RouterRecordsTest, ReadingAPath) {
  const auto full = toTransactionPathDtoV2(path(
      R"("ProcessorName":"Hop","RouterInputParamsUuid":"u","AmountIn":"0x2a","AmountOut":"2a",)"
      R"("TxFee":"0X2A","SuggestedTxGasAmount":21000,"ApprovalRequired":true,"TxTotalFee":7)"));
  EXPECT_EQ(full->processorName, "Hop");
  EXPECT_EQ(full->routerInputParamsUuid, "u");
  EXPECT_EQ(full->fromChain.chainId, 1);
  EXPECT_EQ(full->toChain.chainId, 10);
  EXPECT_EQ(full->toToken.symbol, "DAI");
  // The prefix is optional and its case does not matter: "0x2a", "2a" and "0X2A" are all 2 * 16 +
  // 10 = 42. Text without a prefix is therefore not decimal.
  EXPECT_EQ(full->amountIn, UInt256(42));
  EXPECT_EQ(full->amountOut, UInt256(42));
  EXPECT_EQ(full->txFee, UInt256(42));
  EXPECT_EQ(full->txTotalFee, UInt256(0));  // a number, not text
  EXPECT_EQ(full->suggestedTxGasAmount, 21000);
  EXPECT_TRUE(full->approvalRequired);
  EXPECT_EQ(full->suggestedNonEIP1559Fees->gasPrice, UInt256(16));
  EXPECT_EQ(full->suggestedNonEIP1559Fees->estimatedTime, 3);
  EXPECT_EQ(full->suggestedLevelsForMaxFeesPerGas->low, UInt256(1));
  EXPECT_EQ(full->suggestedLevelsForMaxFeesPerGas->highEstimatedTime, 9);
  EXPECT_EQ(full->txGasAmount, 0);
  EXPECT_EQ(full->approvalContractAddress, "");

  EXPECT_EQ(toTransactionPathDtoV2(path(R"("AmountIn":1000)"))->amountIn, UInt256(0));
  JsonNode nullFees = path();
  // The key stays but its value is of the wrong kind. Both fee members then become records full of
  // zeros rather than null pointers, whereas erasing the key, as the loop below does, is a
  // failure.
  nullFees["SuggestedNonEIP1559Fees"] = nullptr;
  nullFees["SuggestedLevelsForMaxFeesPerGas"] = "x";
  const auto zero = toTransactionPathDtoV2(nullFees);
  ASSERT_TRUE(zero->suggestedNonEIP1559Fees);
  EXPECT_EQ(zero->suggestedNonEIP1559Fees->gasPrice, UInt256(0));
  EXPECT_EQ(zero->suggestedNonEIP1559Fees->estimatedTime, 0);
  EXPECT_EQ(zero->suggestedLevelsForMaxFeesPerGas->low, UInt256(0));

  for (const char* key : {"FromChain", "ToChain", "FromToken", "ToToken", "SuggestedNonEIP1559Fees",
                          "SuggestedLevelsForMaxFeesPerGas"}) {
    // Built afresh on each pass so that exactly one member is missing, and the message must name
    // that one.
    JsonNode missing = path();
    missing.erase(key);
    EXPECT_EQ(failureOf([&] { toTransactionPathDtoV2(missing); }),
              std::string("key not found: ") + key);
  }
  // The nonce is optional, but once it is present as text it has to be valid hexadecimal, or the
  // whole path is refused.
  EXPECT_EQ(failureOf([] { toTransactionPathDtoV2(path(R"("TxNonce":"0xzz")")); }),
            "[z] is not a hexadecimal character");
  JsonNode badNetwork = path();
  // A failure inside a nested network reaches the caller with its own message, which does not name
  // the path's member.
  badNetwork["FromChain"] = JsonNode::parse(R"({"rpcProviders":null})");
  EXPECT_EQ(failureOf([&] { toTransactionPathDtoV2(badNetwork); }), "'[' expected");
  EXPECT_EQ(failureOf([] { toTransactionPathDtoV2(JsonNode::array()); }),
            "object expected for \"Route\"");
}

TEST(RouterRecordsTest, ReadingSendDetails) {
  struct Case {
    const char* json;
    std::function<void(const SendDetailsDto&)> check;
  };
  const Case cases[] = {
      {R"({"packId":"0x1f","fromAmount":"0xde0b6b3a7640000","sendType":5,"fromChain":"1"})",
       [](const SendDetailsDto& d) {
         // The pack id is read as hexadecimal and kept as decimal text: "0x1f" is 16 + 15 = 31.
         // Left out, it stays empty, but sent as the number 5 it becomes "0", as another row
         // shows.
         EXPECT_EQ(d.packId, "31");
         EXPECT_EQ(core::types::toDecimal(d.fromAmount), "1000000000000000000");
         EXPECT_EQ(d.sendType, 5);
         EXPECT_EQ(d.fromChain, 0);
       }},
      {R"({"uuid":"u"})",
       [](const SendDetailsDto& d) {
         EXPECT_EQ(d.packId, "");
         EXPECT_FALSE(d.errorResponse);
         EXPECT_FALSE(d.communityParams);
       }},
      {R"({"packId":5,"errorResponse":null,"communityParams":"c"})",
       [](const SendDetailsDto& d) {
         EXPECT_EQ(d.packId, "0");
         EXPECT_FALSE(d.errorResponse);
         EXPECT_FALSE(d.communityParams);
       }},
      {R"({"errorResponse":{},"ownerTokenBeingSent":true})",
       [](const SendDetailsDto& d) {
         // An empty object still produces an error record, while null produces none, so the
         // pointer alone tells whether an error object was sent.
         ASSERT_TRUE(d.errorResponse);
         EXPECT_EQ(d.errorResponse->details, "");
         EXPECT_EQ(d.errorResponse->code, "");
         EXPECT_TRUE(d.ownerTokenBeingSent);
       }},
      {R"({"communityParams":{"communityID":"c","tokenIds":["0x10",3],"walletAddresses":["a",1],
           "transferDetails":[{"tokenType":2,"amount":"ff"},7],
           "ownerTokenParameters":{"supply":"1000","tokenType":5},
           "deploymentParameters":{"tokenType":3,"name":"T","decimals":18}}})",
       [](const SendDetailsDto& d) {
         const auto& p = *d.communityParams;
         EXPECT_EQ(p.communityID, "c");
         // The number 3 is not text and reads as zero, but keeps its place, so positions still
         // match the input. The addresses and transfer details below follow the same rule.
         EXPECT_EQ(p.tokenIds, (std::vector<UInt256>{16, 0}));
         EXPECT_EQ(p.walletAddresses, (std::vector<std::string>{"a", ""}));
         ASSERT_EQ(p.transferDetails.size(), 2u);
         EXPECT_EQ(p.transferDetails[0]->tokenType, 2);
         EXPECT_EQ(p.transferDetails[0]->amount, UInt256(255));
         EXPECT_EQ(p.transferDetails[1]->tokenContractAddress, "");
         // Hexadecimal even without a prefix: "1000" is 16 * 16 * 16 = 4096.
         EXPECT_EQ(p.ownerTokenParameters.supply, UInt256(4096));
         // The number 5 falls back to Native here, unlike in toCommunityTokenMetadata, which reads
         // it as ENS.
         EXPECT_EQ(p.ownerTokenParameters.tokenType, TokenType::Native);
         EXPECT_EQ(p.deploymentParameters.tokenType, TokenType::ERC1155);
         EXPECT_EQ(p.deploymentParameters.name, "T");
         EXPECT_EQ(p.deploymentParameters.decimals, 18);
         EXPECT_EQ(p.masterTokenParameters.name, "");
       }},
      {"[1]", [](const SendDetailsDto& d) { EXPECT_EQ(d.uuid, ""); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // Unlike the path reader, this one accepts a root that is not an object: the last row passes
    // [1] and gets an empty record.
    c.check(*toSendDetailsDto(JsonNode::parse(c.json)));
  }
  EXPECT_EQ(failureOf([] { toSendDetailsDto(JsonNode::parse(R"({"toAmount":"0xg"})")); }),
            "[g] is not a hexadecimal character");
}

TEST(RouterRecordsTest, DeploymentParametersBothWays) {
  DeploymentParameters params;
  // The reader fills a record that the caller already owns, so members missing from the JSON must
  // be reset. Otherwise this old name would survive the read.
  params.name = "stale";
  toDeploymentParameters(JsonNode::parse(R"({"supply":"1000","symbol":"S","croppedImage":{}})"),
                         params);
  EXPECT_EQ(params.name, "");
  EXPECT_EQ(params.symbol, "S");
  EXPECT_EQ(params.supply, UInt256(4096));
  EXPECT_EQ(params.croppedImageJson, "");
  toDeploymentParameters(JsonNode("text"), params);
  EXPECT_EQ(params.symbol, "");

  params.supply = UInt256(4096);
  params.tokenType = TokenType::ERC721;
  const JsonNode written = deploymentParametersToJson(params);
  // Writing is not the mirror of reading: supply goes out as decimal text but is read as
  // hexadecimal, and tokenType goes out as a name but is read as a number. Comparing the dumped
  // text also fixes the order of the members. With no cropped image set, its member is left out.
  EXPECT_EQ(written.dump(),
            R"({"name":"","symbol":"","supply":"4096","infiniteSupply":false,)"
            R"("transferable":false,"remoteSelfDestruct":false,"tokenUri":"","decimals":0,)"
            R"("ownerTokenAddress":"0x0000000000000000000000000000000000000000",)"
            R"("masterTokenAddress":"0x0000000000000000000000000000000000000000",)"
            R"("description":"","communityId":"","base64image":"","tokenType":"ERC721"})");

  params.ownerTokenAddress = "0xOwner";
  params.croppedImageJson =
      R"({"imagePath":"/p.png","cropRect":{"x":1.9,"y":2,"width":30,"height":40}})";
  const JsonNode cropped = deploymentParametersToJson(params);
  EXPECT_EQ(cropped["ownerTokenAddress"], "0xOwner");
  // The nested cropRect is flattened into the image object, and its coordinates are cut to whole
  // numbers, so 1.9 becomes 1.
  EXPECT_EQ(cropped["croppedImage"].dump(),
            R"({"imagePath":"/p.png","x":1,"y":2,"width":30,"height":40})");
  // The cropped image is held as text and parsed when written, so broken text is noticed here and
  // throws.
  params.croppedImageJson = "{";
  EXPECT_ANY_THROW(deploymentParametersToJson(params));
}

TEST(RouterRecordsTest, Containers) {
  // For input that is not an object this reader and the signing one return nothing, so callers
  // must test the result. The status change reader at the end of the test returns an empty record
  // instead.
  EXPECT_FALSE(toRouterSentTransactions(JsonNode::array()));
  const auto sent = toRouterSentTransactions(JsonNode::parse(
      R"({"sendDetails":{"uuid":"u"},"sentTransactions":[{"hash":"0xh","amountIn":"0x2",
          "approvalTx":true,"fromChain":10}]})"));
  EXPECT_EQ(sent->sendDetails->uuid, "u");
  ASSERT_EQ(sent->sentTransactions.size(), 1u);
  EXPECT_EQ(sent->sentTransactions[0]->amountIn, UInt256(2));
  EXPECT_TRUE(sent->sentTransactions[0]->approvalTx);
  EXPECT_EQ(sent->sentTransactions[0]->fromChain, 10);
  EXPECT_TRUE(toRouterSentTransactions(JsonNode::parse(R"({"sentTransactions":{"hash":"h"}})"))
                  ->sentTransactions.empty());

  EXPECT_FALSE(toRouterTransactionsForSigning(JsonNode(5)));
  const auto signing = toRouterTransactionsForSigning(
      JsonNode::parse(R"({"signingDetails":{"keyUid":"k","hashes":["a",2]},"sendDetails":1})"));
  EXPECT_FALSE(signing->sendDetails);
  EXPECT_EQ(signing->signingDetails->keyUid, "k");
  // A hash of the wrong kind becomes an empty text and is not dropped, which keeps the count and
  // order of the hashes.
  EXPECT_EQ(signing->signingDetails->hashes, (std::vector<std::string>{"a", ""}));

  const auto change = toTransactionStatusChange(
      JsonNode::parse(R"({"status":"Success","hash":"0xh","chainId":10,"sentTransactions":[{}]})"));
  EXPECT_EQ(change->status, "Success");
  EXPECT_EQ(change->chainId, 10);
  EXPECT_EQ(change->sentTransactions.size(), 1u);
  EXPECT_EQ(toTransactionStatusChange(JsonNode("x"))->hash, "");
}

}  // namespace
}  // namespace backend::router
