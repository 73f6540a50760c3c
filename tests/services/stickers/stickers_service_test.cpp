// The stickers service over the stand-in backend and the fake bridge, with its tasks on the
// pool: the market and its pending packs, installing, the two loads, sending a sticker and the
// purchases followed through the transaction service's events.
#include <gtest/gtest.h>

#include "backend/rpc.h"
#include "libmirvok.h"
#include "service_fixture.h"
#include "services/chat/service.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/stickers/service.h"
#include "services/transaction/event_args.h"

namespace services::stickers {
namespace {

using core::json::JsonNode;
using services::testing::ServiceTest;

class StickersServiceTest : public ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    declare(Service::staticClassInfo());
    declare(settings::Service::staticClassInfo());
    declare(network::NetworkItem::staticClassInfo());
    declare(network::RpcProviderItem::staticClassInfo());
    declare(chat::Service::staticClassInfo());
    configure();
    logIn();
    settingsService = settings::newService(bus);
    settingsService->init();
    networkService = network::newService(bus, settingsService);
    networkService->fetchNetworks();
    chatService = chat::newService(bus, pool, nullptr);
    service = newService(bus, pool, settingsService, nullptr, nullptr, networkService, chatService,
                         nullptr);
    service->init();
    // Only the events named here are recorded. That is why a test can emit a transaction event
    // itself and still expect an empty list of names.
    record({"stickerPackLoaded", "allStickerPacksLoaded", "allStickerPacksLoadFailed",
            "stickerPackInstalled", "loadRecentStickersStarted", "loadRecentStickersDone",
            "loadRecentStickersFailed", "loadInstalledStickerPacksStarted",
            "loadInstalledStickerPacksDone", "loadInstalledStickerPacksFailed",
            "messageSendingFailed", "stickerTransactionSent", "stickerTransactionConfirmed",
            "stickerTransactionReverted"});
    // Drops the calls and events of the setup, so each test counts from zero.
    mark();
  }
  void TearDown() override {
    // The stickers service goes first, since it was handed the chat and settings services released
    // after it.
    service->release();
    chatService->release();
    settingsService->release();
    ServiceTest::TearDown();
  }

  // Collects the arguments of one event in the order they were emitted. Record has to be the type
  // that this event carries.
  template <class Record>
  std::vector<std::shared_ptr<Record>> recorded(std::string_view name) {
    std::vector<std::shared_ptr<Record>> out;
    for (const auto& [event, args] : events)
      if (event == name) out.push_back(backend::argsAs<Record>(args));
    return out;
  }
  // The market loaded through its task; the pending call answers from the stand-in.
  void loadMarket() {
    service->obtainMarketStickerPacks();
    // The market is fetched by a task, and its packs are announced only when the result is
    // delivered, so the events are complete once this returns.
    deliverTaskResults();
  }
  // A purchase's event as the transaction service emits it.
  void emitTransaction(std::string_view event, const std::string& status, backend::SendType type,
                       const std::string& packId, const std::string& hash,
                       const std::string& error = "") {
    // An empty error or hash leaves its whole record null instead of filling it with an empty
    // text, which makes the service deal with a transaction that was never sent.
    auto args = std::make_shared<transaction::TransactionArgs>();
    args->status = status;
    args->sendDetails.sendType = static_cast<std::int64_t>(type);
    // The chain that the sent event must report as its chainId.
    args->sendDetails.fromChain = 1;
    args->sendDetails.packId = packId;
    if (!error.empty()) {
      args->sendDetails.errorResponse = std::make_shared<backend::router::ErrorResponse>();
      args->sendDetails.errorResponse->details = error;
    }
    if (!hash.empty()) {
      args->sentTransaction = std::make_shared<backend::router::RouterSentTransaction>();
      args->sentTransaction->hash = hash;
    }
    bus->emit(event, args);
  }

  std::shared_ptr<settings::Service> settingsService;
  std::shared_ptr<network::Service> networkService;
  std::shared_ptr<chat::Service> chatService;
  std::shared_ptr<Service> service;
};

const char* packJson(const char* id, const char* name) {
  // Keeps every text for the life of the program, so the returned pointer does not dangle once the
  // call ends.
  static std::vector<std::string> kept;
  kept.push_back(
      JsonNode{{"id", id},
               {"name", name},
               {"author", "a"},
               {"price", "5"},
               {"preview", "p"},
               {"thumbnail", "t"},
               {"status", 0},
               {"stickers", JsonNode::array({{{"hash", "h"}, {"packID", id}, {"url", "u"}}})}}
          .dump());
  return kept.back().c_str();
}

TEST_F(StickersServiceTest, TheMarketAnnouncesEachPackOnceAndNeverAgain) {
  loadMarket();
  const auto loaded = recorded<StickerPackLoadedArgs>("stickerPackLoaded");
  ASSERT_EQ(loaded.size(), 4u);
  for (const auto& args : loaded) {
    EXPECT_FALSE(args->isInstalled);
    EXPECT_FALSE(args->isPending);
    // Bought is derived from the status, so an available pack must not be announced as bought.
    EXPECT_EQ(args->isBought, args->stickerPack.status == StickerPackStatus::Purchased);
  }
  EXPECT_EQ(eventNames().back(), "allStickerPacksLoaded");
  // The market is asked for with the application's chain as its only parameter.
  EXPECT_EQ(paramsOf("stickers_market")[0], JsonNode::array({1}));
  EXPECT_EQ(paramsOf("stickers_pending").size(), 1u);

  mark();
  loadMarket();
  // The four packs are known by now, so the second load announces none of them and only reports
  // its end.
  EXPECT_EQ(eventNames(), std::vector<std::string>{"allStickerPacksLoaded"});
}

TEST_F(StickersServiceTest, TheSameIdTwiceOnTheMarketGivesOnePackTheLaterOne) {
  // Two packs share the id "5". They must be merged before anything is announced, or there would
  // be two events and the first would carry the name "first".
  const std::string reply = std::string(R"({"jsonrpc":"2.0","id":1,"result":[)") +
                            packJson("5", "first") + "," + packJson("5", "second") + "]}";
  standin_script_reply("stickers_market", reply.c_str());
  loadMarket();
  const auto loaded = recorded<StickerPackLoadedArgs>("stickerPackLoaded");
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0]->stickerPack.name, "second");
}

TEST_F(StickersServiceTest, AFailedOrUnreadableMarketGivesItsErrorAndOnlyTheFailedEvent) {
  // A pack with nothing but an id cannot be read, and one such pack fails the whole market. The
  // installed load differs: there only the bad pack is skipped.
  const std::string unreadable = std::string(R"({"jsonrpc":"2.0","id":1,"result":[{"id":"9"}]})");
  // Round 0 fails in the call, round 1 in reading a well-formed reply. The service must treat both
  // alike.
  for (int round = 0; round < 2; ++round) {
    mark();
    if (round == 0)
      standin_script_error("stickers_market", -32000, "market closed");
    else
      standin_script_reply("stickers_market", unreadable.c_str());
    service->obtainMarketStickerPacks();
    // Taken without being delivered, so the task's payload can be checked before the service sees
    // it.
    const auto results = takeResults(1);
    ASSERT_EQ(results.size(), 1u);
    const JsonNode result = JsonNode::parse(results[0].payload);
    // The packs are an empty list even on failure, with the reason beside them in "error".
    EXPECT_EQ(result["packs"], JsonNode::array()) << round;
    EXPECT_FALSE(result["error"].get<std::string>().empty()) << round;
    deliver(results);
    EXPECT_EQ(eventNames(), std::vector<std::string>{"allStickerPacksLoadFailed"}) << round;
    // After a failed market the pending packs are not even asked for.
    EXPECT_EQ(paramsOf("stickers_pending").size(), 0u) << round;
  }
  // One line for each round: the marks inside the loop clear the calls and events, but not the
  // log.
  EXPECT_EQ(errorLines("Error in getMarketStickerPacks").size(), 2u);
}

TEST_F(StickersServiceTest, APendingPackIsAnnouncedUnlessTheMarketListedIt) {
  // Pack "2" is on the market as well, while the pack under the key "77" calls itself "x", so the
  // test can tell the key from the id.
  const std::string pending = std::string(R"({"jsonrpc":"2.0","id":1,"result":{"2":)") +
                              packJson("2", "dogs") + R"(,"77":)" + packJson("x", "extra") + "}}";
  standin_script_reply("stickers_pending", pending.c_str());
  loadMarket();
  const auto loaded = recorded<StickerPackLoadedArgs>("stickerPackLoaded");
  // Four from the market and one that is only pending. Pack "2" is announced once, as a market
  // pack.
  ASSERT_EQ(loaded.size(), 5u);
  int pendingCount = 0;
  for (const auto& args : loaded) {
    if (args->stickerPack.id == "2") {
      EXPECT_FALSE(args->isPending);
    }
    if (args->isPending) {
      ++pendingCount;
      EXPECT_EQ(args->stickerPack.id, "x");
      EXPECT_FALSE(args->isBought);
    }
  }
  EXPECT_EQ(pendingCount, 1);
  // The pack is stored under the key of the pending reply, not under its own id "x".
  EXPECT_TRUE(service->getMarketStickerPacks().contains("77"));
}

TEST_F(StickersServiceTest, AFailedPendingCallIsLoggedAndTheLoadStillEnds) {
  standin_script_error("stickers_pending", -32000, "no pending");
  loadMarket();
  // The market's packs do not depend on the pending call, so they are announced and the load ends
  // as a success.
  EXPECT_EQ(recorded<StickerPackLoadedArgs>("stickerPackLoaded").size(), 4u);
  EXPECT_EQ(eventNames().back(), "allStickerPacksLoaded");
  EXPECT_EQ(errorLines("Error getting pending sticker packs").size(), 1u);
}

TEST_F(StickersServiceTest, AnInstallMarksThePackAndARefusedOneIsOnlyLogged) {
  loadMarket();
  mark();
  // Pack "2" has to be on the market first, as its entry there is the one whose status changes.
  service->installStickerPack("2");
  deliverTaskResults();
  ASSERT_EQ(eventNames(), std::vector<std::string>{"stickerPackInstalled"});
  EXPECT_EQ(recorded<StickerPackInstalledArgs>("stickerPackInstalled")[0]->packId, "2");
  EXPECT_EQ(service->getMarketStickerPacks().at("2").status, StickerPackStatus::Installed);
  // The chain goes as a number and the pack id as a text.
  EXPECT_EQ(paramsOf("stickers_install")[0], JsonNode::parse(R"([1,"2"])"));
  EXPECT_EQ(service->getNumInstalledStickerPacks(), 1);

  mark();
  service->installStickerPack("999");
  deliverTaskResults();
  // A refused install sends no event, so only the log tells of it: one line for the failed call
  // and one that names the pack.
  EXPECT_TRUE(eventNames().empty());
  EXPECT_EQ(errorLines("Error installing stickers").size(), 1u);
  const auto lines = errorLines("Sticker pack did not get installed");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("packId=999"), std::string::npos) << lines[0];
}

TEST_F(StickersServiceTest, TheInstalledLoadKeepsEarlierPacksAndRefusesOtherResults) {
  // Installed without loading the market first; the installed load does not need it.
  service->installStickerPack("1");
  deliverTaskResults();
  service->asyncLoadInstalledStickerPacks();
  deliverTaskResults();
  ASSERT_EQ(eventNames().back(), "loadInstalledStickerPacksDone");
  EXPECT_EQ(recorded<InstalledStickerPacksLoadedArgs>("loadInstalledStickerPacksDone")
                .back()
                ->packs.size(),
            1u);
  EXPECT_TRUE(service->uninstallStickerPack("1"));
  // The second removal is refused by the backend, which gives false and the single log line below.
  EXPECT_FALSE(service->uninstallStickerPack("1"));
  EXPECT_EQ(errorLines("Error removing installed sticker").size(), 1u);
  // The backend no longer lists pack "1", yet it is still in the event: a load adds to the packs
  // the service already holds and removes none of them.
  service->asyncLoadInstalledStickerPacks();
  deliverTaskResults();
  EXPECT_EQ(recorded<InstalledStickerPacksLoadedArgs>("loadInstalledStickerPacksDone")
                .back()
                ->packs.count("1"),
            1u);

  // One unreadable pack is skipped; the others are kept.
  mark();
  // Pack "5" has only an id and cannot be read, while pack "6" is complete.
  const std::string mixed =
      std::string(R"({"jsonrpc":"2.0","id":1,"result":{"5":{"id":"5"},"6":)") +
      packJson("6", "six") + "}}";
  standin_script_reply("stickers_installed", mixed.c_str());
  service->asyncLoadInstalledStickerPacks();
  deliverTaskResults();
  ASSERT_EQ(eventNames().back(), "loadInstalledStickerPacksDone");
  EXPECT_TRUE(service->getInstalledStickerPacks().contains("6"));
  EXPECT_FALSE(service->getInstalledStickerPacks().contains("5"));
  EXPECT_EQ(errorLines("Error reading an installed sticker pack").size(), 1u);

  // Any result that is no object is a failure, even the empty list, which is not taken to mean
  // that no packs are installed.
  for (const char* result : {"null", "[]", "[1]"}) {
    mark();
    const std::string reply = std::string(R"({"jsonrpc":"2.0","id":1,"result":)") + result + "}";
    standin_script_reply("stickers_installed", reply.c_str());
    service->asyncLoadInstalledStickerPacks();
    deliverTaskResults();
    // The whole list of events is compared, so a Done event beside the Failed one would be
    // noticed.
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"loadInstalledStickerPacksStarted",
                                                      "loadInstalledStickerPacksFailed"}))
        << result;
  }
  EXPECT_EQ(errorLines("error loading installed sticker packs: ").size(), 3u);
}

TEST_F(StickersServiceTest, TheRecentLoadReadsTheStoredStickersAndANullResultAsNone) {
  // Both packs are installed straight through the backend, because the recent load leaves out the
  // stickers of packs that are not installed.
  for (const char* pack : {"1", "2"})
    backend::callPrivateRPC("stickers_install", JsonNode::array({1, pack}));
  service->addStickerToRecent({"e30101701-1", "1", "u"});
  service->addStickerToRecent({"e30101702-2", "2", "u"});
  service->asyncLoadRecentStickers();
  deliverTaskResults();
  const auto done = recorded<RecentStickersLoadedArgs>("loadRecentStickersDone");
  ASSERT_EQ(done.size(), 1u);
  ASSERT_EQ(done[0]->stickers.size(), 2u);
  // The newest comes first: the sticker of pack "2" was added last and leads the list.
  EXPECT_EQ(done[0]->stickers[0].hash, "e30101702-2");
  EXPECT_EQ(done[0]->stickers[0].packId, "2");

  // A null result means that no sticker was stored yet: the load is done with an empty list. Only
  // the error scripted further down makes it fail.
  standin_script_reply("stickers_recent", R"({"jsonrpc":"2.0","id":1,"result":null})");
  service->asyncLoadRecentStickers();
  deliverTaskResults();
  EXPECT_TRUE(
      recorded<RecentStickersLoadedArgs>("loadRecentStickersDone").back()->stickers.empty());
  standin_script_error("stickers_recent", -32000, "gone");
  service->asyncLoadRecentStickers();
  deliverTaskResults();
  EXPECT_EQ(eventNames().back(), "loadRecentStickersFailed");
}

// The stored recent list keeps the stickers of a pack uninstalled since: a recent sticker that
// cannot be sent is left out when the list is read.
TEST_F(StickersServiceTest, TheRecentLoadLeavesOutThePacksThatAreNotInstalled) {
  backend::callPrivateRPC("stickers_install", JsonNode::array({1, "1"}));
  backend::callPrivateRPC("stickers_install", JsonNode::array({1, "2"}));
  service->addStickerToRecent({"e30101701-1", "1", "u"});
  service->addStickerToRecent({"e30101702-1", "2", "u"});
  service->addStickerToRecent({"e30101701-2", "1", "u"});
  // Removed after its sticker was stored, so the recent list still holds an entry whose pack is
  // gone.
  backend::callPrivateRPC("stickers_uninstall", JsonNode::array({"2"}));
  service->asyncLoadRecentStickers();
  deliverTaskResults();
  const auto done = recorded<RecentStickersLoadedArgs>("loadRecentStickersDone");
  ASSERT_EQ(done.size(), 1u);
  std::vector<std::string> hashes;
  for (const auto& sticker : done[0]->stickers) hashes.push_back(sticker.hash);
  // Stored newest first, the list is e30101701-2, e30101702-1, e30101701-1. Without the entry of
  // pack "2", the other two keep their order.
  EXPECT_EQ(hashes, (std::vector<std::string>{"e30101701-2", "e30101701-1"}));

  // The filter itself, on the backend's two results.
  struct Case {
    const char* name;
    const char* recent;
    const char* installed;
    const char* kept;
  };
  // Two rows are easy to break. A sticker without a pack goes even though the installed packs have
  // an empty key, so a missing id must not be read as an empty one. A null recent result comes
  // back as null and not as an empty list.
  const Case cases[] = {
      {"an installed pack's stickers stay in order",
       R"([{"hash":"a","packID":"1"},{"hash":"b","packID":"2"},{"hash":"c","packID":"1"}])",
       R"({"1":{}})", R"([{"hash":"a","packID":"1"},{"hash":"c","packID":"1"}])"},
      {"no installed pack leaves none", R"([{"hash":"a","packID":"1"}])", "{}", "[]"},
      {"an installed result that is no object leaves none", R"([{"hash":"a","packID":"1"}])",
       "null", "[]"},
      {"a sticker without a pack goes", R"([{"hash":"a"}])", R"({"":{}})", "[]"},
      {"a recent result that is no list stays", "null", R"({"1":{}})", "null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(installedRecentStickers(JsonNode::parse(c.recent), JsonNode::parse(c.installed)),
              JsonNode::parse(c.kept));
  }
}

TEST_F(StickersServiceTest, ASentStickerCarriesItsPackAsANumberAndTheReplyGoesToTheChats) {
  // The reply is well-formed but empty, so the chat service has something to read and nothing to
  // announce.
  standin_script_reply("tevuext_sendChatMessage",
                       R"({"jsonrpc":"2.0","id":1,"result":{"chats":[],"messages":[]}})");
  service->asyncSendSticker("chat-1", "msg-0", {"hash-1", "12", "u"}, "alice");
  deliverTaskResults();
  const auto sent = paramsOf("tevuext_sendChatMessage");
  ASSERT_EQ(sent.size(), 1u);
  // The first parameter of the first call.
  const JsonNode& request = sent[0][0];
  EXPECT_EQ(request["text"], "You can see a nice sticker here!");
  EXPECT_EQ(request["contentType"], 2);
  // The sticker holds its pack id as the text "12", and the request must carry the number 12.
  EXPECT_EQ(request["sticker"]["pack"], 12);
  EXPECT_EQ(request["sticker"]["hash"], "hash-1");
  EXPECT_EQ(request["responseTo"], "msg-0");
  EXPECT_EQ(request["ensName"], "alice");
  // The chat service read the reply (and found nothing to announce in it).
  EXPECT_EQ(errorLines("no chats or messages in the parsed response").size(), 1u);
  EXPECT_TRUE(eventNames().empty());

  mark();
  // "1a" is not wholly a number. Stopping at the first odd character would send pack 1, so the
  // conversion has to fail, and it does so before anything is sent.
  service->asyncSendSticker("chat-2", "", {"hash-2", "1a", "u"}, "");
  deliverTaskResults();
  EXPECT_TRUE(paramsOf("tevuext_sendChatMessage").empty());
  const auto failed = recorded<chat::MessageSendingFailureArgs>("messageSendingFailed");
  ASSERT_EQ(failed.size(), 1u);
  // The failure event names the chat, so the right conversation can show it.
  EXPECT_EQ(failed[0]->chatId, "chat-2");
  EXPECT_FALSE(failed[0]->error.empty());
  EXPECT_EQ(errorLines("Error sending sticker").size(), 1u);
}

// A sticker goes after its chat's earlier sends, through the chat service's queue; a failed one
// lets the next go, and other chats' stickers go alongside.
TEST_F(StickersServiceTest, OneChatsStickersGoOneAfterAnother) {
  service->asyncSendSticker("chat-1", "", {"hash-1", "1", "u"}, "");
  service->asyncSendSticker("chat-1", "", {"hash-2", "1", "u"}, "");
  service->asyncSendSticker("chat-2", "", {"hash-3", "1", "u"}, "");
  // The count includes the send already under way, not just those waiting behind it.
  EXPECT_EQ(chatService->pendingSends("chat-1"), 2u);
  EXPECT_EQ(chatService->pendingSends("chat-2"), 1u);
  // Only two tasks can finish here, the first sticker of each chat. The second one of "chat-1" is
  // not started until the result before it is delivered, so two calls are on record at this point.
  const auto first = takeResults(2);
  EXPECT_EQ(paramsOf("tevuext_sendChatMessage").size(), 2u);
  // Delivering these results frees the queue of "chat-1" and starts its second send, which the
  // next line runs to its end.
  deliver(first);
  deliverTaskResults();
  const auto sent = paramsOf("tevuext_sendChatMessage");
  ASSERT_EQ(sent.size(), 3u);
  // "hash-2" was asked for second but goes out third, after the sticker of the other chat.
  EXPECT_EQ(sent[2][0]["sticker"]["hash"], "hash-2");
  EXPECT_EQ(chatService->pendingSends("chat-1"), 0u);
  EXPECT_EQ(chatService->pendingSends("chat-2"), 0u);
}

TEST_F(StickersServiceTest, APurchaseIsFollowedToItsOutcome) {
  using backend::SendType;
  loadMarket();
  mark();
  // Another kind of send is not the service's.
  emitTransaction("transactionSent", "", SendType::Transfer, "2", "0xother");
  // The pack exists and the event is the right one, so only the kind of send keeps the service
  // from acting.
  EXPECT_TRUE(eventNames().empty());

  // A send that failed at once: it has an error and no transaction, so the event repeats the error
  // and its hash is empty.
  emitTransaction("transactionSent", "", SendType::StickersBuy, "2", "", "out of gas");
  auto sent = recorded<StickerTransactionSentArgs>("stickerTransactionSent");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->error, "out of gas");
  EXPECT_EQ(sent[0]->txHash, "");
  EXPECT_EQ(sent[0]->chainId, 1);
  EXPECT_EQ(service->getMarketStickerPacks().at("2").status, StickerPackStatus::Pending);
  // An empty hash names no pack, although every unbought one carries it.
  emitTransaction("transactionStatusChanged", "Success", SendType::StickersBuy, "2", "");
  // Still only the sent event from before. Matching on an empty hash would hit the first pack
  // without one and mark it as purchased.
  EXPECT_EQ(eventNames().size(), 1u);

  // The rows run in order on the same pack, so each starts from the status the last one left.
  // "Dropped" is unknown and changes nothing: the pack stays Available because "Failed" had just
  // made it so.
  const struct {
    const char* status;
    const char* event;
    StickerPackStatus after;
  } cases[] = {{"Pending", nullptr, StickerPackStatus::Pending},
               {"Success", "stickerTransactionConfirmed", StickerPackStatus::Purchased},
               {"Failed", "stickerTransactionReverted", StickerPackStatus::Available},
               {"Dropped", nullptr, StickerPackStatus::Available}};
  // Gives the pack the hash by which the status changes below find it.
  emitTransaction("transactionSent", "", SendType::StickersBuy, "2", "0xabc");
  for (const auto& c : cases) {
    mark();
    // The pack id is left empty on purpose: a status change finds its pack by the hash alone.
    emitTransaction("transactionStatusChanged", c.status, SendType::StickersBuy, "", "0xabc");
    EXPECT_EQ(service->getMarketStickerPacks().at("2").status, c.after) << c.status;
    // The hash stays on the pack after an outcome, which is why the next row can still find it.
    EXPECT_EQ(service->getMarketStickerPacks().at("2").txHash, "0xabc") << c.status;
    if (!c.event) {
      EXPECT_TRUE(eventNames().empty()) << c.status;
      continue;
    }
    ASSERT_EQ(eventNames(), std::vector<std::string>{c.event}) << c.status;
    const auto result = recorded<StickerTransactionResultArgs>(c.event)[0];
    // The id comes from the pack that was found, since the event had none.
    EXPECT_EQ(result->packID, "2");
    EXPECT_EQ(result->transactionHash, "0xabc");
    EXPECT_EQ(result->transactionType, "BuyStickerPack");
  }
  // One line for four statuses: "Pending" sends no event either, but it is a known status and is
  // not logged as an error.
  const auto lines = errorLines("Error updating sticker pack status");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("unknown status: Dropped"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace services::stickers
