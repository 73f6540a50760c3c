// The router send screen over the real transaction service, the stand-in and the fake bridge:
// route requests and answers, the transfer road from building to the outcome, fee changes.
#include <gtest/gtest.h>

#include "backend/rpc.h"
#include "backend/signals_manager.h"
#include "libmirvok.h"
#include "modules/main/events.h"
#include "modules/main/wallet_section/send/route_request.h"
#include "modules/main/wallet_section/send_new/module.h"
#include "section_fixture.h"
#include "send_signing.h"
#include "services/transaction/event_args.h"
#include "services/transaction/service.h"

namespace wallet_section_test {
namespace {

namespace send_new = modules::main::wallet_section::send_new;
namespace tx = services::transaction;
using backend::router::RouterTransactionsForSigning;

// The root's part: counts the screen's reports.
class SectionDouble : public modules::main::wallet_section::ModuleInterface {
 public:
  // Counted rather than kept as a flag, so that a second report of the same load would be noticed.
  int sendModuleDidLoadCalls = 0;
  void sendModuleDidLoad() override { ++sendModuleDidLoadCalls; }
};

class SendNewTest : public WalletSectionTest {
 protected:
  void SetUp() override {
    // Has to come first: the bus, the pool and the other services passed to the transaction
    // service below belong to the base fixture.
    WalletSectionTest::SetUp();
    transactions =
        tx::newService(bus, pool, currencyService, networkService, settingsService, tokenService);
    transactions->init();
    auto services = sectionServices();
    // The module must use the very service the test holds, as that one is initialised on this bus
    // and released in TearDown.
    services.transactionService = transactions;
    module = std::make_unique<send_new::Module>(root, services);
    module->load();
    record({"displayAppNotification"});
    // Loading emits and calls things of its own. Clearing the lines and setting the mark here lets
    // the tests count from zero.
    clearLines();
    mark();
  }
  void TearDown() override {
    // Taken down in reverse order of building: the module uses the service, and the service uses
    // what the base fixture owns.
    module->release();
    module.reset();
    transactions->release();
    transactions.reset();
    WalletSectionTest::TearDown();
  }
  void passSignals() {
    standin_wait_idle();
    for (const auto& signal : signals()) backend::receiveSignal(*bus, signal.dump());
  }
  Strings viewLines() const { return linesOf(module->view()); }
  Strings named(const std::string& name) const { return emitsNamed(module->view(), name); }
  void fetch(const std::string& uuid, int sendType = 0, const std::string& slippage = "",
             const std::string& extra = "") {
    module->view().fetchSuggestedRoutes(uuid, sendType, 1, walletAddress, kTo, "1000000000000000",
                                        "eth-native", "0", "", slippage, extra);
  }
  // A route "r" asked and answered, and its transfer begun; the stand-in's own signing
  // request is left undelivered.
  void beginTransfer() {
    // The wallet needs funds on chain 1 for a route to be found. The balance is a thousand times
    // the amount that fetch() asks to send.
    backend::callPrivateRPC(
        "standin_setWalletBalances",
        JsonNode::array(
            {walletAddress, JsonNode::array({entry(1, services::wallet_account::testing::kZero,
                                                   "1000000000000000000")})}));
    fetch("r");
    // The route answer has to reach the module before the transfer of "r" can begin.
    passSignals();
    signals();
    module->authenticateAndTransfer("r", walletAddress);
    standin_wait_idle();
    signals();
    clearLines();
  }
  void requestSignatures(const std::string& uuid, std::vector<std::string> hashes,
                         const std::string& keyUid = "k") {
    wallet_section_test::requestSignatures(*bus, uuid, std::move(hashes), walletAddress, keyUid);
  }
  void sent(const std::string& uuid, const std::string& hash, bool approvalTx,
            const std::string& error = "") {
    reportSent(*bus, uuid, hash, approvalTx, error);
  }

  static inline const std::string kTo = "0x00000000000000000000000000000000000000b2";
  SectionDouble root;
  std::shared_ptr<tx::Service> transactions;
  std::unique_ptr<send_new::Module> module;
};

TEST_F(SendNewTest, LoadsPublishesAndReports) {
  EXPECT_TRUE(module->isLoaded());
  EXPECT_EQ(root.sendModuleDidLoadCalls, 1);
}

TEST_F(SendNewTest, RoutesOfItsOwnRequestFillThePathModel) {
  beginTransfer();  // funds chain 1 and leaves a route of one path
  EXPECT_EQ(module->view().pathModel().rowCount(), 1u);
  EXPECT_EQ(module->view().pathModel().items()[0]->processorName, "Transfer");
  // A new request empties the model at once and drops the transfer.
  fetch("s");
  EXPECT_EQ(module->view().pathModel().rowCount(), 0u);
  EXPECT_EQ(module->pendingUuid(), "");
  passSignals();
  EXPECT_EQ(named("suggestedRoutesReady"), Strings{"suggestedRoutesReady(s, <none>, , )"});
  // Another screen's answer is not this screen's.
  auto other = std::make_shared<tx::SuggestedRoutesArgs>();
  other->uuid = "other";
  backend::emit(*bus, tx::suggestedRoutesReady, other);
  // Still one signal and one row: the answer for "other" neither reached QML nor replaced the path
  // of "s".
  EXPECT_EQ(named("suggestedRoutesReady").size(), 1u);
  EXPECT_EQ(module->view().pathModel().rowCount(), 1u);
}

TEST_F(SendNewTest, ASendTypeOutsideTheKindsIsRefused) {
  // One value below the valid range and one above it. Each must be stopped before any request goes
  // to the backend, leaving one error line, which makes two in the end.
  for (const int sendType : {17, -1}) {
    mark();
    fetch("bad", sendType);
    EXPECT_EQ(countOf("wallet_getSuggestedRoutesAsync"), 0u) << sendType;
  }
  EXPECT_EQ(errorLines("invalid send type").size(), 2u);
}

TEST_F(SendNewTest, HashesAreAskedOneByOneThenSentOnce) {
  beginTransfer();
  // A signing request for another transfer is ignored completely: not even an empty signal reaches
  // the view.
  requestSignatures("other", {"0x1"});
  EXPECT_TRUE(viewLines().empty());
  requestSignatures("r", {"0x1", "0x2", "0x3"});
  // Three hashes are waiting, but only the first is asked for. The next follows when a usable
  // signature has come in.
  EXPECT_EQ(named("signingRequested").size(), 1u);
  module->onSigningResult("0x123456789");  // does not split: the same hash again
  const auto asked = named("signingRequested");
  ASSERT_EQ(asked.size(), 2u);
  // Equal lines prove that the bad signature did not move on to the second hash.
  EXPECT_EQ(asked[0], asked[1]);
  // A reset while a signature is awaited keeps everything.
  module->resetData();
  EXPECT_EQ(module->pendingUuid(), "r");
  mark();
  module->onSigningResult(kSignature);
  module->onSigningResult(kSignature);
  // Four requests by now: the first hash, its repeat after the bad signature, then the second and
  // third hash. Two signatures are stored and the third is still awaited, so nothing may be sent
  // yet.
  EXPECT_EQ(named("signingRequested").size(), 4u);
  EXPECT_TRUE(named("successfullyAuthenticated").empty());
  module->onSigningResult(kSignature);
  EXPECT_EQ(named("successfullyAuthenticated"), Strings{"successfullyAuthenticated(r)"});
  EXPECT_EQ(countOf("wallet_sendRouterTransactionsWithSignatures"), 1u);
  const auto params = paramsOf("wallet_sendRouterTransactionsWithSignatures");
  ASSERT_EQ(params.size(), 1u);
  // All signatures travel in one call, one for each hash. The rejected text is not among them.
  EXPECT_EQ(params[0][0]["signatures"].size(), 3u);
}

TEST_F(SendNewTest, FailuresOfTheRoadReachQmlWithChainZero) {
  struct Case {
    std::vector<std::string> hashes;
    std::string keyUid;
    std::string signature;  // answered to the first request, if any
    std::string error;
    std::string logged;
  };
  // The first two cases fail while the signatures are being prepared, one for lack of hashes and
  // one for an empty key id, so they need no answer. The third gets as far as asking.
  const Case cases[] = {
      {{},
       "k",
       "",
       "no transaction hashes to be signed",
       "prepareSignaturesForTransactions failed: "},
      {{"0x1"},
       "",
       "",
       "preparing signatures for transactions failed",
       "prepareSignaturesForTransactions failed: "},
      {{"0x1"}, "k", "-", "authenticationCanceled", ""},
  };
  for (const auto& c : cases) {
    // Each failure clears the stored id, so every case needs a new transfer. This also clears the
    // view's lines, which lets the check below expect exactly one signal.
    beginTransfer();
    clearConsole();
    requestSignatures("r", c.hashes, c.keyUid);
    // The "-" stands for an empty answer, which the module takes as the user cancelling. An empty
    // field in the table means that no answer is given at all.
    if (c.signature == "-") module->onSigningResult("");
    EXPECT_EQ(named("transactionSent"), Strings{"transactionSent(r, 0, false, , " + c.error + ")"});
    EXPECT_EQ(module->pendingUuid(), "");
    if (!c.logged.empty()) {
      EXPECT_EQ(errorLines(c.logged).size(), 1u) << c.error;
    }
  }
}

TEST_F(SendNewTest, SendingRefusedIsReported) {
  beginTransfer();
  // Must be scripted before the signature is given: with a single hash, that signature completes
  // the set and sending starts at once.
  standin_script_error("wallet_sendRouterTransactionsWithSignatures", -32000, "no way");
  requestSignatures("r", {"0x1"});
  module->onSigningResult(kSignature);
  const auto reported = named("transactionSent");
  ASSERT_EQ(reported.size(), 1u);
  // Only the beginning is compared, because the rest of the message comes from the backend's
  // error.
  EXPECT_TRUE(
      reported[0].starts_with("transactionSent(r, 0, false, , sending transaction failed: "))
      << reported[0];
  EXPECT_EQ(errorLines("sendSignedTransactions failed: ").size(), 1u);
}

TEST_F(SendNewTest, OutcomesKeepTheUuidAfterAnApprovalAndCarryTheStoredOne) {
  beginTransfer();
  sent("r", "0xa", true);
  // A successful send carries its chain, here 1. The failures below show chain 0 although sent()
  // reports them on chain 1 too.
  EXPECT_EQ(named("transactionSent"), Strings{"transactionSent(r, 1, true, 0xa, )"});
  EXPECT_EQ(module->pendingUuid(), "r");
  // The approval is only the first part of the transfer. Its id has to be kept, or this second
  // signing request would be ignored as a foreign one.
  requestSignatures("r", {"0x2"});
  EXPECT_EQ(named("signingRequested").size(), 1u);
  // Another screen's failure is relayed with its own id and leaves this transfer alone.
  sent("other", "", false, "boom");
  EXPECT_EQ(named("transactionSent").back(), "transactionSent(other, 0, false, , boom)");
  EXPECT_EQ(module->pendingUuid(), "r");
  // A failure of its own, reported without an id, carries the stored one.
  sent("", "", false, "bad");
  EXPECT_EQ(named("transactionSent").back(), "transactionSent(r, 0, false, , bad)");
  // Unlike the approval, a failure ends the transfer, so the stored id is put into the signal
  // first and then cleared.
  EXPECT_EQ(module->pendingUuid(), "");
}

TEST_F(SendNewTest, FeeErrorsBecomeAppNotifications) {
  standin_script_error("wallet_setFeeMode", -32000, "fee refused");
  standin_script_error("wallet_setCustomTxDetails", -32000, "custom refused");
  module->setFeeMode(1, "r", "Transfer", 1, false, "");
  module->setCustomTxDetails(1, 21000, "1", "2", "3", "r", "Transfer", 1, false, "");
  std::vector<std::shared_ptr<modules::main::NotificationArgs>> notes;
  // The fixture records this event from the bus. The notes keep their order of emission, so the
  // first belongs to the fee mode and the second to the custom fee.
  for (const auto& [name, args] : events)
    if (name == "displayAppNotification")
      notes.push_back(backend::argsAs<modules::main::NotificationArgs>(args));
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0]->title, "Setting fee mode");
  // The backend's reason must be contained in the message, whatever text surrounds it.
  EXPECT_NE(notes[0]->message.find("fee refused"), std::string::npos);
  EXPECT_EQ(notes[1]->title, "Setting custom fee");
  EXPECT_EQ(notes[0]->identifier, "");
}

TEST(RouteRequest, ExtraParamsAndSlippage) {
  using modules::main::wallet_section::send::ExtraParams;
  using modules::main::wallet_section::send::extraParamsTable;
  // Only packID is converted, from decimal to hexadecimal text: "255" becomes "0xff", and text
  // that is no number becomes "0x0". A value that is not a string, such as 7, keeps its key with
  // an empty text. Input that is empty, broken or not an object gives an empty table instead of an
  // error.
  const std::pair<std::string, ExtraParams> cases[] = {
      {R"({"packID":"255","username":"abc"})", {{"packID", "0xff"}, {"username", "abc"}}},
      {R"({"packID":"0"})", {{"packID", "0x0"}}},
      {R"({"packID":"x","n":7})", {{"packID", "0x0"}, {"n", ""}}},
      {"", {}},
      {"[1]", {}},
      {"{nope", {}},
  };
  for (const auto& [json, table] : cases) EXPECT_EQ(extraParamsTable(json), table) << json;
  using modules::main::wallet_section::send::slippagePercentage;
  // Slippage text that is no number counts as 0.0 and does not throw, for a swap as well as for a
  // bridge.
  EXPECT_EQ(slippagePercentage(backend::SendType::Bridge, "abc"), 0.0);
  EXPECT_EQ(slippagePercentage(backend::SendType::Swap, "abc"), 0.0);
  EXPECT_EQ(slippagePercentage(backend::SendType::Swap, "0.5"), 0.5);
}

}  // namespace
}  // namespace wallet_section_test
