// Which section is active: the rows QML marks, the details it shows, the profile's remembered
// section, and the children told about it.
#include <gtest/gtest.h>

#include "global/local_account_sensitive_settings.h"
#include "libmirvok.h"
#include "modules/main/app_search/module.h"
#include "modules/main/main_fixture.h"
#include "modules/main/section_rows.h"
#include "modules/shared/bridge_events.h"
#include "services/community/event_args.h"

namespace main_test {
namespace {

using core::json::JsonNode;
using modules::shared::SectionType;

// Every test here starts from the same loaded state, with the wallet active and the recorded
// notices forgotten, so the lists it checks hold only what its own calls caused.
class ActiveSection : public MainModuleTest {
 protected:
  // Loaded with the profile's file bound: the wallet (row 2 of the seven fixed rows) is active.
  void SetUp() override {
    MainModuleTest::SetUp();
    // This has to come before the load. Without it activation stores nothing in the settings, as
    // the InactiveProfile tests show.
    bindProfileSettings();
    buildAndLoad();
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs from a different
    // starting section.
    ASSERT_EQ(view().activeSection().getId(), "wallet");
    mark();
  }

  // The ids of the active rows.
  std::string activeRows() {
    // Ids are joined with commas in row order. Two active rows would read "wallet,browser" and
    // none would read "", so comparing with a single id also proves that no other row is active.
    std::string out;
    for (const auto& item : view().model().items())
      if (item.active) out += (out.empty() ? "" : ",") + item.id;
    return out;
  }

  // What the window told QML since the last look: the rows, the details and the settings.
  Lines rowLines() { return shared_test::take(view().model()); }
  Lines detailLines() { return shared_test::take(view().activeSection()); }
  Lines settingsLines() {
    return shared_test::take(*global::localAccountSensitiveSettingsInstance());
  }

  modules::main::app_search::Module& appSearch() {
    // The cast to a reference throws std::bad_cast if the submodule is of another type, so a test
    // cannot go on with the wrong object.
    return dynamic_cast<modules::main::app_search::Module&>(*main().submodules().appSearchModule);
  }
};

TEST_F(ActiveSection, TheShownSectionAgainDoesNothing) {
  // Gives the empty log below its meaning: a chat section exists that would have been told if the
  // switch had gone through.
  addChatSection("0xuser");
  main().setActiveSectionById("wallet");
  EXPECT_EQ(rowLines(), Lines{});
  EXPECT_EQ(detailLines(), Lines{});
  EXPECT_EQ(settingsLines(), Lines{});
  EXPECT_EQ(log, Lines{});
}

TEST_F(ActiveSection, BothRowsAnnouncedInRowOrderThenTheDetailsThenTheProfile) {
  auto community = sectionRow("0xc1", SectionType::Community);
  // Makes this row differ from the wallet in one more detail, which is why joinedChanged appears
  // when switching to it and again when leaving it.
  community.joined = true;
  view().model().addItem(community);  // row 7
  // Drops the notice of the insertion, so that takeAll below sees the switch alone.
  rowLines();

  main().setActiveSectionById("0xc1");
  // In the order QML hears them: the rows (0), the details (1), the profile's settings (2).
  EXPECT_EQ(shared_test::takeAll(),
            (Lines{"0 dataChanged 2 2: 272", "0 dataChanged 7 7: 272", "1 idChanged",
                   "1 joinedChanged", "1 sectionTypeChanged", "2 activeSectionChanged"}));
  EXPECT_EQ(global::localAccountSensitiveSettingsInstance()->getActiveSection(), "0xc1");
  EXPECT_EQ(main().getActiveSectionId(), "0xc1");
  EXPECT_EQ(activeRows(), "0xc1");

  // Back to an earlier row: the new row is announced before the old one.
  main().setActiveSectionById("communitiesPortal");
  // Rows are announced by rising row number, whichever one gains the mark: first 2 (old) then 7
  // (new), now 1 (new) then 7 (old).
  EXPECT_EQ(rowLines(), (Lines{"dataChanged 1 1: 272", "dataChanged 7 7: 272"}));
  EXPECT_EQ(detailLines(), (Lines{"idChanged", "joinedChanged", "sectionTypeChanged"}));
  EXPECT_EQ(activeRows(), "communitiesPortal");
}

TEST_F(ActiveSection, ThePortalAndTheBrowserWakeUpBeforeTheRowsChange) {
  // The doubles run this lambda at the moment they are called, so each log line records which row
  // was still marked then. An activation after the row change would name its own section.
  useActivationDoubles([&] { return "while " + activeRows() + " is active"; });
  main().setActiveSectionById("communitiesPortal");
  main().setActiveSectionById("browser");
  main().setActiveSectionById("profileSettings");
  main().setActiveSectionById("market");
  // Four switches leave two lines, because the profile settings and the market have no activation
  // of this kind.
  EXPECT_EQ(log, (Lines{"communities activated while wallet is active",
                        "browser activated while communitiesPortal is active"}));
  EXPECT_EQ(activeRows(), "market");
}

TEST_F(ActiveSection, EveryChatSectionIsToldOnceInOrderAndTheOwnOneReportsItsChat) {
  // The rows are needed beside the chat sections: an id without a row is treated as a community to
  // spectate.
  for (const char* id : {"0xuser", "0xc1", "0xc2"})
    view().model().addItem(sectionRow(id, SectionType::Community));
  addChatSection("0xuser");
  addChatSection("0xc1").activeChatId = "chat-7";
  addChatSection("0xc2");

  main().setActiveSectionById("0xc1");
  EXPECT_EQ(log, (Lines{"0xuser told 0xc1", "0xc1 told 0xc1", "0xc2 told 0xc1"}));
  EXPECT_EQ(appSearch().controller().activeSectionId, "0xc1");
  EXPECT_EQ(appSearch().controller().activeChatId, "chat-7");

  log.clear();
  main().setActiveSectionById("browser");
  EXPECT_EQ(log, (Lines{"0xuser told browser", "0xc1 told browser", "0xc2 told browser"}));
  // No chat section has the id "browser", so none reports its chat and the search keeps the
  // section it was last given.
  EXPECT_EQ(appSearch().controller().activeSectionId, "0xc1");
}

TEST_F(ActiveSection, AnEmptyItemAndAnUnknownIdAreWarnedWithTheId) {
  main().setActiveSection({});
  EXPECT_EQ(main().getActiveSectionId(), "wallet");
  const auto empty = consoleLinesWith("section is empty and cannot be made as active one");
  // Fatal on purpose, since the checks below index the first line.
  ASSERT_EQ(empty.size(), 1u);
  // Searching backwards from position 0 can match only at the very start, so this tests that the
  // line begins with WRN.
  EXPECT_EQ(empty[0].rfind("WRN", 0), 0u) << empty[0];
  EXPECT_NE(empty[0].find("topics=\"app-controller\""), std::string::npos) << empty[0];

  // An item outside the model: the id is kept, the screen stays.
  main().setActiveSection(sectionRow("0xnowhere", SectionType::Community));
  EXPECT_EQ(main().getActiveSectionId(), "0xnowhere");
  EXPECT_EQ(view().activeSection().getId(), "wallet");
  EXPECT_EQ(activeRows(), "wallet");
  EXPECT_EQ(rowLines(), Lines{});
  const auto unknown = consoleLinesWith("main-module, incorrect section id");
  ASSERT_EQ(unknown.size(), 1u);
  EXPECT_EQ(unknown[0].rfind("WRN", 0), 0u) << unknown[0];
  EXPECT_NE(unknown[0].find("topics=\"app-controller\""), std::string::npos) << unknown[0];
  EXPECT_NE(unknown[0].find("sectionId=0xnowhere"), std::string::npos) << unknown[0];
}

TEST_F(ActiveSection, TheCommunitiesScreenSpectatesThroughTheCommunityService) {
  // The string made by dump() lives until the end of the full expression, so the pointer from
  // c_str() stays valid during the call.
  ASSERT_EQ(standin_seed_messenger(
                JsonNode{{"communities", {{{"id", "0xw"}, {"name", "W"}, {"joined", false}}}}}
                    .dump()
                    .c_str()),
            1);
  Lines spectated;
  // Unlike the next test, no doubles are used here, so the switch has to reach the community
  // service itself. It is checked twice, by the event and by the stored flag.
  bus->on("communitySpectated", backend::newUuid(), lifetime, [&](const backend::ArgsPtr& args) {
    if (auto record = backend::argsAs<services::community::CommunityArgs>(args))
      spectated.push_back(record->community.id);
  });
  main().setActiveSectionById("0xw");
  EXPECT_EQ(spectated, Lines{"0xw"});
  EXPECT_TRUE(communities->getCommunityById("0xw").spectated);
}

TEST_F(ActiveSection, AnIdWithoutARowIsACommunityToSpectate) {
  useActivationDoubles([] { return std::string(); });
  main().setActiveSectionById("0xunknown");
  // The request to spectate is the only effect: the id, the rows and the details all stay with the
  // wallet.
  EXPECT_EQ(log, Lines{"communities spectate 0xunknown"});
  EXPECT_EQ(main().getActiveSectionId(), "wallet");
  EXPECT_EQ(activeRows(), "wallet");
  EXPECT_EQ(detailLines(), Lines{});
}

TEST_F(ActiveSection, SectionNamesAndThePersonalChats) {
  // Must run before the chat row is added, because it checks the empty answer given while there
  // are no personal chats.
  EXPECT_EQ(main().getSectionId(), "");
  EXPECT_EQ(main().getSectionName("browser"), "Browser");
  EXPECT_EQ(main().getSectionName("0xnowhere"), "");
  view().model().addItem(sectionRow("0xuser", SectionType::Chat, "Messages"));
  EXPECT_EQ(main().getSectionId(), "0xuser");
}

using InactiveProfile = MainModuleTest;

// The alias uses the base fixture directly, so nothing is bound or loaded before the body, and
// each test chooses its own setup before it loads.
TEST_F(InactiveProfile, WithoutTheFileTheActivationStoresNothing) {
  buildAndLoad();
  mark();
  main().setActiveSectionById("browser");
  EXPECT_EQ(view().activeSection().getId(), "browser");
  EXPECT_EQ(shared_test::take(*global::localAccountSensitiveSettingsInstance()), Lines{});
  EXPECT_EQ(global::localAccountSensitiveSettingsInstance()->getActiveSection(), "");
}

TEST_F(InactiveProfile, ADisabledRowBecomesActiveLikeAnyOther) {
  // Set before the load so that the wallet row is already disabled when the starting section is
  // chosen.
  configure({"--ENABLE_WALLET=false"});
  buildAndLoad();
  const auto wallet = view().model().getItemById("wallet");
  EXPECT_FALSE(wallet.enabled);
  EXPECT_TRUE(wallet.active);
  EXPECT_EQ(view().activeSection().getId(), "wallet");
  main().setActiveSectionById("market");
  EXPECT_EQ(view().activeSection().getId(), "market");
}

}  // namespace
}  // namespace main_test
