// The GIF picker end to end: a new profile logged in through the controller over the real
// bridge offscreen and the stand-in. QML searches GIFs and sees the loading flag rise and fall
// and the columns fill, keeps one GIF as recent and favourite, and finds both lists again after
// a new login. GIFs starred and sent after a login, before the picker loaded its lists, join the
// stored lists instead of replacing them.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "modules/main/module.h"
#include "services/general/service.h"
#include "support/client_fixture.h"

namespace {

using Lines = std::vector<std::string>;

constexpr const char* kPassword = "gif-picker-road";

class GifPickerRoad : public test_support::ClientTest {
 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }
  void logIn(bool create) {
    logInAndWaitFor(services::general::messengerStartedSignal, create, kPassword);
    ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  }
};

// A document that prints "<marker> " and the ids the picker's columns show each time they fill,
// after `start` (statements) and then `then` (statements, `ids` in scope) on the first fill.
std::string picker(std::string_view marker, std::string_view start, std::string_view then = "") {
  return R"(import QtQml
QtObject {
  id: root
  property int fills: 0
  function ids() {
    const out = []
    for (const column of [gifsModule.gifColumnA, gifsModule.gifColumnB, gifsModule.gifColumnC])
      for (let row = 0; row < column.rowCount(); ++row)
        out.push(column.data(column.index(row, 0), 258))
    return out
  }
  property Connections columns: Connections {
    target: gifsModule
    function onGifLoaded() {
      const ids = root.ids()
      if (ids.length === 0) return
      console.log(")" +
         std::string(marker) + R"( " + ids.join(","))
      if (++root.fills === 1) {
)" + std::string(then) +
         R"(
      }
    }
  }
  Component.onCompleted: {
)" + std::string(start) +
         R"(
  }
}
)";
}

// The ids of a printed line, sorted.
std::vector<std::string> idsOf(const std::string& line, std::string_view marker) {
  std::vector<std::string> ids;
  std::istringstream list(line.substr(marker.size() + 1));
  for (std::string id; std::getline(list, id, ',');) ids.push_back(id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

TEST_F(GifPickerRoad, QmlSearchesKeepsAGifAndFindsItAfterANewLogin) {
  startClient();
  logIn(true);

  runQml(R"(import QtQml
QtObject {
  function shown() {
    return gifsModule.gifColumnA.rowCount() + gifsModule.gifColumnB.rowCount()
           + gifsModule.gifColumnC.rowCount()
  }
  property Connections picker: Connections {
    target: gifsModule
    function onGifLoadingChanged() { console.log("road loading " + gifsModule.gifLoading) }
    function onGifLoaded() { console.log("road columns " + (shown() > 0)) }
  }
  Component.onCompleted: gifsModule.searchGifs("cat")
}
)");
  EXPECT_EQ(waitForConsoleLines("road ", 4), (Lines{"road columns false", "road loading true",
                                                    "road loading false", "road columns true"}));

  runQml(R"(import QtQml
QtObject {
  Component.onCompleted: {
    const column = gifsModule.gifColumnA
    const id = column.data(column.index(0, 0), 258)
    gifsModule.addToRecentsGif(id)
    gifsModule.toggleFavoriteGif(id, false)
    console.log("road kept " + id + " " + gifsModule.isFavorite(id))
  }
}
)");
  const auto kept = waitForConsoleLines("road kept", 1);
  ASSERT_EQ(kept.size(), 1u);
  ASSERT_TRUE(kept[0].ends_with(" true")) << kept[0];
  const std::string id = kept[0].substr(std::string("road kept ").size(),
                                        kept[0].size() - std::string("road kept  true").size());
  ASSERT_FALSE(id.empty());

  restartClient();
  logIn(false);
  runQml(R"(import QtQml
QtObject {
  property int step: 0
  property Connections picker: Connections {
    target: gifsModule
    function onGifLoaded() {
      const column = gifsModule.gifColumnA
      console.log("road again " + column.data(column.index(0, 0), 258) + " " + column.rowCount())
      if (++step === 1) gifsModule.getFavoritesGifs()
    }
  }
  Component.onCompleted: gifsModule.getRecentsGifs()
}
)");
  EXPECT_EQ(waitForConsoleLines("road again", 2),
            (Lines{"road again " + id + " 1", "road again " + id + " 1"}));
}

TEST_F(GifPickerRoad, GifsKeptBeforeThePickerLoadedItsListsJoinTheStoredOnes) {
  startClient();
  logIn(true);
  runQml(picker("road cats", "gifsModule.searchGifs(\"cat\")", R"(
        for (let i = 0; i < 3; ++i) {
          gifsModule.toggleFavoriteGif(ids[i], false)
          gifsModule.addToRecentsGif(ids[i])
        })"));
  const auto cats = waitForConsoleLines("road cats", 1);
  ASSERT_EQ(cats.size(), 1u);
  std::vector<std::string> shown;
  std::istringstream list(cats[0].substr(std::string("road cats ").size()));
  for (std::string id; std::getline(list, id, ',');) shown.push_back(id);
  ASSERT_GE(shown.size(), 4u);

  // After a new login, before either list was loaded: a stored favourite reads true at once,
  // and one GIF more is starred and sent.
  restartClient();
  logIn(false);
  runQml(picker("road again", "gifsModule.searchGifs(\"cat\")",
                R"(
        console.log("road favourite " + gifsModule.isFavorite(")" +
                    shown[0] + R"(") + " " + gifsModule.isFavorite(")" + shown[3] + R"("))
        gifsModule.toggleFavoriteGif(")" +
                    shown[3] + R"(", false)
        gifsModule.addToRecentsGif(")" +
                    shown[3] + R"("))"));
  EXPECT_EQ(waitForConsoleLines("road favourite", 1), Lines{"road favourite true false"});

  // The next run finds the four of each.
  restartClient();
  logIn(false);
  runQml(picker("road lists", "gifsModule.getFavoritesGifs()", "gifsModule.getRecentsGifs()"));
  const auto lists = waitForConsoleLines("road lists", 2);
  ASSERT_EQ(lists.size(), 2u);
  std::vector<std::string> four(shown.begin(), shown.begin() + 4);
  std::sort(four.begin(), four.end());
  EXPECT_EQ(idsOf(lists[0], "road lists"), four);
  EXPECT_EQ(idsOf(lists[1], "road lists"), four);
}

}  // namespace
