// The ENS usernames screen over the stand-in and the recording fake bridge: the rows a load
// gives, connecting and removing names with the preferred name that follows, the service's
// transaction events turned into rows and signals, the registrar's address, the links, and the
// amounts QML asks for.
#include <gtest/gtest.h>

#include <functional>

#include "global/user_profile.h"
#include "libmirvok.h"
#include "modules/main/profile_section/ens_usernames/model.h"
#include "modules/main/profile_section/ens_usernames/module.h"
#include "modules/main/profile_section/ens_usernames/view.h"
#include "screens_fixture.h"
#include "services/ens/event_args.h"
#include "services/ens/service.h"
#include "services/network/event_args.h"
#include "services/network/service.h"
#include "services/token/service.h"
#include "services/transaction/service.h"

namespace profile_screens_test {
namespace {

using modules::main::profile_section::ens_usernames::Module;
namespace eu = modules::main::profile_section::ens_usernames;
namespace ens = services::ens;
using test_support::FakeValue;

std::string reply(const JsonNode& result) {
  return JsonNode{{"jsonrpc", "2.0"}, {"id", 1}, {"result", result}}.dump();
}

// Adds the network, transaction, token and ENS services to the base screen's own and builds the
// module over them. Tests drive it from both sides: through its slots, as QML would, and through
// service events emitted on the bus.
class EnsUsernamesScreen : public ScreenTest<Module> {
 protected:
  static void SetUpTestSuite() {
    ScreensTest::SetUpTestSuite();
    declare(ens::Service::staticClassInfo());
    declare(services::network::NetworkItem::staticClassInfo());
    declare(services::network::RpcProviderItem::staticClassInfo());
    declare(services::transaction::Service::staticClassInfo());
    declare(services::token::Service::staticClassInfo());
    declare(eu::View::staticClassInfo());
    declare(eu::Model::staticClassInfo());
  }
  // Each test calls load() itself, because some must add names or script replies before the screen
  // reads its rows.
  bool loads() const override { return false; }
  void SetUp() override {
    ScreenTest::SetUp();
    // The order follows the dependencies: the network service goes into the three others, and the
    // ENS service also takes the transaction and token services. The networks are fetched before
    // any of those is made.
    networkService = services::network::newService(bus, settingsService);
    networkService->fetchNetworks();
    transactionService = services::transaction::newService(bus, pool, nullptr, networkService,
                                                           settingsService, nullptr);
    tokenService = services::token::newService(bus, pool, networkService, settingsService);
    ensService = ens::newService(bus, pool, settingsService, walletAccountService,
                                 transactionService, networkService, tokenService);
    bundle.networkService = networkService;
    bundle.transactionService = transactionService;
    bundle.tokenService = tokenService;
    bundle.walletAccountService = walletAccountService;
    bundle.ensService = ensService;
    // The preferred name lives in two places, the shared user profile and the settings. Both are
    // emptied so that a name from an earlier test can't count as a choice already made.
    global::userProfileInstance()->setPreferredName("");
    settingsService->settings.preferredName.clear();
    // Made again over the bundle that now holds its services.
    module->release();
    module = std::make_unique<Module>(section, bundle);
  }
  void TearDown() override {
    // Released in the reverse of the order they were made, the ENS service first because it was
    // given the other two, and all before the base tears down its part.
    ensService->release();
    tokenService->release();
    transactionService->release();
    ScreenTest::TearDown();
  }
  // Loads the screen and forgets what that emitted and called.
  void load() {
    module->load();
    mark();
    fake().clearCalls();
  }
  // Looked up through the module at each call, so it follows the module that SetUp puts in place
  // of the first one.
  eu::Model& model() { return module->view().model(); }
  Lines rows() {
    Lines out;
    for (const auto& item : model().items())
      out.push_back(item.ensUsername + "@" + std::to_string(item.chainId) +
                    (item.isPending ? " pending" : ""));
    return out;
  }
  std::string preferred() { return global::userProfileInstance()->getPreferredName(); }
  // The availability answer that a name is the user's, as the service emits it.
  void answered(const std::string& name, bool isMirvok, const std::string& status = "owned") {
    auto args = std::make_shared<ens::EnsAvailabilityArgs>();
    args->availabilityStatus = status;
    args->ensUsername = name;
    args->isMirvok = isMirvok;
    // Goes straight onto the bus, so a test can give the screen any status, even one that no check
    // would have produced for that name.
    backend::emit(*bus, ens::ensUsernameAvailabilityChecked, args);
  }
  // Connects a name the user was just told is theirs: checked as the name it completes to (a
  // ".eth" name as itself); the flag of the connect plays no part.
  void connectOwned(const std::string& name, bool isMirvok) {
    // "alice" is answered as a name under the subdomain and "alice.eth" as itself, so isMirvok
    // here comes from the name's ending and not from the parameter.
    answered(name, !name.ends_with(".eth"));
    call("connectOwnedUsername", {name, isMirvok});
  }
  // Emits what the service reports after a send. An empty error means the send went out; a text
  // means it failed. The chain is 1 unless a test names another.
  void sent(const std::string& type, const std::string& name, const std::string& hash,
            const std::string& error = "", std::int64_t chainId = 1) {
    auto args = std::make_shared<ens::EnsTransactionSentArgs>();
    args->transactionType = type;
    args->chainId = chainId;
    args->ensUsername = name;
    args->txHash = hash;
    args->error = error;
    backend::emit(*bus, ens::ensTransactionSent, args);
  }
  void outcome(bool confirmed, const std::string& type, const std::string& name,
               const std::string& hash, std::int64_t chainId = 1) {
    auto args = std::make_shared<ens::EnsTransactionResultArgs>();
    args->transactionType = type;
    args->ensUsername = name;
    args->txHash = hash;
    args->chainId = chainId;
    // Both outcomes carry the same arguments; only the event's name tells a confirmation from a
    // revert.
    if (confirmed)
      backend::emit(*bus, ens::ensTransactionConfirmed, args);
    else
      backend::emit(*bus, ens::ensTransactionReverted, args);
  }

  std::shared_ptr<services::network::Service> networkService;
  std::shared_ptr<services::transaction::Service> transactionService;
  std::shared_ptr<services::token::Service> tokenService;
  std::shared_ptr<ens::Service> ensService;
};

TEST_F(EnsUsernamesScreen, ALoadListsTheConfirmedNamesThenThePendingOnes) {
  // Put in through the service before the load, so these rows come from what the service holds and
  // not from a screen action.
  ASSERT_TRUE(ensService->add(1, "alice.mirvok.eth"));
  ASSERT_TRUE(ensService->add(1, "bob.eth"));
  // Two pending records of different kinds: a registration of a name not yet held, and a key
  // change on "bob.eth", which is already confirmed.
  standin_script_reply("wallet_getPendingTransactions",
                       reply(JsonNode::array({{{"value", "0"},
                                               {"type", "RegisterENS"},
                                               {"network_id", 1},
                                               {"additionalData", "carol.mirvok.eth"}},
                                              {{"value", "0"},
                                               {"type", "SetPubKey"},
                                               {"network_id", 1},
                                               {"additionalData", "bob.eth"}}}))
                           .c_str());
  // The reply has to be scripted before this, and the task results delivered before the load, or
  // the pending registration would be missing from the rows.
  ensService->init();
  deliverTaskResults();
  load();
  EXPECT_EQ(section.loaded, Lines{"ensUsernames"});
  EXPECT_TRUE(module->isLoaded());
  // "bob.eth" keeps its single confirmed row despite its pending key change. That change still
  // counts as pending, so the number below is 2 (carol's registration and bob's key) while only
  // one row is marked.
  EXPECT_EQ(rows(), (Lines{"alice.mirvok.eth@1", "bob.eth@1", "carol.mirvok.eth@1 pending"}));
  EXPECT_EQ(call("numOfPendingEnsUsernames"), FakeValue(std::int64_t{2}));
  const auto links = [&](const char* slot) { return std::get<std::string>(call(slot)); };
  EXPECT_TRUE(links("getEtherscanTxLink").ends_with("/tx")) << links("getEtherscanTxLink");
  EXPECT_TRUE(links("getEtherscanAddressLink").ends_with("/address"));
  // "/tx" alone is three characters long, so a longer link proves that something stands before the
  // suffix.
  EXPECT_GT(links("getEtherscanTxLink").size(), 3u);
  EXPECT_EQ(call("getEnsRegistry"),
            FakeValue(std::string("0x00000000000C2E074eC69A0dFb2997BA6C7d2e1e")));
}

TEST_F(EnsUsernamesScreen, ConnectingAnOwnedNameCompletesItAndMayMakeItPreferred) {
  load();
  // The connect passes false, yet the name is saved as "alice.mirvok.eth": the answer, given for
  // the subdomain, decides how it is completed.
  connectOwned("alice", false);
  EXPECT_EQ(paramsOf("ens_add"),
            std::vector<JsonNode>{JsonNode::parse(R"([1,"alice.mirvok.eth"])")});
  EXPECT_EQ(rows(), Lines{"alice.mirvok.eth@1"});
  // With no preferred name yet, the first one connected becomes it, in the profile and in the
  // settings alike. The second connect below must leave that choice alone.
  EXPECT_EQ(preferred(), "alice.mirvok.eth");
  EXPECT_EQ(settingsService->settings.preferredName, "alice.mirvok.eth");
  connectOwned("alice.eth", true);
  EXPECT_EQ(rows(), (Lines{"alice.mirvok.eth@1", "alice.eth@1"}));
  EXPECT_EQ(preferred(), "alice.mirvok.eth");

  // A failed save adds no row: the count stays at 2, and the failure shows as one INF line.
  standin_script_error("ens_add", -32000, "locked");
  connectOwned("carol", true);
  EXPECT_EQ(rows().size(), 2u);
  EXPECT_EQ(linesAt("INF", "an error occurred saving ens username").size(), 1u);
}

TEST_F(EnsUsernamesScreen, OnlyANameTheLatestAnswerSaysIsOwnedIsConnected) {
  load();
  // Long input that must be refused because its status is "available", not because of a crash or a
  // cut-off name.
  const std::string huge(5000, 'x');
  struct Case {
    const char* what;
    std::function<void()> before;
    std::string name;
  };
  // All cases run on one screen, and the last answer stays in force from one to the next. "nothing
  // checked" therefore has to come first; after any other case there would be an answer to compare
  // with.
  const Case refused[] = {
      {"nothing checked", [] {}, "alice"},
      {"taken", [&] { answered("alice", true, "taken"); }, "alice"},
      {"available", [&] { answered("alice", true, "available"); }, "alice"},
      {"the check failed", [&] { answered("", false, ""); }, "alice"},
      {"another name owned", [&] { answered("bob", true); }, "alice"},
      {"owned, then another name checked",
       [&] {
         // The second answer replaces the first even though it concerns another name, so the
         // earlier "owned" for alice no longer allows a connect.
         answered("alice", true);
         answered("bob", true, "taken");
       },
       "alice"},
      {"an unowned long name", [&] { answered(huge, true, "available"); }, huge},
      {"a refused name", [&] { answered("a b", true, "invalid"); }, "a b"},
      // The check asked about "famous.eth.mirvok.eth"; "famous.eth" is another's name.
      {"a .eth name owned under the subdomain", [&] { answered("famous.eth", true); },
       "famous.eth"},
      {"a NUL typed in QML", [&] { answered("a\uFFFDb", true); }, "a\uFFFDb"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    mark();
    c.before();
    call("connectOwnedUsername", {c.name, true});
    // A refusal must leave no trace in three places: no save is asked of the backend, no row
    // appears, and no name becomes preferred.
    EXPECT_TRUE(paramsOf("ens_add").empty());
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(preferred(), "");
  }
  // Three statuses permit a connect. Each uses its own label, such as "n-owned", which must end up
  // as the last row, "n-owned.mirvok.eth@1"; a reused label would already be listed.
  for (const char* status : {"owned", "connected", "connected-different-key"}) {
    SCOPED_TRACE(status);
    const std::string label = std::string("n-") + status;
    answered(label, true, status);
    call("connectOwnedUsername", {label, true});
    EXPECT_EQ(rows().back(), label + ".mirvok.eth@1");
  }
  // The answers reach QML as they come, a refused name's too.
  fake().clearCalls();
  // Goes through the real check rather than an emitted answer. A name with a space is answered
  // without any task results being delivered, with the status "invalid" and no owner.
  call("checkEnsUsernameAvailability", {std::string("a b"), true});
  EXPECT_EQ(viewSignals(), Lines{R"(usernameAvailabilityChecked("invalid", ""))"});
}

TEST_F(EnsUsernamesScreen, RemovingThePreferredNameChoosesTheNextConfirmedOne) {
  // Added on chain 10 before the load, so it is the first row. It would be the obvious next choice
  // if the chain were ignored, and the test relies on it never being chosen.
  ASSERT_TRUE(ensService->add(10, "other.eth"));
  load();
  connectOwned("alice", true);
  connectOwned("bob", true);
  // alice became preferred as the first name connected, so bob must be chosen explicitly before
  // his removal can show a fallback.
  call("setPrefferedEnsUsername", {std::string("bob.mirvok.eth")});
  ASSERT_EQ(preferred(), "bob.mirvok.eth");
  EXPECT_EQ(call("removeEnsUsername", {std::int64_t{1}, std::string("bob.mirvok.eth")}),
            FakeValue(true));
  // The choice falls to alice on chain 1, although "other.eth" on chain 10 stands before her in
  // the list.
  EXPECT_EQ(preferred(), "alice.mirvok.eth");
  EXPECT_EQ(rows(), (Lines{"other.eth@10", "alice.mirvok.eth@1"}));
  EXPECT_EQ(call("removeEnsUsername", {std::int64_t{1}, std::string("alice.mirvok.eth")}),
            FakeValue(true));
  // The name on another chain is not the app chain's.
  EXPECT_EQ(preferred(), "");

  // When the backend refuses, the slot returns false and the row stays, so the list keeps matching
  // what the backend holds.
  standin_script_error("ens_remove", -32000, "locked");
  EXPECT_EQ(call("removeEnsUsername", {std::int64_t{10}, std::string("other.eth")}),
            FakeValue(false));
  EXPECT_EQ(rows(), Lines{"other.eth@10"});
  // The line must carry both the name and the chain, since a name alone doesn't identify a row.
  const auto info = linesAt("INF", "an error occurred removing ens username");
  ASSERT_EQ(info.size(), 1u);
  EXPECT_NE(info[0].find("ensUsername=other.eth"), std::string::npos) << info[0];
  EXPECT_NE(info[0].find("chainId=10"), std::string::npos) << info[0];
}

TEST_F(EnsUsernamesScreen, TheNetworkChangeKeepsAStillListedChoice) {
  load();
  connectOwned("alice", true);
  connectOwned("bob", true);
  call("setPrefferedEnsUsername", {std::string("bob.mirvok.eth")});
  // bob is still listed, so the event must not move the choice back to alice, though she is the
  // first row.
  backend::emit(*bus, services::network::networkEnabledUpdated);
  EXPECT_EQ(preferred(), "bob.mirvok.eth");
  // Removed through the service and not through the screen's slot. Once the next network event has
  // been handled, the preferred name can no longer be bob and becomes alice.
  ASSERT_TRUE(ensService->remove(1, "bob.mirvok.eth"));
  backend::emit(*bus, services::network::networkEnabledUpdated);
  EXPECT_EQ(preferred(), "alice.mirvok.eth");
}

TEST_F(EnsUsernamesScreen, SendsAndOutcomesChangeTheRowsAndReachQml) {
  load();
  // Gives the screen a confirmed, preferred name, so the sends below can show that a pending
  // registration doesn't take over that choice.
  connectOwned("keep", true);
  fake().clearCalls();
  // A registration's name comes whole, as its route carried it.
  sent("RegisterENS", "alice.mirvok.eth", "0xa");
  EXPECT_EQ(rows(), (Lines{"keep.mirvok.eth@1", "alice.mirvok.eth@1 pending"}));
  EXPECT_EQ(preferred(), "keep.mirvok.eth");
  // A key change is announced to QML but touches no row: the name is neither added again nor
  // marked pending.
  sent("SetPubKey", "keep.mirvok.eth", "0xk");
  EXPECT_EQ(rows(), (Lines{"keep.mirvok.eth@1", "alice.mirvok.eth@1 pending"}));
  // transactionWasSent gives type, chain, hash, name and error, in that order.
  // transactionCompleted, checked further down, gives success, hash, name and type, so the type
  // moves from first to last and the chain is left out.
  EXPECT_EQ(viewSignals(),
            (Lines{R"(transactionWasSent("RegisterENS", 1, "0xa", "alice.mirvok.eth", ""))",
                   R"(transactionWasSent("SetPubKey", 1, "0xk", "keep.mirvok.eth", ""))"}));

  fake().clearCalls();
  // Confirming clears the pending mark in place: the row keeps its position and no second one
  // appears.
  outcome(true, "RegisterENS", "alice.mirvok.eth", "0xa");
  EXPECT_EQ(rows(), (Lines{"keep.mirvok.eth@1", "alice.mirvok.eth@1"}));
  EXPECT_EQ(viewSignals(),
            Lines{R"(transactionCompleted(true, "0xa", "alice.mirvok.eth", "RegisterENS"))"});

  // A reverted release comes back confirmed; a reverted registration takes only a pending row.
  sent("ReleaseENS", "keep.mirvok.eth", "0xr");
  // A release takes its row away as soon as it is sent, without waiting for the outcome.
  EXPECT_EQ(rows(), Lines{"alice.mirvok.eth@1"});
  outcome(false, "ReleaseENS", "keep.mirvok.eth", "0xr");
  // The returned name goes to the end of the list, not back to its old first place.
  EXPECT_EQ(rows(), (Lines{"alice.mirvok.eth@1", "keep.mirvok.eth@1"}));
  // alice was confirmed earlier, so a late revert of her registration finds no pending row to take
  // away.
  outcome(false, "RegisterENS", "alice.mirvok.eth", "0xa");
  EXPECT_EQ(rows(), (Lines{"alice.mirvok.eth@1", "keep.mirvok.eth@1"}));
  // The same path for a row that is still pending, on chain 10: the send adds it and the revert
  // removes it, which works only if both use the chain the event carries.
  sent("RegisterENS", "bob.mirvok.eth", "0xb", "", 10);
  outcome(false, "RegisterENS", "bob.mirvok.eth", "0xb", 10);
  EXPECT_EQ(rows(), (Lines{"alice.mirvok.eth@1", "keep.mirvok.eth@1"}));
  // A confirmed release whose row is gone adds nothing.
  outcome(true, "ReleaseENS", "gone.eth", "0xg");
  EXPECT_EQ(rows().size(), 2u);

  fake().clearCalls();
  // A type the screen doesn't handle arrives with an empty error, yet QML gets "unknown ens
  // action" as its error. The failed registration after it passes on its own text. Neither adds a
  // row.
  sent("Transfer", "x", "0xx");
  sent("RegisterENS", "y", "0xy", "insufficient funds");
  EXPECT_EQ(rows().size(), 2u);
  EXPECT_EQ(viewSignals(),
            (Lines{R"(transactionWasSent("Transfer", 1, "0xx", "x", "unknown ens action"))",
                   R"(transactionWasSent("RegisterENS", 1, "0xy", "y", "insufficient funds"))"}));
  // Both count as failed sends in the log, the unknown type as well as the one that came with an
  // error.
  EXPECT_EQ(errorLines("sending ens tx failed").size(), 2u);
}

TEST_F(EnsUsernamesScreen, TheRegistrarAddressIsAnnouncedOnlyWhenItChanges) {
  load();
  const auto report = [&](const std::string& address, const std::string& error) {
    auto args = std::make_shared<ens::EnsRegisteredAddressArgs>();
    args->registeredAddress = address;
    args->error = error;
    backend::emit(*bus, ens::ensRegisteredAddressFetched, args);
  };
  // Four reports, one signal. The empty address equals what the screen starts with, "0xr" is new
  // and announced, its repeat changes nothing, and "0xq" arrives with an error and is dropped, so
  // "0xr" is still the address read afterwards.
  report("", "");
  report("0xr", "");
  report("0xr", "");
  report("0xq", "no registrar");
  EXPECT_EQ(viewSignals(), Lines{"ensRegisteredAddressChanged"});
  EXPECT_EQ(call("getEnsRegisteredAddress"), FakeValue(std::string("0xr")));
  EXPECT_EQ(errorLines("fetching ENS registered address failed").size(), 1u);
}

TEST_F(EnsUsernamesScreen, DetailsAndAvailabilityAnswerThroughTheView) {
  standin_set_ens_name("alice.mirvok.eth", "0x04aa", "0xA11CE");
  load();
  call("fetchDetailsForEnsUsername", {std::int64_t{1}, std::string("alice.mirvok.eth")});
  // The loading signal comes at once, before any task result is delivered, so QML can show that it
  // is waiting.
  EXPECT_EQ(viewSignals(), Lines{"loading(true)"});
  deliverTaskResults();
  const Lines signals = viewSignals();
  ASSERT_EQ(signals.size(), 3u);
  EXPECT_EQ(signals[1], "loading(false)");
  // loading(false) comes before the details. The name returns without its subdomain, as "alice"
  // with the flag true, followed by address and key. Only the start is compared, so the last
  // argument, the expiry, is left open.
  EXPECT_TRUE(signals[2].starts_with(R"(detailsObtained(1, "alice", "0xA11CE", "0x04aa", true, )"))
      << signals[2];

  fake().clearCalls();
  // Added directly to the service; the check then answers "already-connected" at once, with no
  // task results delivered.
  ASSERT_TRUE(ensService->add(1, "alice.mirvok.eth"));
  call("checkEnsUsernameAvailability", {std::string("alice"), true});
  EXPECT_EQ(viewSignals(), Lines{R"(usernameAvailabilityChecked("already-connected", ""))"});
}

TEST_F(EnsUsernamesScreen, AmountsWithoutANumberOrAPrice) {
  load();
  // The only priced key at first, so the expected amounts follow from 1.5: fiat multiplies by it
  // and crypto divides by it.
  tokenService->storeTokenPrice("mirvok", 1.5);
  const auto fiat = [&](const char* amount, const char* key) {
    return std::get<std::string>(call("getFiatValue", {std::string(amount), std::string(key)}));
  };
  const auto crypto = [&](const char* amount, const char* key) {
    return std::get<std::string>(call("getCryptoValue", {std::string(amount), std::string(key)}));
  };
  // The exact text matters. No usable amount or an empty key gives "0.00", while a real amount
  // with an unknown key gives "0.0" with a single decimal.
  EXPECT_EQ(fiat("abc", "mirvok"), "0.00");
  EXPECT_EQ(fiat("", "mirvok"), "0.00");
  EXPECT_EQ(fiat("2", ""), "0.00");
  EXPECT_EQ(fiat("2", "unknown"), "0.0");
  EXPECT_EQ(fiat("2", "mirvok"), "3.0");
  // 0.1 times 1.5 in double arithmetic is shown in full, so the result isn't rounded for display.
  EXPECT_EQ(fiat("0.1", "mirvok"), "0.15000000000000002");
  EXPECT_EQ(crypto("3", "mirvok"), "2.0");
  EXPECT_EQ(crypto("3", "unknown"), "0.00");
  // Dividing by a missing price would give a negative infinity here, and 0 by the zero price of
  // "free" below would give NaN. Both must come out as "0.00", never as such a text.
  EXPECT_EQ(crypto("-3", "unknown"), "0.00");
  tokenService->storeTokenPrice("free", 0);
  EXPECT_EQ(crypto("0", "free"), "0.00");
  EXPECT_EQ(call("getMirvokTokenKeyForChainId", {std::int64_t{1}}),
            FakeValue(std::string("mirvok")));
  // An unlisted chain gives an empty key, not the key of some other chain.
  EXPECT_EQ(call("getMirvokTokenKeyForChainId", {std::int64_t{424242}}), FakeValue(std::string()));
}

}  // namespace
}  // namespace profile_screens_test
