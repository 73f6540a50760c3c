// The transactions of the community tokens module's pending action: the six error codes, one
// signature asked at a time, the send, and the outcome of the pending request only, over the
// stand-in's router.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "backend/rpc.h"
#include "global/text_helpers.h"
#include "services/community/dto/token_permission.h"
#include "services/transaction/event_args.h"
#include "tokens_screen_fixture.h"

namespace services::community_tokens::testing {
namespace {

namespace tokens_screen = modules::main::communities::tokens;
using tokens_screen::ContractAction;

constexpr const char* kFromAddress = "0x00000000000000000000000000000000000000a1";

// A signature of 130 hexadecimal digits whose r is made of the digit.
std::string signature(char digit) {
  // After the prefix come 64 digits of r, 64 of s and 2 of v, which makes 130. Tests vary only r,
  // so a signature can be recognised in what is sent.
  return "0x" + std::string(64, digit) + std::string(64, 'e') + "1b";
}

// Plays the router's part by emitting its events on the bus, so that a test can take a pending
// action to signing or to its outcome without a real route. The module's answers are read from the
// signals of its view.
class TokensTransactionsTest : public TokensScreenTest {
 protected:
  void SetUp() override {
    TokensScreenTest::SetUp();
    // Filled before a test loads the module; key() gives the key by which a burn names this token.
    tokens->communityTokensCache = {token(core::types::CommunityTokenType::ERC20, kContract)};
  }
  std::string key() const { return "1_" + global::asciiLower(kContract); }
  // The router asks for these hashes of the request to be signed.
  void signingAsked(const std::string& uuid, std::vector<std::string> hashes,
                    const std::string& path = "m/44'/60'/0'/0/0") {
    // The args hold their parts by pointer, so both are allocated here. An empty hash list or an
    // empty path is allowed: each brings out one of the preparation failures.
    auto args = std::make_shared<transaction::RouterTransactionsForSigningArgs>();
    args->data.sendDetails = std::make_shared<backend::router::SendDetailsDto>();
    args->data.sendDetails->uuid = uuid;
    args->data.signingDetails = std::make_shared<backend::router::SigningDetails>();
    args->data.signingDetails->address = kFromAddress;
    args->data.signingDetails->addressPath = path;
    args->data.signingDetails->keyUid = "0xkey";
    args->data.signingDetails->hashes = std::move(hashes);
    backend::emit(*bus, transaction::signRouterTransactions, args);
  }
  void sent(const std::string& uuid, const std::string& error, std::int64_t sendType = 11) {
    auto args = std::make_shared<transaction::TransactionArgs>();
    args->sendDetails.uuid = uuid;
    args->sendDetails.sendType = sendType;
    args->sendDetails.fromChain = 1;
    // An empty text leaves errorResponse unset, which stands for a send that went through. The
    // sent transaction below is filled in either way.
    if (!error.empty()) {
      args->sendDetails.errorResponse = std::make_shared<backend::router::ErrorResponse>();
      args->sendDetails.errorResponse->details = error;
    }
    args->sentTransaction = std::make_shared<backend::router::RouterSentTransaction>();
    args->sentTransaction->hash = "0xhash";
    args->sentTransaction->toAddress = "0xcontract";
    backend::emit(*bus, transaction::transactionSent, args);
  }
  Lines errors(const tokens_screen::Module& m) const {
    Lines out;
    // Searching backwards from position 0 can match only at the start, so this keeps the lines
    // that begin with the signal's name.
    for (const auto& line : signalsOf(m.view()))
      if (line.rfind("transactionError", 0) == 0) out.push_back(line);
    return out;
  }
  // Order and repeats are kept, so a hash asked for twice shows as two equal lines.
  Lines signings(const tokens_screen::Module& m) const {
    Lines out;
    for (const auto& line : signalsOf(m.view()))
      if (line.rfind("signingRequested", 0) == 0) out.push_back(line);
    return out;
  }
};

TEST_F(TokensTransactionsTest, EachFailureReportsItsCodeAndDropsThePendingAction) {
  struct Case {
    std::string name;
    std::function<void(tokens_screen::Module&)> steps;
    // The end of the signal's argument, after COMMUNITY-TOKEN-TX-ERROR-.
    std::string code;
    // The message of the expected error line and, after " | ", a property that the same line must
    // contain.
    std::string logged;
  };
  const std::vector<Case> cases = {
      {"nothing pending", [](tokens_screen::Module& m) { m.authenticateAndTransfer(); },
       "FAILED-TO-START", "No uuid to authenticate and transfer"},
      {"no paying account",
       [&](tokens_screen::Module& m) {
         // The burn becomes pending although its paying address is empty, so the transfer gets
         // past the check for a uuid and stops at the account.
         m.computeBurnFee("u", key(), "1", "");
         m.authenticateAndTransfer();
       },
       "NO-ACCOUNT", "No address to send from"},
      {"the route cannot be built",
       [&](tokens_screen::Module& m) {
         m.computeBurnFee("v", "1_0xnone", "1", kFromAddress);  // refused before the router
         m.authenticateAndTransfer();
       },
       "FAILED-TO-PREPARE",
       "Error building transactions from route | message:route not found: v ]"},
      {"no hashes to sign",
       [&](tokens_screen::Module& m) {
         // The uuid is the pending one, so the empty list counts as a failure; for another uuid it
         // would be ignored.
         m.computeBurnFee("u", key(), "1", kFromAddress);
         signingAsked("u", {});
       },
       "FAILED-TO-PREPARE-SIGNING",
       "prepareSignaturesForTransactions failed: | msg=\"no transaction hashes to be signed\""},
      {"no signing path",
       [&](tokens_screen::Module& m) {
         // There is a hash to sign this time, but no path to sign it with, so the same code comes
         // with another message.
         m.computeBurnFee("u", key(), "1", kFromAddress);
         signingAsked("u", {"0x1"}, "");
       },
       "FAILED-TO-PREPARE-SIGNING",
       "prepareSignaturesForTransactions failed: | msg=\"preparing signatures for transactions "
       "failed\""},
      {"an empty signature",
       [&](tokens_screen::Module& m) {
         // An empty signature ends the action, unlike one of the wrong length, which makes the
         // module ask for the same hash again.
         m.computeBurnFee("u", key(), "1", kFromAddress);
         signingAsked("u", {"0x1"});
         m.onSigningResult("");
       },
       "SIGNING-INCOMPLETE", "empty signature received while signing community token transaction"},
      {"the signatures are refused",
       [&](tokens_screen::Module& m) {
         // The signature is well formed and completes the set, so the module goes on to send, and
         // the refusal comes from there.
         m.computeBurnFee("w", key(), "1", kFromAddress);
         signingAsked("w", {"0x1"});
         m.onSigningResult(signature('a'));
       },
       "FAILED-TO-SEND", "sendSignedTransactions failed: | msg=\"sending transaction failed: "},
      {"the send failed",
       [&](tokens_screen::Module& m) {
         // No signing takes place: a failed outcome for the pending uuid is enough to end the
         // action.
         m.computeBurnFee("u", key(), "1", kFromAddress);
         sent("u", "nonce too low");
       },
       "FAILED-TO-SEND", "Error sending transaction | error=\"nonce too low\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // tokensScreen() replaces the pointer and TearDown releases only the last module, so the one
    // from the case before is released here.
    if (tokensModule) tokensModule->release();
    auto& module = tokensScreen();
    // Some cases share the start of their message, so lines left by an earlier case could satisfy
    // this one.
    clearConsole();
    c.steps(module);
    // The whole list is compared, so a second report of the same failure would fail the case too.
    EXPECT_EQ(errors(module), Lines{"transactionError(COMMUNITY-TOKEN-TX-ERROR-" + c.code + ")"});
    // The message, then the property where the step names one.
    const auto split = c.logged.find(" | ");
    // Without a separator split is npos, and substr then keeps the whole text. The property is
    // left empty, and an empty text is found in any line, so the message alone decides. The 3
    // skips the separator itself.
    const std::string message = c.logged.substr(0, split);
    const std::string property = split == std::string::npos ? "" : c.logged.substr(split + 3);
    bool logged = false;
    for (const auto& line : errorLines(message))
      logged = logged || line.find(property) != std::string::npos;
    EXPECT_TRUE(logged) << c.logged;
    // The uuid, the action and the signatures must go together, or the next action would start
    // with remains of this one.
    EXPECT_EQ(module.tempUuid(), "");
    EXPECT_EQ(module.tempContractAction(), ContractAction::Unknown);
    EXPECT_TRUE(module.tempResolvedSignatures().empty());
  }
}

TEST_F(TokensTransactionsTest, HashesAreSignedOneAtATimeThenSentOnce) {
  auto& module = tokensScreen();
  module.computeBurnFee("u", key(), "1", kFromAddress);
  // The burn "u" is pending, so hashes for another uuid must not lead to a request to the user.
  signingAsked("other", {"0x9"});
  EXPECT_TRUE(signings(module).empty());
  module.onSigningResult(signature('a'));  // nothing asked yet
  EXPECT_TRUE(signings(module).empty());

  mark();
  // Given out of order on purpose: the module asks for 0x1, 0x2 and 0x3 in ascending order.
  signingAsked("u", {"0x3", "0x1", "0x2"});
  // The part that each request shares: path, address and the closing bracket that signalsOf adds.
  const std::string tail = ",m/44'/60'/0'/0/0," + std::string(kFromAddress) + ")";
  EXPECT_EQ(signings(module), Lines{"signingRequested(0xkey,0x1" + tail});
  module.onSigningResult("0x1234");  // of the wrong length: the same hash again
  EXPECT_EQ(signings(module).back(), "signingRequested(0xkey,0x1" + tail);
  // A signature belongs to the hash last asked for, so a goes to 0x1, b to 0x2 and, further down,
  // c to 0x3.
  module.onSigningResult(signature('a'));
  module.onSigningResult(signature('b'));
  EXPECT_EQ(signings(module),
            (Lines{"signingRequested(0xkey,0x1" + tail, "signingRequested(0xkey,0x1" + tail,
                   "signingRequested(0xkey,0x2" + tail, "signingRequested(0xkey,0x3" + tail}));
  // Two of the three hashes are signed; a send now would go out incomplete.
  EXPECT_TRUE(paramsOf("wallet_sendRouterTransactionsWithSignatures").empty());
  module.onSigningResult(signature('c'));
  const auto sends = paramsOf("wallet_sendRouterTransactionsWithSignatures");
  ASSERT_EQ(sends.size(), 1u);
  // The first parameter of the only call. Its signatures are an object keyed by hash, so they can
  // be checked whatever their order.
  const JsonNode& signatures = sends[0][0]["signatures"];
  ASSERT_EQ(signatures.size(), 3u);
  EXPECT_EQ(signatures["0x2"]["r"], std::string(64, 'b'));
  // The signature ends in 1b, which is 27, and v is sent as 27 less 27.
  EXPECT_EQ(signatures["0x3"]["v"], "00");
}

TEST_F(TokensTransactionsTest, OnlyThePendingRequestsOutcomeCountsAndADeploymentIsStoredOnce) {
  auto& module = tokensScreen();
  // Another screen's send, failed or not, leaves the pending action alone.
  module.computeBurnFee("u", key(), "1", kFromAddress);
  // A failure and then a success for a uuid that is not pending; neither may report an error or
  // clear "u".
  sent("other", "boom");
  sent("other", "");
  EXPECT_TRUE(errors(module).empty());
  EXPECT_EQ(module.tempUuid(), "u");

  // A deployment over the stand-in's router, signed as it asks.
  std::string from;
  // There is no break, so the last account marked as a wallet account is taken.
  for (const auto& entry :
       backend::callPrivateRPC("accounts_getAccounts", JsonNode::array()).result)
    if (entry.value("wallet", false)) from = entry["address"];
  ASSERT_FALSE(from.empty());
  fundNativeCoin(from, 10);
  const std::string id = "0x02" + std::string(64, 'd');
  community::CommunityDto c;
  c.id = id;
  c.name = "Deployed";
  // The owner and the token master permission each name a contract under 10, the number that the
  // deployment below passes as well.
  for (auto [permissionId, type, contract] :
       {std::tuple{"a", community::TokenPermissionType::BecomeTokenOwner, "0xowner"},
        std::tuple{"b", community::TokenPermissionType::BecomeTokenMaster, "0xmaster"}}) {
    community::CommunityTokenPermissionDto p;
    p.type = type;
    community::TokenCriteriaDto criterion;
    criterion.contractAddresses = {{10, contract}};
    p.tokenCriteria = {criterion};
    c.tokenPermissions[permissionId] = p;
  }
  // The community service has to know the community before the deployment refers to it by id.
  communities->handleCommunityUpdates({c}, {});
  module.computeDeployCollectiblesFee(
      "deploy", id, from, "Badge", "BDG", "d", "3", false, true, true, 10,
      R"({"imagePath":"","cropRect":{"x":0,"y":0,"width":1,"height":1}})");
  // The route is worked out asynchronously. Waiting for the call and then passing its signals on
  // makes sure the route has arrived before the transfer starts; the later pairs of waits do the
  // same for building and sending.
  waitForCall("wallet_getSuggestedRoutesAsync");
  passSignals();
  mark();
  module.authenticateAndTransfer();
  waitForCall("wallet_buildTransactionsFromRoute");
  passSignals();
  // One hash is asked for, so the single signature below completes the set and starts the send.
  const Lines asked = signings(module);
  ASSERT_EQ(asked.size(), 1u);
  module.onSigningResult(signature('f'));
  waitForCall("wallet_sendRouterTransactionsWithSignatures");
  passSignals();
  const auto stored =
      emitted<CommunityTokenDeployedArgs>("communityTokens-communityTokenDeploymentStored");
  // The storing is reported once, with the symbol given to the fee request and an address that is
  // filled in by then.
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]->communityToken.symbol, "BDG");
  EXPECT_FALSE(stored[0]->communityToken.address.empty());
  EXPECT_EQ(countOf("communitytokens_storeDeployedCollectibles"), 1u);
  EXPECT_TRUE(errors(module).empty());

  // The same outcome again stores nothing more: the action is no longer pending.
  const auto outcome = recorded<transaction::TransactionArgs>("transactionSent");
  // The real outcome is emitted again below, and back() may not be called on an empty list.
  ASSERT_FALSE(outcome.empty());
  backend::emit(*bus, transaction::transactionSent, outcome.back());
  EXPECT_EQ(countOf("communitytokens_storeDeployedCollectibles"), 1u);
  EXPECT_EQ(module.tempContractAction(), ContractAction::Unknown);
}

}  // namespace
}  // namespace services::community_tokens::testing
