// The WalletConnect signing controller over the real WalletConnect and wallet account services,
// the stand-in and the fake bridge: sign requests from their preparation to their one result,
// the signing key of an account, the estimates' signals and the two conversions.
#include <gtest/gtest.h>

#include "libmirvok.h"
#include "modules/main/wallet_section/wallet_connect/controller.h"
#include "section_fixture.h"
#include "services/wallet_connect/service.h"

namespace wallet_section_test {
namespace {

// A typed-data document EIP-712 hashes.
constexpr const char* kTypedData =
    R"({"types":{"EIP712Domain":[{"name":"name","type":"string"}],)"
    R"("Note":[{"name":"text","type":"string"}]},"primaryType":"Note",)"
    R"("domain":{"name":"t"},"message":{"text":"hi"}})";

namespace wcc = modules::main::wallet_section::wallet_connect;
namespace wcs = services::wallet_connect;

// An address outside the fixture's wallet, known to the service only once the card test has stored
// its key pair.
constexpr const char* kCardAddress = "0xdddd00000000000000000000000000000000000d";
// kR and kS are the two halves of a signature, 64 digits or 32 bytes each. A test appends the last
// byte itself, which makes 130 digits, and the differing digits would show the halves swapped or
// shifted.
const std::string kR(64, '1');
const std::string kS(64, '2');

// Runs the controller over a WalletConnect service made here and the base fixture's wallet account
// service. A request goes in through the controller, its signing request comes out as an emitted
// line, and the test plays the signer by calling onSigningResult.
class WalletConnectTest : public WalletSectionTest {
 protected:
  void SetUp() override {
    WalletSectionTest::SetUp();
    wcService = wcs::newService(bus, pool, settingsService, nullptr);
    controller = wcc::newController(wcService, service, bus);
    controller->init();
    clearLines();
    mark();
  }
  void TearDown() override {
    // The controller is released first because it works on the service released after it, and both
    // precede the base fixture that holds their bus and pool.
    controller->release();
    wcService->release();
    WalletSectionTest::TearDown();
  }
  // Only the sender varies, since that is the field the controller compares with the signing
  // account.
  std::string txFrom(const std::string& from) const {
    return R"({"from":")" + from + R"(","to":"0xb","value":"0x1"})";
  }
  Strings emits(const std::string& name) const { return emitsNamed(*controller, name); }

  std::shared_ptr<wcs::Service> wcService;
  std::shared_ptr<wcc::Controller> controller;
};

TEST_F(WalletConnectTest, ASignedTransactionIsBuiltOnceFromTheSplitSignature) {
  // The request id "7" comes back as "wallet-connect-7" in the signing request and as the key of
  // the pending one. onSigningResult must be given that longer form, while the final result
  // carries "7" again.
  controller->signTransaction("topic", "7", walletAddress, 1, txFrom(walletAddress));
  const auto requested = emits("signingRequested");
  ASSERT_EQ(requested.size(), 1u);
  const std::string path = service->getAccountByAddress(walletAddress)->path;
  EXPECT_TRUE(requested[0].starts_with("signingRequested(wallet-connect-7, " + keyUid + ", 0x"));
  EXPECT_TRUE(requested[0].ends_with(", " + path + ", " + walletAddress + ")")) << requested[0];
  // Adding 2 steps over the comma and the space, so the text measured below begins at its 0x. The
  // 66 characters are 0x and 64 digits, a hash of 32 bytes.
  const auto hashAt = requested[0].find(", 0x") + 2;
  EXPECT_EQ(requested[0].find(", ", hashAt) - hashAt, 66u) << requested[0];
  ASSERT_TRUE(controller->pendingSignRequests().contains("wallet-connect-7"));
  clearLines();
  controller->onSigningResult("wallet-connect-7", "0x" + kR + kS + "1B");
  const auto sent = paramsOf("wallet_buildRawTransaction");
  ASSERT_EQ(sent.size(), 1u);
  // The prefix is gone and the last byte is turned into a recovery id: 1B is 27, and 27 less 27
  // gives 00. The capital letter makes no difference.
  EXPECT_EQ(sent[0][2], kR + kS + "00");
  const auto result = emits("signingResultReceived");
  ASSERT_EQ(result.size(), 1u);
  // A signed transaction of type 2, the EIP-1559 kind, begins with the byte 02.
  EXPECT_TRUE(result[0].starts_with("signingResultReceived(topic, 7, 0x02")) << result[0];
  // A second answer finds nothing pending.
  clearLines();
  // The first answer removed the pending request, so the repeat emits nothing and does not build
  // the transaction again.
  controller->onSigningResult("wallet-connect-7", "0x" + kR + kS + "1B");
  EXPECT_TRUE(linesOf(*controller).empty());
  EXPECT_EQ(paramsOf("wallet_buildRawTransaction").size(), 1u);
}

TEST_F(WalletConnectTest, ASentTransactionAnswersItsHash) {
  controller->sendTransaction("topic", "8", walletAddress, 10, txFrom(walletAddress));
  // Without 0x the signature is taken just as well. Its last byte 1c is 28, which becomes 01.
  controller->onSigningResult("wallet-connect-8", kR + kS + "1c");
  EXPECT_EQ(paramsOf("wallet_sendTransactionWithSignature")[0][3], kR + kS + "01");
  const auto result = emits("signingResultReceived");
  ASSERT_EQ(result.size(), 1u);
  // The result is the emitted text around it plus 66 characters, which is a transaction hash with
  // its 0x, where signTransaction answers with the whole signed transaction.
  EXPECT_EQ(result[0].size(), std::string("signingResultReceived(topic, 8, )").size() + 66);
}

TEST_F(WalletConnectTest, UnusableAnswersEndTheRequestEmpty) {
  // In order: no signature at all, one without its last byte, one of the right length but with no
  // hexadecimal digit, one bad only in the last byte, and one with a single bad digit at the end
  // of the first half.
  const std::pair<const char*, std::string> cases[] = {
      {"signing cancelled or failed", ""},
      {"invalid signature", std::string(128, 'a')},
      {"invalid signature", std::string(130, 'g')},
      {"invalid signature", kR + kS + "zz"},
      {"invalid signature", "0x" + std::string(63, '1') + "g" + kS + "1b"},
  };
  for (const auto& [message, signature] : cases) {
    clearConsole();
    clearLines();
    // The same id can be used in every round because the failed answer before it has removed the
    // pending request.
    controller->signTransaction("topic", "9", walletAddress, 1, txFrom(walletAddress));
    controller->onSigningResult("wallet-connect-9", signature);
    // The session still gets its one result, only empty, so a request never stays open after a bad
    // answer.
    EXPECT_EQ(emits("signingResultReceived"), Strings{"signingResultReceived(topic, 9, )"});
    const auto lines = errorLines("wallet connect: onSigningResult failed");
    ASSERT_EQ(lines.size(), 1u) << message;
    EXPECT_NE(lines[0].find(message), std::string::npos);
    EXPECT_TRUE(controller->pendingSignRequests().empty());
  }
}

TEST_F(WalletConnectTest, AMessageIsAnsweredWithTheSignatureAsGiven) {
  controller->signMessage("topic", "1", walletAddress, "hello");
  // The text is hashed as hexadecimal of its bytes, "hello" being 68 65 6C 6C 6F.
  EXPECT_EQ(paramsOf("wallet_hashMessageEIP191")[0], JsonNode::array({"0x68656C6C6F"}));
  ASSERT_EQ(emits("signingRequested").size(), 1u);
  // "0xabc" is far too short to split, yet it is passed on unchanged: only transactions need the
  // signature taken apart.
  controller->onSigningResult("wallet-connect-1", "0xabc");
  EXPECT_EQ(emits("signingResultReceived"), Strings{"signingResultReceived(topic, 1, 0xabc)"});
}

TEST_F(WalletConnectTest, RequestsThatCannotBePreparedEndAtOnce) {
  // An empty msg is found in any line, so for such a case only the log text counts.
  struct Case {
    std::function<void()> call;
    const char* log;
    const char* msg;
  };
  // A transaction from a different account than the one asked to sign, which has to be refused
  // before any hash is shown for signing.
  const std::string elsewhere = txFrom(services::wallet_account::testing::kWatchedA);
  const Case cases[] = {
      {[&] { controller->signMessage("t", "1", walletAddress, ""); },
       "signMessage failed: ", "message is empty"},
      {[&] {
         controller->signMessageUnsafe("t", "1", "0x0000000000000000000000000000000000000001",
                                       "hi");
       },
       "wallet connect: cannot resolve signing params", ""},
      {[&] { controller->signTransaction("t", "1", walletAddress, 1, elsewhere); },
       "signTransaction failed: ", "the transaction's sender is not the signing account"},
      {[&] { controller->sendTransaction("t", "1", walletAddress, 1, "{\"to\":\"0xb\"}"); },
       "sendTransaction failed: ", "the transaction's sender is not the signing account"},
      {[&] { controller->signTransaction("t", "1", walletAddress, 1, "not json"); },
       "signTransaction failed: ", "building transaction failed"},
  };
  for (const auto& c : cases) {
    clearConsole();
    clearLines();
    c.call();
    // Preparation fails inside the call itself, so the empty result is there at once, and no
    // signing request may have gone out. With nothing left pending, the next case can take id "1"
    // again.
    EXPECT_EQ(emits("signingResultReceived"), Strings{"signingResultReceived(t, 1, )"}) << c.log;
    EXPECT_TRUE(emits("signingRequested").empty()) << c.log;
    const auto lines = errorLines(c.log);
    ASSERT_EQ(lines.size(), 1u) << c.log;
    EXPECT_NE(lines[0].find(c.msg), std::string::npos) << lines[0];
  }
  // The sender is compared without letter case.
  clearLines();
  std::string upper = walletAddress;
  // Starts at 2 to leave the 0x prefix in small letters and change just the digits.
  for (std::size_t i = 2; i < upper.size(); ++i)
    upper[i] = static_cast<char>(std::toupper(upper[i]));
  controller->signTransaction("t", "2", walletAddress, 1, txFrom(upper));
  EXPECT_EQ(emits("signingRequested").size(), 1u);
}

// A dApp may write the signer's address in any letter case (its checksummed form): the request
// is signed for that account, with its path and key uid, and carries the address as given.
TEST_F(WalletConnectTest, TheSignerIsFoundInAnyLetterCase) {
  const auto account = service->getAccountByAddress(walletAddress);
  ASSERT_TRUE(account);
  std::string upper = walletAddress;
  for (std::size_t i = 2; i < upper.size(); ++i)
    upper[i] = static_cast<char>(std::toupper(upper[i]));
  // If the two spellings were equal, the loop below would try the same address twice and prove
  // less than it seems to.
  ASSERT_NE(account->mixedcaseAddress, walletAddress);
  int id = 0;
  for (const std::string& address : {walletAddress, account->mixedcaseAddress, upper}) {
    SCOPED_TRACE(address);
    clearLines();
    // The ids are 1 and 10, then 2 and 20, then 3 and 30. They must differ, because a repeated id
    // would replace the request still pending.
    const std::string at = std::to_string(++id);
    controller->signMessage("t", at, address, "hi");
    controller->sendTransaction("t", at + "0", address, 1, txFrom(address));
    const auto requested = emits("signingRequested");
    ASSERT_EQ(requested.size(), 2u);
    for (const auto& request : requested) {
      EXPECT_NE(request.find(", " + keyUid + ", 0x"), std::string::npos) << request;
      EXPECT_TRUE(request.ends_with(", " + account->path + ", " + address + ")")) << request;
    }
  }
}

TEST_F(WalletConnectTest, ACardKeyPairSignsWithItsOwnKeyUid) {
  // A second key pair beside the fixture's own. The request must name this pair's key uid and the
  // path of its account, not those of the fixture's wallet.
  auto card = services::wallet_account::testing::keypair(
      "card-key-uid", {services::wallet_account::testing::account(kCardAddress)});
  card->coldWalletType = "quenlet";
  card->accounts.front()->path = "m/44'/60'/0'/0/3";
  service->storeKeypair(card);
  controller->signMessage("t", "5", kCardAddress, "hi");
  const auto requested = emits("signingRequested");
  ASSERT_EQ(requested.size(), 1u);
  EXPECT_TRUE(requested[0].starts_with("signingRequested(wallet-connect-5, card-key-uid, "));
  EXPECT_TRUE(requested[0].ends_with(", m/44'/60'/0'/0/3, " + std::string(kCardAddress) + ")"));
}

TEST_F(WalletConnectTest, ARepeatedIdReplacesThePendingRequest) {
  // The same id from the same session replaces the earlier request silently, because the one
  // result still to come will answer both.
  controller->signMessage("first", "3", walletAddress, "a");
  controller->signMessage("first", "3", walletAddress, "b");
  EXPECT_TRUE(emits("signingResultReceived").empty());
  // Of another session, the replaced request ends empty first.
  controller->signMessage("second", "3", walletAddress, "c");
  EXPECT_EQ(emits("signingResultReceived"), Strings{"signingResultReceived(first, 3, )"});
  clearLines();
  // The answer goes to the topic of the last request, so "second" gets the signature and "first"
  // got its empty result before.
  controller->onSigningResult("wallet-connect-3", "0xsig");
  EXPECT_EQ(emits("signingResultReceived"), Strings{"signingResultReceived(second, 3, 0xsig)"});
}

TEST_F(WalletConnectTest, TypedDataIsHashedByItsVersion) {
  // The last argument picks the hashing method: true goes to HashTypedData, false to
  // HashTypedDataV4, one call each.
  controller->safeSignTypedData("t", "1", walletAddress, kTypedData, 1, true);
  controller->safeSignTypedData("t", "2", walletAddress, kTypedData, 1, false);
  EXPECT_EQ(countOf("HashTypedData"), 1u);
  EXPECT_EQ(countOf("HashTypedDataV4"), 1u);
  EXPECT_EQ(emits("signingRequested").size(), 2u);
  // A null result is no hash, so the request ends empty with a log line and no signature is asked
  // for.
  standin_script_reply("HashTypedDataV4", R"({"result":null})");
  clearLines();
  controller->safeSignTypedData("t", "3", walletAddress, "{}", 1, false);
  EXPECT_EQ(emits("signingResultReceived"), Strings{"signingResultReceived(t, 3, )"});
  EXPECT_EQ(errorLines("safeSignTypedData failed: ").size(), 1u);
}

TEST_F(WalletConnectTest, EstimatesComeBackAsSignalsOfTheirTopic) {
  // A failed call still answers its topic with a neutral value, 0 for the time and {} for the
  // fees, so QML does not wait in vain.
  standin_script_error("wallet_getTransactionEstimatedTime", -32000, "down");
  controller->requestEstimatedTime("a", 1, "0x1");
  // The estimates are worked out in tasks, and their signals come only once the results have been
  // delivered.
  deliverTaskResults();
  EXPECT_EQ(emits("estimatedTimeResponse"), Strings{"estimatedTimeResponse(a, 0)"});
  standin_script_error("wallet_getSuggestedFees", -32000, "down");
  controller->requestSuggestedFeesJson("b", 1);
  deliverTaskResults();
  EXPECT_EQ(emits("suggestedFeesResponse"), Strings{"suggestedFeesResponse(b, {})"});
  controller->requestGasEstimate("c", 1, R"({"from":"0xa","to":"0xb"})");
  deliverTaskResults();
  // 0x5208 is 21000, the gas of a plain transfer.
  EXPECT_EQ(emits("estimatedGasResponse"), Strings{"estimatedGasResponse(c, 0x5208)"});
  // Text that is not JSON is answered at once, without a task.
  mark();
  controller->requestGasEstimate("d", 1, "{");
  EXPECT_EQ(emits("estimatedGasResponse").back(), "estimatedGasResponse(d, )");
  EXPECT_TRUE(methods().empty());
}

TEST_F(WalletConnectTest, HexTurnsIntoDecimalText) {
  // 64 digits are 256 bits, and all of them F give the largest value that fits, 2^256 - 1. One
  // digit more overflows and gives an empty text, as does text that is not hexadecimal, which
  // makes the two log lines counted below.
  const std::pair<std::string, std::string> cases[] = {
      {"0xff", "255"},
      {"FF", "255"},
      {"0x" + std::string(64, 'F'),
       "115792089237316195423570985008687907853269984665640564039457584007913129639935"},
      {"0x" + std::string(65, 'F'), ""},
      {"0xzz", ""},
  };
  for (const auto& [hex, decimal] : cases) EXPECT_EQ(controller->hexToDecBigString(hex), decimal);
  EXPECT_EQ(errorLines("Failed to convert hex big int: ").size(), 2u);
  // The fee is read as gwei and written as wei: 1 becomes 1000000000, or 0x3B9ACA00. The missing
  // priority fee is filled in as 0x0.
  EXPECT_EQ(controller->convertFeesInfoToHex(R"({"maxFeePerGas":1})"),
            R"({"maxFeePerGas":"0x3B9ACA00","maxPriorityFeePerGas":"0x0"})");
}

}  // namespace
}  // namespace wallet_section_test
