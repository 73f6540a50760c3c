// The GIF service against the stand-in backend over the fake bridge: the provider's queries and
// their key, the kept trending list, answers older than the last query, the recent and
// favourite rules and the stored lists.
#include <gtest/gtest.h>

#include "backend/rpc.h"
#include "libmirvok.h"
#include "service_fixture.h"
#include "services/gif/service.h"

namespace services::gif {
namespace {

using core::json::JsonNode;
using services::testing::ServiceTest;

GifDto gif(const std::string& id, std::int64_t height = 10) {
  GifDto out;
  out.id = id;
  out.title = "title " + id;
  out.url = "https://media.invalid/" + id + ".gif";
  out.tinyUrl = "https://media.invalid/" + id + "-tiny.gif";
  out.height = height;
  return out;
}

std::vector<std::string> idsOf(const std::vector<GifDto>& gifs) {
  std::vector<std::string> ids;
  for (const auto& g : gifs) ids.push_back(g.id);
  return ids;
}

class GifService : public ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    declare(Service::staticClassInfo());
    configure({"--TENOR_API_KEY=tenor-secret"});
    logIn();
    service = newService(bus, pool, nullptr);
    record({"searchGifsStarted", "searchGifsDone", "searchGifsError", "loadTrendingGifsStarted",
            "loadTrendingGifsDone", "loadTrendingGifsError", "loadRecentGifsStarted",
            "loadRecentGifsDone", "loadFavoriteGifsStarted", "loadFavoriteGifsDone"});
    mark();
  }
  void TearDown() override {
    service->release();
    ServiceTest::TearDown();
  }
  std::shared_ptr<GifsArgs> lastArgs() const {
    return events.empty() ? nullptr : std::dynamic_pointer_cast<GifsArgs>(events.back().second);
  }

  std::shared_ptr<Service> service;
};

TEST(GifQueryText, IsEncodedByteByByte) {
  const std::pair<const char*, const char*> cases[] = {{"a b&c", "a+b%26c"},
                                                       {"\xC3\xA9", "%C3%A9"},
                                                       {"", ""},
                                                       {"Az09-._~", "Az09-._~"},
                                                       {"100%/?", "100%25%2F%3F"}};
  for (const auto& [text, encoded] : cases) EXPECT_EQ(encodeQueryText(text), encoded) << text;
}

TEST_F(GifService, ASearchSendsTheKeyBeforeItsFirstAnsweredQueryOnly) {
  service->search("cat");
  EXPECT_EQ(eventNames(), std::vector<std::string>{"searchGifsStarted"});
  deliverTaskResults();
  ASSERT_EQ(eventNames().back(), "searchGifsDone");
  const auto found = lastArgs();
  ASSERT_TRUE(found);
  ASSERT_FALSE(found->gifs.empty());
  for (const auto& g : found->gifs) {
    EXPECT_NE(g.title.find("at"), std::string::npos) << g.title;
    EXPECT_FALSE(g.isFavorite);
    EXPECT_FALSE(g.url.empty());
    EXPECT_GT(g.height, 0);
  }
  EXPECT_EQ(methods(), (std::vector<std::string>{"gif_setTenorAPIKey", "gif_fetchGifs"}));
  EXPECT_EQ(paramsOf("gif_fetchGifs")[0], JsonNode::array({"search?q=cat"}));
  // The key went out, and neither the recorder nor the log keeps it.
  const JsonNode sentKey = paramsOf("gif_setTenorAPIKey")[0][0];
  EXPECT_TRUE(sentKey.is_string() && !sentKey.get<std::string>().empty());
  EXPECT_NE(sentKey, "tenor-secret");
  EXPECT_TRUE(consoleLinesWith("tenor-secret").empty());

  mark();
  service->search("dog");
  deliverTaskResults();
  EXPECT_EQ(methods(), std::vector<std::string>{"gif_fetchGifs"});
}

TEST_F(GifService, AFailedQueryEndsInItsErrorEventAndSendsTheKeyAgain) {
  standin_script_error("gif_fetchGifs", -32000, "provider down");
  service->search("cat");
  deliverTaskResults();
  ASSERT_EQ(eventNames().back(), "searchGifsError");
  EXPECT_FALSE(lastArgs()->error.empty());
  EXPECT_TRUE(lastArgs()->gifs.empty());
  EXPECT_EQ(errorLines("Error requesting sending query to Tenor").size(), 1u);
  mark();
  service->search("cat");
  deliverTaskResults();
  EXPECT_EQ(methods(), (std::vector<std::string>{"gif_setTenorAPIKey", "gif_fetchGifs"}));
  EXPECT_EQ(eventNames().back(), "searchGifsDone");
}

TEST_F(GifService, ProviderRepliesWithoutTheirGifsFail) {
  const char* replies[] = {
      R"({"jsonrpc":"2.0","id":1,"result":"{\"next\":\"1\"}"})",
      R"({"jsonrpc":"2.0","id":1,"result":"{\"results\":[{\"id\":\"x\",\"media\":[]}]}"})",
      R"({"jsonrpc":"2.0","id":1,"result":{"results":[]}})",
      R"({"jsonrpc":"2.0","id":1,"result":"{\"results\":[{\"id\":\"x\",\"media\":[{\"gif\":{\"url\":\"u\",\"dims\":[1]},\"tinygif\":{\"url\":\"t\"}}]}]}"})",
  };
  for (const char* reply : replies) {
    mark();
    standin_script_reply("gif_fetchGifs", reply);
    service->getTrendings();
    deliverTaskResults();
    ASSERT_EQ(eventNames().back(), "loadTrendingGifsError") << reply;
    EXPECT_FALSE(lastArgs()->error.empty()) << reply;
  }
}

TEST_F(GifService, TheTrendingListIsKeptOnceFound) {
  service->getTrendings();
  deliverTaskResults();
  ASSERT_EQ(eventNames(),
            (std::vector<std::string>{"loadTrendingGifsStarted", "loadTrendingGifsDone"}));
  const auto trending = idsOf(lastArgs()->gifs);
  EXPECT_EQ(trending.size(), 20u);
  EXPECT_EQ(paramsOf("gif_fetchGifs")[0], JsonNode::array({"trending?"}));
  service->search("dog");
  deliverTaskResults();
  mark();
  service->getTrendings();
  EXPECT_EQ(eventNames(), std::vector<std::string>{"loadTrendingGifsDone"});
  EXPECT_EQ(idsOf(lastArgs()->gifs), trending);
  EXPECT_TRUE(methods().empty());
}

TEST_F(GifService, AnAnswerOlderThanTheLastQueryIsDropped) {
  service->search("cat");
  service->search("dog");
  const auto results = takeResults(2);
  mark();
  deliver(results);
  // Whichever came first, only the newest query's answer reaches the picker.
  ASSERT_EQ(eventNames(), std::vector<std::string>{"searchGifsDone"});
  for (const auto& g : lastArgs()->gifs) EXPECT_NE(g.title.find("og"), std::string::npos);
}

TEST_F(GifService, RecentsPutTheGifFirstAndKeepFifty) {
  std::vector<std::string> ids;
  for (int i = 0; i < 50; ++i) {
    service->addToRecents(gif("g" + std::to_string(49 - i)));
    ids.insert(ids.begin(), "g" + std::to_string(49 - i));
  }
  ASSERT_EQ(idsOf(service->getRecents()), ids);
  // A new one drops the fiftieth.
  service->addToRecents(gif("new"));
  EXPECT_EQ(service->getRecents().size(), 50u);
  EXPECT_EQ(service->getRecents().front().id, "new");
  EXPECT_EQ(service->getRecents().back().id, "g48");
  // One already among the first 49 moves to the front: 49 remain.
  service->addToRecents(gif("g2"));
  const auto after = idsOf(service->getRecents());
  EXPECT_EQ(after.size(), 49u);
  EXPECT_EQ(after[0], "g2");
  EXPECT_EQ(after[1], "new");
  EXPECT_EQ(std::count(after.begin(), after.end(), "g2"), 1);
  const auto saved = paramsOf("gif_updateRecentGifs");
  ASSERT_EQ(saved.size(), 52u);
  EXPECT_EQ(saved.back()[0]["items"].size(), 49u);
  EXPECT_EQ(saved.back()[0]["items"][0],
            JsonNode::parse(R"({"id":"g2","title":"title g2","url":"https://media.invalid/g2.gif",)"
                            R"("tinyUrl":"https://media.invalid/g2-tiny.gif","height":10})"));
}

TEST_F(GifService, AFavouriteToggledTwiceGoesToTheEnd) {
  service->toggleFavorite(gif("a"));
  service->toggleFavorite(gif("b"));
  service->toggleFavorite(gif("c"));
  EXPECT_TRUE(service->isFavorite(gif("a")));
  service->toggleFavorite(gif("a"));
  EXPECT_FALSE(service->isFavorite(gif("a")));
  service->toggleFavorite(gif("a"));
  EXPECT_EQ(idsOf(service->getFavorites()), (std::vector<std::string>{"b", "c", "a"}));
  EXPECT_EQ(paramsOf("gif_updateFavoriteGifs").back()[0]["items"].size(), 3u);
}

TEST_F(GifService, TheStoredListsLoadFromTheBackend) {
  service->toggleFavorite(gif("f"));
  service->addToRecents(gif("r1"));
  service->addToRecents(gif("r2"));
  auto fresh = newService(bus, pool, nullptr);
  fresh->asyncLoadRecentGifs();
  deliverTaskResults();
  fresh->asyncLoadFavoriteGifs();
  deliverTaskResults();
  EXPECT_EQ(idsOf(fresh->getRecents()), (std::vector<std::string>{"r2", "r1"}));
  EXPECT_EQ(idsOf(fresh->getFavorites()), std::vector<std::string>{"f"});
  EXPECT_EQ(eventNames(),
            (std::vector<std::string>{"loadRecentGifsStarted", "loadRecentGifsDone",
                                      "loadFavoriteGifsStarted", "loadFavoriteGifsDone"}));
  // Nothing stored reads as an empty list; a failure keeps the list and emits nothing.
  mark();
  standin_script_reply("gif_getRecentGifs", R"({"jsonrpc":"2.0","id":1,"result":null})");
  fresh->asyncLoadRecentGifs();
  deliverTaskResults();
  EXPECT_EQ(eventNames().back(), "loadRecentGifsDone");
  EXPECT_TRUE(fresh->getRecents().empty());
  mark();
  standin_script_error("gif_getFavoriteGifs", -32000, "no store");
  fresh->asyncLoadFavoriteGifs();
  deliverTaskResults();
  EXPECT_EQ(eventNames(), std::vector<std::string>{"loadFavoriteGifsStarted"});
  EXPECT_EQ(idsOf(fresh->getFavorites()), std::vector<std::string>{"f"});
  EXPECT_EQ(errorLines("error loading favorite gifs").size(), 1u);
  fresh->release();
}

// Three favourites and three recents stored by an earlier run.
void storeThreeOfEach() {
  JsonNode favorites = JsonNode::array();
  JsonNode recents = JsonNode::array();
  for (const char* id : {"f1", "f2", "f3"}) favorites.push_back(toJsonNode(gif(id)));
  for (const char* id : {"r1", "r2", "r3"}) recents.push_back(toJsonNode(gif(id)));
  backend::callPrivateRPC("gif_updateFavoriteGifs",
                          JsonNode::array({JsonNode{{"items", favorites}}}));
  backend::callPrivateRPC("gif_updateRecentGifs", JsonNode::array({JsonNode{{"items", recents}}}));
}

TEST_F(GifService, AChangeBeforeTheListsLoadedKeepsTheStoredOnes) {
  storeThreeOfEach();
  EXPECT_TRUE(service->isFavorite(gif("f2")));
  service->toggleFavorite(gif("new"));
  service->addToRecents(gif("sent"));
  EXPECT_EQ(paramsOf("gif_updateFavoriteGifs").back()[0]["items"].size(), 4u);
  auto fresh = newService(bus, pool, nullptr);
  fresh->asyncLoadFavoriteGifs();
  deliverTaskResults();
  fresh->asyncLoadRecentGifs();
  deliverTaskResults();
  EXPECT_EQ(idsOf(fresh->getFavorites()), (std::vector<std::string>{"f1", "f2", "f3", "new"}));
  EXPECT_EQ(idsOf(fresh->getRecents()), (std::vector<std::string>{"sent", "r1", "r2", "r3"}));
  fresh->release();
  // Each list is read once.
  EXPECT_EQ(paramsOf("gif_getFavoriteGifs").size(), 2u);
  EXPECT_EQ(paramsOf("gif_getRecentGifs").size(), 2u);
}

TEST_F(GifService, AListThatCannotBeReadIsNotSavedOver) {
  storeThreeOfEach();
  mark();
  standin_script_error("gif_getFavoriteGifs", -32000, "locked");
  service->toggleFavorite(gif("new"));
  standin_script_error("gif_getRecentGifs", -32000, "locked");
  service->addToRecents(gif("sent"));
  standin_script_error("gif_getFavoriteGifs", -32000, "locked");
  EXPECT_FALSE(service->isFavorite(gif("f1")));
  EXPECT_TRUE(paramsOf("gif_updateFavoriteGifs").empty());
  EXPECT_TRUE(paramsOf("gif_updateRecentGifs").empty());
  EXPECT_TRUE(service->getFavorites().empty());
  EXPECT_TRUE(service->getRecents().empty());
  EXPECT_EQ(errorLines("error loading favorite gifs").size(), 2u);
  EXPECT_EQ(errorLines("error loading recent gifs").size(), 1u);
  // The next change reads again.
  service->toggleFavorite(gif("new"));
  EXPECT_EQ(idsOf(service->getFavorites()), (std::vector<std::string>{"f1", "f2", "f3", "new"}));
}

TEST_F(GifService, ALoadThatLandsAfterAChangeDoesNotUndoIt) {
  storeThreeOfEach();
  service->asyncLoadFavoriteGifs();
  service->asyncLoadRecentGifs();
  // Both loads have read the stored lists before the changes below.
  const auto answers = takeResults(2);
  service->toggleFavorite(gif("f1"));
  service->addToRecents(gif("sent"));
  mark();
  deliver(answers);
  EXPECT_EQ(idsOf(service->getFavorites()), (std::vector<std::string>{"f2", "f3"}));
  EXPECT_EQ(idsOf(service->getRecents()), (std::vector<std::string>{"sent", "r1", "r2", "r3"}));
  ASSERT_EQ(events.size(), 2u);
  for (const auto& [name, args] : events) {
    const auto gifs = std::dynamic_pointer_cast<GifsArgs>(args)->gifs;
    EXPECT_EQ(idsOf(gifs), idsOf(name == "loadFavoriteGifsDone" ? service->getFavorites()
                                                                : service->getRecents()));
  }
  // A later load is taken as it comes.
  backend::callPrivateRPC("gif_updateFavoriteGifs",
                          JsonNode::array({JsonNode{{"items", JsonNode::array()}}}));
  service->asyncLoadFavoriteGifs();
  deliverTaskResults();
  EXPECT_TRUE(service->getFavorites().empty());
}

TEST_F(GifService, TheStoredFormReadsLeniently) {
  const auto read =
      toGifDto(JsonNode::parse(R"({"id":7,"title":"t","height":"9","isFavorite":true})"));
  EXPECT_EQ(read.id, "");
  EXPECT_EQ(read.title, "t");
  EXPECT_EQ(read.height, 0);
  EXPECT_FALSE(read.isFavorite);
  EXPECT_EQ(toJsonNode(gif("x", 5)).dump(),
            R"({"id":"x","title":"title x","url":"https://media.invalid/x.gif",)"
            R"("tinyUrl":"https://media.invalid/x-tiny.gif","height":5})");
}

}  // namespace
}  // namespace services::gif
