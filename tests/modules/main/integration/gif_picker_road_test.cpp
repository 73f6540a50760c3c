// The GIF picker end to end: a new profile logged in through the controller over the real
// bridge offscreen and the stand-in. QML searches GIFs and sees the loading flag rise and fall
// and the columns fill, keeps one GIF as recent and favourite, and finds both lists again after
// a new login.
#include <gtest/gtest.h>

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

}  // namespace
