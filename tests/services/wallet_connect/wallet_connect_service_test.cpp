// The WalletConnect service against the stand-in backend over the fake bridge: the three
// estimates end to end through their slots and events, the fee conversions, and the signing
// helpers' calls, answers and failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>

#include "backend/rpc.h"
#include "core/types/uint256.h"
#include "libmirvok.h"
#include "service_fixture.h"
#include "services/wallet_connect/helpers.h"
#include "services/wallet_connect/service.h"

namespace services::wallet_connect {
namespace {

// A typed-data document EIP-712 hashes.
constexpr const char* kTypedData =
    R"({"types":{"EIP712Domain":[{"name":"name","type":"string"}],)"
    R"("Note":[{"name":"text","type":"string"}]},"primaryType":"Note",)"
    R"("domain":{"name":"t"},"message":{"text":"hi"}})";

using core::json::JsonNode;
using services::testing::ServiceTest;
using Strings = std::vector<std::string>;

TEST(ConvertFeesInfoToHex, GweiBecomeHexadecimalWei) {
  // One gwei is 10^9 wei: 30.5 gwei are 30500000000 wei, 0x719F11100. Texts and JSON numbers are
  // both accepted. An absent fee counts as zero, but a null one spoils the whole record. "-0" is
  // zero, while "-0.0000000001" is refused although it would truncate to zero, so the sign is
  // judged before the fraction is cut off.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"maxFeePerGas":"30.5","maxPriorityFeePerGas":1.5})",
       R"({"maxFeePerGas":"0x719F11100","maxPriorityFeePerGas":"0x59682F00"})"},
      {R"({"maxFeePerGas":0.000000001,"maxPriorityFeePerGas":"0.1"})",
       R"({"maxFeePerGas":"0x1","maxPriorityFeePerGas":"0x5F5E100"})"},
      // Zero is the quantity "0x0", absent fees too.
      {R"({"maxFeePerGas":2,"maxPriorityFeePerGas":0})",
       R"({"maxFeePerGas":"0x77359400","maxPriorityFeePerGas":"0x0"})"},
      {"{}", R"({"maxFeePerGas":"0x0","maxPriorityFeePerGas":"0x0"})"},
      {R"({"maxFeePerGas":"0","maxPriorityFeePerGas":"-0"})",
       R"({"maxFeePerGas":"0x0","maxPriorityFeePerGas":"0x0"})"},
      // Exact on the decimal text, the JSON number's own included: binary doubles would give
      // 8199999999 and 1004999999 wei.
      {R"({"maxFeePerGas":"8.2","maxPriorityFeePerGas":1.005})",
       R"({"maxFeePerGas":"0x1E8C21200","maxPriorityFeePerGas":"0x3BE71540"})"},
      // One wei, written in other ways; below one wei truncates to zero.
      {R"({"maxFeePerGas":"1e-9","maxPriorityFeePerGas":1E-9})",
       R"({"maxFeePerGas":"0x1","maxPriorityFeePerGas":"0x1"})"},
      {R"({"maxFeePerGas":"0.0000000019","maxPriorityFeePerGas":0.0000000009})",
       R"({"maxFeePerGas":"0x1","maxPriorityFeePerGas":"0x0"})"},
      {R"({"maxFeePerGas":1E2,"maxPriorityFeePerGas":123456789012345678901234567890})",
       R"({"maxFeePerGas":"0x174876E800",)"
       R"("maxPriorityFeePerGas":"0x5CE0E9A56015FEC5AADFA328A6DDB400"})"},
      // Unusable records give the empty text.
      {"", ""},
      {R"({"maxFeePerGas":null})", ""},
      {R"({"maxFeePerGas":"fast"})", ""},
      {R"({"maxFeePerGas":-1})", ""},
      {R"({"maxFeePerGas":"-0.0000000001"})", ""},
      {R"({"maxFeePerGas":1e300})", ""},
      {R"({"maxFeePerGas":"1e999999999999"})", ""},
      {R"({"maxFeePerGas":"1.5.0"})", ""},
      {R"({"maxFeePerGas":"0x10"})", ""},
      {R"({"maxFeePerGas":"inf"})", ""},
      {R"({"maxFeePerGas":" 1"})", ""},
      {R"({"maxPriorityFeePerGas":[1]})", ""},
      {"[1]", ""},
      {"{", ""},
  };
  // The input is added to a failure, because the many cases with an empty result would otherwise
  // look alike.
  for (const auto& [fees, hex] : cases) EXPECT_EQ(convertFeesInfoToHex(fees), hex) << fees;
}

// Random gwei texts against the conversion done by hand on their digits: the whole part
// followed by the first nine fraction digits (zeros filled in) is the wei.
TEST(ConvertFeesInfoToHex, RandomGweiTextsAreConvertedExactly) {
  // The fixed seed gives the same texts on each run, so a failing round can be repeated.
  std::mt19937_64 random(96);
  const auto digits = [&](std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text.push_back(static_cast<char>('0' + random() % 10));
    return text;
  };
  for (int round = 0; round < 500; ++round) {
    // One to twelve digits, possibly with leading zeros, which the next line removes.
    std::string whole = digits(1 + random() % 12);
    // "0070" becomes "70". For "000" the search finds nothing and returns the largest size, so the
    // minimum limits the erasure to two characters and one "0" is left.
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));  // JSON's form
    // Up to fourteen digits, so some texts have no fraction at all and others have more than the
    // nine that count, which tests the truncation.
    const std::string fraction = digits(random() % 15);
    const std::string gwei = fraction.empty() ? whole : whole + "." + fraction;
    // With whole "12" and fraction "345", the padded fraction starts with "345000000" and the wei
    // are "12345000000". Digits after the ninth are dropped, not rounded.
    std::string wei = whole + (fraction + std::string(9, '0')).substr(0, 9);
    std::string hex = core::types::toHex(core::types::fromDecimal(wei));
    // The service writes upper-case digits. The cast is needed because std::toupper is undefined
    // for a negative char.
    for (char& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // As a text and as the JSON number itself.
    const std::string fees =
        R"({"maxFeePerGas":")" + gwei + R"(","maxPriorityFeePerGas":)" + gwei + "}";
    // The same value stands once as a text and once as a number, so both ways of reading must
    // agree to the last digit.
    EXPECT_EQ(convertFeesInfoToHex(fees),
              R"({"maxFeePerGas":"0x)" + hex + R"(","maxPriorityFeePerGas":"0x)" + hex + R"("})")
        << gwei;
  }
}

TEST(GetFloatFromJson, ReadsNumbersAndTextsAndRefusesOtherKinds) {
  // The fractions are exact in binary, so the doubles below can be compared with plain equality.
  const JsonNode fees = JsonNode::parse(R"({"a":2,"b":2.5,"c":"1.25","d":true,"e":[1]})");
  EXPECT_EQ(getFloatFromJson(fees, "a"), 2.0);
  EXPECT_EQ(getFloatFromJson(fees, "b"), 2.5);
  EXPECT_EQ(getFloatFromJson(fees, "c"), 1.25);
  // An absent key is a zero fee and no error, in contrast to a key that holds a bool or an array.
  EXPECT_EQ(getFloatFromJson(fees, "missing"), 0.0);
  for (const char* key : {"d", "e"}) {
    // Caught by hand because the message is checked too: it must name the key that could not be
    // read.
    try {
      getFloatFromJson(fees, key);
      ADD_FAILURE() << key;
    } catch (const CatchableError& error) {
      EXPECT_EQ(std::string(error.what()), std::string("cannot resolve value for key: ") + key);
    }
  }
}

// Runs the service with a logged-in profile and null for its last two constructor arguments.
// Requests go out through the task pool, and their answers come back as one of the three recorded
// events.
class WalletConnectService : public ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    declare(Service::staticClassInfo());
    configure();
    logIn();
    service = newService(bus, pool, nullptr, nullptr);
    record({"estimatedTimeResponse", "suggestedFeesResponse", "estimatedGasResponse"});
    // Drops the calls made while logging in, so that methods() starts with the test's own.
    mark();
  }
  void TearDown() override {
    // The service is released while the bus and the pool of the base fixture still exist.
    service->release();
    ServiceTest::TearDown();
  }
  template <class Args>
  std::shared_ptr<Args> last() const {
    // Null both when no event has arrived and when the latest one carries arguments of another
    // type, so asserting on the result checks the kind of answer as well.
    return events.empty() ? nullptr : std::dynamic_pointer_cast<Args>(events.back().second);
  }

  std::shared_ptr<Service> service;
};

TEST_F(WalletConnectService, AGivenFeeGoesStraightToTheTimeEstimate) {
  // 0x4A817C800 is 20000000000 wei. It is sent on as a floating-point number, which is why the
  // parameters below end in ".0".
  service->requestEstimatedTime("topic-a", 1, "0x4A817C800");
  deliverTaskResults();
  // The absence of wallet_getSuggestedFees is the point: a fee that was given is not looked up.
  EXPECT_EQ(methods(), Strings{"wallet_getTransactionEstimatedTime"});
  EXPECT_EQ(paramsOf("wallet_getTransactionEstimatedTime")[0].dump(), "[1,20000000000.0]");
  const auto args = last<EstimatedTimeArgs>();
  ASSERT_TRUE(args);
  EXPECT_EQ(args->topic, "topic-a");
  EXPECT_EQ(args->chainId, 1);
  EXPECT_GT(args->estimatedTime, 0);
}

TEST_F(WalletConnectService, ABlankFeeTakesTheSuggestedOneOfTheChainsKind) {
  // Chain 1 has EIP-1559 (the medium fee), chain 56 not (the low fee).
  const std::pair<std::int64_t, const char*> cases[] = {{1, "[1,2000000000.0]"},
                                                        {56, "[56,5000000000.0]"}};
  for (const auto& [chainId, sent] : cases) {
    // Marked for each case, so that index 0 below is the current chain's call and not the first
    // one's.
    mark();
    // Spaces and tabs alone count as no fee, the same as an empty text would.
    service->requestEstimatedTime("t", chainId, " \t ");
    deliverTaskResults();
    EXPECT_EQ(methods(),
              (Strings{"wallet_getSuggestedFees", "wallet_getTransactionEstimatedTime"}));
    EXPECT_EQ(paramsOf("wallet_getTransactionEstimatedTime")[0].dump(), sent);
  }
}

TEST_F(WalletConnectService, AnUnreadableFeeAnswersUnknownWithoutACall) {
  // The "0x" prefix is right but the digits are not, so parsing fails before anything is sent.
  service->requestEstimatedTime("t", 1, "0xZZ");
  deliverTaskResults();
  EXPECT_TRUE(methods().empty());
  // The event is still emitted, with time 0, so whoever asked for the topic gets an answer instead
  // of waiting.
  ASSERT_TRUE(last<EstimatedTimeArgs>());
  EXPECT_EQ(last<EstimatedTimeArgs>()->estimatedTime, 0);
  EXPECT_EQ(errorLines("failed to parse maxFeePerGasHex").size(), 1u);
  // A failing backend answers the same way.
  standin_script_error("wallet_getTransactionEstimatedTime", -32000, "node down");
  service->requestEstimatedTime("t", 1, "0x1");
  deliverTaskResults();
  EXPECT_EQ(last<EstimatedTimeArgs>()->estimatedTime, 0);
  EXPECT_EQ(errorLines("asyncGetEstimatedTime failed: ").size(), 1u);
}

TEST_F(WalletConnectService, SuggestedFeesArriveAsTheBackendGaveThemOrEmpty) {
  service->requestSuggestedFees("t", 10);
  deliverTaskResults();
  ASSERT_TRUE(last<SuggestedFeesArgs>());
  // The fee is passed on as the text the backend gave, without a conversion.
  EXPECT_EQ(last<SuggestedFeesArgs>()->suggestedFees["maxFeePerGasMedium"], "1500000");
  standin_script_error("wallet_getSuggestedFees", -32000, "node down");
  service->requestSuggestedFees("t", 10);
  deliverTaskResults();
  // There is no mark between the two requests, so both events are listed: a failure is announced
  // under the same name as a success and differs only by its empty object.
  EXPECT_EQ(eventNames(), (Strings{"suggestedFeesResponse", "suggestedFeesResponse"}));
  EXPECT_EQ(last<SuggestedFeesArgs>()->suggestedFees, JsonNode::object());
  EXPECT_EQ(errorLines("asyncSuggestedFees failed: ").size(), 1u);
}

TEST_F(WalletConnectService, AGasEstimateSendsOnlyTheMembersGiven) {
  // "gas" is not passed on, and the members are sent in a fixed order, "from" before "to",
  // whatever order they were given in.
  service->requestGasEstimate("t", 1, JsonNode::parse(R"({"to":"0xb","from":"0xa","gas":"1"})"));
  deliverTaskResults();
  EXPECT_EQ(paramsOf("eth_estimateGas")[0].dump(), R"([1,{"from":"0xa","to":"0xb"}])");
  ASSERT_TRUE(last<EstimatedGasArgs>());
  EXPECT_EQ(last<EstimatedGasArgs>()->estimatedGas, "0x5208");
  mark();
  // A "to" of the wrong kind counts as given and is sent as an empty text, while a missing "to"
  // further down stops the request. "data" goes before "value", again regardless of the input.
  service->requestGasEstimate(
      "t", 1, JsonNode::parse(R"({"from":"0xa","to":7,"value":"0x1","data":"0x0102"})"));
  deliverTaskResults();
  EXPECT_EQ(paramsOf("eth_estimateGas")[0].dump(),
            R"([1,{"from":"0xa","to":"","data":"0x0102","value":"0x1"}])");
  // 0x5228 is 32 more than the 0x5208 answered above without data, so the data did reach the
  // estimate.
  EXPECT_EQ(last<EstimatedGasArgs>()->estimatedGas, "0x5228");
  // Without "to" nothing is asked, and the answer is empty.
  mark();
  service->requestGasEstimate("t", 1, JsonNode::parse(R"({"from":"0xa"})"));
  deliverTaskResults();
  // The missing member is noticed before the backend is called. The requester still gets an event,
  // with an empty estimate.
  EXPECT_TRUE(methods().empty());
  EXPECT_EQ(last<EstimatedGasArgs>()->estimatedGas, "");
  EXPECT_EQ(errorLines("asyncGasLimit failed: ").size(), 1u);
}

TEST_F(WalletConnectService, AnswersOfSeveralTopicsKeepTheirOwn) {
  service->requestEstimatedTime("first", 1, "0x1");
  service->requestEstimatedTime("second", 10, "0x1");
  deliverTaskResults();
  // The two tasks may finish apart, in which case the first delivery brings only one answer and a
  // second is needed.
  if (events.size() < 2) deliverTaskResults();
  ASSERT_EQ(events.size(), 2u);
  Strings topics;
  // Topic and chain id are joined, so an answer that mixed one request's topic with the other's
  // chain would not match.
  for (const auto& [name, args] : events)
    topics.push_back(std::dynamic_pointer_cast<EstimatedTimeArgs>(args)->topic +
                     std::to_string(std::dynamic_pointer_cast<EstimatedTimeArgs>(args)->chainId));
  // Either task may finish first, so the order of arrival is not part of the check.
  std::sort(topics.begin(), topics.end());
  EXPECT_EQ(topics, (Strings{"first1", "second10"}));
}

TEST_F(WalletConnectService, AnUnreadableAnswerIsLoggedAndNotPassedOn) {
  const std::pair<const char*, const char*> cases[] = {
      {"not json", "failed to parse estimated time response"},
      {R"({"topic":"t","chainId":1})", "failed to parse estimated time response"},
      {"[]", "failed to parse estimated time response"}};
  // The slots are called directly with texts that no task would produce: one that does not parse,
  // one without the estimated time, and an array.
  for (const auto& [answer, log] : cases) service->estimatedTimeResponse(answer);
  service->suggestedFeesResponse(R"({"topic":"t"})");
  service->estimatedGasResponse("");
  // A missing member makes the whole answer unreadable, so no event goes out at all. This differs
  // from a failed request, which is answered with an empty value.
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(errorLines("failed to parse estimated time response").size(), 3u);
  EXPECT_EQ(errorLines("failed to parse suggested fees response").size(), 1u);
  EXPECT_EQ(errorLines("failed to parse estimated gas response").size(), 1u);
  // Members of another kind read as empty.
  service->estimatedTimeResponse(R"({"topic":5,"chainId":"1","estimatedTime":"Unknown"})");
  ASSERT_TRUE(last<EstimatedTimeArgs>());
  EXPECT_EQ(last<EstimatedTimeArgs>()->topic, "");
  EXPECT_EQ(last<EstimatedTimeArgs>()->chainId, 0);
  EXPECT_EQ(last<EstimatedTimeArgs>()->estimatedTime, 0);
}

TEST_F(WalletConnectService, AMessageIsHashedFromItsUpperCaseHex) {
  const std::string hash = service->hashMessageEIP191("abc");
  // A hash of 32 bytes is 64 hexadecimal digits, plus the two characters of "0x".
  EXPECT_EQ(hash.size(), 66u);
  EXPECT_EQ(service->hashMessageEIP191(""), service->hashMessageEIP191(""));
  EXPECT_EQ(service->hashMessageEIP191("\xFF\n"), service->hashMessageEIP191("\xFF\n"));
  // Five calls were made so far: "abc", the empty message twice and the two-byte message twice.
  // Indexes 1 and 3 are therefore the first call of each repeated pair.
  const auto sent = paramsOf("wallet_hashMessageEIP191");
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[0], JsonNode::array({"0x616263"}));
  EXPECT_EQ(sent[1], JsonNode::array({"0x"}));
  // The message is converted byte by byte, so 0xFF need not be valid UTF-8, and the line feed
  // keeps its leading zero as "0A".
  EXPECT_EQ(sent[3], JsonNode::array({"0xFF0A"}));
  // This helper lets the backend's error through to the caller, unlike the typed-data and
  // transaction helpers, which log it and return an empty result.
  standin_script_error("wallet_hashMessageEIP191", -32000, "no");
  EXPECT_THROW(service->hashMessageEIP191("abc"), backend::RpcException);
}

TEST_F(WalletConnectService, TypedDataGoesToTheExportOfItsVersion) {
  EXPECT_FALSE(service->hashTypedData(kTypedData).empty());
  EXPECT_FALSE(service->hashTypedDataV4(kTypedData).empty());
  // Each helper must have called its own export once; using the same export for both would give 2
  // and 0.
  EXPECT_EQ(countOf("HashTypedData"), 1u);
  EXPECT_EQ(countOf("HashTypedDataV4"), 1u);
  // A number where the hash text belongs counts as an unexpected answer: it is logged and the
  // result is empty.
  standin_script_reply("HashTypedDataV4", R"({"result":5})");
  EXPECT_EQ(service->hashTypedDataV4("{}"), "");
  EXPECT_EQ(errorLines("unexpected hashTypedDataV4 response").size(), 1u);
  // An error reported by the export also ends in an empty text, but under its own log line.
  standin_script_reply("HashTypedData", R"({"error":{"code":-1,"message":"bad data"}})");
  EXPECT_EQ(service->hashTypedData("{}"), "");
  EXPECT_EQ(errorLines("mirvok-core - hashTypedData failed").size(), 1u);
}

TEST_F(WalletConnectService, ATransactionIsBuiltSignedAndSent) {
  const std::string tx = R"({"from":"0xa","to":"0xb","value":"0x1"})";
  const auto built = service->buildTransaction(1, tx);
  // The transaction is passed as the text it came in, not as a nested JSON object.
  EXPECT_EQ(paramsOf("wallet_buildTransaction")[0], JsonNode::array({1, tx}));
  ASSERT_EQ(built.messageToSign.size(), 66u);
  ASSERT_TRUE(built.txArgs);
  // The later calls take the arguments as text, so what the build returned is dumped once and used
  // unchanged for both.
  const std::string txArgs = built.txArgs->dump();
  // 130 hexadecimal digits are 65 bytes, written here without "0x".
  const std::string signature(130, 'a');
  EXPECT_FALSE(service->buildRawTransaction(1, txArgs, signature).empty());
  EXPECT_EQ(paramsOf("wallet_buildRawTransaction")[0], JsonNode::array({1, txArgs, signature}));
  // The prefix is removed before sending: the parameters below show the bare signature.
  EXPECT_EQ(service->sendTransactionWithSignature(1, txArgs, "0x" + signature).size(), 66u);
  EXPECT_EQ(paramsOf("wallet_sendTransactionWithSignature")[0],
            JsonNode::array({1, "WalletConnectTransfer", txArgs, signature}));
  // A signature the backend refuses gives empty results.
  EXPECT_EQ(service->buildRawTransaction(1, txArgs, "0x" + signature), "");
  EXPECT_EQ(errorLines("mirvok-core - wallet_buildRawTransaction failed").size(), 1u);
  EXPECT_EQ(service->sendTransactionWithSignature(1, txArgs, "abc"), "");
  EXPECT_EQ(errorLines("mirvok-core - sendTransactionWithSignature failed").size(), 1u);
}

TEST_F(WalletConnectService, AnUnexpectedBuildAnswerGivesAnEmptyOrPartialResult) {
  // 64 characters in all, prefix included, two short of the 66 a hash must have.
  const std::string hash64 = "0x" + std::string(62, '1');
  standin_script_reply(
      "wallet_buildTransaction",
      (R"({"jsonrpc":"2.0","id":1,"result":{"txArgs":{},"messageToSign":")" + hash64 + R"("}})")
          .c_str());
  const auto shortHash = service->buildTransaction(1, "{}");
  // The text is kept although its length is wrong, but txArgs stays null. A caller has to check
  // txArgs, since a filled messageToSign does not mean the build succeeded.
  EXPECT_EQ(shortHash.messageToSign, hash64);
  EXPECT_FALSE(shortHash.txArgs);
  EXPECT_EQ(errorLines("unexpected tx hash length").size(), 1u);
  standin_script_reply("wallet_buildTransaction",
                       R"({"jsonrpc":"2.0","id":1,"result":{"txArgs":{}}})");
  // Without messageToSign the answer is unusable as a whole, and the txArgs it did contain are not
  // handed on either.
  const auto missing = service->buildTransaction(1, "{}");
  EXPECT_EQ(missing.messageToSign, "");
  EXPECT_FALSE(missing.txArgs);
  EXPECT_EQ(errorLines("unexpected wallet_buildTransaction response").size(), 1u);
  // No reply is scripted for this call, so the backend itself refuses the text. The failure gets a
  // different log line from an answer of the wrong shape.
  const auto refused = service->buildTransaction(1, "not a transaction");
  EXPECT_FALSE(refused.txArgs);
  EXPECT_EQ(errorLines("mirvok-core - wallet_buildTransaction failed").size(), 1u);
  // An object stands where the raw transaction text is expected. The call counts as answered, so
  // the log says unexpected and not failed.
  standin_script_reply("wallet_buildRawTransaction", R"({"jsonrpc":"2.0","id":1,"result":{}})");
  EXPECT_EQ(service->buildRawTransaction(1, "{}", ""), "");
  EXPECT_EQ(errorLines("unexpected wallet_buildRawTransaction response").size(), 1u);
  standin_script_reply("wallet_sendTransactionWithSignature",
                       R"({"jsonrpc":"2.0","id":1,"result":{}})");
  EXPECT_EQ(service->sendTransactionWithSignature(1, "{}", ""), "");
  EXPECT_EQ(errorLines("unexpected sendTransactionWithSignature response").size(), 1u);
}

}  // namespace
}  // namespace services::wallet_connect
