// The collectible details: the entry with its trait and ownership models, and the details
// controller with its events handler, over the stand-in and the fake bridge.
#include <gtest/gtest.h>

#include "libmirvok.h"
#include "modules/main/wallet_section/collectible_details/controller.h"
#include "section_fixture.h"

namespace wallet_section_test {
namespace {

namespace details = modules::main::wallet_section::collectible_details;
namespace bc = backend::collectibles;
using services::testing::fake;
using test_support::FakeValue;

// Lower case throughout, with a letter at index 2: the test on letter case turns that "c" into "C"
// to get an address that differs in case alone.
constexpr const char* kContract = "0xc0ffee0000000000000000000000000000000001";

// `extra` is raw JSON text, one or more members without outer braces, and the comma before it is
// added only when there is some. The token id is written as a string, so recordJson(42) ends in
// "tokenID":"42". Malformed text in `extra` makes the parse throw.
JsonNode recordJson(int tokenId, const std::string& extra = "",
                    const std::string& address = kContract) {
  return JsonNode::parse(R"({"data_type":2,"id":{"contractID":{"chainID":1,"address":")" + address +
                         R"("},"tokenID":")" + std::to_string(tokenId) + R"("})" +
                         (extra.empty() ? "" : "," + extra) + "}");
}

// Goes through the backend's own conversion, so the entry tests also cover how a record's JSON is
// read.
std::shared_ptr<details::Collectible> detailRecord(int tokenId, const std::string& extra = "") {
  return bc::toCollectible(recordJson(tokenId, extra));
}

// Has to name the same chain and contract as recordJson(), or an id and a record with the same
// token number would be different collectibles.
bc::CollectibleUniqueID idOf(int tokenId) {
  bc::CollectibleUniqueID id;
  id.contractID = {1, kContract};
  id.tokenID = core::types::fromDecimal(std::to_string(tokenId));
  return id;
}

// The message travels as text, so it is dumped here and parsed again by the handler; a null node
// becomes the text "null". The default request id of 0 is the one the controller sends with its
// details request, while nullopt makes a signal that belongs to no request.
backend::signals::WalletSignal signalOf(const std::string& type, const JsonNode& message,
                                        std::optional<std::int64_t> requestId = 0) {
  backend::signals::WalletSignal signal;
  signal.eventType = type;
  signal.message = message.dump();
  signal.requestId = requestId;
  return signal;
}

class CollectibleDetailsTest : public WalletSectionTest {
 protected:
  // The base comes first because it provides the network service and the bus. The lines and the
  // call mark are reset last, so what the controller does while being made is not counted in a
  // test.
  void SetUp() override {
    WalletSectionTest::SetUp();
    controller = details::newController(networkService, bus);
    clearLines();
    mark();
  }
  // The reverse of SetUp: the controller is released and dropped while the bus and services it was
  // given are still there.
  void TearDown() override {
    controller->release();
    controller.reset();
    WalletSectionTest::TearDown();
  }
  // Hands the signal straight to the controller's handler, so its effects can be checked on the
  // next line without a turn of the event loop.
  void answer(const std::string& type, const JsonNode& message,
              std::optional<std::int64_t> requestId = 0) {
    controller->eventsHandler().dispatchWalletEvent(signalOf(type, message, requestId));
  }
  // Code 1 is the one under which the records are used; with 2 or 3 the controller logs an error
  // and keeps its entry.
  JsonNode detailsDone(const std::vector<JsonNode>& records, int errorCode = 1) {
    return {{"collectibles", records}, {"errorCode", errorCode}};
  }

  std::shared_ptr<details::Controller> controller;
};

// With no record behind it, the entry makes its name from the token id, as "#42", and shows the
// contract address as the collection's name.
TEST_F(CollectibleDetailsTest, AnIdOnlyEntryShowsItsFallbacks) {
  const auto entry = details::newCollectiblesEntryFromId(idOf(42), {});
  EXPECT_EQ(entry->getName(), "#42");
  EXPECT_EQ(entry->getMediaType(), "image");
  EXPECT_EQ(entry->getBackgroundColor(), "transparent");
  EXPECT_EQ(entry->getCollectionName(), kContract);
  EXPECT_EQ(entry->getCommunityPrivilegesLevel(), 2);
  EXPECT_FALSE(entry->getIsMetaDataValid());
  EXPECT_FALSE(entry->getSoulbound());
  // An entry with an id alone reports 0, whereas one with a record that lacks a contract type
  // reports 4, as the next test shows.
  EXPECT_EQ(entry->getTokenType(), 0);
  // The texts are joined so that one comparison fails if even one of them is not empty.
  EXPECT_EQ(entry->getImageURL() + entry->getMediaURL() + entry->getDescription() +
                entry->getCommunityName() + entry->getWebsite(),
            "");
  const auto empty = details::newEmptyCollectiblesEntry();
  // Chain, address and token id are joined by "-". With chain 0, no address and token 0 that is
  // "0" + "-" + "" + "-" + "0", hence the two dashes in a row.
  EXPECT_EQ(empty->generatedId(), "0--0");
  EXPECT_EQ(empty->generatedCollectionId(), "0-");
  entry->release();
  empty->release();
}

TEST_F(CollectibleDetailsTest, DataGivesTheValuesAndTheTokenType) {
  struct Case {
    std::string extra;
    int tokenType;
  };
  const Case cases[] = {{R"("contract_type":2)", 2}, {"", 4}, {R"("contract_type":1)", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extra);
    const auto entry = details::newCollectiblesEntry(detailRecord(1, c.extra), {});
    EXPECT_EQ(entry->getTokenType(), c.tokenType);
    entry->release();
  }
  // Several members are present but empty, which must count as missing: the media falls back to
  // the image and its type, and the community's name to its id. The privileges level of 0 is a
  // real value and must not turn into the default of 2.
  const auto entry = details::newCollectiblesEntry(
      detailRecord(
          1,
          R"("collectible_data":{"name":"","animation_url":"","animation_media_type":"",)"
          R"("image_url":"i","background_color":"ff0000","soulbound":true},)"
          R"("community_data":{"id":"0xcom","name":"","color":"c","privileges_level":0},)"
          R"("ownership":[{"address":"0xa","balance":"100000000000000000000","txTimestamp":5}])"),
      {"eth", "blue", "icon"});
  EXPECT_EQ(entry->getMediaURL(), "i");
  EXPECT_EQ(entry->getMediaType(), "image");
  EXPECT_EQ(entry->getBackgroundColor(), "#ff0000");
  EXPECT_EQ(entry->getCommunityName(), "0xcom");
  EXPECT_EQ(entry->getCommunityPrivilegesLevel(), 0);
  EXPECT_TRUE(entry->getSoulbound());
  EXPECT_TRUE(entry->getIsMetaDataValid());
  EXPECT_EQ(entry->getNetworkShortName(), "eth");
  const auto& owners = *entry->getOwnershipModelAsVariant();
  // The balance, 10^20, does not fit in 64 bits, so the model gives it as decimal text, while the
  // timestamp stays a number. A row past the end reads as an empty value.
  EXPECT_EQ(fake().data(owners.vptr(), 0, 258), FakeValue(std::string("100000000000000000000")));
  EXPECT_EQ(fake().data(owners.vptr(), 0, 259), FakeValue(int64_t{5}));
  EXPECT_EQ(fake().data(owners.vptr(), 1, 258), FakeValue());
  entry->release();
}

// The whole run of signals goes out whatever really changed: here only the name and the traits
// differ, yet imageURLChanged and communityIdChanged come too. The list is compared in order, so
// moving an emit fails the test.
TEST_F(CollectibleDetailsTest, AnUpdateEmitsItsDataSignalsWithTheOwnersRightAfterTheTraits) {
  const auto entry = details::newCollectiblesEntry(
      detailRecord(1, R"("collectible_data":{"name":"a","traits":[{"trait_type":"t","value":"v",)"
                      R"("display_type":"d","max_value":"m"}]})"),
      {});
  EXPECT_EQ(entry->getTraits()->getCount(), 1);
  clearLines();
  EXPECT_TRUE(details::updateData(*entry, detailRecord(1, R"("collectible_data":{"name":"b"})")));
  EXPECT_EQ(linesOf(*entry),
            (Strings{"nameChanged", "imageURLChanged", "mediaURLChanged", "mediaTypeChanged",
                     "backgroundColorChanged", "descriptionChanged", "collectionSlugChanged",
                     "collectionNameChanged", "collectionImageURLChanged", "traitsChanged",
                     "ownershipChanged", "communityIdChanged", "communityNameChanged",
                     "communityColorChanged", "communityPrivilegesLevelChanged",
                     "communityImageChanged"}));
  EXPECT_EQ(entry->getTraits()->getCount(), 0);
  // The traits model read now is a new one, made empty for the new record, so it has nothing to
  // announce; traitsChanged on the entry is what tells QML to read it again.
  EXPECT_TRUE(linesOf(*entry->getTraits()).empty());
  EXPECT_EQ(entry->getName(), "b");
  entry->release();
}

// QML may still hold the models it read, inside the very call that brought the update: they
// live until the next turn of the event loop, and the entry hands out their successors. Models
// never handed out go at once.
TEST_F(CollectibleDetailsTest, AnUpdateRetiresTheHandedOutModelsOneTurnLater) {
  // Empties the queue first, so that the check after the entry is made sees only what making it
  // has queued.
  fake().takeSignals();
  const auto entry = details::newCollectiblesEntry(
      detailRecord(1, R"("ownership":[{"address":"0xa","balance":"1","txTimestamp":1}])"), {});
  EXPECT_TRUE(fake().queuedSignals().empty());  // the first models were never handed out
  // Reading the models through the getters is what makes them handed out, and so what puts off
  // their release at the update below.
  const auto traits = entry->getTraits();
  const auto owners = entry->getOwnershipModelAsVariant();
  details::updateData(
      *entry, detailRecord(1, R"("ownership":[{"address":"0xb","balance":"2","txTimestamp":2}])"));
  EXPECT_NE(traits->vptr(), nullptr);
  EXPECT_NE(owners->vptr(), nullptr);
  // The retired model still shows its old owner, so a delegate in the middle of a read does not
  // see rows from the new record.
  EXPECT_EQ(fake().data(owners->vptr(), 0, 257), FakeValue(std::string("0xa")));
  const auto next = entry->getOwnershipModelAsVariant();
  ASSERT_NE(next, owners);
  EXPECT_EQ(fake().data(next->vptr(), 0, 257), FakeValue(std::string("0xb")));
  // Stands for the next turn of the event loop. A null vptr afterwards shows that the retired
  // models are gone, while the successor lives on.
  fake().deliverSignals();
  EXPECT_EQ(traits->vptr(), nullptr);
  EXPECT_EQ(owners->vptr(), nullptr);
  EXPECT_NE(next->vptr(), nullptr);

  // An entry released before the turn takes what it retired with it.
  details::updateData(*entry, detailRecord(1));
  EXPECT_NE(next->vptr(), nullptr);
  entry->release();
  EXPECT_EQ(next->vptr(), nullptr);
  // The release queued for the retired models is still to run here, after the entry has taken them
  // with it, and it must cope with that.
  fake().deliverSignals();
}

TEST_F(CollectibleDetailsTest, ARequestShowsTheIdAtOnceThenTheAnswer) {
  controller->getDetailedCollectible(1, kContract, "42");
  // The text is compared whole, so the order of members counts. The leading 0 is the request id
  // that the answer has to carry to be taken.
  EXPECT_EQ(paramsOf("wallet_getCollectiblesByUniqueIDAsync")[0].dump(),
            std::string(R"([0,[{"contractID":{"chainID":1,"address":")") + kContract +
                R"("},"tokenID":"42"}],2])");
  EXPECT_EQ(paramsOf("wallet_fetchCollectionSocialsAsync")[0].dump(),
            std::string(R"([{"chainID":1,"address":")") + kContract + R"("}])");
  const auto idOnly = controller->getDetailedEntry();
  EXPECT_EQ(idOnly->getName(), "#42");
  EXPECT_FALSE(idOnly->getIsMetaDataValid());
  EXPECT_EQ(idOnly->getNetworkShortName(), networkService->getNetworkByChainId(1)->shortName());
  EXPECT_TRUE(controller->getIsDetailedEntryLoading());
  // The same request again while loading raises no second notice, as the flag is already up.
  controller->getDetailedCollectible(1, kContract, "42");
  EXPECT_EQ(emitsNamed(*controller, "isDetailedEntryLoadingChanged").size(), 1u);
  // Two collectibles keep the entry and end loading.
  const auto shown = controller->getDetailedEntry();
  clearLines();
  // One collectible was asked for, so two in the answer are an error, even though both carry the
  // right id. The entry must stay the same object, not merely an equal one.
  answer("wallet-get-collectibles-details-done", detailsDone({recordJson(42), recordJson(42)}));
  EXPECT_EQ(controller->getDetailedEntry(), shown);
  EXPECT_FALSE(controller->getIsDetailedEntryLoading());
  EXPECT_FALSE(linesAt("ERR", "unexpected number of items fetching collectible details: ").empty());
  // One collectible replaces it, then loading ends.
  controller->getDetailedCollectible(1, kContract, "42");
  clearLines();
  answer("wallet-get-collectibles-details-done",
         detailsDone({recordJson(42, R"("collectible_data":{"name":"Stored"})")}));
  // The entry is replaced before loading ends, so a listener to the flag already finds the new
  // entry.
  EXPECT_EQ(linesOf(*controller),
            (Strings{"detailedEntryChanged", "isDetailedEntryLoadingChanged"}));
  EXPECT_EQ(controller->getDetailedEntry()->getName(), "Stored");
}

TEST_F(CollectibleDetailsTest, AnswersForOthersAreIgnored) {
  controller->getDetailedCollectible(1, kContract, "42");
  const auto shown = controller->getDetailedEntry();
  // This answer holds the right token under request id 5; the next has no request id and holds
  // token 43. Neither may replace the entry or end the loading that the real answer is still
  // awaited for.
  answer("wallet-get-collectibles-details-done", detailsDone({recordJson(42)}), 5);
  answer("wallet-get-collectibles-details-done", detailsDone({recordJson(43)}), std::nullopt);
  EXPECT_EQ(controller->getDetailedEntry(), shown);
  EXPECT_TRUE(controller->getIsDetailedEntryLoading());
  // An error code ends loading.
  answer("wallet-get-collectibles-details-done", detailsDone({}, 3));
  EXPECT_FALSE(controller->getIsDetailedEntryLoading());
  EXPECT_FALSE(linesAt("ERR", "error fetching collectible details: ").empty());
  // A message that is JSON null reaches no handler.
  controller->eventsHandler().dispatchWalletEvent(
      signalOf("wallet-get-collectibles-details-done", nullptr));
  EXPECT_FALSE(linesAt("ERR", "message is not json string").empty());
  // A token id that is not decimal asks for nothing.
  mark();
  // The id is checked before anything is sent or shown, so a refusal leaves the entry on show as
  // it was and makes no backend call.
  controller->getDetailedCollectible(1, kContract, "0x2a");
  EXPECT_TRUE(methods().empty());
  EXPECT_FALSE(linesAt("ERR", "invalid token id").empty());
  EXPECT_EQ(controller->getDetailedEntry(), shown);
}

// A token id beyond 2^256 - 1 would wrap to another token ("#0" for 2^256): it is refused as an
// id that is not decimal is, and nothing is asked.
TEST_F(CollectibleDetailsTest, ATokenIdBeyond256BitsIsRefusedNeverWrapped) {
  const std::string max =
      "115792089237316195423570985008687907853269984665640564039457584007913129639935";
  struct Case {
    const char* name;
    std::string tokenId;
    std::string asked;  // the id asked for in decimal; empty when refused
  };
  // The limit is tried on both sides, with two ids that differ only in the last digit. The
  // separator case shows that "1_000" is accepted and asked for as plain "1000", so the text typed
  // and the text sent can differ.
  const Case cases[] = {
      {"2^256 - 1", max, max},
      {"2^256", "115792089237316195423570985008687907853269984665640564039457584007913129639936",
       ""},
      {"far beyond", std::string(100, '9'), ""},
      {"42", "42", "42"},
      {"with a digit separator", "1_000", "1000"},
      {"not decimal", "0x2a", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the empty entry back before each case, so an entry left by the case before cannot pass
    // for this one's.
    controller->resetDetailedCollectible();
    const auto before = controller->getDetailedEntry();
    mark();
    clearConsole();
    controller->getDetailedCollectible(1, kContract, c.tokenId);
    if (c.asked.empty()) {
      EXPECT_TRUE(methods().empty());
      EXPECT_EQ(linesAt("ERR", "invalid token id").size(), 1u);
      EXPECT_EQ(controller->getDetailedEntry(), before);
      continue;
    }
    const auto asked = paramsOf("wallet_getCollectiblesByUniqueIDAsync");
    ASSERT_EQ(asked.size(), 1u);
    // Reads the first call, its second parameter, which is the list of ids, and the first id in
    // it.
    EXPECT_EQ(asked[0][1][0]["tokenID"], c.asked);
    EXPECT_EQ(controller->getDetailedEntry()->getName(), "#" + c.asked);
  }
}

TEST_F(CollectibleDetailsTest, DataUpdatesAndSocialsChangeTheEntryOnShow) {
  controller->getDetailedCollectible(1, kContract, "42");
  const JsonNode socials = {
      {"id", {{"chainID", 1}, {"address", kContract}}},
      {"socials", {{"website", "https://c.example"}, {"twitter_handle", "c"}}}};
  // Before the details: nothing to change.
  clearLines();
  answer("wallet-get-collection-socials-done", socials, std::nullopt);
  EXPECT_TRUE(linesOf(*controller->getDetailedEntry()).empty());
  answer("wallet-get-collectibles-details-done",
         detailsDone({recordJson(42, R"("collection_data":{"name":"C","slug":"c","image_url":"",)"
                                     R"("socials":null})")}));
  // Read again, because the details answer put a new entry in the place of the one that had only
  // an id.
  const auto entry = controller->getDetailedEntry();
  clearLines();
  answer("wallet-get-collection-socials-done", socials, std::nullopt);
  EXPECT_EQ(linesOf(*entry), (Strings{"twitterHandleChanged", "websiteChanged"}));
  EXPECT_EQ(entry->getWebsite(), "https://c.example");
  // An update of the same id in other letter case is another collectible.
  std::string upper = kContract;
  // Gives "0xC0ffee...", the same contract to a reader but another one here, as addresses are
  // compared letter by letter.
  upper[2] = 'C';
  clearLines();
  answer("wallet-collectibles-data-updated",
         JsonNode::array({recordJson(42, R"("collectible_data":{"name":"X"})", upper)}));
  EXPECT_TRUE(linesOf(*entry).empty());
  answer("wallet-collectibles-data-updated",
         JsonNode::array({recordJson(42, R"("collectible_data":{"name":"Y"})")}));
  // The update changes the entry in place: the pointer taken before it shows the new name.
  EXPECT_EQ(entry->getName(), "Y");
  answer("wallet-collectibles-data-updated", JsonNode::object());
  EXPECT_FALSE(linesAt("ERR", "onCollectiblesDataUpdate expected an array").empty());
  // A reset shows the empty entry; the flag stays.
  controller->resetDetailedCollectible();
  EXPECT_EQ(controller->getDetailedEntry()->generatedId(), "0--0");
}

TEST_F(CollectibleDetailsTest, EveryDetailsAnswerEndsLoadingOnce) {
  struct Case {
    JsonNode answer;
    const char* log;  // with its property
  };
  // Four ways for an answer to fail: the two error codes, a wrong number of records, and a member
  // that is not a list at all. Each must end loading, or the screen would wait for good.
  const Case cases[] = {
      {{{"collectibles", JsonNode::array()}, {"errorCode", 2}}, "code=ErrorCodeTaskCanceled"},
      {{{"collectibles", JsonNode::array()}, {"errorCode", 3}}, "code=ErrorCodeFailed"},
      {{{"collectibles", JsonNode::array({recordJson(42), recordJson(42)})}, {"errorCode", 1}},
       "len=2"},
      {{{"collectibles", "none"}, {"errorCode", 1}}, "error reading collectible details"},
  };
  for (const auto& c : cases) {
    // Asked again in each round because the round before ended loading; without a raised flag the
    // answer would give no notice to check.
    controller->getDetailedCollectible(1, kContract, "42");
    const auto shown = controller->getDetailedEntry();
    clearLines();
    clearConsole();
    answer("wallet-get-collectibles-details-done", c.answer);
    EXPECT_EQ(linesOf(*controller), Strings{"isDetailedEntryLoadingChanged"}) << c.log;
    EXPECT_EQ(controller->getDetailedEntry(), shown) << c.log;
    const auto lines = linesAt("ERR", c.log);
    EXPECT_EQ(lines.size(), 1u) << c.log;
    // A second answer while not loading changes no flag.
    clearLines();
    answer("wallet-get-collectibles-details-done", c.answer);
    EXPECT_TRUE(linesOf(*controller).empty()) << c.log;
  }
}

}  // namespace
}  // namespace wallet_section_test
