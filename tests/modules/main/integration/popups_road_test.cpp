// Popups closed from a handler of their own signal, end to end: the real bridge offscreen, the
// stand-in backend and card, the application controller, and QML. A card put into the reader
// changes the popup's card state; QML's handler of that change closes the popup at once. The
// popup is gone, nothing of the program runs for it afterwards, and a new one can be made.
// The onboarding view, too, is cleaned up from its own appLoaded handler.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "mirvok_quenlet.h"
#include "services/general/service.h"
#include "support/client_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using Json = nlohmann::ordered_json;

constexpr const char* kPassword = "popups-road";

// Closes the popup `name` (its module's prepare, get and destroy slots are named after it) from
// the handler of its view's quenletStateChanged, then asks QML what is left of it.
std::string closingDocument(const std::string& owner, const std::string& name,
                            const std::string& getter) {
  return R"(import QtQuick
Item {
  property var popup: null
  Connections {
    target: popup
    ignoreUnknownSignals: true
    function onQuenletStateChanged() {
      console.log("popup state " + popup.quenletState)
      )" +
         owner + ".destroy" + name + R"(()
      console.log("popup gone [" + )" +
         getter + R"( + "] state [" + (popup ? popup.quenletState : "no object") + "]")
    }
  }
  Component.onCompleted: {
    )" + owner +
         ".prepare" + name + R"(()
    popup = )" +
         getter + R"(
    console.log("popup prepared " + (popup ? "yes" : "no"))
  }
}
)";
}

class PopupsRoad : public test_support::ClientTest {
 protected:
  test_support::QmlDocuments qmlDocuments() const override {
    return test_support::QmlDocuments::Test;
  }

  // The popup lines QML printed since the test began, from the `from`-th on.
  Lines popupLines(std::size_t from = 0) {
    Lines out;
    for (const auto& line : consoleLines()) {
      const auto at = line.find("popup ");
      if (at != std::string::npos) out.push_back(line.substr(at));
    }
    out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(std::min(from, out.size())));
    return out;
  }
  std::size_t printed(const std::string& line, std::size_t from = 0) {
    const Lines all = popupLines(from);
    return static_cast<std::size_t>(std::count(all.begin(), all.end(), line));
  }
  // Runs the event loop for a while, so that what the card library signalled is delivered.
  void settle() {
    standin_card_wait_idle();
    pumpUntil([] { return false; }, std::chrono::milliseconds(200));
  }

  // Puts an empty card into the reader, which changes every card state.
  static void insertCard() {
    const Json card = {{"instanceUID", "c0ffee10"}};
    ASSERT_EQ(standin_card_insert(card.dump().c_str()), 0);
  }

  // One popup: made, closed from its own handler when the card comes, made again.
  void closeFromItsOwnHandler(const std::string& owner, const std::string& name,
                              const std::string& getter) {
    SCOPED_TRACE(name);
    standin_card_remove();
    settle();
    const std::size_t from = popupLines().size();
    runQml(closingDocument(owner, name, getter));
    EXPECT_EQ(printed("popup prepared yes", from), 1u) << testing::PrintToString(popupLines(from));
    insertCard();
    ASSERT_TRUE(pumpUntil([&] {
      const Lines seen = popupLines(from);
      return std::any_of(seen.begin(), seen.end(),
                         [](const std::string& line) { return line.starts_with("popup gone"); });
    })) << testing::PrintToString(popupLines(from));
    // The handler closed it: the getter gives nothing, and the closed view no longer asks the
    // program (which had just answered a state): its property reads as the empty default.
    const Lines seen = popupLines(from);
    ASSERT_EQ(seen.size(), 3u) << testing::PrintToString(seen);
    EXPECT_TRUE(seen[1].starts_with("popup state ") && seen[1] != "popup state ") << seen[1];
    EXPECT_EQ(seen[2], "popup gone [undefined] state []");
    // Later card events reach nothing of the closed popup.
    standin_card_remove();
    settle();
    insertCard();
    settle();
    EXPECT_EQ(popupLines(from), seen);
    // A new one is made as the first was, and closed the plain way.
    runQml("import QtQml\nQtObject { Component.onCompleted: {\n" + owner + ".prepare" + name +
           "()\nconsole.log(\"popup again \" + (" + getter + " ? \"yes\" : \"no\"))\n" + owner +
           ".destroy" + name + "()\nconsole.log(\"popup again gone [\" + " + getter +
           " + \"]\")\n} }");
    EXPECT_EQ(printed("popup again yes", from), 1u) << testing::PrintToString(popupLines(from));
    EXPECT_EQ(printed("popup again gone [undefined]", from), 1u);
    EXPECT_EQ(logText().find("failure at the bridge boundary"), std::string::npos);
  }
};

TEST_F(PopupsRoad, EachPopupOfTheMainWindowClosesFromItsOwnHandler) {
  startClient();
  logInAndWaitFor(services::general::messengerStartedSignal, true, kPassword);
  ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  closeFromItsOwnHandler("mainModule", "AuthenticationModule",
                         "mainModule.getAuthenticationModule()");
  closeFromItsOwnHandler("mainModule", "SigningModule", "mainModule.getSigningModule()");
  closeFromItsOwnHandler("mainModule", "QuenletManagementModule",
                         "mainModule.getQuenletManagementModule()");
  // The main window still answers.
  const Lines answers = runQml(
      "import QtQml\nQtObject { Component.onCompleted: { "
      "mainModule.setActiveSectionById(\"browser\"); console.log(\"popup main \" + "
      "mainModule.activeSection.id) } }");
  EXPECT_EQ(printed("popup main browser"), 1u) << testing::PrintToString(answers);
}

TEST_F(PopupsRoad, TheOnboardingCardModuleClosesFromItsOwnHandler) {
  startClient();
  closeFromItsOwnHandler("onboardingModule", "QuenletModule", "onboardingModule.quenletModule");
}

// QML cleans the onboarding view up where it naturally would: in its appLoaded handler. The
// view goes, and the main window keeps working.
TEST_F(PopupsRoad, TheOnboardingViewIsCleanedUpFromItsAppLoadedHandler) {
  startClient();
  runQml(R"(import QtQuick
Item {
  Connections {
    target: onboardingModule
    function onAppLoaded() {
      console.log("popup app loaded")
      onboardingModule.cleanupAfterMainTransition()
      console.log("popup cleaned up")
    }
  }
})");
  const auto& mainLoaded = watch("signalMainLoaded");
  logInAndWaitFor(services::general::messengerStartedSignal, true, kPassword);
  ASSERT_TRUE(pumpUntil([&] { return controller().mainModule()->isLoaded(); }));
  // The sections report once the chats, the communities and the contacts have loaded.
  ASSERT_TRUE(pumpUntil([&] { return !mainLoaded.empty(); }));
  ASSERT_TRUE(pumpUntil([&] { return printed("popup cleaned up") == 1; }))
      << testing::PrintToString(popupLines());
  EXPECT_EQ(printed("popup app loaded"), 1u);
  EXPECT_FALSE(rootContextHas("onboardingModule"));
  const Lines answers = runQml(
      "import QtQml\nQtObject { Component.onCompleted: { "
      "mainModule.setActiveSectionById(\"browser\"); console.log(\"popup main \" + "
      "mainModule.activeSection.id + \" \" + mainModule.sectionsModel.count) } }");
  EXPECT_EQ(printed("popup main browser 8"), 1u) << testing::PrintToString(answers);
  EXPECT_EQ(logText().find("failure at the bridge boundary"), std::string::npos);
}

}  // namespace
