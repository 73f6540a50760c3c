// The main module's answers to app-wide events over the stand-in and the recording fake bridge:
// in-app notifications, the notification events, clicks, the transaction toast, the wallet
// toasts, the request-to-join notification, signing out, the profile check and the keychain.
#include <gtest/gtest.h>

#include "backend/rpc.h"
#include "core/tasks/app_closing.h"
#include "dispatch/application_quit.h"
#include "global/global_singleton.h"
#include "global/user_profile.h"
#include "libmirvok.h"
#include "modules/main/main_fixture.h"
#include "modules/shared/bridge_events.h"
#include "services/community/event_args.h"
#include "services/contacts/event_args.h"
#include "services/mailservers/event_args.h"
#include "services/saved_address/service.h"
#include "services/transaction/event_args.h"
#include "services/wallet_account/event_args.h"
#include "services/wallet_account/service.h"

namespace main_test {
namespace {

using core::types::UInt256;
using modules::main::NotificationArgs;
using modules::main::NotificationDetails;
using modules::main::NotificationType;
using shared_test::fake;
using Router = backend::router::SendDetailsDto;

// Adds to the main module's fixture a record of section switches and helpers that read the view's
// signals. Most tests emit a bus event and then compare the toasts, the signals or the switches it
// caused.
class AppEvents : public MainModuleTest {
 protected:
  void SetUp() override {
    MainModuleTest::SetUp();
    buildAndLoad();
    // Records each switch as section/chat/message. Empty parts keep their slashes, so going to a
    // section without a chat reads "0xc1//".
    bus->on("makeSectionChatActive", backend::newUuid(), lifetime,
            [this](const backend::ArgsPtr& args) {
              if (auto a = backend::argsAs<backend::ActiveSectionChatArgs>(args))
                switches.push_back(a->sectionId + "/" + a->chatId + "/" + a->messageId);
            });
    mark();
  }

  modules::main::EphemeralNotificationModel& toasts() {
    return view().ephemeralNotificationModel();
  }
  // Returns the signals gathered since the last call and empties the record. Tests also call it
  // just to discard what came before the step they check.
  Lines viewSignals() { return shared_test::take(view()); }
  // The arguments of the view's last emitted signal of that name, rendered.
  Lines lastSignalArgs(std::string_view name) {
    Lines out;
    for (const auto& call : fake().callsTo("dos_qobject_signal_emit")) {
      const auto* signal = std::get_if<std::string>(&call.args[1]);
      if (signal == nullptr || *signal != name) continue;
      // Starting afresh at each match leaves only the last emission's arguments. The result is
      // also empty when the signal was never emitted, so a check against a non-empty list covers
      // that too.
      out.clear();
      for (std::size_t i = 4; i < call.args.size(); ++i)
        out.push_back(shared_test::render(call.args[i]));
    }
    return out;
  }
  // Sends an app notification with fixed ids for the notification, chat and message. Later checks
  // look for exactly these values, such as "n9" in the news signal and "0xc1/0xc1ch/m1" after a
  // click.
  void appNotification(NotificationType type, const std::string& title, const std::string& message,
                       const std::string& sectionId = "0xc1") {
    auto args = std::make_shared<NotificationArgs>();
    args->title = title;
    args->message = message;
    args->details.notificationType = type;
    args->details.sectionId = sectionId;
    args->details.notificationId = "n9";
    args->details.chatId = "0xc1ch";
    args->details.messageId = "m1";
    bus->emit("displayAppNotification", args);
  }

  // Counts over the recorded calls, so tests take the number before and after a step instead of
  // expecting a fixed total.
  std::size_t logouts() {
    std::size_t n = 0;
    for (const auto& call : calls())
      if (call["export"] == "Logout") ++n;
    return n;
  }

  Lines switches;
};

TEST_F(AppEvents, InAppNotificationsGetIncreasingIdsTheirTextAndFiveSeconds) {
  for (int i = 0; i < 3; ++i)
    main().displayEphemeralNotification("t", "s", "", "", "", false, i, 0, "", "", {});
  const auto& items = toasts().items();
  ASSERT_EQ(items.size(), 3u);
  // The id does three jobs: it grows with each toast, its text is the timestamp, and that text is
  // what the view uses to name the row to remove. Equal ids would make a removal ambiguous.
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) {
      EXPECT_GT(items[i].id, items[i - 1].id);
    }
    EXPECT_EQ(items[i].timestamp, std::to_string(items[i].id));
    EXPECT_EQ(shared_test::dataText(toasts(), static_cast<int>(i), 258), items[i].timestamp);
    EXPECT_EQ(items[i].durationInMs, 5000);
  }
  // The view's slot takes the row's text and removes that row.
  view().removeEphemeralNotification(items[1].timestamp);
  // Three toasts less the middle one leave two.
  EXPECT_EQ(toasts().items().size(), 2u);
}

TEST_F(AppEvents, StyleAndActionTypes) {
  using Style = modules::main::EphemeralNotificationType;
  // Only 1 and 2 have a style of their own. The other numbers, including 3 and the negative one,
  // fall back to Default and still produce a toast.
  const std::pair<std::int64_t, Style> styles[] = {{1, Style::Success},
                                                   {2, Style::Danger},
                                                   {0, Style::Default},
                                                   {3, Style::Default},
                                                   {-1, Style::Default}};
  for (const auto& [given, style] : styles) {
    main().displayEphemeralNotification("t", "", "", "", "", false, given, 6, "", "", {});
    EXPECT_EQ(toasts().items().back().ephNotifType, style) << given;
  }
  const auto count = toasts().items().size();
  // Action types are stricter than styles. 6 was accepted above, but 7 and -1 lie outside the
  // range: no toast is added, and each leaves one line in the log, hence two in total.
  for (const std::int64_t action : {7, -1}) {
    main().displayEphemeralNotification("t", "", "", "", "", false, 0, action, "", "", {});
    EXPECT_EQ(toasts().items().size(), count) << action;
  }
  EXPECT_EQ(consoleLinesWith("not an in-app notification action").size(), 2u);
}

TEST_F(AppEvents, TheSoundPlaysOnceForAnAppNotificationAndNeverFromTheViewsSlot) {
  settings->setNotificationSoundsEnabled(true);
  viewSignals();
  // A toast requested through the view's own slot is silent even with sounds enabled, and emits no
  // other signal. The sound belongs to the app notification event.
  view().displayEphemeralNotification("t", "s", "", "", "", false, 0, 0, "", "");
  EXPECT_EQ(viewSignals(), Lines{});
  appNotification(NotificationType::NewContactRequest, "Request", "from someone");
  EXPECT_EQ(viewSignals(), Lines{"playNotificationSound"});
  // With the setting off the same event still runs, but emits no sound signal.
  settings->setNotificationSoundsEnabled(false);
  appNotification(NotificationType::NewContactRequest, "Request", "from someone");
  EXPECT_EQ(viewSignals(), Lines{});
}

TEST_F(AppEvents, AppNotificationsByKind) {
  // Keeps the sound signal out of the way, because the news case below compares the complete list
  // of the view's signals.
  settings->setNotificationSoundsEnabled(false);
  struct Case {
    NotificationType type;
    const char* subTitle;
    const char* icon;
    int style;
    int action;
    const char* actionData;
  };
  using T = NotificationType;
  // "M" is the message passed in, so a row showing it keeps the given text. An unbanned member
  // gets "Visit community" instead, along with action 1 and the section id as its data. A new
  // message has no icon.
  const Case cases[] = {
      {T::NewContactRequest, "M", "contact", 0, 0, ""},
      {T::AcceptedContactRequest, "M", "checkmark-circle", 1, 0, ""},
      {T::CommunityMemberBanned, "M", "communities", 2, 0, ""},
      {T::CommunityMemberUnbanned, "Visit community", "communities", 1, 1, "0xc1"},
      {T::NewMessage, "M", "", 0, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    appNotification(c.type, "T", "M");
    const auto& item = toasts().items().back();
    EXPECT_EQ(item.subTitle, c.subTitle);
    EXPECT_EQ(item.icon, c.icon);
    EXPECT_EQ(static_cast<int>(item.ephNotifType), c.style);
    EXPECT_EQ(static_cast<int>(item.actionType), c.action);
    EXPECT_EQ(item.actionData, c.actionData);
  }
  const auto count = toasts().items().size();
  viewSignals();
  // News does not become a toast here. The view gets a signal with the title and the notification
  // id instead, so the number of toasts stays the same.
  appNotification(T::NewsFeedMessage, "News", "");
  EXPECT_EQ(toasts().items().size(), count);
  EXPECT_EQ(viewSignals(), Lines{"newsFeedEphemeralNotification"});
  EXPECT_EQ(lastSignalArgs("newsFeedEphemeralNotification"), (Lines{"News", "n9"}));
}

// An empty key means the name was not found. What follows then depends on the reason that came
// with the lookup.
TEST_F(AppEvents, NameLookups) {
  auto resolved = [this](const char* key, const char* reason) {
    auto args = std::make_shared<services::contacts::ResolvedContactArgs>();
    args->pubkey = key;
    args->address = "0xa";
    args->uuid = "u";
    args->reason = reason;
    bus->emit("ensResolved", args);
  };
  viewSignals();
  // A failed lookup with a reason ends in a toast and no signal.
  resolved("", "anything");
  EXPECT_EQ(viewSignals(), Lines{});
  ASSERT_EQ(toasts().items().size(), 1u);
  EXPECT_EQ(toasts().items()[0].title, "Unexisting contact");
  EXPECT_EQ(toasts().items()[0].subTitle, "Wrong public key or ens name");
  // Without a reason the result is passed on through resolvedENS even though the key is empty, and
  // no toast is expected to tell the user.
  resolved("", "");
  EXPECT_EQ(viewSignals(), Lines{"resolvedENS"});
  // A found key with this reason opens the user's profile instead of reporting the result.
  resolved("0x04ab", "MirvokUrlDisplayUserProfile");
  EXPECT_EQ(viewSignals(), Lines{"displayUserProfile"});
}

TEST_F(AppEvents, MailserverLineOnlyWithANodeAddress) {
  auto changed = std::make_shared<services::mailservers::ActiveMailserverChangedArgs>();
  viewSignals();
  testing::internal::CaptureStdout();
  // Sent with empty fields first. The exact comparison of the output below would fail if this one
  // printed anything, and the single signal shows that it was ignored entirely.
  bus->emit("activeMailserverChanged", changed);
  changed->nodeAddress = "enode://a";
  changed->nodeId = "n1";
  bus->emit("activeMailserverChanged", changed);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "ACTIVE MAILSERVER CHANGED: {\"nodeAddress\":\"enode://a\",\"nodeId\":\"n1\"}\n");
  EXPECT_EQ(viewSignals(), Lines{"mailserverWorking"});
  EXPECT_EQ(consoleLinesWith("ACTIVE MAILSERVER").size(), 0u);  // not in the log
}

TEST_F(AppEvents, ConnectivityNetworkAndRequestSubmitted) {
  viewSignals();
  // Sends the four events in a row and compares the signals in the same order. Connecting and
  // disconnecting share one signal, so it appears twice.
  for (const char* event : {"networkConnected", "networkDisconnected", "mailserverNotWorking",
                            "walletAccount/networkEnabledUpdated"})
    bus->emit(event);
  EXPECT_EQ(viewSignals(), (Lines{"onlineStatusChanged", "onlineStatusChanged",
                                  "mailserverNotWorking", "appNetworkChanged"}));
  bus->emit("communityMyRequestAdded");
  EXPECT_EQ(toasts().items().back().title, "Your Request has been submitted");
  EXPECT_EQ(toasts().items().back().icon, "checkmark-circle");
}

TEST_F(AppEvents, ClicksOnNotifications) {
  using T = NotificationType;
  auto click = [this](T type) {
    auto args = std::make_shared<modules::main::ClickedNotificationArgs>();
    args->details.notificationType = type;
    args->details.sectionId = "0xc1";
    bus->emit("osNotificationClicked", args);
  };
  viewSignals();
  // A contact request opens the activity center, with "5" as the signal's argument.
  click(T::NewContactRequest);
  EXPECT_EQ(lastSignalArgs("openActivityCenter"), Lines{"5"});
  click(T::JoinCommunityRequest);
  EXPECT_EQ(lastSignalArgs("openCommunityMembershipRequestsView"), Lines{"0xc1"});
  click(T::MyRequestToJoinCommunityAccepted);
  click(T::MyRequestToJoinCommunityRejected);
  // Four clicks give three switches, each to the section alone: a click on this kind of
  // notification carries no chat or message into the switch.
  EXPECT_EQ(switches, (Lines{"0xc1//", "0xc1//", "0xc1//"}));
  EXPECT_EQ(consoleLinesWith("There is no particular action clicking on a notification").size(),
            1u);

  // An in-app notification: a message opens its chat and message; a request goes as a click.
  settings->setNotificationSoundsEnabled(false);
  switches.clear();
  appNotification(T::NewMessage, "T", "M");
  main().ephemeralNotificationClicked(toasts().items().back().id);
  appNotification(T::JoinCommunityRequest, "T", "M");
  main().ephemeralNotificationClicked(toasts().items().back().id);
  // An id without a toast must be ignored. The two entries below come from the two real toasts, so
  // a third would show that this call did something.
  main().ephemeralNotificationClicked(12345);  // no such row
  EXPECT_EQ(switches, (Lines{"0xc1/0xc1ch/m1", "0xc1//"}));
}

TEST_F(AppEvents, WalletToasts) {
  auto keypairs = std::make_shared<services::wallet_account::KeypairsArgs>();
  // Sent with nothing filled in, to pin what the view receives in that case: an empty text, a
  // count of "0" and another empty text.
  bus->emit("importedKeypairs", keypairs);
  EXPECT_EQ(lastSignalArgs("showToastKeypairsImported"), (Lines{"", "0", ""}));
  auto renamed = std::make_shared<services::wallet_account::KeypairArgs>();
  renamed->keypair = std::make_shared<services::accounts::KeypairDto>();
  renamed->keypair->name = "New";
  renamed->oldKeypairName = "Old";
  bus->emit("keypairNameChanged", renamed);
  // The signal gives the old name first. Both are strings, so swapping them would go unnoticed by
  // the compiler.
  EXPECT_EQ(lastSignalArgs("showToastKeypairRenamed"), (Lines{"Old", "New"}));
  bus->emit("pairingFallbackCompleted");
  EXPECT_EQ(viewSignals().back(), "showToastPairingFallbackCompleted");

  auto started = std::make_shared<services::transaction::TransactionArgs>();
  viewSignals();
  // Default send details without an error are not worth a toast, so no signal is expected. Adding
  // an error response to the same object below is the only change that brings one.
  bus->emit("sendingTransactionsStarted", started);
  EXPECT_EQ(viewSignals(), Lines{});
  started->sendDetails.errorResponse = std::make_shared<backend::router::ErrorResponse>();
  started->sendDetails.errorResponse->details = "no route";
  bus->emit("sendingTransactionsStarted", started);
  EXPECT_EQ(viewSignals(), Lines{"showTransactionToast"});
  const auto args = lastSignalArgs("showTransactionToast");
  // The toast travels as one long list of positional arguments, and status and error are its last
  // two, at 36 and 37. Adding or moving one shifts these positions and has to be matched wherever
  // the signal is handled.
  ASSERT_EQ(args.size(), 38u);
  EXPECT_EQ(args[36], "Failed");
  EXPECT_EQ(args[37], "no route");
}

// Calls the function that fills in the toast directly, so single fields can be checked by name.
// Its inputs are the status text, the details of the send and, when there is one, the sent
// transaction.
TEST_F(AppEvents, TransactionToastTable) {
  services::community::CommunityTokenDto token;
  token.chainId = 10;
  token.address = "0xToken";
  token.name = "Gold";
  token.decimals = 18;
  // The token is placed straight into the service's cache. Its chain, 10, matches the chains of
  // the base send, and its address is in mixed case for the comparison further down.
  communityTokens->communityTokensCache = {token};
  // The toast takes the community's name from the section list, so without this section "0xc1"
  // could not be resolved to "Club".
  view().model().addItem([] {
    modules::shared::SectionItem item;
    item.id = "0xc1";
    item.name = "Club";
    item.sectionType = modules::shared::SectionType::Community;
    return item;
  }());
  auto transfer = [](const char* address, std::uint64_t amount) {
    auto t = std::make_shared<backend::router::TransferDetails>();
    t->tokenContractAddress = address;
    t->amount = UInt256(amount);
    return t;
  };
  auto community = [](const char* id) {
    auto p = std::make_shared<backend::router::CommunityParams>();
    p->communityID = id;
    return p;
  };

  // The common starting point, which each block copies before changing it. Amounts 5 and 6 and
  // chain 10 differ from those of the sent transaction, so a check can tell which of the two a
  // value came from.
  Router base;
  base.uuid = "u1";
  base.fromChain = 10;
  base.toChain = 10;
  base.fromAmount = UInt256(5);
  base.toAmount = UInt256(6);
  base.fromToken = "ETH";
  backend::router::RouterSentTransaction sent;
  sent.hash = "0xh";
  sent.toAddress = "0xto";
  // The zeros here and in fromChain are deliberate: they stand for values the transaction does not
  // supply, so the send's 5 and chain 10 have to survive.
  sent.amountIn = UInt256(0);
  sent.amountOut = UInt256(9);
  sent.fromChain = 0;
  sent.toChain = 42;
  sent.approvalTx = true;

  {  // Bridge and swap name their providers.
    // The recipient's name is replaced by the provider's purely on the send type, although a sent
    // transaction with an address of its own is passed in as well.
    Router d = base;
    d.sendType = 5;
    EXPECT_EQ(main().transactionToast("", d, &sent).txToName, "Hop");
    d.sendType = 8;
    EXPECT_EQ(main().transactionToast("", d, &sent).txToName, "Velora");
  }
  {  // A sent transaction refines, but "0" keeps the send's amount; an empty hash refines nothing.
    // The merge works field by field: the amount received becomes 9 and the target chain 42, while
    // the zero amount and zero source chain leave 5 and 10 in place.
    const auto t = main().transactionToast("Sending", base, &sent);
    EXPECT_EQ(t.txToAddr, "0xto");
    EXPECT_EQ(t.txHash, "0xh");
    EXPECT_TRUE(t.approvalTx);
    EXPECT_EQ(t.fromAmount, "5");
    EXPECT_EQ(t.toAmount, "9");
    EXPECT_EQ(t.fromChainId, 10);
    EXPECT_EQ(t.toChainId, 42);
    // The same transaction without a hash counts as not sent, so even its filled fields are
    // ignored: 6 and chain 10 come from the send again, and the address and approval flag stay at
    // their defaults.
    auto unsent = sent;
    unsent.hash.clear();
    const auto u = main().transactionToast("Sending", base, &unsent);
    EXPECT_EQ(u.txToAddr, "");
    EXPECT_FALSE(u.approvalTx);
    EXPECT_EQ(u.toAmount, "6");
    EXPECT_EQ(u.toChainId, 10);
  }
  {  // Deployments: infinite keeps the first transfer's amount; finite shows the supply.
    // With infinite supply the figure of 1000 is not shown and the flag is set instead. There are
    // no transfers here, so the amount stays empty. Once the flag is off, the same supply appears
    // as "1000".
    Router d = base;
    d.sendType = 10;
    d.communityParams = community("0xc1");
    d.communityParams->deploymentParameters.name = "Coin";
    d.communityParams->deploymentParameters.infiniteSupply = true;
    d.communityParams->deploymentParameters.supply = UInt256(1000);
    auto t = main().transactionToast("", d, nullptr);
    EXPECT_TRUE(t.communityAmountInfinite1);
    EXPECT_EQ(t.communityAmount1, "");
    EXPECT_EQ(t.communityDeployedTokenName, "Coin");
    d.communityParams->deploymentParameters.infiniteSupply = false;
    t = main().transactionToast("", d, nullptr);
    EXPECT_FALSE(t.communityAmountInfinite1);
    EXPECT_EQ(t.communityAmount1, "1000");
    EXPECT_EQ(t.communityName, "Club");
    // Nothing went wrong, so the status passed in, here an empty text, is returned unchanged.
    EXPECT_EQ(t.status, "");
  }
  {  // Remote burns on one and on three addresses.
    Router d = base;
    d.sendType = 14;
    d.communityParams = community("0xc1");
    // A single address is both counted and named. With three, no one of them could stand for the
    // rest, so the name is empty and only the count of 3 remains.
    d.communityParams->walletAddresses = {"0xa"};
    auto t = main().transactionToast("", d, nullptr);
    EXPECT_EQ(t.communityNubmerOfInvolvedAddresses, 1);
    EXPECT_EQ(t.communityInvolvedAddress, "0xa");
    d.communityParams->walletAddresses = {"0xa", "0xb", "0xc"};
    t = main().transactionToast("", d, nullptr);
    EXPECT_EQ(t.communityNubmerOfInvolvedAddresses, 3);
    EXPECT_EQ(t.communityInvolvedAddress, "");
  }
  {  // Three transfers: all counted and summed, the first two named (case-blind address).
    Router d = base;
    d.sendType = 13;
    d.communityParams = community("0xc1");
    // The sum is 1 + 2 + 4 = 7, so the third transfer counts although it has no name or amount
    // field of its own. The addresses differ from "0xToken" only in case and must still find Gold
    // with its 18 decimals.
    d.communityParams->transferDetails = {transfer("0xtoken", 1), transfer("0xTOKEN", 2),
                                          transfer("0xtoken", 4)};
    const auto t = main().transactionToast("Pending", d, nullptr);
    EXPECT_EQ(t.communityInvolvedTokens, 3);
    EXPECT_EQ(t.communityTotalAmount, "7");
    EXPECT_EQ(t.communityAssetName1, "Gold");
    EXPECT_EQ(t.communityAmount1, "1");
    EXPECT_EQ(t.communityAssetDecimals1, 18);
    EXPECT_EQ(t.communityAmount2, "2");
    EXPECT_EQ(t.error, "");
    EXPECT_EQ(t.status, "Pending");
  }
  {  // An unknown community, then a token that is not there: the later error wins.
    Router d = base;
    d.sendType = 13;
    d.communityParams = community("0xnone");
    auto t = main().transactionToast("", d, nullptr);
    // An error also sets the status to Failed, whatever status was passed in.
    EXPECT_EQ(t.communityName, "");
    EXPECT_EQ(t.error, "cannot_resolve_community");
    EXPECT_EQ(t.status, "Failed");
    // The community is still unknown, but the tokens are looked up after it and their error
    // replaces the earlier one. Only the last error reaches the toast.
    d.communityParams->transferDetails = {transfer("0xother", 1), transfer("", 1)};
    t = main().transactionToast("", d, nullptr);
    EXPECT_EQ(t.error, "cannot_resolve_token_contract_address");
  }
}

TEST_F(AppEvents, ANewRequestToJoinIsNotifiedEvenForACommunityWithoutSection) {
  auto events = global::globalEventsInstance();
  // Discards what the shared global object has already emitted, since it is not created anew by
  // this test.
  shared_test::take(*events);
  auto request = std::make_shared<services::community::CommunityRequestArgs>();
  request->communityRequest.id = "r1";
  // Has the form of an uncompressed public key: the 04 prefix followed by 64 bytes written as 128
  // hex digits. No contact is stored for it.
  request->communityRequest.publicKey = "0x04" + std::string(128, 'b');
  request->communityRequest.communityId = "0xunknown";
  bus->emit("newRequestToJoinCommunity", request);
  EXPECT_EQ(shared_test::take(*events), Lines{"newCommunityMembershipRequestNotification"});
  const auto emitted = fake().callsTo("dos_qobject_signal_emit");
  ASSERT_FALSE(emitted.empty());
  const auto& last = emitted.back();
  EXPECT_EQ(shared_test::render(last.args[4]), "New membership request");
  const std::string message = shared_test::render(last.args[5]);
  // The community cannot be found, so its name is empty and the sentence ends right after "join ".
  // The check below makes sure that the requester still has some name although the contact is
  // unknown.
  EXPECT_TRUE(message.ends_with(" asks to join ")) << message;
  EXPECT_FALSE(message.starts_with(" asks")) << message;
}

// The sign-out only asks for the quit: the shutdown after the loop carries out the user's writes,
// raises the quitting flag and logs out.
TEST_F(AppEvents, SignOutLogsAndAsksToQuitLeavingTheLogoutToTheShutdown) {
  // Both flags are global to the process and keep their value between tests, so they are set to a
  // known state before the sign-out.
  core::tasks::appClosing.store(false);
  dispatch::quitBegun.store(false);
  const auto logoutsBefore = logouts();
  bool quitMarkedAtExit = false;
  // Reads the flag at the very moment the exit is called. Checking only afterwards could not tell
  // whether it was raised before the exit or after it, and code running during the exit depends on
  // that order.
  fake().onCall("dos_qguiapplication_exit", [&](const test_support::DosCall&) {
    quitMarkedAtExit = dispatch::quitBegun.load();
  });
  // Clears the record of toolkit calls, so the count below covers only this sign-out.
  fake().clearCalls();
  view().signOutAndQuit();
  EXPECT_EQ(consoleLinesWith("signOutAndQuit: logging out and quitting").size(), 1u);
  EXPECT_TRUE(quitMarkedAtExit);
  EXPECT_FALSE(core::tasks::appClosing.load());
  // Compared with the number from before, since earlier steps of the fixture may have logged out
  // too. Signing out must add none of its own.
  EXPECT_EQ(logouts(), logoutsBefore);
  EXPECT_EQ(fake().countOf("dos_qguiapplication_exit"), 1u);
  // The first handler refers to a local variable of this test, so it is replaced before that
  // variable goes out of scope.
  fake().onCall("dos_qguiapplication_exit", [](const test_support::DosCall&) {});
  // Has to be lowered again: the wallet test below expects it to be false without resetting it
  // first.
  dispatch::quitBegun.store(false);
}

// The event arrives with the migration flag off, yet the app quits: the missing key pair alone
// decides. As with signing out, a quit is begun and no logout is made here.
TEST_F(AppEvents, TheProfileCheckQuitsWithoutLogoutWhenTheKeyPairIsMissing) {
  core::tasks::appClosing.store(false);
  dispatch::quitBegun.store(false);
  const auto logoutsBefore = logouts();
  fake().clearCalls();
  // No wallet account service here, so no key pair is known locally.
  settings->settings.profileMigrationNeeded = false;
  bus->emit("profileMigrationNeededUpdated");
  EXPECT_EQ(consoleLinesWith("quit the app because of unresolved profile keypair").size(), 1u);
  EXPECT_TRUE(dispatch::quitBegun.load());
  EXPECT_FALSE(core::tasks::appClosing.load());
  EXPECT_EQ(fake().countOf("dos_qguiapplication_exit"), 1u);
  EXPECT_EQ(logouts(), logoutsBefore);
  dispatch::quitBegun.store(false);
}

TEST_F(AppEvents, KeychainRelaysUseTheProfilesKeyUid) {
  global::userProfileInstance()->keyUid = "0xkey";
  // This event carries no arguments, so the key uid has to come from the user profile.
  bus->emit("keychainGetCredential");
  EXPECT_EQ(lastSignalArgs("requestGetCredentialFromKeychain"), Lines{"0xkey"});
  auto store = std::make_shared<services::wallet_account::PasswordProvidedArgs>();
  store->password = "secret-pw";
  // The arguments name no profile at this point, which is taken to mean the current one: the
  // signal goes out with "0xkey".
  bus->emit("keychainStoreCredential", store);
  EXPECT_EQ(lastSignalArgs("requestStoreCredentialToKeychain"), (Lines{"0xkey", "secret-pw"}));
  viewSignals();
  // A credential that names another profile must not be stored under the current one. It is
  // refused with a log line, and the password must not appear in the log.
  store->keyUid = "0xother";
  bus->emit("keychainStoreCredential", store);
  EXPECT_EQ(viewSignals(), Lines{});
  EXPECT_EQ(consoleLinesWith("a credential for another profile is not stored").size(), 1u);
  EXPECT_EQ(consoleLinesWith("secret-pw").size(), 0u);

  std::vector<std::string> answers;
  for (const char* event : {"keychainServiceSuccess", "keychainServiceError"}) {
    // The event name is captured by value. It points at a string literal, so it stays valid after
    // the loop has moved on.
    bus->on(event, backend::newUuid(), lifetime, [&answers, event](const backend::ArgsPtr& args) {
      auto a = backend::argsAs<services::wallet_account::PasswordProvidedArgs>(args);
      answers.push_back(std::string(event) + (a ? ":" + a->keyUid + ":" + a->password : ""));
    });
  }
  // Success with an empty password is still reported as success, which gives "::" with both parts
  // empty.
  view().requestGetCredentialFromKeychainResult(true, "");
  view().requestGetCredentialFromKeychainResult(true, "pw");
  // On failure the password is dropped: the error event comes without password arguments, so its
  // recorded answer is the bare name.
  view().requestGetCredentialFromKeychainResult(false, "pw");
  EXPECT_EQ(answers, (Lines{"keychainServiceSuccess::", "keychainServiceSuccess::pw",
                            "keychainServiceError"}));
}

// Four communities, three of which list the contact. One event has to update all three, not just
// the first or the active section.
TEST_F(AppEvents, ContactChangesReachEveryMemberListAndABlockedContactIsNoContact) {
  const std::string key = "0x04" + std::string(128, 'c');
  for (const char* id : {"0xr1", "0xr2", "0xr3", "0xr4"}) {
    modules::shared::SectionItem item;
    item.id = id;
    item.sectionType = modules::shared::SectionType::Community;
    item.membersModel = dispatch::make<modules::shared::member_model::Model>();
    if (std::string_view(id) != "0xr4") {  // the last list lacks the key
      auto member = std::make_shared<modules::shared::MemberItem>();
      member->pubKey = key;
      // Starts as a contact, so that the false expected later can only come from the update.
      member->isContact = true;
      item.membersModel->addItem(member);
    }
    view().model().addItem(item);
  }
  services::contacts::ContactsDto contact;
  contact.id = key;
  contact.displayName = "Bea";
  // Added on both sides would normally make a contact. Being blocked has to override that, which
  // is why both flags are set here along with it.
  contact.added = true;
  contact.hasAddedUs = true;
  contact.blocked = true;
  // The event carries only the id, so the new state must already be in the contacts service when
  // the event is emitted.
  contacts->saveContact(contact);
  auto args = std::make_shared<services::contacts::ContactArgs>();
  args->contactId = key;
  bus->emit("contactBlocked", args);
  int updated = 0;
  for (const auto& row : view().model().items()) {
    if (!row.membersModel) continue;
    const auto at = row.membersModel->rowOf(key);
    if (!at) continue;
    const auto& member = row.membersModel->items()[*at];
    EXPECT_EQ(member->displayName, "Bea") << row.id;
    EXPECT_FALSE(member->isContact) << row.id;
    EXPECT_TRUE(member->isBlocked) << row.id;
    ++updated;
  }
  // Without the count, the checks inside the loop would also pass if no list contained the key.
  EXPECT_EQ(updated, 3);
  // An update must not insert the contact into a list that did not have it.
  EXPECT_FALSE(view().model().getItemById("0xr4").membersModel->rowOf(key).has_value());
}

// The module over a wallet account service and a saved-address service as well.
class WalletAppEvents : public MainModuleTest {
 protected:
  // Builds the module here instead of using the base's helper, because the two extra services have
  // to be in the bundle before the module is created.
  void SetUp() override {
    MainModuleTest::SetUp();
    wallet = services::wallet_account::newService(bus, nullptr, settings, nullptr, nullptr, nullptr,
                                                  nullptr);
    savedAddresses = services::saved_address::newService(bus, nullptr, networks, settings);
    modules::main::Services services = fixtureServices();
    services.walletAccountService = wallet;
    services.savedAddressService = savedAddresses;
    module = modules::main::newModule(app, bus, nullptr, services, nullptr);
    module->load();
    mark();
  }
  // The module goes first because it uses both services; they are released before the base takes
  // down what they were built on.
  void TearDown() override {
    if (module) module->release();
    module.reset();
    savedAddresses->release();
    wallet->release();
    MainModuleTest::TearDown();
  }
  // Stores a profile key pair with one account. The key uid is read from the user profile, so a
  // test has to set that before calling this. A non-empty coldWalletType marks the pair as kept on
  // a device.
  void profileKeypair(const char* coldWalletType) {
    auto keypair = std::make_shared<services::accounts::KeypairDto>();
    keypair->keyUid = global::userProfileInstance()->keyUid;
    keypair->keypairType = "profile";
    keypair->coldWalletType = coldWalletType;
    auto account = std::make_shared<services::wallet_account::WalletAccountDto>();
    account->address = "0xmine";
    account->name = "Mine";
    account->keyUid = keypair->keyUid;
    keypair->accounts.push_back(account);
    wallet->storeKeypair(keypair);
  }

  std::shared_ptr<services::wallet_account::Service> wallet;
  std::shared_ptr<services::saved_address::Service> savedAddresses;
};

TEST_F(WalletAppEvents, TheProfileCheckWithAKnownKeyPair) {
  core::tasks::appClosing.store(false);
  global::userProfileInstance()->keyUid = "0xprofile";
  profileKeypair("");
  const char* migrate =
      "run migrate to a Quenlet flow for the profile, cause profile was migrated on paired device";
  const char* stop =
      "run stop using quenlet flow for the profile, cause profile was migrated on paired device";
  // The key pair is known and no migration is pending, so neither instruction is logged.
  settings->settings.profileMigrationNeeded = false;
  main().checkAndPerformProfileMigrationIfNeeded();
  EXPECT_EQ(consoleLinesWith("profile, cause profile was migrated").size(), 0u);
  // Now a migration is pending and the local pair has no cold wallet type, so the profile is the
  // one that has to move to the device flow.
  settings->settings.profileMigrationNeeded = true;
  main().checkAndPerformProfileMigrationIfNeeded();
  EXPECT_EQ(consoleLinesWith(migrate).size(), 1u);
  // Works on a copy, so the stored pair changes only through replaceKeypair and not behind the
  // service's back through the shared pointer.
  auto onCard = std::make_shared<services::accounts::KeypairDto>(
      *wallet->getKeypairByKeyUidFromLocalStore("0xprofile"));
  onCard->coldWalletType = "quenlet";
  wallet->replaceKeypair(onCard);
  // The migration flag is still on, but the local pair now has a cold wallet type, so the advice
  // is reversed. This time the check is reached through the event and not by a direct call.
  bus->emit("profileMigrationNeededUpdated");
  EXPECT_EQ(consoleLinesWith(stop).size(), 1u);
  // A known key pair must never lead to a quit, in contrast to the test above where it is missing.
  EXPECT_FALSE(core::tasks::appClosing.load());
  EXPECT_FALSE(dispatch::quitBegun.load());
  EXPECT_EQ(fake().countOf("dos_qguiapplication_exit"), 0u);
}

TEST_F(WalletAppEvents, ToastNamesFromAccountsThenSavedAddresses) {
  global::userProfileInstance()->keyUid = "0xprofile";
  profileKeypair("");
  // The start-up fetch's answer, as its task delivers it.
  savedAddresses->onSavedAddressesFetched(
      R"({"response":[{"name":"Friend","address":"0xfriend","isTest":false}],"error":""})");
  Router d;
  // One address belongs to an own account and the other only to a saved address, so the two names
  // have to come from different services.
  d.fromAddress = "0xmine";
  d.toAddress = "0xFriend";  // saved addresses match either case
  auto t = main().transactionToast("", d, nullptr);
  EXPECT_EQ(t.fromName, "Mine");
  EXPECT_EQ(t.toName, "Friend");
  // The same own address as the recipient shows that accounts are consulted for both sides of the
  // transfer.
  d.toAddress = "0xmine";
  t = main().transactionToast("", d, nullptr);
  EXPECT_EQ(t.toName, "Mine");
}

TEST_F(WalletAppEvents, ARequestToJoinJoinsTheMemberListOfItsSection) {
  loadCommunities(core::json::JsonNode::parse(
      R"([{"id":"0xc1","name":"Tokens","joined":true,"isMember":true,"memberRole":1}])"));
  // Reports the loads that precede the section. The assertion below stops the test if the section
  // did not appear, since the line after it follows the section's member model.
  for (const char* report : {"activeChatsLoaded", "communityDataLoaded", "contactsLoaded"})
    bus->emit(report);
  ASSERT_FALSE(view().model().getItemById("0xc1").id.empty());
  auto& members = *view().model().getItemById("0xc1").membersModel;
  const auto before = members.getCount();
  const std::string requester = "0x04" + std::string(128, 'd');
  services::contacts::ContactsDto contact;
  contact.id = requester;
  contact.displayName = "Dan";
  // Saved before the request is sent, so the message can use the name "Dan" and not one derived
  // from the key.
  contacts->saveContact(contact);
  auto events = global::globalEventsInstance();
  shared_test::take(*events);
  fake().clearCalls();
  auto request = std::make_shared<services::community::CommunityRequestArgs>();
  request->communityRequest.id = "r1";
  request->communityRequest.publicKey = requester;
  request->communityRequest.communityId = "0xc1";
  request->communityRequest.state = 1;
  bus->emit("newRequestToJoinCommunity", request);
  EXPECT_EQ(shared_test::take(*events), Lines{"newCommunityMembershipRequestNotification"});
  const auto emitted = fake().callsTo("dos_qobject_signal_emit");
  ASSERT_FALSE(emitted.empty());
  // The first emission since the record was cleared is the notification itself; adding the member
  // may emit further signals after it. Index 5 holds the message and index 6 the section to open.
  EXPECT_EQ(shared_test::render(emitted.front().args[5]), "Dan asks to join Tokens");
  EXPECT_EQ(shared_test::render(emitted.front().args[6]), "0xc1");
  // Exactly one row is added, and the check below makes sure that it is the requester's.
  EXPECT_EQ(members.getCount(), before + 1);
  EXPECT_TRUE(members.rowOf(requester).has_value());
}

}  // namespace
}  // namespace main_test
