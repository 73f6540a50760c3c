// The send screen over the real services, the stand-in and the fake bridge: route answers on the
// chain pickers, the view's requests and addresses, and the chain rows' balances.
#include <gtest/gtest.h>

#include "backend/rpc.h"
#include "backend/signals_manager.h"
#include "dispatch/role_tables.h"
#include "libmirvok.h"
#include "modules/main/wallet_section/send/module.h"
#include "section_fixture.h"
#include "send_signing.h"
#include "services/network/service.h"
#include "services/token/token.h"
#include "services/transaction/event_args.h"
#include "services/transaction/service.h"

namespace wallet_section_test {
namespace {

namespace send = modules::main::wallet_section::send;
namespace tx = services::transaction;
using services::wallet_account::testing::kZero;

// Takes the place of the wallet section that owns the send module. The module's report that it has
// loaded ends in this empty body, so load() can run in SetUp without the rest of the section.
class SectionDouble : public modules::main::wallet_section::ModuleInterface {
 public:
  void sendModuleDidLoad() override {}
};

// The amount in is fixed at 5, so the tests tell these paths apart by their chains and by
// amountOut, which ends up on the row of the receiving chain.
std::shared_ptr<backend::TransactionPathDto> oldPath(std::int64_t from, std::int64_t to,
                                                     const char* amountOut) {
  auto p = std::make_shared<backend::TransactionPathDto>();
  p->bridgeName = "Transfer";
  p->fromNetwork.chainId = from;
  p->toNetwork.chainId = to;
  p->amountIn = core::types::fromDecimal("5");
  p->amountOut = core::types::fromDecimal(amountOut);
  return p;
}

// Sets no more than the source chain and the fee: the chain is what the routes are sorted by, and
// the fee is the mark by which a test recognises the path after sorting.
std::shared_ptr<backend::router::TransactionPathDtoV2> newPath(std::int64_t from,
                                                               const char* txFee) {
  auto p = std::make_shared<backend::router::TransactionPathDtoV2>();
  p->fromChain.chainId = from;
  p->txFee = core::types::fromDecimal(txFee);
  return p;
}

// Builds a send module for each test over the base fixture's services. A test drives it from both
// ends: through the view, as QML does, and through the bus or the module's own methods, as the
// backend's answers do.
class SendTest : public WalletSectionTest {
 protected:
  void SetUp() override {
    WalletSectionTest::SetUp();
    // The transaction service is made here and put into the copy of the section's services before
    // the module is built, so that module and test share one instance on the same bus.
    transactions =
        tx::newService(bus, pool, currencyService, networkService, settingsService, tokenService);
    transactions->init();
    auto services = sectionServices();
    services.transactionService = transactions;
    module = std::make_unique<send::Module>(root, services);
    module->load();
    module->view().setSenderAccount(walletAddress);
    // Loading the module and setting the sender may already have emitted, logged and called the
    // backend. Dropping all that here lets the tests compare exact counts of what they cause
    // themselves.
    clearLines();
    clearConsole();
    mark();
  }
  void TearDown() override {
    // Teardown runs against the order of SetUp: the module goes first because it uses the
    // transaction service, and both go before the base fixture, whose bus, pool and services they
    // were built on.
    module->release();
    module.reset();
    transactions->release();
    transactions.reset();
    WalletSectionTest::TearDown();
  }
  send::View& view() const { return module->view(); }
  // The chain ids of the current networks, in order.
  std::vector<std::int64_t> chains() const {
    // Read from the network service and not written out, so that the tests compare the pickers'
    // rows with the order the service really gives.
    std::vector<std::int64_t> out;
    for (const auto& n : networkService->getCurrentNetworks()) out.push_back(n->chainId());
    return out;
  }
  // Asks routes under `uuid`, so that its answer is this screen's.
  void ask(const std::string& uuid) {
    // The module takes route answers only under the uuid it last asked for, so a test that hands
    // in an answer directly must ask first. The lines the request itself emits are dropped
    // afterwards.
    module->suggestedRoutes(uuid, backend::SendType::Transfer, walletAddress, walletAddress, "",
                            false, "5", "", "0", 1, 1, 0, {});
    clearLines();
  }
  void passSignals() {
    standin_wait_idle();
    for (const auto& signal : signals()) backend::receiveSignal(*bus, signal.dump());
  }
  Strings named(const std::string& name) const { return emitsNamed(view(), name); }
  // A route "r" of Ether on chain 1 asked and answered, and its transfer begun; the stand-in's
  // own signing request is left undelivered.
  void beginTransfer() {
    // Gives the sender 1000000000000000000 units on chain 1, which is one Ether at 18 decimals.
    // The transfer asked for below takes 1000000000000000, a thousandth of that, so the balance
    // covers it.
    backend::callPrivateRPC(
        "standin_setWalletBalances",
        JsonNode::array(
            {walletAddress, JsonNode::array({entry(1, kZero, "1000000000000000000")})}));
    // The request has to go through the module, since it is what makes "r" the uuid whose answer,
    // delivered by passSignals, is accepted and can then be transferred.
    module->suggestedRoutes("r", backend::SendType::Transfer, walletAddress, kTo, "eth-native",
                            false, "1000000000000000", "", "0", 1, 1, 0, {});
    passSignals();
    signals();
    module->authenticateAndTransfer("r");
    // Without this wait the signing request could be queued after the signals are drained and turn
    // up in the test. Draining it leaves the test to supply hashes of its own through
    // requestSignatures.
    standin_wait_idle();
    signals();
    clearLines();
    mark();
  }
  // Gives null when no row has the chain, which happens for a chain outside the current networks.
  // The pointer leads into the model's own rows, so the tests read it at once and do not keep it
  // across a change.
  const send::NetworkRouteItem* row(const send::NetworkRouteModel& model, std::int64_t chainId) {
    for (const auto& item : model.items())
      if (item.chainId == chainId) return &item;
    return nullptr;
  }

  static inline const std::string kTo = "0x00000000000000000000000000000000000000b2";
  // Declared ahead of the module, so it is still alive whenever the module is destroyed, even if
  // TearDown did not reset it.
  SectionDouble root;
  std::shared_ptr<tx::Service> transactions;
  std::unique_ptr<send::Module> module;
};

// No asset is selected here, so there is no token to look balances up for. The rows then come
// straight from the current networks, in their order, each enabled, not preferred and with a
// balance of zero.
TEST_F(SendTest, ChainRowsWithoutAGroupAreTheNetworksWithZeroBalances) {
  const auto ids = chains();
  ASSERT_GE(ids.size(), 2u);
  ASSERT_EQ(view().fromNetworksRouteModel().items().size(), ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const auto& item = view().toNetworksRouteModel().items()[i];
    EXPECT_EQ(item.chainId, ids[i]);
    EXPECT_TRUE(item.isRouteEnabled);
    EXPECT_FALSE(item.isRoutePreferred);
    EXPECT_EQ(item.tokenBalance->getAmount(), 0.0);
  }
}

TEST_F(SendTest, BalancesOfOneToken) {
  // The fixture's wallet holds 1.5 Ether on chain 1. A key that matches no token and an empty key
  // both give a zero amount object and not null, so callers can read the result without a check.
  const auto held = module->getTokenBalance(walletAddress, services::token::tokenKeyOf(1, kZero));
  EXPECT_DOUBLE_EQ(held->getAmount(), 1.5);
  EXPECT_EQ(module->getTokenBalance(walletAddress, "1-0xnothing")->getAmount(), 0.0);
  EXPECT_EQ(module->getTokenBalance(walletAddress, "")->getAmount(), 0.0);
}

// With no tokens for the group, the refresh logs the fact once and keeps the rows it had. The
// pickers are never emptied by a bad key; only the balances fall to zero.
TEST_F(SendTest, AGroupThatCannotBeSentLeavesTheRows) {
  const auto before = view().fromNetworksRouteModel().items().size();
  view().setSelectedAssetKey("no-such-group");
  module->refreshNetworks();
  EXPECT_EQ(view().fromNetworksRouteModel().items().size(), before);
  EXPECT_EQ(errorLines("no tokens found for group key").size(), 1u);
  // Every row's balance asked for a token the group lacks.
  EXPECT_EQ(errorLines("no token found for group key and chain id").size(), before);
  EXPECT_EQ(view().toNetworksRouteModel().items()[0].tokenBalance->getAmount(), 0.0);
}

TEST_F(SendTest, AGroupOfOneTokenLeavesTheRows) {
  // The wallet holds the stable coin on chain 1 only, so its group has one token.
  const auto before = view().fromNetworksRouteModel().items().size();
  // Selecting the key comes before the refresh because refreshNetworks takes no argument and reads
  // the group from the view. A bridge needs the token on two chains, so one token ends the refresh
  // with a log line and both pickers keep a row for each network.
  view().setSelectedAssetKey("usd-stable");
  clearLines();
  module->refreshNetworks();
  EXPECT_EQ(errorLines("cannot bridge - only one token found for group key").size(), 1u);
  EXPECT_EQ(view().fromNetworksRouteModel().items().size(), before);
  EXPECT_EQ(view().toNetworksRouteModel().items().size(), before);
}

TEST_F(SendTest, ATokenOffTheCurrentNetworksIsSkipped) {
  using services::wallet_account::testing::kZero;
  view().setSelectedAssetKey("eth-native");
  // Ether of interest on a test chain as well: its token joins the group, its chain is not
  // current.
  JsonNode ether = JsonNode::array();
  // Three tokens share one crossChainId, and that is what joins them into the group "eth-native".
  // Chains 1 and 10 are current networks, 11155111 is not.
  for (const std::int64_t chainId : {1, 10, 11155111})
    ether.push_back({{"crossChainId", "eth-native"},
                     {"address", kZero},
                     {"name", "Ether"},
                     {"symbol", "ETH"},
                     {"decimals", 18},
                     {"chainId", chainId}});
  // Hands the service a finished refresh as its worker would, as JSON text to the slot. It carries
  // the request id the service holds at this moment, so that it counts as the answer to the
  // current refresh.
  services::testing::fake().callSlot(
      tokenService->vptr(), "onAsyncRefreshTokensDone",
      {JsonNode{{"requestId", tokenService->refreshTokensRequestId()},
                {"tokensOfInterest", ether},
                {"tokenPreferences", JsonNode::array()},
                {"allTokens", JsonNode::array()},
                {"error", ""}}
           .dump()});
  // Makes sure the third token really joined the group. Otherwise the missing network expected
  // below would never be looked up.
  ASSERT_EQ(tokenService->getTokensByGroupKey("eth-native").size(), 3u);
  clearLines();
  module->refreshNetworks();
  const auto missing = errorLines("network not found for token");
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_NE(missing[0].find(services::token::tokenKeyOf(11155111, kZero)), std::string::npos);
  // Three tokens give two rows in each picker: the one without a network is logged by its token
  // key and skipped, and the others keep their order and balances.
  for (const auto* model : {&view().fromNetworksRouteModel(), &view().toNetworksRouteModel()}) {
    ASSERT_EQ(model->items().size(), 2u);
    EXPECT_EQ(model->items()[0].chainId, 1);
    EXPECT_DOUBLE_EQ(model->items()[0].tokenBalance->getAmount(), 1.5);
    EXPECT_EQ(model->items()[1].chainId, 10);
  }
}

TEST_F(SendTest, TheRouteRequestTakesTheFirstEnabledChainOfEachPicker) {
  const auto ids = chains();
  ASSERT_GE(ids.size(), 2u);
  view().setSelectedRecipient(walletAddress);
  view().setSelectedAssetKey("eth-native");
  // Leaves ids[1] as the first enabled row of the sending picker. The receiving picker is
  // untouched with all its rows enabled, so its first is ids[0]. The later call with -7, which is
  // no network's id, disables every receiving row.
  view().fromNetworksRouteModel().setRouteEnabledChain(ids[1]);
  view().suggestedRoutes("u1", "5", "", "", "");
  // No row of the receiving picker enabled: chain 0, never a disabled row's chain.
  view().toNetworksRouteModel().setRouteEnabledChain(-7);
  view().suggestedRoutes("u2", "5", "", "", "");
  // One entry for each request in order, and within it the list of parameters, whose first element
  // holds the chain ids.
  const auto asked = paramsOf("wallet_getSuggestedRoutesAsync");
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0][0]["fromChainID"], ids[1]);
  EXPECT_EQ(asked[0][0]["toChainID"], ids[0]);
  EXPECT_EQ(asked[1][0]["fromChainID"], ids[1]);
  EXPECT_EQ(asked[1][0]["toChainID"], 0);
}

// Sends one module a series of answers and follows what remains on the pickers and in the routes
// after each, so the steps build on one another and their order matters.
TEST_F(SendTest, RouteAnswersOnThePickers) {
  const auto ids = chains();
  ASSERT_GE(ids.size(), 2u);
  const std::int64_t a = ids[0];
  const std::int64_t b = ids[1];
  ask("u");
  backend::SuggestedRoutesDto answer;
  // bestRoute comes unsorted; best was sorted by source chain.
  answer.best = {oldPath(a, b, "7"), oldPath(b, a, "9")};
  // The fees mark the two paths. The path from b with 200 is given first, yet the first route
  // shown must have 100, the one from a, which proves that bestRoute is sorted before it is used.
  answer.bestRoute = {newPath(b, "200"), newPath(a, "100")};
  // Names chain b alone as short of gas, so after the answer the sending row of b loses hasGas
  // while that of a keeps it.
  const std::string noGas = R"({"chainId":)" + std::to_string(b) + R"(,"token":"ETH"})";
  // An error code does not by itself discard the routes: with "WR-002" and two paths the signal is
  // emitted and both routes are shown.
  module->suggestedRoutesReady("u", answer, "WR-002", noGas);
  EXPECT_EQ(emitsNamed(view(), "suggestedRoutesReady").size(), 1u);
  EXPECT_TRUE(row(view().fromNetworksRouteModel(), a)->hasGas);
  EXPECT_FALSE(row(view().fromNetworksRouteModel(), b)->hasGas);
  // The amount belongs to the receiving chain: the path from a to b brings 7, so it stands on the
  // row of b.
  EXPECT_EQ(row(view().toNetworksRouteModel(), b)->amountOut, "7");
  const auto& routes = view().transactionRoutes();
  EXPECT_EQ(routes.getUuid(), "u");
  ASSERT_EQ(routes.suggestedRoutes().getCount(), 2);
  EXPECT_EQ(routes.suggestedRoutes().items()[0]->getTxFeeInWei(), "100");

  // Lengths that differ: logged, nothing changes.
  answer.bestRoute.pop_back();
  // Now best has two paths and bestRoute has one. They are matched by position, so the answer is
  // dropped whole: the signal count stays at one and the two earlier routes remain.
  module->suggestedRoutesReady("u", answer, "", "");
  EXPECT_EQ(errorLines("suggestedRoutes.best and suggestedRoutes.bestRoute have different lengths")
                .size(),
            1u);
  EXPECT_EQ(emitsNamed(view(), "suggestedRoutesReady").size(), 1u);
  EXPECT_EQ(view().transactionRoutes().suggestedRoutes().getCount(), 2);

  // An error answer: no routes, amounts cleared, the code to QML.
  module->suggestedRoutesReady("u", backend::SuggestedRoutesDto{}, "-1", "failed");
  // Two empty lists have equal lengths, so this answer passes the length check and replaces the
  // routes with none, while the uuid stays that of the request.
  EXPECT_EQ(view().transactionRoutes().suggestedRoutes().getCount(), 0);
  EXPECT_EQ(view().transactionRoutes().getUuid(), "u");
  EXPECT_EQ(row(view().toNetworksRouteModel(), b)->amountOut, "");
  EXPECT_EQ(view().errCode(), "-1");

  // Another screen's answer and a community answer do nothing.
  auto community = std::make_shared<tx::SuggestedRoutesArgs>();
  // This one has the right uuid but a community send type, the next a plain send under a foreign
  // uuid, so each is turned away on one ground alone. The count of two is the first answer and the
  // error answer.
  community->uuid = "u";
  community->sendType = backend::SendType::CommunityBurn;
  backend::emit(*bus, tx::suggestedRoutesReady, community);
  module->suggestedRoutesReady("other", backend::SuggestedRoutesDto{}, "", "");
  EXPECT_EQ(emitsNamed(view(), "suggestedRoutesReady").size(), 2u);
}

TEST_F(SendTest, SendTypeResetAndAddresses) {
  view().setSendType(0);
  view().setSendType(17);
  view().setSendType(-1);
  // Three calls give one signal, so two of the values pass in silence. Setting 8 afterwards leaves
  // something other than 0 for the reset to undo.
  EXPECT_EQ(emitsNamed(view(), "sendTypeChanged").size(), 1u);
  view().setSendType(8);
  clearLines();
  // The reset puts the send type back to 0 without emitting a line, and it leaves the chosen
  // sender alone.
  view().resetData();
  EXPECT_TRUE(linesOf(view()).empty());
  EXPECT_EQ(view().getSendType(), 0);
  EXPECT_EQ(view().getSelectedSenderAccountAddress(), walletAddress);

  const auto networks = networkService->getCurrentNetworks();
  ASSERT_FALSE(networks.empty());
  const auto& first = *networks.front();
  const std::string address = "0x00000000000000000000000000000000000000b2";
  // A prefix that is a network's short name is kept and coloured with that network's colour, and
  // the call also marks its row on the receiving picker as preferred. An unknown prefix such as
  // "zz" is cut from the text.
  EXPECT_EQ(module->splitAndFormatAddressPrefix(first.shortName() + ":" + address, true),
            "<a><p><span style='color: " + first.chainColor() + "'>" + first.shortName() +
                "</span>:" + address + "</a></p>");
  EXPECT_TRUE(row(view().toNetworksRouteModel(), first.chainId())->isRoutePreferred);
  EXPECT_EQ(module->splitAndFormatAddressPrefix("zz:" + address, false),
            "<a><p>" + address + "</a></p>");
  // The part after the colon must be an address: "abc" is not, so the result is empty, while a
  // full address comes back without its prefix.
  EXPECT_EQ(view().getAddressFromFormattedString("eth:abc"), "");
  EXPECT_EQ(view().getAddressFromFormattedString("eth:" + address), address);
}

TEST_F(SendTest, TheFilterSetsSenderAndReceiverOnlyWhileDirty) {
  const std::string other = "0x00000000000000000000000000000000000000c3";
  // The first call has an address but is not dirty, the second is dirty but has no address, and
  // neither changes anything. The third has both, and the first address of its list becomes sender
  // and receiver alike.
  module->filterChanged({other}, {1}, false);
  module->filterChanged({}, {1}, true);
  EXPECT_EQ(view().getSelectedSenderAccountAddress(), walletAddress);
  EXPECT_TRUE(linesOf(view()).empty());
  module->filterChanged({other, walletAddress}, {1}, true);
  EXPECT_EQ(view().getSelectedSenderAccountAddress(), other);
  EXPECT_EQ(view().getSelectedReceiveAccountAddress(), other);
}

TEST_F(SendTest, UnpreferredChainsOfTheReceivingPicker) {
  const auto ids = chains();
  // Prefers ids[0] alone, which makes ids[1] unpreferred. The first toggle then enables that row
  // and the second disables it again, with one signal each.
  view().updateRoutePreferredChains(std::to_string(ids[0]));
  view().toggleShowUnPreferredChains();
  EXPECT_TRUE(row(view().toNetworksRouteModel(), ids[1])->isRouteEnabled);
  view().toggleShowUnPreferredChains();
  EXPECT_FALSE(row(view().toNetworksRouteModel(), ids[1])->isRouteEnabled);
  EXPECT_EQ(emitsNamed(view(), "showUnPreferredChainsChanged").size(), 2u);
}

TEST_F(SendTest, HashesAreAskedOneByOneThenSentOnce) {
  beginTransfer();
  ASSERT_EQ(module->pendingUuid(), "r");
  // The hashes belong to another uuid than the pending "r", so no signature is asked for.
  requestSignatures(*bus, "other", {"0x1"}, walletAddress);
  EXPECT_TRUE(linesOf(view()).empty());
  requestSignatures(*bus, "r", {"0x1", "0x2", "0x3"}, walletAddress);
  // Signatures that do not split (a short one, one of the length but not hexadecimal): the
  // same hash again.
  module->onSigningResult("0x123456789");
  // 0x and 130 characters is the right length for 65 bytes, but the last two are no hexadecimal
  // digits, so length alone does not make a signature acceptable.
  module->onSigningResult("0x" + std::string(128, 'a') + "zz");
  const auto asked = named("signingRequested");
  // One request for the first hash and one repeat for each of the two bad answers. All three lines
  // are equal, so the queue has not moved on.
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0], asked[1]);
  EXPECT_EQ(asked[0], asked[2]);
  EXPECT_NE(asked[0].find("0x1"), std::string::npos);
  module->onSigningResult(kSignature);
  module->onSigningResult(kSignature);
  // Two good signatures bring the requests for the second and third hash, 3 + 2 = 5. Nothing is
  // sent yet, since the backend gets all signatures in one call.
  EXPECT_EQ(named("signingRequested").size(), 5u);
  EXPECT_EQ(countOf("wallet_sendRouterTransactionsWithSignatures"), 0u);
  module->onSigningResult(kSignature);
  const auto params = paramsOf("wallet_sendRouterTransactionsWithSignatures");
  ASSERT_EQ(params.size(), 1u);
  EXPECT_EQ(params[0][0]["signatures"].size(), 3u);
}

TEST_F(SendTest, FailuresOfTheRoadReachQmlWithChainZero) {
  // The logged text is empty where no log line is checked, as for the cancelled signature, which
  // is the user's choice and is reported to QML.
  struct Case {
    std::vector<std::string> hashes;
    std::string keyUid;
    bool cancel;  // the first signature answered empty
    std::string error;
    std::string logged;
  };
  const Case cases[] = {
      {{},
       "k",
       false,
       "no transaction hashes to be signed",
       "prepareSignaturesForTransactions failed: "},
      {{"0x1"},
       "",
       false,
       "preparing signatures for transactions failed",
       "prepareSignaturesForTransactions failed: "},
      {{"0x1"}, "k", true, "authenticationCanceled", ""},
  };
  for (const auto& c : cases) {
    // Each failure clears the pending uuid, so every case has to begin a transfer of its own.
    beginTransfer();
    clearConsole();
    requestSignatures(*bus, "r", c.hashes, walletAddress, c.keyUid);
    // An empty signature stands for a cancelled authentication, unlike a malformed one, which
    // makes the module ask for the same hash again.
    if (c.cancel) module->onSigningResult("");
    EXPECT_EQ(named("transactionSent"), Strings{"transactionSent(r, 0, false, , " + c.error + ")"});
    EXPECT_EQ(module->pendingUuid(), "") << c.error;
    if (!c.logged.empty()) {
      EXPECT_EQ(errorLines(c.logged).size(), 1u) << c.error;
    }
  }
}

TEST_F(SendTest, ARouteRequestWhileSigningDropsTheSend) {
  beginTransfer();
  requestSignatures(*bus, "r", {"0x1"}, walletAddress);
  ASSERT_EQ(named("signingRequested").size(), 1u);
  // A new route request replaces the pending transfer. The signature that arrives afterwards has
  // nothing to belong to, so it is neither sent nor reported to QML.
  ask("s");
  EXPECT_EQ(module->pendingUuid(), "");
  module->onSigningResult(kSignature);
  EXPECT_EQ(countOf("wallet_sendRouterTransactionsWithSignatures"), 0u);
  EXPECT_TRUE(named("transactionSent").empty());
}

TEST_F(SendTest, AnAwaitedSignatureAndAnApprovalKeepTheTransfer) {
  beginTransfer();
  requestSignatures(*bus, "r", {"0x1"}, walletAddress);
  // A reset of the view while a signature is awaited must not drop the uuid, or the signature that
  // follows could not be sent.
  view().resetData();
  EXPECT_EQ(module->pendingUuid(), "r");
  module->onSigningResult(kSignature);
  reportSent(*bus, "r", "0xa", true);
  EXPECT_EQ(named("transactionSent"), Strings{"transactionSent(r, 1, true, 0xa, )"});
  // After an approval the transfer itself is still to come, so the uuid stays and a second round
  // of hashes for "r" is accepted.
  EXPECT_EQ(module->pendingUuid(), "r");
  requestSignatures(*bus, "r", {"0x2"}, walletAddress);
  EXPECT_EQ(named("signingRequested").size(), 2u);
  // A failure of its own reported without an id carries the stored one and ends the transfer.
  reportSent(*bus, "", "", false, "bad");
  EXPECT_EQ(named("transactionSent").back(), "transactionSent(r, 0, false, , bad)");
  EXPECT_EQ(module->pendingUuid(), "");
}

}  // namespace
}  // namespace wallet_section_test
