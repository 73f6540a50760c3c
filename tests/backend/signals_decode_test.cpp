/*
 * Feeds raw signal JSON through the text parser and the decoder, and checks the typed records that
 * come out, the failures that stop a whole signal, and the damage that costs a single element or
 * member. A table with one sample per signal type drives two tests: one sends each sample through
 * receiveSignal and an EventEmitter, the other decodes it directly and compares its class with the
 * compile-time tags. The later tests pass hand-written texts to decodeAs or failureOf. The fixture
 * silences logging first, so a test that counts log lines opens a ConsoleCapture before it
 * decodes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <typeindex>
#include <utility>

#include "backend/event_emitter.h"
#include "backend/signals/community_signals.h"
#include "backend/signals/decode.h"
#include "backend/signals/message_signal.h"
#include "backend/signals/node_signals.h"
#include "backend/signals/signal_event.h"
#include "backend/signals/wallet_signal.h"
#include "backend/signals_manager.h"
#include "core/logging/log.h"
#include "support/console_capture.h"

namespace backend::signals {

using namespace core::json;
namespace {

using Check = std::function<void(const SignalPtr&)>;

// Builds a check that the record is a T and then runs the optional field checks on it. The generic
// lambdas in the table become std::function<void(const T&)>, so their "auto&" is a const T&.
template <class T>
Check is(std::function<void(const T&)> more = nullptr) {
  return [more](const SignalPtr& record) {
    auto typed = std::dynamic_pointer_cast<T>(record);
    // A failed ASSERT leaves this lambda only, before the null pointer would be dereferenced; the
    // loop that called the check goes on with its next row.
    ASSERT_TRUE(typed) << "wrong record type";
    if (more) more(*typed);
  };
}

// Exactly the base record, no subclass.
Check plain() {
  return [](const SignalPtr& record) {
    ASSERT_TRUE(record);
    // typeid of a reference to a polymorphic object gives the dynamic class, so a record of a
    // derived class fails here, where a dynamic cast to Signal would accept it.
    const Signal& value = *record;
    EXPECT_EQ(typeid(value), typeid(Signal));
  };
}

// One sample signal and the check for the record it must decode to. Both table tests turn it into
// JSON with signalText.
struct Case {
  // Needs the exact spelling of the type, not just one that parseEnum accepts, because the bus
  // test subscribes to "signal:" plus this text. "connector.sign" would parse, but the event goes
  // out as "signal:connector.Sign".
  const char* type;
  // A null pointer and the text "null" are different inputs: the first sends no member at all, the
  // second an explicit JSON null.
  const char* event;  // the "event" member's JSON; nullptr: no "event"
  Check check;
};

// Holds exactly one row per SignalType. The row count and the set of distinct types are both
// compared with kSignalTypeCount, so a new type without a row fails, and so does a repeated row
// that hides a missing one. Row order is free, since the tag test looks tags up by the parsed
// type.
const Case kCases[] = {
    {"messages.new", R"({"messages":[{"id":"m1"}]})",
     is<MessageSignal>([](auto& s) { EXPECT_EQ(s.messages.at(0).id, "m1"); })},
    {"message.delivered", R"({"chatID":"c","messageID":"m"})",
     is<MessageDeliveredSignal>([](auto& s) {
       EXPECT_EQ(s.chatId, "c");
       EXPECT_EQ(s.messageId, "m");
     })},
    {"wallet", R"({"type":"new-transfers","accounts":["0x1"],"blockNumber":7})",
     is<WalletSignal>([](auto& s) {
       // eventType comes from the "type" inside the event; the outer "type" only selects the
       // decoder.
       EXPECT_EQ(s.eventType, "new-transfers");
       EXPECT_EQ(s.blockNumber, 7);
       EXPECT_EQ(s.accounts, (std::vector<std::string>{"0x1"}));
     })},
    {"wallet.sign.transactions", R"(["h1","h2"])",
     is<WalletSignal>([](auto& s) { EXPECT_EQ(s.txHashes.size(), 2u); })},
    {"wallet.router.sending-transactions-started", R"({"uuid":"u"})", is<WalletSignal>([](auto& s) {
       // The nested records are held by pointer and stay empty when the event lacks them, so
       // presence is asserted before the fields are read.
       ASSERT_TRUE(s.routerTransactionsSendingDetails);
       EXPECT_EQ(s.routerTransactionsSendingDetails->uuid, "u");
     })},
    {"wallet.router.sign-transactions",
     R"({"sendDetails":{"uuid":"u"},"signingDetails":{"address":"0xa","signOnQuenlet":true,"hashes":["h"]}})",
     is<WalletSignal>([](auto& s) {
       ASSERT_TRUE(s.routerTransactionsForSigning);
       ASSERT_TRUE(s.routerTransactionsForSigning->signingDetails);
       EXPECT_EQ(s.routerTransactionsForSigning->signingDetails->address, "0xa");
       EXPECT_TRUE(s.routerTransactionsForSigning->signingDetails->signOnQuenlet);
       EXPECT_EQ(s.routerTransactionsForSigning->sendDetails->uuid, "u");
     })},
    {"wallet.router.transactions-sent", R"({"sentTransactions":[{"hash":"0xh"}]})",
     is<WalletSignal>([](auto& s) {
       ASSERT_TRUE(s.routerSentTransactions);
       EXPECT_EQ(s.routerSentTransactions->sentTransactions.at(0)->hash, "0xh");
       // The event has no "sendDetails", which leaves the pointer empty instead of failing the
       // signal.
       EXPECT_FALSE(s.routerSentTransactions->sendDetails);
     })},
    {"wallet.transaction.status-changed", R"({"x":1})", is<WalletSignal>()},
    {"wallet.suggested.routes",
     R"({"Uuid":"u","Route":[{"ProcessorName":"Hop","FromChain":{"chainId":1},"ToChain":{"chainId":10},"FromToken":{"symbol":"ETH"},"ToToken":{},"SuggestedNonEIP1559Fees":null,"SuggestedLevelsForMaxFeesPerGas":{"low":"0x1"},"AmountIn":"0x2a"}],"ErrorResponse":{"details":"d","code":"c"},"UpdatedPrices":{"ETH":3,"DAI":1.5}})",
     is<WalletSignal>([](auto& s) {
       EXPECT_EQ(s.uuid, "u");
       // The raw route is kept as compact JSON beside the decoded paths, with members in received
       // order. The first 25 characters run up to the quote that opens the second member name.
       EXPECT_EQ(s.bestRouteRaw.substr(0, 25), R"([{"ProcessorName":"Hop",")");
       ASSERT_EQ(s.bestRoute.size(), 1u);
       EXPECT_EQ(s.bestRoute[0]->processorName, "Hop");
       EXPECT_EQ(s.bestRoute[0]->toChain.chainId, 10);
       EXPECT_EQ(s.bestRoute[0]->fromToken.symbol, "ETH");
       // Amounts arrive as hexadecimal text: "0x2a" is 2 * 16 + 10 = 42.
       EXPECT_EQ(s.bestRoute[0]->amountIn, core::types::UInt256(42));
       EXPECT_EQ(s.bestRoute[0]->suggestedLevelsForMaxFeesPerGas->low, core::types::UInt256(1));
       // The two members of "ErrorResponse" are flattened into the signal: "details" becomes error
       // and "code" becomes errorCode.
       EXPECT_EQ(s.error, "d");
       EXPECT_EQ(s.errorCode, "c");
       ASSERT_EQ(s.updatedPrices.size(), 2u);
       // Prices are a list of pairs in the order received, so ETH stays before DAI. The JSON
       // integer 3 is read as the double 3.0.
       EXPECT_EQ(s.updatedPrices[0], (std::pair<std::string, double>{"ETH", 3.0}));
       EXPECT_EQ(s.updatedPrices[1].second, 1.5);
     })},
    {"wallet.token-lists.updated", R"({})", is<WalletSignal>()},
    {"networks.blockchainHealthChanged",
     R"({"status":{"name":"all","last_success_at":1,"last_error_at":2,"status":"up","total_duration_ms":3,"total_requests":4,"total_timeout_count":5,"total_error_count":6},
         "statusPerChain":{"1":{"name":"main","last_success_at":1,"last_error_at":0,"status":"dOwN","total_duration_ms":0,"total_requests":0,"total_timeout_count":0,"total_error_count":0}},
         "statusPerChainPerProvider":{"10":{"infura":{"name":"infura","last_success_at":1,"last_error_at":0,"last_error":"e","status":"unknown","total_duration_ms":0,"total_requests":0,"total_timeout_count":0,"total_error_count":9}}}})",
     is<BlockchainHealthChangedSignal>([](auto& s) {
       ASSERT_TRUE(s.fullStatus);
       EXPECT_EQ(s.fullStatus->status->status, ProviderStatusValue::up);
       EXPECT_EQ(s.fullStatus->status->totalErrorCount, 6);
       // The chain key "1" is turned into the number 1. The status text "dOwN" matches because
       // only its first letter is compared with case; "Up" for "up" is refused in the Failures
       // test.
       EXPECT_EQ(s.fullStatus->statusPerChain.at(1)->status, ProviderStatusValue::down);
       // Two levels of map: the outer key is a chain id converted from text, the inner key is the
       // provider name as it stands.
       auto& provider = s.fullStatus->statusPerChainPerProvider.at(10).at("infura");
       EXPECT_EQ(provider->lastError, "e");
       EXPECT_EQ(provider->totalErrorCount, 9);
     })},
    {"node.ready", R"({})", is<NodeSignal>()},
    {"node.crashed", R"({"error":"boom"})",
     is<NodeSignal>([](auto& s) { EXPECT_EQ(s.error, "boom"); })},
    {"node.started", nullptr, is<NodeSignal>()},
    {"node.stopped", "null", is<NodeSignal>()},
    {"node.login", R"({"error":"","account":{"name":"Alice","key-uid":"0xk"},"settings":null})",
     is<NodeSignal>([](auto& s) {
       // The null "settings" beside the account does not stop the node signal from being read.
       EXPECT_EQ(s.account.name, "Alice");
       EXPECT_EQ(s.account.keyUid, "0xk");
     })},
    {"envelope.sent", R"({"ids":["a","b"]})", is<EnvelopeSentSignal>([](auto& s) {
       EXPECT_EQ(s.messageIds, (std::vector<std::string>{"a", "b"}));
     })},
    {"envelope.expired", R"({"ids":["x",5]})", is<EnvelopeExpiredSignal>([](auto& s) {
       // The number 5 is not dropped but becomes an empty string, so the list keeps its length and
       // the positions of the other ids.
       EXPECT_EQ(s.messageIds, (std::vector<std::string>{"x", ""}));
     })},
    {"mailserver.request.completed", R"({"requestID":"r","errorMessage":"bad"})",
     is<MailserverRequestCompletedSignal>([](auto& s) {
       EXPECT_EQ(s.requestID, "r");
       // error is a flag, set here because an "errorMessage" is present; CommunityAndNodeRules
       // shows it false when that member is missing.
       EXPECT_TRUE(s.error);
     })},
    {"mailserver.request.expired", nullptr, is<MailserverRequestExpiredSignal>()},
    {"discovery.started", nullptr, plain()},
    {"discovery.stopped", R"({})", plain()},
    {"discovery.summary", R"([{"enode":"e1"},{"enode":"e2"}])",
     is<DiscoverySummarySignal>([](auto& s) {
       // Each array element is an object, of which only the "enode" text is kept.
       EXPECT_EQ(s.enodes, (std::vector<std::string>{"e1", "e2"}));
     })},
    {"subscriptions.data", R"({"a":1})", plain()},
    {"subscriptions.error", nullptr, plain()},
    {"whisper.filter.added",
     R"({"filters":[{"chatId":"c","listen":true,"topic":"t","filterId":"f","identity":"i","symKeyId":"s"}]})",
     is<WhisperFilterSignal>([](auto& s) {
       ASSERT_EQ(s.filters.size(), 1u);
       EXPECT_EQ(s.filters[0].chatId, "c");
       EXPECT_TRUE(s.filters[0].listen);
       EXPECT_EQ(s.filters[0].topic, "t");
     })},
    {"community.found", R"({"id":"0xc","name":"Club"})",
     is<CommunitySignal>([](auto& s) { EXPECT_EQ(s.community.name, "Club"); })},
    {"curated.communities.update",
     R"({"communities":{"k1":{"id":"a"},"k2":{"id":"b"}},"unknownCommunities":["0xab",5]})",
     is<CuratedCommunitiesSignal>([](auto& s) {
       // On the wire the communities are an object keyed by id. Its values become a list in
       // received order and the keys are dropped: "k2" leads to the record at index 1, whose id is
       // "b".
       ASSERT_EQ(s.communities.size(), 2u);
       EXPECT_EQ(s.communities[1].id, "b");
       EXPECT_EQ(s.unknownCommunities, (std::vector<std::string>{"0xab", ""}));
     })},
    {"tevuv2.peerstats", R"({"peers":{"p1":{},"p2":1}})", is<PeerStatsSignal>([](auto& s) {
       // The peers are the member names alone. Their values are not looked at, so "p2" counts
       // although its value is a number and not an object.
       EXPECT_EQ(s.peers, (std::vector<std::string>{"p1", "p2"}));
     })},
    {"history.request.started", R"({"numBatches":3})",
     is<HistoryRequestStartedSignal>([](auto& s) { EXPECT_EQ(s.numBatches, 3); })},
    {"history.request.completed", nullptr, is<HistoryRequestCompletedSignal>()},
    {"history.request.failed", nullptr, plain()},
    {"history.request.success", nullptr, plain()},
    {"mailserver.available", R"({"address":"enode://a"})",
     is<MailserverAvailableSignal>([](auto& s) { EXPECT_EQ(s.address, "enode://a"); })},
    {"mailserver.changed", R"({"address":"a","id":"i"})",
     is<MailserverChangedSignal>([](auto& s) { EXPECT_EQ(s.id, "i"); })},
    {"mailserver.not.working", nullptr, is<MailserverNotWorkingSignal>()},
    {"community.historyArchivesProtocolEnabled", R"({"communityId":"c","from":5,"to":"x"})",
     is<HistoryArchivesSignal>([](auto& s) {
       // "from" is stored as begin. The text "x" for "to" is the wrong kind for a number and reads
       // as 0 without failing the signal.
       EXPECT_EQ(s.begin, 5);
       EXPECT_EQ(s.to, 0);
     })},
    {"community.historyArchivesProtocolDisabled", R"({})", is<HistoryArchivesSignal>()},
    {"community.creatingHistoryArchives", R"({})", is<HistoryArchivesSignal>()},
    {"community.historyArchivesCreated", R"({"to":9})",
     is<HistoryArchivesSignal>([](auto& s) { EXPECT_EQ(s.to, 9); })},
    {"community.noHistoryArchivesCreated", R"({})", is<HistoryArchivesSignal>()},
    {"community.historyArchivesSeeding", R"({})", is<HistoryArchivesSignal>()},
    {"community.historyArchivesUnseeded", R"({})", is<HistoryArchivesSignal>()},
    {"community.historyArchiveDownloaded", R"({"communityId":"c"})", is<HistoryArchivesSignal>()},
    {"community.downloadingHistoryArchivesStarted", R"({"communityId":"c","from":4})",
     is<HistoryArchivesSignal>([](auto& s) {
       EXPECT_EQ(s.communityId, "c");
       EXPECT_EQ(s.begin, 0);  // only the community id is read
     })},
    {"community.downloadingHistoryArchivesFinished", R"({"communityId":"c"})",
     is<HistoryArchivesSignal>([](auto& s) { EXPECT_EQ(s.communityId, "c"); })},
    {"community.importingHistoryArchiveMessages", R"({"communityId":"c"})",
     is<HistoryArchivesSignal>()},
    {"update.available", R"({"available":true,"version":"2.0","url":"https://u"})",
     is<UpdateAvailableSignal>([](auto& s) {
       EXPECT_TRUE(s.available);
       EXPECT_EQ(s.version, "2.0");
     })},
    {"community.discordCategoriesAndChannelsExtracted",
     R"({"discordCategories":[{"id":"c1","name":"General"},7],"discordChannels":[{"id":"ch","categoryId":"c1","name":"n","topic":"about","filePath":"/f"}],"errors":{"e1":{"code":2,"message":"m"}}})",
     is<DiscordCategoriesAndChannelsExtractedSignal>([](auto& s) {
       // The element 7 is not an object, yet it stays in the list as a record with empty fields.
       // This differs from elements whose reader throws, which are left out.
       ASSERT_EQ(s.categories.size(), 2u);
       EXPECT_EQ(s.categories[1].id, "");
       // A channel's "topic" on the wire is its description in the record.
       EXPECT_EQ(s.channels.at(0).description, "about");
       EXPECT_EQ(s.oldestMessageTimestamp, 0);
       ASSERT_EQ(s.errors.size(), 1u);
       // The error map becomes a list of pairs, with the map key as first and the decoded error as
       // second.
       EXPECT_EQ(s.errors[0].first, "e1");
       EXPECT_EQ(s.errors[0].second.code, 2);
     })},
    {"status.updates.timedout", R"([{"publicKey":"0xp","statusType":1,"clock":5,"text":"t"}])",
     is<StatusUpdatesTimedoutSignal>([](auto& s) {
       ASSERT_EQ(s.statusUpdates.size(), 1u);
       EXPECT_EQ(s.statusUpdates[0].clock, 5);
     })},
    {"community.discordCommunityImportFinished", R"({"communityId":"c"})",
     is<DiscordCommunityImportFinishedSignal>([](auto& s) { EXPECT_EQ(s.communityId, "c"); })},
    {"community.discordCommunityImportProgress",
     R"({"importProgress":{"communityId":"c","communityName":"n","progress":3,"stopped":true,"communityImages":{"thumbnail":{"uri":"t"}},"tasks":[{"type":"import","progress":0.5}]}})",
     is<DiscordCommunityImportProgressSignal>([](auto& s) {
       EXPECT_EQ(s.progress, 3.0);
       EXPECT_TRUE(s.stopped);
       // Here the images are an object keyed by size name, and the value taken is "uri". The
       // backed-up profile below uses a list with "type" and "localUrl" instead.
       EXPECT_EQ(s.communityImages.thumbnail, "t");
       ASSERT_EQ(s.tasks.size(), 1u);
       EXPECT_EQ(s.tasks[0].progress, 0.5);
     })},
    {"community.discordCommunityImportCancelled", R"({"communityId":"c"})",
     is<DiscordCommunityImportCancelledSignal>()},
    {"community.discordCommunityImportCleanedUp", R"({"communityId":"c"})",
     is<DiscordCommunityImportCleanedUpSignal>()},
    {"community.discordChannelImportFinished", R"({"communityId":"c","channelId":"ch"})",
     is<DiscordChannelImportFinishedSignal>([](auto& s) { EXPECT_EQ(s.channelId, "ch"); })},
    {"community.discordChannelImportProgress",
     R"({"importProgress":{"channelId":"ch","channelName":"n","currentChunk":2,"tasks":[]}})",
     is<DiscordChannelImportProgressSignal>([](auto& s) { EXPECT_EQ(s.currentChunk, 2); })},
    {"community.discordChannelImportCancelled", R"({"channelId":"ch"})",
     is<DiscordChannelImportCancelledSignal>()},
    {"community.memberReevaluationStatus", R"({"communityId":"c","status":2})",
     is<CommunityMemberReevaluationStatusSignal>(
         [](auto& s) { EXPECT_EQ(s.status, ReevaluationStatus::Done); })},
    {"backedup.profile",
     R"({"backedUpProfile":{"displayName":"Bob","images":[{"type":"thumbnail","localUrl":"u"}]}})",
     is<BackedUpProfileSignal>([](auto& s) {
       EXPECT_EQ(s.backedUpProfile.displayName, "Bob");
       // The list entry is placed by its "type": "thumbnail" fills the thumbnail field with that
       // entry's "localUrl".
       EXPECT_EQ(s.backedUpProfile.images.thumbnail, "u");
     })},
    {"backedup.settings", R"({"backedUpSettings":{"name":"currency","value":"usd"}})",
     is<BackedUpSettingsSignal>(
         [](auto& s) { EXPECT_EQ(s.backedUpSettingField.name, "currency"); })},
    {"backup.local.completed", R"({"fileName":"b.bkp"})",
     is<LocalBackupCompletedSignal>([](auto& s) { EXPECT_EQ(s.fileName, "b.bkp"); })},
    {"localPairing", R"({"type":"transfer-success","action":2})",
     is<LocalPairingSignal>([](auto& s) {
       EXPECT_EQ(s.eventType, LocalPairingEventType::EventTransferSuccess);
       EXPECT_EQ(s.action, LocalPairingAction::ActionPairingAccount);
     })},
    {"db.reEncryption.started", nullptr, plain()},
    {"db.reEncryption.finished", nullptr, plain()},
    {"communityToken.communityTokenTransactionStatusChanged",
     R"({"sendType":1,"success":true,"hash":"0xh","ownerToken":{"address":"0xo"},"errorString":""})",
     is<CommunityTokenTransactionStatusChangedSignal>([](auto& s) {
       EXPECT_TRUE(s.success);
       EXPECT_EQ(s.ownerToken.address, "0xo");
       // Only the owner token is in the event; the token that is absent decodes to an empty
       // record, not to a failure.
       EXPECT_EQ(s.communityToken.address, "");
     })},
    {"communityToken.communityTokenAction",
     R"({"communityToken":{"address":"0xt"},"actionType":2})",
     is<CommunityTokenActionSignal>([](auto& s) {
       EXPECT_EQ(s.actionType, CommunityTokenActionType::Burn);
       EXPECT_EQ(s.communityToken.address, "0xt");
     })},
    {"connector.sendRequestAccounts",
     R"({"url":"u","name":"n","iconUrl":"i","requestId":"r","clientId":"c"})",
     is<ConnectorSendRequestAccountsSignal>([](auto& s) { EXPECT_EQ(s.clientId, "c"); })},
    {"connector.sendTransaction", R"({"url":"u","chainId":10,"txArgs":"{}"})",
     is<ConnectorSendTransactionSignal>([](auto& s) { EXPECT_EQ(s.chainId, 10); })},
    {"connector.dAppPermissionGranted",
     R"({"url":"u","chains":[{"chainId":1}],"sharedAccount":"0xa"})",
     is<ConnectorDAppPermissionGrantedSignal>(
         [](auto& s) { EXPECT_EQ(s.chains, R"([{"chainId":1}])"); })},
    {"connector.dAppPermissionRevoked", R"({"url":"u"})",
     is<ConnectorDAppPermissionRevokedSignal>()},
    {"connector.Sign", R"({"challenge":"ch","address":"0xa","method":"personal_sign"})",
     is<ConnectorSignSignal>([](auto& s) { EXPECT_EQ(s.signMethod, "personal_sign"); })},
    {"connector.dAppChainIdSwitched", R"({"url":"u","chainId":"0x1"})",
     is<ConnectorDAppChainIdSwitchedSignal>([](auto& s) { EXPECT_EQ(s.chainId, "0x1"); })},
    {"connector.dAppAccountChanged", R"({"sharedAccount":"0xb"})",
     is<ConnectorDAppAccountChangedSignal>()},
    {"connector.wcSessionProposal", R"({"requestId":"7","uri":"wc:x","proposal":"p"})",
     is<ConnectorWCSessionProposalSignal>([](auto& s) { EXPECT_EQ(s.requestId, "7"); })},
    {"connector.wcSessionRequest", R"({"topic":"t","requestId":77,"requestJson":"{}"})",
     is<ConnectorWCSessionRequestSignal>([](auto& s) { EXPECT_EQ(s.requestId, 77); })},
    {"connector.wcSessionDelete", R"({"topic":"t","dappUrl":"https://d"})",
     is<ConnectorWCSessionDeleteSignal>([](auto& s) { EXPECT_EQ(s.dappUrl, "https://d"); })},
    {"local.message.backup.done", nullptr, plain()},
    {"mediaserver.started", nullptr, plain()},
    {"Unknown", nullptr, plain()},
};

// Wraps a type and an optional event in the outer signal object. ("node.stopped", "null") gives
// {"type":"node.stopped","event":null}, while a null pointer gives {"type":"node.started"} for
// that type. The type is inserted without escaping and the event must already be JSON.
std::string signalText(const char* type, const char* event) {
  std::string text = std::string(R"({"type":")") + type + "\"";
  if (event != nullptr) text += std::string(R"(,"event":)") + event;
  return text + "}";
}

class SignalsDecode : public ::testing::Test {
 protected:
  void SetUp() override {
    // Many cases below provoke errors on purpose, and this level keeps their lines out of the test
    // output. A test that needs those lines names a lower level in its ConsoleCapture.
    core::logging::setMinLevels(core::logging::LogLevel::FATAL, core::logging::LogLevel::FATAL);
  }
};

// Takes each sample along the full path: text, decoder, bus, handler. The handler sits on the name
// built from the row's text, so a record sent under another event name leaves the list empty.
TEST_F(SignalsDecode, EveryTypeGivesItsRecordUnderItsEventName) {
  ASSERT_EQ(std::size(kCases), kSignalTypeCount);
  std::set<std::string> covered;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.type);
    covered.insert(c.type);
    SignalType type = parseEnum(c.type);
    // The bus, lifetime and list are new for each row, so a handler from an earlier row cannot add
    // to this row's count.
    EventEmitter bus;
    Lifetime lifetime;
    std::vector<SignalPtr> got;
    // The handler writes to a local list by reference, and the count is checked right after
    // receiveSignal returns. Delivery therefore has to happen inside that call, not later from a
    // queue.
    bus.on(std::string("signal:") + c.type, newUuid(), lifetime,
           [&](const ArgsPtr& args) { got.push_back(argsAs<Signal>(args)); });
    receiveSignal(bus, signalText(c.type, c.event));
    // Exactly one delivery: zero means the wrong event name or a failed decode, two means a
    // repeated emit.
    ASSERT_EQ(got.size(), 1u);
    // Guards the field reads below in case the arguments do not convert to a Signal.
    ASSERT_TRUE(got[0]);
    EXPECT_EQ(got[0]->signalType, type);
    // The text form stays empty on these records, the "Unknown" row included; the type is carried
    // by the enum member alone.
    EXPECT_EQ(got[0]->signalTypeStr, "");
    c.check(got[0]);
  }
  // Together with the size check at the top this rules out duplicates: a repeated row would keep
  // the size right but leave the set one short.
  EXPECT_EQ(covered.size(), kSignalTypeCount);
}

// For each type, in its order: the record its tag names and the name its tag gives.
template <std::size_t... I>
std::vector<std::pair<std::type_index, std::string_view>> tagsOf(std::index_sequence<I...>) {
  // The pack expands in index order, so the entry at position i describes the member with value i.
  // That lets the test below index this list with a parsed type.
  return {{typeid(SignalRecord<static_cast<SignalType>(I)>),
           signalEvent<static_cast<SignalType>(I)>.name}...};
}

// Compares two sources of the same fact: the compile-time mapping from type to record and event
// name, and what the decoder builds at run time. A type whose tag names one class while the
// decoder makes another fails here.
TEST_F(SignalsDecode, EveryTypesTagNamesTheRecordTheDecoderBuildsAndItsEvent) {
  const auto tags = tagsOf(std::make_index_sequence<kSignalTypeCount>());
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.type);
    const SignalType type = parseEnum(c.type);
    // The enum value is the index into the tag list; at() throws instead of reading past the end
    // if the two ever disagree in length.
    const auto& [record, name] = tags.at(static_cast<std::size_t>(type));
    EXPECT_EQ(name, toEventName(type));
    const SignalPtr decoded = decodeText(signalText(c.type, c.event));
    ASSERT_TRUE(decoded);
    // typeid needs the object, not the shared pointer, whose static type is the same for every
    // record.
    const Signal& value = *decoded;
    EXPECT_EQ(std::type_index(typeid(value)), record);
  }
}

// Decodes a signal text, or gives the failure's message.
std::string failureOf(const std::string& text) {
  // The parse result is dereferenced without a check, so the text must be well-formed JSON. Only
  // failures raised after parsing are reported here; refused JSON is tested through
  // parseSignalText itself.
  try {
    decode(*parseSignalText(text));
  } catch (const std::exception& e) {
    return e.what();
  }
  // A marker that differs from the expected messages, so a text that decodes by mistake shows up
  // as a plain mismatch.
  return "(decoded)";
}

// Lists the inputs that stop a whole signal with an exception: an unusable type, a missing
// required member, or an unknown enum text.
TEST_F(SignalsDecode, Failures) {
  struct Failure {
    // A complete signal text, well-formed JSON in each row, since failureOf needs it to parse.
    const char* text;
    const char* message;
  } cases[] = {
      {R"({"event":{}})", "Unknown signal received: "},
      {R"({"type":5})", "Unknown signal received: "},
      {R"({"type":"Messages.new"})", "Unknown signal received: Messages.new"},
      {R"({"type":"nope"})", "Unknown signal received: nope"},
      {R"([1,2])", "Unknown signal received: "},
      {R"({"type":"message.delivered"})", "key not found: event"},
      {R"({"type":"message.delivered","event":{"chatID":"c"}})", "key not found: messageID"},
      {R"({"type":"curated.communities.update","event":{"communities":{}}})",
       "key not found: unknownCommunities"},
      {R"({"type":"tevuv2.peerstats","event":{}})", "key not found: peers"},
      {R"({"type":"wallet","event":{"type":"x"}})", "key not found: accounts"},
      {R"({"type":"wallet","event":{"accounts":[]}})", "key not found: type"},
      {R"({"type":"community.discordCommunityImportProgress","event":{"importProgress":{"communityImages":{}}}})",
       "key not found: tasks"},
      {R"({"type":"update.available","event":{"available":true}})", "key not found: version"},
      {R"({"type":"networks.blockchainHealthChanged","event":{"status":{"name":"a","last_success_at":1,"last_error_at":1,"status":"Up","total_duration_ms":0,"total_requests":0,"total_timeout_count":0,"total_error_count":0},"statusPerChain":{},"statusPerChainPerProvider":{}}})",
       "Invalid enum value: Up"},
  };
  // When the type is absent, not a string, or the outer value is an array, the message ends with
  // an empty name. "Messages.new" fails because its first letter has the wrong case. For missing
  // members the message gives the one the reader stopped at: "message.delivered" with only
  // "chatID" reports "messageID", and without an event it reports "event".
  for (const auto& c : cases) EXPECT_EQ(failureOf(c.text), c.message) << c.text;

  // Wrong kinds where an array or object is required fail too.
  for (const char* text : {
           R"({"type":"messages.new","event":[1]})",
           R"({"type":"envelope.sent","event":{"ids":"x"}})",
           R"({"type":"envelope.sent","event":[]})",
           R"({"type":"wallet","event":{"type":"t","accounts":"0x1"}})",
           R"({"type":"wallet","event":[]})",
           R"({"type":"localPairing","event":"x"})",
           R"({"type":"whisper.filter.added","event":{"filters":{}}})",
       }) {
    // Only the fact of failing is pinned for these wrong kinds, not the wording, so a change of
    // the message text does not break them.
    EXPECT_NE(failureOf(text), "(decoded)") << text;
  }
  // An element of a list or map that cannot be read is left out instead (below), and so is a
  // list of "messages.new" of another kind.
}

// Parses and decodes a text and casts the record to T. The text must be well-formed JSON, and an
// exception from the decoder passes through and fails the calling test.
template <class T>
std::shared_ptr<T> decodeAs(const std::string& text) {
  auto record = std::dynamic_pointer_cast<T>(decode(*parseSignalText(text)));
  // EXPECT is used because an ASSERT can only return from a void function. A record of another
  // class therefore comes back as null, and callers need their own ASSERT to stop before reading
  // fields.
  EXPECT_TRUE(record) << text;
  return record;
}

// Covers the members whose wire shape differs from the stored one, and what elements of the wrong
// kind turn into.
TEST_F(SignalsDecode, MessageSignalLists) {
  auto s = decodeAs<MessageSignal>(
      R"({"type":"messages.new","event":{
        "deletedMessages":{"a":["m1","m2"],"b":[]},
        "removedChats":[5,"x"],
        "clearedHistories":[{"chatId":"c","clearedAt":9},3],
        "removedMessages":[{"chatId":"c","messageId":"m","deletedBy":"d"}],
        "currentStatus":{"publicKey":"0xp","clock":1},
        "updatedProfileShowcaseContactIDs":["k"],
        "installations":[{"id":"i"}],
        "watchOnlyAccounts":[{"address":"0xw"}],
        "settings":[{"name":"n","value":1}]}})");
  ASSERT_TRUE(s);
  // The object from chat id to message ids becomes a list of pairs in received order. The chat "b"
  // is kept although its id list is empty.
  ASSERT_EQ(s->deletedMessages.size(), 2u);
  EXPECT_EQ(s->deletedMessages[0].first, "a");
  EXPECT_EQ(s->deletedMessages[0].second, (std::vector<std::string>{"m1", "m2"}));
  EXPECT_EQ(s->deletedMessages[1].first, "b");
  EXPECT_TRUE(s->deletedMessages[1].second.empty());
  // A number in a list of texts reads as an empty string and keeps its place, so "x" is still at
  // index 1.
  EXPECT_EQ(s->removedChats, (std::vector<std::string>{"", "x"}));
  // The stray 3 gives a second record with default fields instead of being skipped.
  ASSERT_EQ(s->clearedHistories.size(), 2u);
  EXPECT_EQ(s->clearedHistories[0].chatId, "c");
  EXPECT_EQ(s->clearedHistories[0].clearedAt, 9);
  EXPECT_EQ(s->clearedHistories[1].chatId, "");
  EXPECT_EQ(s->removedMessages.at(0).deletedBy, "d");
  // "currentStatus" is a single object on the wire but is stored as a list of zero or one entry,
  // so an absent status can be told from an empty one.
  ASSERT_EQ(s->currentStatus.size(), 1u);
  EXPECT_EQ(s->currentStatus[0].publicKey, "0xp");
  EXPECT_EQ(s->installations.at(0)->id, "i");
  EXPECT_EQ(s->watchOnlyAccounts.at(0)->address, "0xw");
  EXPECT_EQ(s->settings.at(0).value, 1);

  // A signal with no "event" at all decodes to an empty record. An explicit null event is refused,
  // as the end of AMessageSignalMemberOfTheWrongKindIsLeftOutAlone shows.
  auto empty = decodeAs<MessageSignal>(R"({"type":"messages.new"})");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->messages.empty());
  EXPECT_TRUE(empty->currentStatus.empty());
}

// Uses one element per list with enough members to show the renamed, converted and derived fields
// of each record.
TEST_F(SignalsDecode, MessageSignalReadsTheFullRecords) {
  auto s = decodeAs<MessageSignal>(R"({"type":"messages.new","event":{
        "contacts":[{"id":"0x04a","ensVerified":true,"name":"a.eth","Removed":true,
                     "contactRequestState":1,"emojiHash":["x"]}],
        "messages":[{"id":"m1","chatId":"c1","from":"0xs","deleted":true,"contentType":7,
                     "links":null,"parsedText":[{"type":"paragraph","children":[
                       {"type":"mention","literal":"0x04a"}]}]}],
        "chats":[{"id":"abc","communityId":"0x02","chatType":6,"canPost":false,
                  "lastMessage":{"id":"m0"},"members":{"0x04a":{"role":1,"joined":true}}}],
        "pinMessages":[{"chat_id":"c1","message_id":"m1","from":"0xp","pinned":true}],
        "emojiReactions":[{"id":"r","messageId":"m1","emoji":"👍","clock":3}],
        "statusUpdates":[{"publicKey":"0x04a","statusType":3,"clock":9}],
        "currentStatus":{"statusType":9},
        "bookmarks":[{"url":"https://b","name":"B","imageUrl":"i"}],
        "activityCenterNotifications":[{"id":"n","type":1,"lastMessage":{"id":"m1"}}],
        "identityImages":{"thumbnail":{"localUrl":"t","uri":"u"}}}})");
  ASSERT_TRUE(s);
  const auto& contact = s->contacts.at(0);
  EXPECT_EQ(contact.name, "a.eth");
  // This member name starts with a capital letter on the wire, unlike its neighbours.
  EXPECT_TRUE(contact.removed);
  EXPECT_EQ(contact.contactRequestState, services::contacts::ContactRequestState::Mutual);
  // The hash list is stored as its JSON text, not as a list of strings.
  EXPECT_EQ(contact.emojiHash, R"(["x"])");
  const auto& message = s->messages.at(0);
  // The message is marked deleted but names no deleter, so the sender "0xs" is taken as the one
  // who deleted it.
  EXPECT_EQ(message.deletedBy, "0xs");
  EXPECT_EQ(message.contentType, services::chat::ContentType::Image);
  // A null "links" counts as an empty list. A number or a text there makes the reader refuse the
  // message, as the later tests show.
  EXPECT_TRUE(message.links.empty());
  // The mention sits one level down, in the children of a paragraph, so the search has to go into
  // nested nodes.
  EXPECT_EQ(services::chat::mentionedUsersPks(message), (std::vector<std::string>{"0x04a"}));
  const auto& chat = s->chats.at(0);
  // The id of a community's chat is the community id followed by the chat's own id: "0x02" + "abc"
  // gives "0x02abc".
  EXPECT_EQ(chat.id, "0x02abc");
  EXPECT_EQ(chat.chatType, services::chat::ChatType::CommunityChat);
  EXPECT_FALSE(chat.canPost);
  EXPECT_EQ(chat.lastMessage.id, "m0");
  // Members arrive as an object keyed by public key and become a list, in which role 1 reads as
  // Owner.
  EXPECT_EQ(chat.members.at(0).role, services::chat::MemberRole::Owner);
  EXPECT_EQ(s->pinnedMessages.at(0).chatId, "c1");
  // Pinned messages use snake-case names on the wire, and their "from" is the one who pinned, not
  // the author of the message.
  EXPECT_EQ(s->pinnedMessages.at(0).pinnedBy, "0xp");
  EXPECT_EQ(s->emojiReactions.at(0).clock, 3);
  EXPECT_EQ(s->statusUpdates.at(0).statusType, services::chat::StatusType::AlwaysOnline);
  EXPECT_EQ(s->statusUpdates.at(0).clock, 9u);
  // 9 is no known status and falls back to Unknown. A chat type outside its range is treated
  // differently: it makes the reader refuse the chat.
  EXPECT_EQ(s->currentStatus.at(0).statusType, services::chat::StatusType::Unknown);
  EXPECT_EQ(s->bookmarks.at(0).imageUrl, "i");
  // The notification's "lastMessage" is stored as message.
  EXPECT_EQ(s->activityCenterNotifications.at(0)->message.id, "m1");
  // Both addresses are given, and "localUrl" is the one taken: the field holds "t", not "u".
  EXPECT_EQ(s->identityImages.thumbnail, "t");
}

// The same reading for the account and community lists, plus the status list that arrives in a
// signal of its own.
TEST_F(SignalsDecode, MessageSignalReadsTheWalletAndCommunityRecords) {
  auto s = decodeAs<MessageSignal>(R"({"type":"messages.new","event":{
        "keypairs":[{"key-uid":"k","type":"seed","accounts":[{"address":"0x1"}]}],
        "savedAddresses":[{"address":"0xa","colorId":"blue","createdAt":7}],
        "communitiesSettings":[{"communityId":"0x02","historyArchiveSupportEnabled":true}],
        "requestsToJoinCommunity":[{"id":"r","publicKey":"0x04b","communityId":"0x02",
                                    "state":1}]}})");
  ASSERT_TRUE(s);
  ASSERT_EQ(s->keypairs.size(), 1u);
  EXPECT_EQ(s->keypairs[0]->keyUid, "k");
  ASSERT_EQ(s->keypairs[0]->accounts.size(), 1u);
  EXPECT_EQ(s->keypairs[0]->accounts[0]->address, "0x1");
  ASSERT_EQ(s->savedAddresses.size(), 1u);
  // The colour id is converted to upper case while reading, so "blue" is stored as "BLUE".
  EXPECT_EQ(s->savedAddresses[0]->colorId, "BLUE");
  EXPECT_EQ(s->savedAddresses[0]->createdAt, 7);
  ASSERT_EQ(s->communitiesSettings.size(), 1u);
  EXPECT_TRUE(s->communitiesSettings[0].historyArchiveSupportEnabled);
  ASSERT_EQ(s->membershipRequests.size(), 1u);
  EXPECT_EQ(s->membershipRequests[0].publicKey, "0x04b");
  // The request state stays a plain number; it is not turned into an enum here.
  EXPECT_EQ(s->membershipRequests[0].state, 1);

  auto timedOut = decodeAs<StatusUpdatesTimedoutSignal>(
      R"({"type":"status.updates.timedout","event":[{"publicKey":"0x04a","statusType":3},7]})");
  ASSERT_TRUE(timedOut);
  // The element 7 gives a status record with default fields, so the list has two entries although
  // just one was an object.
  ASSERT_EQ(timedOut->statusUpdates.size(), 2u);
  EXPECT_EQ(timedOut->statusUpdates[0].statusType, services::chat::StatusType::AlwaysOnline);
}

// Shows that a refused element costs that element alone, and that the log names the signal, the
// list, the element's id and the reason.
TEST_F(SignalsDecode, OneBadMessageOrChatIsLeftOutAndLogged) {
  // Has to exist before decoding, and at INFO, because the test reads both the "received" lines
  // and the error lines.
  test_support::ConsoleCapture console(core::logging::LogLevel::INFO);
  auto s = decodeAs<MessageSignal>(R"({"type":"messages.new","event":{
        "messages":[{"id":"m1"},{"id":"bad","links":5},{"id":"m3"}],
        "chats":[{"id":"c1","chatType":7},{"id":"c2"}],
        "contacts":[{"id":"0x04a"}]}})");
  ASSERT_TRUE(s);
  // The refused message stood between two good ones, and the others close up in their original
  // order.
  ASSERT_EQ(s->messages.size(), 2u);
  EXPECT_EQ(s->messages[0].id, "m1");
  EXPECT_EQ(s->messages[1].id, "m3");
  ASSERT_EQ(s->chats.size(), 1u);
  EXPECT_EQ(s->chats[0].id, "c2");
  EXPECT_EQ(s->contacts.size(), 1u);

  std::vector<std::string> received;
  std::vector<std::string> errors;
  for (const auto& line : console.lines()) {
    if (line.find("received") != std::string::npos) received.push_back(line);
    // rfind with position 0 can match only at the start, so this picks the lines that begin with
    // the error tag.
    if (line.rfind("ERR ", 0) == 0) errors.push_back(line);
  }
  // Only the messages kept are announced.
  ASSERT_EQ(received.size(), 2u);
  EXPECT_NE(received[0].find("messageID=m1"), std::string::npos) << received[0];
  EXPECT_NE(received[1].find("messageID=m3"), std::string::npos) << received[1];
  // One error for the message whose "links" is a number and one for the chat whose type is 7. The
  // checks below rely on the message error being logged first.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("from=messages.new"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("member=messages"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("id=bad"), std::string::npos) << errors[0];
  // The log writer escapes quotes inside a value, so the backslashes in this raw string are real
  // characters of the expected line.
  EXPECT_NE(errors[0].find(R"(array expected for \"links\", got number)"), std::string::npos)
      << errors[0];
  EXPECT_NE(errors[1].find("member=chats"), std::string::npos) << errors[1];
  EXPECT_NE(errors[1].find("id=c1"), std::string::npos) << errors[1];
  // Valid chat types run from 0 to 6, so 7 is the first value above the range.
  EXPECT_NE(errors[1].find("value 7 out of range 0..6"), std::string::npos) << errors[1];
}

// One element that its reader refuses, beside one good element, in each list of the signal:
// the list keeps the good one, the rest of the signal is kept whole.
TEST_F(SignalsDecode, OneUnreadableElementOfAnyListCostsNothingElse) {
  // Names a list and gives two elements for it as JSON text: one that can be read and one that its
  // reader refuses.
  struct Case {
    const char* member;
    const char* good;
    const char* bad;
    // Each list is a different field with its own element type, so the row brings the function
    // that measures the right one.
    std::function<std::size_t(const MessageSignal&)> count;
  };
  // The bad elements fail at different depths: a member of the wrong kind in most rows, and in the
  // communities row a chat type of 9 inside a nested chat. There the whole community is left out,
  // not only the chat.
  const Case cases[] = {
      {"activityCenterNotifications", R"({"id":"n1","type":3})",
       R"({"id":"n2","albumMessages":{}})",
       [](const MessageSignal& s) { return s.activityCenterNotifications.size(); }},
      {"communities", R"({"id":"0x02"})", R"({"id":"0x03","chats":{"c":{"id":"c","chatType":9}}})",
       [](const MessageSignal& s) { return s.communities.size(); }},
      {"chats", R"({"id":"c1"})", R"({"id":"c2","members":[5]})",
       [](const MessageSignal& s) { return s.chats.size(); }},
      {"messages", R"({"id":"m2"})", R"({"id":"m3","links":"x"})",
       [](const MessageSignal& s) { return s.messages.size(); }},
      {"keypairs", R"({"key-uid":"k1","type":"profile"})",
       R"({"key-uid":"k2","type":"profile","accounts":"x"})",
       [](const MessageSignal& s) { return s.keypairs.size(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.member);
    // A new capture for each row keeps the errors of earlier rows out of the count.
    test_support::ConsoleCapture console(core::logging::LogLevel::ERROR);
    // The bad element comes first, so a good one in the result proves that reading goes on after
    // the failure. The two extra members show that the lists around it are not affected.
    const std::string event = std::string(R"({"type":"messages.new","event":{")") + c.member +
                              R"(":[)" + c.bad + "," + c.good +
                              R"(],"removedChats":["x"],"contacts":[{"id":"0x04a"}]}})";
    auto s = decodeAs<MessageSignal>(event);
    ASSERT_TRUE(s);
    EXPECT_EQ(c.count(*s), 1u);
    EXPECT_EQ(s->removedChats, std::vector<std::string>{"x"});
    EXPECT_EQ(s->contacts.size(), 1u);
    // Counts only the errors that name this list: exactly one for the one bad element.
    std::size_t errors = 0;
    for (const auto& line : console.lines())
      if (line.rfind("ERR ", 0) == 0 &&
          line.find(std::string("member=") + c.member) != std::string::npos)
        ++errors;
    EXPECT_EQ(errors, 1u);
  }

  // The same in the other signals with lists or maps of records.
  auto discovery = decodeAs<DiscoverySummarySignal>(
      R"({"type":"discovery.summary","event":[{"x":1},{"enode":"e2"}]})");
  // The first element has no "enode" and is left out, where a missing member elsewhere can fail
  // the whole signal.
  ASSERT_TRUE(discovery);
  EXPECT_EQ(discovery->enodes, std::vector<std::string>{"e2"});
  // A complete status record, reused below so that each entry that gets dropped has just one thing
  // wrong with it.
  const std::string up =
      R"({"name":"a","last_success_at":1,"last_error_at":1,"status":"up","total_duration_ms":0,)"
      R"("total_requests":0,"total_timeout_count":0,"total_error_count":0})";
  auto health = decodeAs<BlockchainHealthChangedSignal>(
      R"({"type":"networks.blockchainHealthChanged","event":{"status":)" + up +
      R"(,"statusPerChain":{"1":)" + up + R"(,"abc":)" + up + R"(,"5":{"name":"b"}},)" +
      R"("statusPerChainPerProvider":{"1":{"p":)" + up + R"(,"q":5},"x":{}}}})");
  ASSERT_TRUE(health);
  // Of the three chains only "1" remains: "abc" is not a number, and the record under "5" lacks
  // required members.
  EXPECT_EQ(health->fullStatus->statusPerChain.size(), 1u);
  EXPECT_TRUE(health->fullStatus->statusPerChain.contains(1));
  // The entry "x" goes because its key is not a number. Under chain 1 the provider "q" goes
  // because 5 is not a record, while "p" beside it stays, so the inner map drops entries on its
  // own.
  ASSERT_EQ(health->fullStatus->statusPerChainPerProvider.size(), 1u);
  EXPECT_EQ(health->fullStatus->statusPerChainPerProvider.at(1).size(), 1u);
  auto curated = decodeAs<CuratedCommunitiesSignal>(
      R"({"type":"curated.communities.update","event":{"unknownCommunities":[],"communities":{)"
      R"("0x02":{"id":"0x02"},"0x03":{"id":"0x03","chats":{"c":{"chatType":9}}}}}})");
  ASSERT_TRUE(curated);
  // The second community holds a chat of type 9, which is out of range, and is dropped whole.
  ASSERT_EQ(curated->communities.size(), 1u);
  EXPECT_EQ(curated->communities[0].id, "0x02");
  auto extracted = decodeAs<DiscordCategoriesAndChannelsExtractedSignal>(
      R"({"type":"community.discordCategoriesAndChannelsExtracted","event":{"discordCategories":[],)"
      R"("discordChannels":[],"errors":{"a":{"code":1,"message":"m"},"b":{"code":2}}}})");
  ASSERT_TRUE(extracted);
  // Error "b" has a code but no message, so only "a" is kept.
  ASSERT_EQ(extracted->errors.size(), 1u);
  EXPECT_EQ(extracted->errors[0].first, "a");
  auto sent = decodeAs<WalletSignal>(
      R"({"type":"wallet.router.transactions-sent","event":{"sentTransactions":[)"
      R"({"hash":"0x1","amount":"0x2"},{"hash":"0x2","amount":"0xzz"}]}})");
  ASSERT_TRUE(sent);
  ASSERT_TRUE(sent->routerSentTransactions);
  // The amount "0xzz" is not hexadecimal, so the second transaction is dropped, while the first
  // with "0x2" stays.
  ASSERT_EQ(sent->routerSentTransactions->sentTransactions.size(), 1u);
  EXPECT_EQ(sent->routerSentTransactions->sentTransactions[0]->hash, "0x1");

  // A chat of "deletedMessages" whose ids are not a list is left out alone.
  test_support::ConsoleCapture console(core::logging::LogLevel::ERROR);
  auto s = decodeAs<MessageSignal>(
      R"({"type":"messages.new","event":{"deletedMessages":{"a":["m1"],"b":5,"c":[]}}})");
  ASSERT_TRUE(s);
  // "b" is dropped, but "c" is kept with its empty list: having no ids is not an error.
  ASSERT_EQ(s->deletedMessages.size(), 2u);
  EXPECT_EQ(s->deletedMessages[0].first, "a");
  EXPECT_EQ(s->deletedMessages[1].first, "c");
}

// A list of "messages.new" of another kind than an array ("deletedMessages": than an object)
// is left out with one ERROR naming it; every other member of the signal is kept.
TEST_F(SignalsDecode, AMessageSignalMemberOfTheWrongKindIsLeftOutAlone) {
  // Each row puts a value of the wrong kind in one member and gives the reason the log must show.
  struct Case {
    const char* member;
    const char* value;
    // Part of the log line, with the quotes escaped as the log writer does it.
    const char* failure;
  };
  // null is a wrong kind here as well: a member that is present must be an array, whereas a member
  // that is absent is simply an empty list.
  const Case cases[] = {
      {"contacts", "null", R"(array expected for \"contacts\", got null)"},
      {"messages", R"({"id":"m"})", R"(array expected for \"messages\", got object)"},
      {"chats", "5", R"(array expected for \"chats\", got number)"},
      {"removedChats", R"("x")", R"(array expected for \"removedChats\", got string)"},
      {"bookmarks", "true", R"(array expected for \"bookmarks\", got boolean)"},
      {"deletedMessages", R"(["m"])", R"(object expected for \"deletedMessages\", got array)"},
  };
  // One of each member; the case's member is replaced.
  const JsonNode base = JsonNode::parse(
      R"({"contacts":[{"id":"0x04a"}],"messages":[{"id":"m1"}],"chats":[{"id":"c1"}],)"
      R"("removedChats":["x"],"bookmarks":[{"url":"https://b"}],"deletedMessages":{"a":["m2"]}})");
  // Measures the lists by member name, so one loop can check the replaced member and all the
  // others in the base signal.
  const auto sizes = [](const MessageSignal& s) {
    return std::map<std::string, std::size_t>{
        {"contacts", s.contacts.size()},   {"messages", s.messages.size()},
        {"chats", s.chats.size()},         {"removedChats", s.removedChats.size()},
        {"bookmarks", s.bookmarks.size()}, {"deletedMessages", s.deletedMessages.size()}};
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.member);
    // Works on a copy, so that the member broken by one row is whole again in the next.
    JsonNode event = base;
    event[c.member] = JsonNode::parse(c.value);
    const JsonNode signal = {{"type", "messages.new"}, {"event", event}};
    // INFO level is needed because the test counts the "received" lines as well as the errors.
    test_support::ConsoleCapture console(core::logging::LogLevel::INFO);
    auto s = decodeAs<MessageSignal>(compactText(signal));
    ASSERT_TRUE(s);
    // Each member of the base signal has one entry, so the expected size is 0 for the replaced
    // member and 1 for the rest.
    for (const auto& [member, size] : sizes(*s))
      EXPECT_EQ(size, member == c.member ? 0u : 1u) << member;
    std::vector<std::string> errors;
    std::size_t received = 0;
    for (const auto& line : console.lines()) {
      if (line.rfind("ERR ", 0) == 0) errors.push_back(line);
      if (line.find("received") != std::string::npos) ++received;
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("member left out"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("from=messages.new"), std::string::npos) << errors[0];
    // The space after the name keeps a longer member name with the same beginning from matching.
    EXPECT_NE(errors[0].find(std::string("member=") + c.member + " "), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[0].find(c.failure), std::string::npos) << errors[0];
    // Only the messages kept are announced.
    EXPECT_EQ(received, s->messages.size());
  }
  // The event itself of another kind still fails the whole signal.
  EXPECT_NE(failureOf(R"({"type":"messages.new","event":null})"), "(decoded)");
}

// Covers the special cases of the wallet signals: a type that is rewritten, text that holds JSON,
// optional members, and a route that is only partly readable.
TEST_F(SignalsDecode, WalletRules) {
  auto pending = decodeAs<WalletSignal>(
      R"({"type":"wallet","event":{"type":"pending-transaction-status-changed","accounts":null,
          "message":"{\"status\":\"Success\",\"hash\":\"0xh\",\"chainId\":10}"}})");
  // The inner event type overrides the outer one: the text says "wallet", but the record carries
  // WalletTransactionStatusChanged.
  EXPECT_EQ(pending->signalType, SignalType::WalletTransactionStatusChanged);
  // "accounts" is required but may be null, which reads as an empty list; the Failures test shows
  // that leaving it out is an error.
  EXPECT_TRUE(pending->accounts.empty());
  // "message" is a string that itself holds JSON, so it is parsed a second time to fill this
  // record.
  ASSERT_TRUE(pending->transactionStatusChange);
  EXPECT_EQ(pending->transactionStatusChange->status, "Success");
  EXPECT_EQ(pending->transactionStatusChange->hash, "0xh");
  EXPECT_EQ(pending->transactionStatusChange->chainId, 10);
  // content holds the text of the whole signal, not just its event: the first 16 characters are
  // the outer opening brace and type.
  EXPECT_EQ(pending->content.substr(0, 16), R"({"type":"wallet")");

  // The type is rewritten even without a "message"; only the details stay empty.
  auto noMessage = decodeAs<WalletSignal>(
      R"({"type":"wallet","event":{"type":"pending-transaction-status-changed","accounts":[]}})");
  EXPECT_EQ(noMessage->signalType, SignalType::WalletTransactionStatusChanged);
  EXPECT_FALSE(noMessage->transactionStatusChange);

  // The inner text "{" is not valid JSON. That costs the details alone and does not fail the
  // signal.
  auto badMessage = decodeAs<WalletSignal>(
      R"({"type":"wallet","event":{"type":"pending-transaction-status-changed","accounts":[],"message":"{"}})");
  EXPECT_EQ(badMessage->signalType, SignalType::WalletTransactionStatusChanged);
  EXPECT_FALSE(badMessage->transactionStatusChange);

  // This inner type is compared exactly. With a capital P it does not match, and the signal keeps
  // the type Wallet.
  auto otherCase = decodeAs<WalletSignal>(
      R"({"type":"wallet","event":{"type":"Pending-transaction-status-changed","accounts":[]}})");
  EXPECT_EQ(otherCase->signalType, SignalType::Wallet);

  auto request = decodeAs<WalletSignal>(
      R"({"type":"wallet","event":{"type":"t","accounts":[],"requestId":"7"}})");
  // A request id of the wrong kind counts as present with value 0, so a caller that tests for
  // presence sees one. Only a missing member leaves the optional empty.
  EXPECT_EQ(request->requestId, std::optional<std::int64_t>(0));
  auto noRequest =
      decodeAs<WalletSignal>(R"({"type":"wallet","event":{"type":"t","accounts":[]}})");
  EXPECT_FALSE(noRequest->requestId.has_value());

  // The hashes are expected as an array in place of the event object; an object gives no hashes
  // and no error.
  auto eventObject = decodeAs<WalletSignal>(R"({"type":"wallet.sign.transactions","event":{}})");
  EXPECT_TRUE(eventObject->txHashes.empty());

  auto nullRoute =
      decodeAs<WalletSignal>(R"({"type":"wallet.suggested.routes","event":{"Route":null}})");
  // The raw text records the null as received, while the decoded list is simply empty.
  EXPECT_EQ(nullRoute->bestRouteRaw, "null");
  EXPECT_TRUE(nullRoute->bestRoute.empty());

  // A path without a required member ends the route's reading; what came before stays.
  auto partRoute = decodeAs<WalletSignal>(
      R"({"type":"wallet.suggested.routes","event":{"Uuid":"u","Route":[)"
      R"({"FromChain":{},"ToChain":{},"FromToken":{},"ToToken":{},"SuggestedNonEIP1559Fees":{},)"
      R"("SuggestedLevelsForMaxFeesPerGas":{}},{"ProcessorName":"Hop"}],"UpdatedPrices":{"ETH":1}}})");
  // The signal is read in order: id, route, prices. The first path is complete enough although it
  // has no "ProcessorName". The second has no "FromChain", so reading stops there, keeping the id
  // and one path and never reaching the prices.
  EXPECT_EQ(partRoute->uuid, "u");
  EXPECT_EQ(partRoute->bestRoute.size(), 1u);
  EXPECT_TRUE(partRoute->updatedPrices.empty());

  // With a null event these wallet signals stop before anything is filled in, so even content is
  // empty, unlike the signals above that have an event.
  for (const char* type :
       {"wallet", "wallet.router.sign-transactions", "wallet.suggested.routes"}) {
    auto nullEvent =
        decodeAs<WalletSignal>(std::string(R"({"type":")") + type + R"(","event":null})");
    EXPECT_TRUE(nullEvent->content.empty());
    EXPECT_FALSE(nullEvent->routerTransactionsForSigning);
  }
}

// Pins where null, a missing member or a wrong kind gives default values instead of a failure.
TEST_F(SignalsDecode, CommunityAndNodeRules) {
  // A null "importProgress" gives default values. An object that lacks "tasks" is refused, as the
  // Failures test shows.
  auto nullProgress = decodeAs<DiscordCommunityImportProgressSignal>(
      R"({"type":"community.discordCommunityImportProgress","event":{"importProgress":null}})");
  EXPECT_EQ(nullProgress->progress, 0.0);

  // null is accepted both for the event and for "ids" and means no ids; a text for "ids" or an
  // array for the event is refused.
  auto envelopeNull = decodeAs<EnvelopeSentSignal>(R"({"type":"envelope.sent","event":null})");
  EXPECT_TRUE(envelopeNull->messageIds.empty());
  auto idsNull = decodeAs<EnvelopeSentSignal>(R"({"type":"envelope.sent","event":{"ids":null}})");
  EXPECT_TRUE(idsNull->messageIds.empty());

  // Out-of-range numbers on both sides give None. So does the text "2", although the number 2
  // means Done, because texts are not converted.
  for (const char* status : {"7", "-1", "\"2\""}) {
    auto s = decodeAs<CommunityMemberReevaluationStatusSignal>(
        std::string(R"({"type":"community.memberReevaluationStatus","event":{"status":)") + status +
        "}}");
    EXPECT_EQ(s->status, ReevaluationStatus::None) << status;
  }

  auto mail = decodeAs<MailserverRequestCompletedSignal>(
      R"({"type":"mailserver.request.completed","event":{"requestID":"r"}})");
  EXPECT_FALSE(mail->error);

  // A null event means no update. An event object that lacks "version" is an error instead.
  auto update = decodeAs<UpdateAvailableSignal>(R"({"type":"update.available","event":null})");
  EXPECT_FALSE(update->available);
  EXPECT_TRUE(update->version.empty());

  // Same split as for updates: a null event gives no peers, while an empty event object fails for
  // want of "peers".
  auto peersNull = decodeAs<PeerStatsSignal>(R"({"type":"tevuv2.peerstats","event":null})");
  EXPECT_TRUE(peersNull->peers.empty());

  auto noChains = decodeAs<ConnectorDAppPermissionGrantedSignal>(
      R"({"type":"connector.dAppPermissionGranted","event":{"url":"u"}})");
  // An absent list gives an empty string, not "[]" or "null", so a caller that parses this text
  // has to handle the empty case.
  EXPECT_EQ(noChains->chains, "");

  // The event should be an array; an object is treated as an empty list and does not fail.
  auto timedOut = decodeAs<StatusUpdatesTimedoutSignal>(
      R"({"type":"status.updates.timedout","event":{"a":1}})");
  EXPECT_TRUE(timedOut->statusUpdates.empty());
}

// Checks how the event type and the action are read, and how the type decides what "data" means.
TEST_F(SignalsDecode, LocalPairingRules) {
  struct Case {
    const char* event;
    LocalPairingEventType type;
    LocalPairingAction action;
  } cases[] = {
      {R"({"type":"transfer-success","action":2})", LocalPairingEventType::EventTransferSuccess,
       LocalPairingAction::ActionPairingAccount},
      {R"({"type":"Transfer-Success","action":3})", LocalPairingEventType::EventUnknown,
       LocalPairingAction::ActionSyncDevice},
      {R"({"type":"connection-error","action":5})", LocalPairingEventType::EventConnectionError,
       LocalPairingAction::ActionKeystoreFilesTransfer},
      {R"({"action":6})", LocalPairingEventType::EventUnknown, LocalPairingAction::ActionUnknown},
      {R"({"type":3,"action":"1"})", LocalPairingEventType::EventUnknown,
       LocalPairingAction::ActionUnknown},
      {R"({"type":"received-keystore-files","data":["k1",2]})",
       LocalPairingEventType::EventReceivedKeystoreFiles, LocalPairingAction::ActionUnknown},
  };
  // The event type is compared exactly, so "Transfer-Success" and the number 3 both give
  // EventUnknown. The action is read on its own: 3 still gives ActionSyncDevice beside an unknown
  // type, while 6, the text "1" and a missing action give ActionUnknown.
  for (const auto& c : cases) {
    auto s = decodeAs<LocalPairingSignal>(std::string(R"({"type":"localPairing","event":)") +
                                          c.event + "}");
    EXPECT_EQ(s->eventType, c.type) << c.event;
    EXPECT_EQ(s->action, c.action) << c.event;
  }

  auto account = decodeAs<LocalPairingSignal>(
      R"({"type":"localPairing","event":{"type":"received-account","data":{"password":"pw","chatKey":"ck","account":{"name":"A"}}}})");
  // For "received-account" the data is an object with the account and its keys.
  ASSERT_TRUE(account->accountData);
  EXPECT_EQ(account->accountData->password, "pw");
  EXPECT_EQ(account->accountData->account.name, "A");

  // The data has the same shape as an account's, but this event type carries none, so it is not
  // read.
  auto ignored = decodeAs<LocalPairingSignal>(
      R"({"type":"localPairing","event":{"type":"process-success","data":{"password":"pw"}}})");
  EXPECT_FALSE(ignored->accountData);

  auto installation = decodeAs<LocalPairingSignal>(
      R"({"type":"localPairing","event":{"type":"received-installation","data":{"id":"i1"}}})");
  // For "received-installation" the same member is read as an installation record.
  ASSERT_TRUE(installation->installation);
  EXPECT_EQ(installation->installation->id, "i1");

  auto keystore = decodeAs<LocalPairingSignal>(
      R"({"type":"localPairing","event":{"type":"received-keystore-files","data":["k1",2]}})");
  // For the keystore event the data is an array of texts, and the number in it becomes an empty
  // string in its place.
  EXPECT_EQ(keystore->transferredKeypairs, (std::vector<std::string>{"k1", ""}));
}

TEST(SignalText, ParserKeepsOrderAndTakesTheLastOfARepeatedName) {
  std::string text = "{";
  // Each entry ends with a comma, so the text stays valid only because more members are appended
  // after the loop.
  for (int i = 0; i < 40; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  text += R"("k3":"late","k39":"last"})";
  auto json = parseSignalText(text);
  ASSERT_TRUE(json);
  // 42 members are written, but two of them repeat earlier names, which leaves 40.
  ASSERT_EQ(json->size(), 40u);
  EXPECT_EQ(json->begin().key(), "k0");
  // The later text replaces the number 3 stored first under this name.
  EXPECT_EQ((*json)["k3"], "late");
  EXPECT_EQ((*json)["k39"], "last");

  auto small = parseSignalText(R"({"a":1,"b":2,"a":3})");
  // A repeated name keeps its first position and takes its last value: "a" stays ahead of "b" and
  // becomes 3.
  EXPECT_EQ(dumpText(*small), R"({"a":3,"b":2})");
}

TEST(SignalText, ParserRefusesWhatIsNotJson) {
  // One bracket pair more than the limit, against exactly the limit below, so the two checks pin
  // the boundary itself: kMaxSignalDepth levels are accepted and one more is refused.
  std::string deep(kMaxSignalDepth + 1, '[');
  deep += std::string(kMaxSignalDepth + 1, ']');
  std::string fine(kMaxSignalDepth, '[');
  fine += std::string(kMaxSignalDepth, ']');
  EXPECT_FALSE(parseSignalText(deep));
  EXPECT_TRUE(parseSignalText(fine));
  // Refusal is an empty result, not an exception. The texts are an unclosed object, nothing at
  // all, text after the value, a trailing comma, a cut-off literal, and a string with a byte that
  // is not valid UTF-8.
  for (const char* text : {"{", "", "{} x", "{\"a\":1,}", "nul", "\"\xff\""})
    EXPECT_FALSE(parseSignalText(text)) << text;
  EXPECT_TRUE(parseSignalText(" {\"a\": [1, 2.5, true, null, \"\\u00e9\"]} "));
}

}  // namespace
}  // namespace backend::signals
