// Sending a route and the router's reports of it; fee settings, estimated times, pending
// transactions and decoding.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backend/rpc.h"
#include "backend/signals_manager.h"
#include "libmirvok.h"
#include "transaction_fixture.h"

namespace services::transaction {
namespace {

using core::json::JsonNode;

using Strings = std::vector<std::string>;
using Sending = testing::TransactionServiceTest;

// Wraps an event the way the library reports it, with the type beside the payload, so that tests
// can feed receiveSignal by hand.
std::string signalText(std::string_view type, const JsonNode& event) {
  return JsonNode{{"type", type}, {"event", event}}.dump();
}

// Send details without an error. Tests that need one add it to a copy, which keeps the shared
// value unchanged.
const JsonNode kDetails = {{"uuid", "u"}, {"fromAddress", "0xf"}, {"toAddress", "0xt"}};

TEST_F(Sending, RouterReportsBecomeTheServicesEvents) {
  // With an error in the details, the request for signatures is not announced. The service reports
  // a transaction as sent instead, with the error attached, an empty status and no sent
  // transaction, because nothing went out.
  JsonNode failed = kDetails;
  failed["errorResponse"] = {{"code", "WR-1"}, {"details", "boom"}};
  backend::receiveSignal(
      *bus, signalText("wallet.router.sign-transactions",
                       {{"sendDetails", failed}, {"signingDetails", {{"hashes", {"0x1"}}}}}));
  EXPECT_EQ(eventNames(), (Strings{"markWalletAddressesAsShown", "transactionSent"}));
  const auto shown = recorded<wallet_account::WalletAddressesArgs>("markWalletAddressesAsShown");
  ASSERT_TRUE(shown[0]);
  EXPECT_EQ(shown[0]->addresses, (Strings{"0xf", "0xt"}));
  const auto sent = recorded<TransactionArgs>("transactionSent");
  EXPECT_EQ(sent[0]->status, "");
  EXPECT_FALSE(sent[0]->sentTransaction);
  ASSERT_TRUE(sent[0]->sendDetails.errorResponse);

  mark();
  // Two transactions in one report give two events in the same order, but the addresses are marked
  // as shown just once, ahead of both.
  const JsonNode two = {{{"hash", "0xa"}, {"approvalTx", true}}, {{"hash", "0xb"}}};
  backend::receiveSignal(*bus, signalText("wallet.router.transactions-sent",
                                          {{"sendDetails", kDetails}, {"sentTransactions", two}}));
  EXPECT_EQ(eventNames(),
            (Strings{"markWalletAddressesAsShown", "transactionSent", "transactionSent"}));
  const auto both = recorded<TransactionArgs>("transactionSent");
  EXPECT_EQ(both[0]->sentTransaction->hash, "0xa");
  EXPECT_EQ(both[1]->sentTransaction->hash, "0xb");
  EXPECT_EQ(both[1]->status, "Sending");

  mark();
  // For signals of type "wallet" the inner type decides. Two of these three are known and become
  // history events, while the third is dropped without an event.
  backend::receiveSignal(*bus, signalText("wallet", {{"type", "non-archival-node-detected"},
                                                     {"accounts", JsonNode::array()}}));
  backend::receiveSignal(*bus, signalText("wallet", {{"type", "fetching-history-error"},
                                                     {"accounts", JsonNode::array()}}));
  backend::receiveSignal(
      *bus, signalText("wallet", {{"type", "something-else"}, {"accounts", JsonNode::array()}}));
  EXPECT_EQ(eventNames(), (Strings{"historyNonArchivalNode", "historyError"}));
}

TEST_F(Sending, ARouteIsBuiltSignedSentAndTrackedToItsStatus) {
  // The sender is taken from the library's own accounts because signMessage is later asked to sign
  // for it. If several are wallet accounts, the loop keeps the last.
  const auto account = backend::callPrivateRPC("accounts_getAccounts", JsonNode::array());
  std::string from;
  for (const auto& entry : account.result)
    if (entry.value("wallet", false)) from = entry["address"];
  ASSERT_FALSE(from.empty());
  fundNativeCoin(from, 1);
  transactions->suggestedRoutes("r", SendType::Transfer, from, testing::kTo, "eth-native", false,
                                "1000000000000000", "", "0", 1, 1, 0, {});
  passSignals();
  ASSERT_EQ(recorded<SuggestedRoutesArgs>("suggestedRoutesReady").size(), 1u);

  // An empty string means that the route was accepted. The hashes to sign arrive afterwards in a
  // signal, so signals are passed before they are read.
  EXPECT_EQ(transactions->transfer("r"), "");
  passSignals();
  const auto toSign = recorded<RouterTransactionsForSigningArgs>("signRouterTransactions");
  ASSERT_EQ(toSign.size(), 1u);
  ASSERT_TRUE(toSign[0]->data.signingDetails);
  const auto& hashes = toSign[0]->data.signingDetails->hashes;
  ASSERT_EQ(hashes.size(), 1u);

  backend::TransactionSignatures signatures;
  for (const auto& hash : hashes) {
    const auto signed_ = transactions->signMessage(from, "0xpw", hash);
    ASSERT_EQ(signed_.error, "");
    // 132 characters are "0x" and 65 bytes in hex: 64 digits for r, 64 for s and 2 for v. The cuts
    // at 2, 66 and 130 follow from that, and r and s get the prefix back while v goes without it.
    ASSERT_EQ(signed_.signature.size(), 132u);
    signatures[hash] = {"0x" + signed_.signature.substr(2, 64),
                        "0x" + signed_.signature.substr(66, 64), signed_.signature.substr(130)};
  }
  // Holding the statuses before the send keeps the transaction pending long enough to be
  // inspected. Otherwise it could be settled and gone from the list before the checks below.
  backend::callPrivateRPC("standin_holdTransactionStatuses", JsonNode::array({true}));
  mark();
  EXPECT_EQ(transactions->sendRouterTransactions("r", signatures), "");
  passSignals();
  EXPECT_EQ(eventNames(), (Strings{"sendingTransactionsStarted", "markWalletAddressesAsShown",
                                   "transactionSent"}));
  const auto pending =
      transactions->getPendingTransactionsForType(PendingTransactionTypeDto::WalletTransfer);
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0]->txHash, hashes[0]);
  // Asking for another type gives nothing, which shows that the list is filtered and not returned
  // whole.
  EXPECT_TRUE(
      transactions->getPendingTransactionsForType(PendingTransactionTypeDto::BurnCommunityToken)
          .empty());

  // Order matters here: release the statuses, let the library finish its work, then pass the
  // signals that this work produced.
  backend::callPrivateRPC("standin_holdTransactionStatuses", JsonNode::array({false}));
  standin_wait_idle();
  passSignals();
  const auto status = recorded<TransactionArgs>("transactionStatusChanged");
  ASSERT_EQ(status.size(), 1u);
  EXPECT_EQ(status[0]->status, "Success");
  EXPECT_EQ(status[0]->sentTransaction->hash, hashes[0]);
  // A final status takes the transaction off the pending list.
  EXPECT_TRUE(transactions->getPendingTransactions().empty());
}

TEST_F(Sending, AHashWithoutAWellFormedSignatureFailsTheSend) {
  fundNativeCoin(testing::kFrom, 1);
  // A swap from this token needs two transactions, so there are two hashes to sign.
  transactions->suggestedRoutes("r", SendType::Swap, testing::kFrom, testing::kTo, "eth-native",
                                false, "5", "usd-stable", "0", 1, 1, 0.5, {});
  passSignals();
  ASSERT_EQ(transactions->transfer("r"), "");
  passSignals();
  const auto toSign = recorded<RouterTransactionsForSigningArgs>("signRouterTransactions");
  ASSERT_EQ(toSign.size(), 1u);
  ASSERT_EQ(toSign[0]->data.signingDetails->hashes.size(), 2u);  // the approval first
  mark();
  // The first hash gets a malformed signature and the second gets none. The call itself still
  // returns no error: the failure comes later by signal, as an error in the send details, and
  // nothing is left pending.
  EXPECT_EQ(transactions->sendRouterTransactions(
                "r", {{toSign[0]->data.signingDetails->hashes[0], {"0x1", "0x2", "0x3"}}}),
            "");
  passSignals();
  EXPECT_EQ(eventNames(), (Strings{"sendingTransactionsStarted", "markWalletAddressesAsShown",
                                   "transactionSent"}));
  const auto sent = recorded<TransactionArgs>("transactionSent");
  EXPECT_TRUE(sent[0]->sendDetails.errorResponse);
  EXPECT_TRUE(transactions->getPendingTransactions().empty());
}

TEST_F(Sending, OutcomesOfTheSynchronousCalls) {
  // A scripted reply serves one call. The first transfer gets a result of the wrong shape, and the
  // second reaches the library and returns its error text.
  standin_script_reply("wallet_buildTransactionsFromRoute",
                       R"({"jsonrpc":"2.0","id":1,"result":{"x":1}})");
  EXPECT_EQ(transactions->transfer("u"), "unexpected transfer response");
  EXPECT_THAT(transactions->transfer("unknown"), ::testing::HasSubstr("route not found: unknown"));
  EXPECT_EQ(errorLines("mirvok-core - transfer failed").size(), 1u);

  standin_script_reply("wallet_setFeeMode", R"({"jsonrpc":"2.0","id":1,"result":null})");
  EXPECT_EQ(transactions->setFeeMode(2, "u", "Paraswap", 10, false, ""), "");
  // The approval flag and the community id are left out when false or empty, and the longer text
  // further down has both. Comparing dumped text also fixes the order of the keys.
  EXPECT_EQ(paramsOf("wallet_setFeeMode")[0].dump(),
            R"([{"routerInputParamsUuid":"u","pathName":"Paraswap","chainID":10},2])");
  EXPECT_THAT(transactions->setFeeMode(2, "u", "Paraswap", 10, true, "c"),
              ::testing::HasSubstr("route not found: u"));
  // The parameters are on record although this second, unscripted call failed.
  EXPECT_EQ(
      paramsOf("wallet_setFeeMode")[1][0].dump(),
      R"({"routerInputParamsUuid":"u","pathName":"Paraswap","chainID":10,"isApprovalTx":true,"communityID":"c"})");

  standin_script_reply("wallet_setCustomTxDetails", R"({"jsonrpc":"2.0","id":1,"result":null})");
  EXPECT_EQ(transactions->setCustomTxDetails(4, 21000, "1000000000", "2", "", "u", "Transfer", 1,
                                             false, ""),
            "");
  // Decimal amounts are sent as hex: 1000000000 becomes 0x3b9aca00, and an empty amount becomes
  // 0x0. The fee mode of 3 is set by the service, as no argument supplies it.
  EXPECT_EQ(
      paramsOf("wallet_setCustomTxDetails")[0][1].dump(),
      R"({"gasFeeMode":3,"nonce":4,"gasAmount":21000,"gasPrice":"0x3b9aca00","maxFeesPerGas":"0x2","priorityFee":"0x0"})");
  EXPECT_EQ(transactions->setCustomTxDetails(0, 0, "x", "0", "0", "u", "Transfer", 1, false, ""),
            "invalid amount: x");

  EXPECT_EQ(transactions->getTransactionEstimatedTime(1, "0", "0", "2000000000"), 1);
  EXPECT_EQ(transactions->getTransactionEstimatedTime(1, "0", "0", "0"), 4);
  standin_script_reply("wallet_getTransactionEstimatedTimeV2",
                       R"({"jsonrpc":"2.0","id":1,"result":"2"})");
  // The scripted result is the text "2" and not a number, so the answer is 0. The unreadable
  // amount on the next line gives 0 too, so callers can't tell the failures apart.
  EXPECT_EQ(transactions->getTransactionEstimatedTime(1, "0", "0", "0"), 0);
  EXPECT_EQ(transactions->getTransactionEstimatedTime(1, "no", "0", "0"), 0);
}

TEST_F(Sending, DecodedDataIsAlwaysAnnounced) {
  // Call data for a token transfer: the four-byte selector, an address padded with 24 zeros to 32
  // bytes, and the amount 9 padded to the same width.
  const std::string transferData =
      "0xa9059cbb" + std::string(24, '0') + std::string(40, 'b') + std::string(63, '0') + "9";
  struct Case {
    std::string data;
    bool decoded;
  };
  // "0x1234" is two bytes, too short even for a selector. Its event must still come, with the hash
  // and empty data, so that whoever waits for it is answered.
  for (const Case& c : {Case{transferData, true}, Case{"0x1234", false}}) {
    mark();
    transactions->fetchDecodedTxData("0xh", c.data);
    // Decoding runs as a task, and its event appears once the result has been delivered.
    deliverTaskResults();
    const auto decoded = recorded<TransactionDecodedArgs>("transactionDecoded");
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_EQ(decoded[0]->txHash, "0xh");
    if (c.decoded) {
      EXPECT_EQ(JsonNode::parse(decoded[0]->dataDecoded)["signature"], "transfer(address,uint256)");
    } else {
      EXPECT_EQ(decoded[0]->dataDecoded, "");
    }
  }
  mark();
  // Calls the result handler directly with text that can't be parsed. The hash is lost with it, so
  // the event goes out with an empty one and the error is logged once.
  transactions->onFetchDecodedTxData("not json");
  const auto decoded = recorded<TransactionDecodedArgs>("transactionDecoded");
  ASSERT_EQ(decoded.size(), 1u);
  EXPECT_EQ(decoded[0]->txHash, "");
  EXPECT_EQ(errorLines("Error parsing decoded tx input data").size(), 1u);
}

}  // namespace
}  // namespace services::transaction
