// The signal records read by their field tables, on what the signal table does not show: a
// missing required member, a member of the wrong kind, an element or entry that cannot be read,
// and the wallet's guarded route block.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "backend/signals/community_signals.h"
#include "backend/signals/decode.h"
#include "backend/signals/node_signals.h"
#include "backend/signals/wallet_signal.h"
#include "core/logging/log.h"
#include "support/console_capture.h"

namespace backend::signals {
namespace {

// Returns the message of the failure, or a marker that matches no expected message, so a row that
// decodes by mistake shows up plainly in the output.
std::string failureOf(const std::string& text) {
  try {
    decodeText(text);
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(decoded)";
}

// A complete provider status, reused wherever a test needs one that reads well. The numbers run
// from 1 to 6 without repeats, so reading one member into another's place would change the result.
const std::string kProvider =
    R"({"name":"p","last_success_at":1,"last_error_at":2,"status":"up","total_duration_ms":3,)"
    R"("total_requests":4,"total_timeout_count":5,"total_error_count":6})";

// The arguments are pasted in as raw JSON, without quoting, so a caller can pass an object, a list
// or a bare number to put the wrong kind of value in one chosen place.
std::string health(const std::string& status, const std::string& perChain,
                   const std::string& perProvider) {
  return R"({"type":"networks.blockchainHealthChanged","event":{"status":)" + status +
         R"(,"statusPerChain":)" + perChain + R"(,"statusPerChainPerProvider":)" + perProvider +
         "}}";
}

TEST(SignalReaders, Failures) {
  struct Case {
    std::string text;
    const char* failure;
  };
  // These faults end the decoding, because they concern the event itself or a member it must have.
  // Bad entries inside the maps are handled more gently, as EntriesLeftOut shows. The wording
  // differs between signals, "object expected for" against "object expected when reading", so the
  // rows quote it exactly.
  const Case cases[] = {
      {R"({"type":"wallet","event":[]})", "object expected for \"event\""},
      {R"({"type":"wallet","event":{"type":"t","accounts":"0x1"}})",
       "array expected for \"accounts\""},
      {R"({"type":"localPairing","event":"x"})", "object expected for \"event\""},
      {R"({"type":"localPairing"})", "key not found: event"},
      {R"({"type":"networks.blockchainHealthChanged"})", "key not found: event"},
      {R"({"type":"networks.blockchainHealthChanged","event":5})", "object expected for \"event\""},
      {health("[]", "{}", "{}"), "object expected for \"status\""},
      {health(kProvider, "[]", "{}"), "object expected for \"statusPerChain\""},
      {health(kProvider, "{}", "1"), "object expected for \"statusPerChainPerProvider\""},
      {R"({"type":"networks.blockchainHealthChanged","event":{"status":)" + kProvider +
           R"(,"statusPerChainPerProvider":{}}})",
       "key not found: statusPerChain"},
      {health(R"({"name":"p","last_success_at":1,"last_error_at":2,"status":"up"})", "{}", "{}"),
       "key not found: total_duration_ms"},
      {R"({"type":"community.discordCategoriesAndChannelsExtracted","event":[]})",
       "object expected when reading \"discordCategories\""},
      {R"({"type":"community.discordCategoriesAndChannelsExtracted","event":)"
       R"({"discordCategories":[],"discordChannels":[]}})",
       "key not found: errors"},
      {R"({"type":"community.discordChannelImportProgress","event":[]})",
       "object expected when reading \"importProgress\""},
      {R"({"type":"community.discordChannelImportProgress","event":{"importProgress":{}}})",
       "key not found: tasks"},
      {R"({"type":"community.discordCommunityImportProgress","event":{"importProgress":)"
       R"({"tasks":[]}}})",
       "key not found: communityImages"},
  };
  for (const auto& c : cases) EXPECT_EQ(failureOf(c.text), c.failure) << c.text;
}

// Decodes the text and casts the result to the expected signal, giving null when the type is
// another one. EXPECT is used because ASSERT cannot return from a function that has a result, so
// callers have to check the pointer before using it.
template <class T>
std::shared_ptr<T> decodeAs(const std::string& text) {
  auto record = std::dynamic_pointer_cast<T>(decodeText(text));
  EXPECT_TRUE(record) << text;
  return record;
}

// An entry that cannot be read is left out with an ERROR naming its member and its name.
TEST(SignalReaders, EntriesLeftOut) {
  // Must exist before the first decoding, since the lines it collects from both signals are
  // counted together at the end.
  test_support::ConsoleCapture console(core::logging::LogLevel::ERROR);
  auto status = decodeAs<BlockchainHealthChangedSignal>(
      health(kProvider, R"({"1":)" + kProvider + R"(,"+2":)" + kProvider + R"(,"3":{}})",
             R"({"1":{"a":)" + kProvider + R"(,"b":null},"2":[]})"));
  ASSERT_TRUE(status);
  EXPECT_EQ(status->fullStatus->status->totalErrorCount, 6);
  // Chain 1 alone survives: "+2" is refused as a chain number although its provider is complete,
  // and the entry for 3 has no members.
  EXPECT_EQ(status->fullStatus->statusPerChain.size(), 1u);
  ASSERT_EQ(status->fullStatus->statusPerChainPerProvider.size(), 1u);
  // Provider "a" stays and the null "b" is dropped, without losing chain 1. Chain 2 holds a list
  // instead of an object and goes as a whole.
  EXPECT_EQ(status->fullStatus->statusPerChainPerProvider.at(1).size(), 1u);

  auto extracted = decodeAs<DiscordCategoriesAndChannelsExtractedSignal>(
      R"({"type":"community.discordCategoriesAndChannelsExtracted","event":{)"
      R"("discordCategories":[{"id":"c","name":5},7],"discordChannels":[{"topic":"t"}],)"
      R"("errorsCount":2,"errors":{"a":{"code":1,"message":"m"},"b":[],"c":{"message":"m"}}}})");
  ASSERT_TRUE(extracted);
  // List elements are treated differently from map entries: the 7 is kept as an empty category and
  // logs nothing, and a name of the wrong kind becomes empty.
  ASSERT_EQ(extracted->categories.size(), 2u);
  EXPECT_EQ(extracted->categories[0].id, "c");
  EXPECT_EQ(extracted->categories[0].name, "");
  EXPECT_EQ(extracted->channels.at(0).description, "t");
  EXPECT_EQ(extracted->errorsCount, std::optional<std::int64_t>(2));
  // "b" is not an object and "c" has no code, so "a" is the one error left.
  ASSERT_EQ(extracted->errors.size(), 1u);
  EXPECT_EQ(extracted->errors[0].second.message, "m");

  const auto lines = console.lines();
  // Two entries were dropped from statusPerChain, two from the provider map and two from errors,
  // which makes six lines, in the order of reading.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_NE(lines[0].find("statusPerChain"), std::string::npos);
  EXPECT_NE(lines[5].find("errors"), std::string::npos);
}

TEST(SignalReaders, SuggestedRoutes) {
  // The least a path needs: its six required members may be empty objects, but they must be
  // present or the route cannot be read.
  const std::string path =
      R"({"FromChain":{},"ToChain":{},"FromToken":{},"ToToken":{},"SuggestedNonEIP1559Fees":{},)"
      R"("SuggestedLevelsForMaxFeesPerGas":{},"AmountIn":"0x10"})";
  struct Case {
    std::string event;
    std::function<void(const WalletSignal&)> check;
    bool logged;
  };
  const Case cases[] = {
      {R"({"Uuid":"u","Route":[)" + path +
           R"(],"ErrorResponse":{"details":"d","code":"c"},)"
           R"("UpdatedPrices":{"ETH":2,"DAI":1.5,"ETH":3,"X":"4"}})",
       [](const WalletSignal& s) {
         EXPECT_EQ(s.uuid, "u");
         ASSERT_EQ(s.bestRoute.size(), 1u);
         EXPECT_EQ(s.bestRoute[0]->amountIn, core::types::UInt256(16));
         // The route is also kept as its JSON text. The first 14 characters are enough to show
         // that it begins with the list and not with the event around it.
         EXPECT_EQ(s.bestRouteRaw.substr(0, 14), R"([{"FromChain":)");
         EXPECT_EQ(s.error, "d");
         EXPECT_EQ(s.errorCode, "c");
         ASSERT_EQ(s.updatedPrices.size(), 3u);
         // A repeated key keeps its first position but takes the last value, so ETH stays in front
         // with 3 and four members give three prices. The text "4" is not converted and reads as
         // 0.0.
         EXPECT_EQ(s.updatedPrices[0], (std::pair<std::string, double>{"ETH", 3.0}));
         EXPECT_EQ(s.updatedPrices[1].second, 1.5);
         EXPECT_EQ(s.updatedPrices[2].second, 0.0);
       },
       false},
      // The members are taken in their fixed order, whatever the event's order.
      {R"({"UpdatedPrices":{"ETH":1},"ErrorResponse":null,"Route":[)" + path + R"(],"Uuid":"u"})",
       [](const WalletSignal& s) {
         EXPECT_EQ(s.uuid, "u");
         EXPECT_EQ(s.bestRoute.size(), 1u);
         // The null ErrorResponse stops the reading before the prices, although they come first in
         // the text. What was read earlier, the id and the route, is kept.
         EXPECT_TRUE(s.updatedPrices.empty());
       },
       true},
      {R"({"Uuid":"u","UpdatedPrices":[]})", [](const WalletSignal& s) { EXPECT_EQ(s.uuid, "u"); },
       true},
      {R"([1])", [](const WalletSignal& s) { EXPECT_EQ(s.uuid, ""); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    // A new capture for each row, so the count below covers that row alone.
    test_support::ConsoleCapture console(core::logging::LogLevel::ERROR);
    auto s = decodeAs<WalletSignal>(R"({"type":"wallet.suggested.routes","event":)" + c.event +
                                    R"(,"after":1})");
    ASSERT_TRUE(s);
    c.check(*s);
    const auto lines = console.lines();
    // A failure in the route block is logged once and does not escape: the signal is still
    // returned with what had been read.
    EXPECT_EQ(lines.size(), c.logged ? 1u : 0u);
    // The count above is an EXPECT, which does not stop the test, so the list is checked again
    // before its first line is used.
    if (c.logged && !lines.empty()) {
      EXPECT_NE(lines[0].find("Error parsing best route: "), std::string::npos);
    }
  }
}

TEST(SignalReaders, WalletEventKeepsTheSignalText) {
  const std::string text =
      R"({"type":"wallet","event":{"type":"t","accounts":["a",1],"requestId":null,"at":3}})";
  auto s = decodeAs<WalletSignal>(text);
  ASSERT_TRUE(s);
  // The content is the text of the whole signal, including its outer type, and not just the event.
  EXPECT_EQ(s->content, text);
  EXPECT_EQ(s->accounts, (std::vector<std::string>{"a", ""}));
  // A null request id reads as a present zero, not as an unset value, so a caller cannot tell it
  // from a real 0.
  EXPECT_EQ(s->requestId, std::optional<std::int64_t>(0));
  EXPECT_EQ(s->at, 3);

  // A status message that is not one JSON text carries no change.
  for (const char* message : {R"({} x)", R"({\"hash\":)"}) {
    // The message is pasted inside a JSON string, which is why the second one carries backslashes:
    // once decoded it is the cut-off text {"hash":. The first has extra text after a complete
    // object.
    auto pending = decodeAs<WalletSignal>(
        std::string(R"({"type":"wallet","event":{"type":"pending-transaction-status-changed",)") +
        R"("accounts":[],"message":")" + message + R"("}})");
    ASSERT_TRUE(pending);
    // The signal keeps its type even when the change is missing, so code that handles it must test
    // transactionStatusChange first.
    EXPECT_EQ(pending->signalType, SignalType::WalletTransactionStatusChanged);
    EXPECT_FALSE(pending->transactionStatusChange) << message;
  }
}

TEST(SignalReaders, PairingDataReadByItsType) {
  // "data" before "type" is read by the type that follows it.
  auto s = decodeAs<LocalPairingSignal>(
      R"({"type":"localPairing","event":{"data":{"password":"pw","chatKey":5},)"
      R"("type":"received-account","action":1,"error":"e"}})");
  ASSERT_TRUE(s);
  // The account record exists because of the event's type, wherever that stands in the text.
  // Inside it, a chat key of the wrong kind becomes empty.
  ASSERT_TRUE(s->accountData);
  EXPECT_EQ(s->accountData->password, "pw");
  EXPECT_EQ(s->accountData->chatKey, "");
  EXPECT_EQ(s->action, LocalPairingAction::ActionConnect);
  EXPECT_EQ(s->error, "e");

  auto notObject = decodeAs<LocalPairingSignal>(
      R"({"type":"localPairing","event":{"type":"received-account","data":[1]}})");
  // Data that is not an object still yields an account record, just with empty members, so a
  // non-null pointer does not prove that account data was sent.
  ASSERT_TRUE(notObject->accountData);
  EXPECT_EQ(notObject->accountData->password, "");
}

}  // namespace
}  // namespace backend::signals
