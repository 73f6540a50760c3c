// The wallet account service after login: what `init` stores, asks for and subscribes, and how
// the "messages.new" and "wallet" signals keep the store in step.
#include <gtest/gtest.h>

#include "after_login_fixture.h"
#include "backend/lib_bindings.h"
#include "backend/signals/message_signal.h"
#include "backend/signals/signal_type.h"
#include "backend/signals/wallet_signal.h"
#include "global/text_helpers.h"

namespace services::wallet_account::testing {
namespace {

using backend::signals::MessageSignal;
using backend::signals::SignalType;
using backend::signals::toEventName;
using backend::signals::WalletSignal;

// The event names `init` must have subscribed to. The first two go through toEventName because
// signals travel on the bus under a name derived from their type; the other three are plain bus
// events.
const Strings kHandledEvents = {toEventName(SignalType::MessagesNew),
                                toEventName(SignalType::Wallet), "currencyUpdated",
                                "tokensListUpdated", "passwordProvided"};

class WalletAccountInit : public AfterLoginTest {};

TEST_F(WalletAccountInit, StoresWatchedThenKeypairsNamesEveryAddressAndAsksForAllBalances) {
  // The account goes into the backend before `init` reads it, and the mark comes after, so that
  // methods() holds only the calls `init` itself makes.
  addWatched(kWatchedA, "Watched");
  mark();
  service->init();
  takeResults(1);  // one name task for every address
  // The name task runs on a worker while `init` goes on, so its calls interleave with the rest.
  Strings inInit;
  for (const auto& method : methods())
    if (method != "ens_getName") inInit.push_back(method);
  EXPECT_EQ(inInit, (Strings{"accounts_getWatchOnlyAccounts", "accounts_getKeypairs",
                             "wallet_startWallet"}));
  EXPECT_EQ(countOf("ens_getName"), 3u);
  // The address is the second parameter of each name call. Watch-only accounts come first, then
  // the key pair's, in the order the store was filled. The chat address is named too, although the
  // balance build below leaves it out.
  Strings named;
  for (const auto& params : paramsOf("ens_getName")) named.push_back(params[1]);
  EXPECT_EQ(named, (Strings{kWatchedA, walletAddress, chatAddress}));
  EXPECT_EQ(service->getWatchOnlyAccountsFromLocalStore().size(), 1u);
  ASSERT_EQ(service->getKeypairsFromLocalStore().size(), 1u);
  EXPECT_EQ(service->getKeypairsFromLocalStore()[0]->keyUid, keyUid);
  for (const auto& event : kHandledEvents) EXPECT_TRUE(bus->hasEvent(event)) << event;

  // The first build: every wallet address, forced.
  EXPECT_EQ(timers, std::vector<std::int64_t>{500});
  // `init` has only set the timer so far; the build is posted once the window has run.
  runWindow();
  ASSERT_EQ(posted.size(), 1u);
  // The key pair's wallet address precedes the watched one here, the reverse of the naming order
  // above.
  EXPECT_EQ(accountsOf(posted[0]), (Strings{walletAddress, kWatchedA}));
  EXPECT_TRUE(JsonNode::parse(posted[0])["forceRefresh"].get<bool>());

  // Released, the service hears nothing more.
  service->release();
  // The 500 recorded during `init` is cleared first, so that a timer found afterwards could only
  // come from the two events emitted next.
  timers.clear();
  auto tick = std::make_shared<WalletSignal>();
  tick->eventType = "wallet-tick-reload";
  bus->emit(toEventName(SignalType::Wallet), tick);
  bus->emit("currencyUpdated", std::make_shared<backend::Args>());
  EXPECT_TRUE(timers.empty());
}

TEST_F(WalletAccountInit, WithoutTheWalletTheStoreIsFilledButTheWalletNotStarted) {
  // The switch is set before `init`, which decides there whether to start the wallet. The name
  // task, the store and the subscriptions do not depend on it, but no balance build is posted.
  configure({"--ENABLE_WALLET=false"});
  service->init();
  takeResults(1);
  EXPECT_EQ(countOf("wallet_startWallet"), 0u);
  EXPECT_EQ(service->getKeypairsFromLocalStore().size(), 1u);
  for (const auto& event : kHandledEvents) EXPECT_TRUE(bus->hasEvent(event)) << event;
  runWindow();
  EXPECT_TRUE(posted.empty());
}

TEST_F(WalletAccountInit, AFailedStartIsLoggedAndTheServiceStillFollowsTheBackend) {
  // The error is scripted ahead of `init`, which has to catch it: the subscriptions below and the
  // balance build after the window must still happen.
  standin_script_error("wallet_startWallet", -32000, "the wallet is unavailable");
  service->init();
  takeResults(1);
  const auto lines = serviceErrors("the wallet is unavailable");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("errDesription="), std::string::npos) << lines[0];
  for (const auto& event : kHandledEvents) EXPECT_TRUE(bus->hasEvent(event)) << event;
  runWindow();
  // Unlike a wallet switched off by configuration, a wallet that failed to start still gets its
  // first balance build.
  EXPECT_EQ(posted.size(), 1u);
}

// Starts each test with kWatchedA in the backend and the service initialised, so the store already
// holds the watched account and the profile's key pair. The helpers then emit signals on the bus
// as the backend's would arrive.
class WalletAccountSync : public AfterLoginTest {
 protected:
  void SetUp() override {
    AfterLoginTest::SetUp();
    // This must come before initService, because `init` is what copies the backend's accounts into
    // the store.
    addWatched(kWatchedA, "Watched");
    initService();
  }

  void emitMessages(const std::shared_ptr<MessageSignal>& signal) {
    bus->emit(toEventName(SignalType::MessagesNew), signal);
  }
  // `type` selects what the service does with the signal; `message` is the raw JSON text that some
  // types carry, empty for a tick.
  void emitWallet(const std::string& type, const std::string& message = "") {
    auto signal = std::make_shared<WalletSignal>();
    signal->signalType = SignalType::Wallet;
    signal->eventType = type;
    signal->message = message;
    bus->emit(toEventName(SignalType::Wallet), signal);
  }
  static std::shared_ptr<MessageSignal> watched(WalletAccountPtr account) {
    auto signal = std::make_shared<MessageSignal>();
    signal->watchOnlyAccounts.push_back(std::move(account));
    return signal;
  }
  // Builds the record through the same reader as backend answers. `removed` is set afterwards
  // because the JSON helper has no argument for it.
  static WalletAccountPtr watchOnly(const std::string& address, const std::string& name,
                                    bool removed = false) {
    auto out = toWalletAccountDto(watchOnlyJson(address, name));
    out->removed = removed;
    return out;
  }
};

TEST_F(WalletAccountSync, WatchOnlyAccountsRemovedRenamedOrNew) {
  // Removed elsewhere.
  emitMessages(watched(watchOnly(kWatchedA, "Watched", true)));
  // The signal alone empties the store entry. The backend is not told to delete anything, which is
  // why the next step finds this account again.
  EXPECT_EQ(eventNames(), Strings{accountDeleted.data()});
  EXPECT_EQ(service->getAccountByAddress(kWatchedA), nullptr);

  // New: pulled from the backend with everything the store lacks (the backend still has the
  // first one), a name task for each.
  addWatched(kWatchedB, "Second");
  mark();
  emitMessages(watched(watchOnly(kWatchedB, "Second")));
  // One result for each account saved: kWatchedB from the signal, and kWatchedA, which the store
  // lost above.
  takeResults(2);
  EXPECT_EQ(eventNames(), (Strings{accountSaved.data(), accountSaved.data()}));
  ASSERT_NE(service->getAccountByAddress(kWatchedB), nullptr);

  // Renamed.
  mark();
  // The backend still calls this account "Second", so the new name can only come from the signal.
  // The address is already stored, hence an update and not a second save.
  emitMessages(watched(watchOnly(kWatchedB, "Renamed")));
  EXPECT_EQ(eventNames(), Strings{walletAccountUpdated.data()});
  EXPECT_EQ(service->getAccountByAddress(kWatchedB)->name, "Renamed");
}

TEST_F(WalletAccountSync, ANewKeypairIsStoredWithoutAccountSavedButAnnouncedAsSynced) {
  const std::string phrase = backend::takeLibraryText(GetRandomMnemonic());
  // The key pair is added by a direct backend call, so the service's store knows nothing of it
  // until the signal arrives.
  backendResult("accounts_addKeypairViaSeedPhrase",
                {phrase,
                 global::hashPassword(kPassword),
                 "Seed",
                 "",
                 {{"name", "Seeded"}, {"path", ""}, {"emoji", ""}, {"colorId", ""}}});
  // Index 0 is the profile's own key pair; the one just added follows it.
  const JsonNode stored = backendResult("accounts_getKeypairs")[1];
  mark();
  auto signal = std::make_shared<MessageSignal>();
  signal->keypairs.push_back(accounts::toKeypairDto(stored));
  emitMessages(signal);
  takeResults(1);
  EXPECT_EQ(eventNames(), Strings{keypairSynced.data()});
  // This compares pointers: the event hands on the very record the signal carried, not a copy.
  EXPECT_EQ(argsOf<KeypairArgs>(0)->keypair, signal->keypairs[0]);
  EXPECT_NE(service->getKeypairByKeyUidFromLocalStore(stored["key-uid"].get<std::string>()),
            nullptr);
}

TEST_F(WalletAccountSync, AnAddressASyncedKeypairNoLongerListsIsDroppedSilently) {
  // The key pair is put straight into the store with two addresses. The mark that follows discards
  // whatever storing it may have recorded.
  service->storeKeypair(keypair("0xk2", {account("0xa1"), account("0xa2")}));
  mark();
  auto synced = keypair("0xk2", {account("0xa2")});
  synced->name = "Renamed elsewhere";
  auto signal = std::make_shared<MessageSignal>();
  signal->keypairs.push_back(synced);
  emitMessages(signal);
  // The loss of 0xa1 shows only in the stored accounts. A single keypairSynced is expected, with
  // no accountDeleted for the dropped address.
  EXPECT_EQ(eventNames(), Strings{keypairSynced.data()});
  const auto stored = service->getKeypairByKeyUidFromLocalStore("0xk2");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(addressesOf(stored->accounts), Strings{"0xa2"});
  EXPECT_EQ(stored->name, "Renamed elsewhere");
}

TEST_F(WalletAccountSync, PositionsAloneGiveOnePositionUpdate) {
  auto signal = std::make_shared<MessageSignal>();
  // Two accounts in one signal still lead to one backend read and one event, not one of each per
  // account.
  signal->accountsPositions = {account(kWatchedA), account(walletAddress)};
  emitMessages(signal);
  EXPECT_EQ(eventNames(), Strings{positionUpdated.data()});
  EXPECT_EQ(methods(), Strings{"accounts_getAccounts"});
}

TEST_F(WalletAccountSync, AReloadTickBuildsEveryAddressWithForce) {
  // Runs the build that `init` scheduled and throws it away, so that the single post counted below
  // belongs to the tick.
  runWindow();
  posted.clear();
  emitWallet("wallet-tick-reload");
  runWindow();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(accountsOf(posted[0]), (Strings{walletAddress, kWatchedA}));
  EXPECT_TRUE(JsonNode::parse(posted[0])["forceRefresh"].get<bool>());
}

TEST_F(WalletAccountSync, ARetrievedAccountIsApplied_AMalformedOneOrAnotherTypeChangesNothing) {
  // kWatchedB exists in the backend but not in the store, so a handler that fetched accounts on a
  // bad message would be noticed.
  addWatched(kWatchedB, "Retrieved");
  mark();
  // Four ways to be unusable: text that does not parse, an array instead of an object, an object
  // without the expected key, and the key holding a string where an account object belongs.
  for (const char* message :
       {"not json", "[1]", R"({"Other":{}})", R"({"WatchOnlyAccount":"0xbbbb"})"}) {
    emitWallet("wallet-watch-only-account-retrieved", message);
  }
  // A type with no account in it must leave events, backend calls and store alone as well.
  emitWallet("pending-transaction-status-changed", "{}");
  EXPECT_TRUE(eventNames().empty());
  EXPECT_TRUE(methods().empty());
  EXPECT_EQ(service->getAccountByAddress(kWatchedB), nullptr);

  const JsonNode message = {{"WatchOnlyAccount", watchOnlyJson(kWatchedB, "Retrieved")}};
  emitWallet("wallet-watch-only-account-retrieved", message.dump());
  // Only kWatchedB is new, since kWatchedA has been stored from the start: one name task and one
  // accountSaved.
  takeResults(1);
  EXPECT_EQ(eventNames(), Strings{accountSaved.data()});
  EXPECT_NE(service->getAccountByAddress(kWatchedB), nullptr);
}

}  // namespace
}  // namespace services::wallet_account::testing
