// The bookmarks service over the stand-in backend: the fetch once (and again after a failure),
// the three changes and what they send, and the bookmarks a "messages.new" brings.
#include <gtest/gtest.h>

#include "backend/signals_manager.h"
#include "libmirvok.h"
#include "service_fixture.h"
#include "services/bookmarks/service.h"

namespace services::bookmarks {
namespace {

using core::json::JsonNode;

// Keeps the order of the bookmarks, so comparing the result checks their places in the service's
// table as well as which ones are there.
std::vector<std::string> urlsOf(const std::vector<BookmarkDto>& bookmarks) {
  std::vector<std::string> urls;
  for (const auto& b : bookmarks) urls.push_back(b.url);
  return urls;
}

// Each test starts logged in, with an initialised service, the three bookmark events being
// recorded and the call list marked.
class Bookmarks : public services::testing::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    logIn();
    service = newService(bus);
    service->init();
    record({"bookmarkAdded", "bookmarkUpdated", "bookmarkRemoved"});
    // Comes last, so that calls made by the login or by init() stay out of methods(), which two
    // tests expect to be empty.
    mark();
  }
  // Wraps the result in a whole JSON-RPC reply for the next fetch. It must be scripted before the
  // first successful getBookmarks(), because later reads send no fetch.
  static void replyBookmarks(const JsonNode& result) {
    const JsonNode full = {{"jsonrpc", "2.0"}, {"id", 0}, {"result", result}};
    standin_script_reply("browsers_getBookmarks", full.dump().c_str());
  }
  // Goes in as text through receiveSignal(), so the parsing of the signal is tested along with its
  // handling.
  void signal(const JsonNode& bookmarks) {
    backend::receiveSignal(
        *bus, JsonNode{{"type", "messages.new"}, {"event", {{"bookmarks", bookmarks}}}}.dump());
  }
  // Gives null when the event carries arguments of another type, and at() throws when fewer events
  // than i + 1 were recorded.
  template <class A>
  std::shared_ptr<A> argsAt(std::size_t i) const {
    return std::dynamic_pointer_cast<A>(events.at(i).second);
  }

  std::shared_ptr<Service> service;
};

TEST_F(Bookmarks, TheFetchDropsRemovedRecordsKeepsTheLaterOfAUrlAndRunsOnce) {
  replyBookmarks({{{"url", "https://a"}, {"name", "first"}},
                  {{"url", "https://gone"}, {"name", "x"}, {"removed", true}, {"deletedAt", 9}},
                  {{"url", "https://b"}, {"name", "b"}},
                  {{"url", "https://a"}, {"name", "later"}, {"imageUrl", "i"}},
                  "not a bookmark"});
  const auto bookmarks = service->getBookmarks();
  EXPECT_EQ(urlsOf(bookmarks), (std::vector<std::string>{"https://a", "https://b"}));
  EXPECT_EQ(bookmarks[0].name, "later");
  EXPECT_EQ(bookmarks[0].imageUrl, "i");
  EXPECT_EQ(errorLines("browsers_getBookmarks").size(), 1u);  // the element left out
  service->getBookmarks();
  EXPECT_EQ(countOf("browsers_getBookmarks"), 1u);
}

TEST_F(Bookmarks, AFailedFetchIsLoggedAndTriedAgain) {
  // The scripted error serves one call, so the next fetch gets a normal answer.
  standin_script_error("browsers_getBookmarks", -32000, "db closed");
  EXPECT_TRUE(service->getBookmarks().empty());
  const auto lines = errorLines("error fetching bookmarks: ");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("db closed"), std::string::npos);
  ASSERT_TRUE(service->storeBookmark("https://kept", "k").ok());
  EXPECT_EQ(urlsOf(service->getBookmarks()), (std::vector<std::string>{"https://kept"}));
  // A failed fetch does not count as done, so a second one has been sent by now; that one
  // succeeded, and the read below adds no third.
  EXPECT_EQ(countOf("browsers_getBookmarks"), 2u);
  service->getBookmarks();
  EXPECT_EQ(countOf("browsers_getBookmarks"), 2u);
}

TEST_F(Bookmarks, StoringSendsTheRecordInOrderAndTakesTheRepliesImage) {
  // Spaces, tabs, line ends, vertical tabs and form feeds all count as blank. The failure has an
  // empty error text, unlike a refusal by the backend, whose message is passed on.
  for (const char* blank : {"", " \t", "\r\n\v\f"}) {
    const auto outcome = service->storeBookmark(blank, "n");
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error, "");
  }
  EXPECT_TRUE(methods().empty());

  const auto stored = service->storeBookmark("https://example.org", "Example");
  ASSERT_TRUE(stored.ok());
  // Comparing the dumped text fixes the order of the keys too. The image is sent empty, so the
  // address checked below can only have come from the reply.
  EXPECT_EQ(paramsOf("tevuext_addBookmark").at(0).dump(),
            R"([{"url":"https://example.org","name":"Example","imageUrl":"","removed":false,)"
            R"("deletedAt":0}])");
  EXPECT_TRUE(stored.bookmark->imageUrl.starts_with("https://images.invalid/"));
  EXPECT_EQ(service->getBookmarks().at(0).imageUrl, stored.bookmark->imageUrl);

  // A reply of other kinds: the image only from a string, the flags by their kinds.
  const JsonNode odd = {{"jsonrpc", "2.0"},
                        {"id", 0},
                        {"result", {{"imageUrl", 5}, {"removed", "yes"}, {"deletedAt", 7}}}};
  standin_script_reply("tevuext_addBookmark", odd.dump().c_str());
  const auto oddStored = service->storeBookmark("https://example.org", "Again");
  ASSERT_TRUE(oddStored.ok());
  // The number 5 is no image address and "yes" is no boolean, so they become an empty string and
  // false, while the number 7 is taken as it is.
  EXPECT_EQ(oddStored.bookmark->imageUrl, "");
  EXPECT_FALSE(oddStored.bookmark->removed);
  EXPECT_EQ(oddStored.bookmark->deletedAt, 7);
  // Storing a known URL again replaces its bookmark instead of adding a second.
  EXPECT_EQ(service->getBookmarks().size(), 1u);

  standin_script_error("tevuext_addBookmark", -32000, "refused");
  const auto failed = service->storeBookmark("https://other", "o");
  EXPECT_FALSE(failed.ok());
  EXPECT_NE(failed.error.find("refused"), std::string::npos);
  EXPECT_EQ(errorLines("errDescription").size(), 1u);
  EXPECT_EQ(service->getBookmarks().size(), 1u);
}

TEST_F(Bookmarks, DeletingAndUpdatingNeedAKnownUrl) {
  // An unknown URL is turned down before any call is made, and the update reports it with an empty
  // error text.
  EXPECT_FALSE(service->deleteBookmark("https://none"));
  const auto unknown = service->updateBookmark("https://none", "https://new", "n");
  EXPECT_FALSE(unknown.ok());
  EXPECT_EQ(unknown.error, "");
  EXPECT_TRUE(methods().empty());

  ASSERT_TRUE(service->storeBookmark("https://a", "a").ok());
  ASSERT_TRUE(service->storeBookmark("https://b", "b").ok());
  const auto updated = service->updateBookmark("https://a", "https://c", "c");
  ASSERT_TRUE(updated.ok());
  // The old URL goes first, to name the bookmark, and the new record follows it.
  EXPECT_EQ(paramsOf("tevuext_updateBookmark").at(0).dump(),
            R"(["https://a",{"url":"https://c","name":"c","imageUrl":"","removed":false,)"
            R"("deletedAt":0}])");
  EXPECT_EQ(updated.bookmark->url, "https://c");
  EXPECT_FALSE(updated.bookmark->imageUrl.empty());
  EXPECT_EQ(urlsOf(service->getBookmarks()), (std::vector<std::string>{"https://b", "https://c"}));

  // The first delete fails and must keep the bookmark, or the second would find no known URL and
  // return false as well.
  standin_script_error("tevuext_removeBookmark", -32000, "busy");
  EXPECT_FALSE(service->deleteBookmark("https://b"));
  EXPECT_TRUE(service->deleteBookmark("https://b"));
  EXPECT_EQ(paramsOf("tevuext_removeBookmark").back().dump(), R"(["https://b"])");
  EXPECT_EQ(urlsOf(service->getBookmarks()), (std::vector<std::string>{"https://c"}));
}

TEST_F(Bookmarks, EveryBookmarkOfASignalIsHandledInOrder) {
  service->getBookmarks();  // fetched while empty: later reads keep the service's own table
  ASSERT_TRUE(service->storeBookmark("https://known", "old").ok());
  ASSERT_TRUE(service->storeBookmark("https://doomed", "d").ok());
  // Four elements give three events: removing an unknown URL raises none, a known URL is updated,
  // a new one is added and a known one marked removed goes away.
  signal({{{"url", "https://unknown"}, {"removed", true}},
          {{"url", "https://known"}, {"name", "new"}, {"imageUrl", "img"}, {"deletedAt", 44}},
          {{"url", "https://fresh"}, {"name", "f"}, {"deletedAt", 5}},
          {{"url", "https://doomed"}, {"removed", true}}});
  EXPECT_EQ(eventNames(),
            (std::vector<std::string>{"bookmarkUpdated", "bookmarkAdded", "bookmarkRemoved"}));
  const auto updated = argsAt<BookmarkArgs>(0);
  EXPECT_EQ(updated->bookmark.name, "new");
  EXPECT_EQ(updated->bookmark.imageUrl, "img");
  // The signal carried 44 here and 5 for the new bookmark, yet both events hold 0.
  EXPECT_EQ(updated->bookmark.deletedAt, 0);
  EXPECT_EQ(argsAt<BookmarkArgs>(1)->bookmark.deletedAt, 0);
  EXPECT_EQ(argsAt<BookmarkRemovedArgs>(2)->url, "https://doomed");
  EXPECT_EQ(urlsOf(service->getBookmarks()),
            (std::vector<std::string>{"https://known", "https://fresh"}));
}

}  // namespace
}  // namespace services::bookmarks
