// The main module's life: built with its children before any login, loaded once after it (the
// fixed sections, the wanted section, the children's reports), and released in order with
// every handler gone.
#include <gtest/gtest.h>

#include "global/local_account_sensitive_settings.h"
#include "global/user_profile.h"
#include "modules/main/fixed_sections.h"
#include "modules/main/main_fixture.h"
#include "modules/shared/bridge_events.h"
#include "services/settings/event_args.h"

namespace main_test {
namespace {

using modules::main::FixedSectionSwitches;
using modules::shared::SectionItem;
using modules::shared::SectionType;

// "id type enabled active" of each row.
std::string rowText(const SectionItem& item) {
  // A row reads like "wallet 1 enabled active". The id comes first and the active mark last, and
  // the test of the saved section relies on both: it looks for the ending " active" and cuts the
  // id at the first space.
  return item.id + " " + std::to_string(static_cast<int>(item.sectionType)) +
         (item.enabled ? " enabled" : " disabled") + (item.active ? " active" : "");
}

// The rows keep the order of the items, so comparing two lists checks the order of the sections as
// well as their content.
Lines rowsText(const std::vector<SectionItem>& items) {
  Lines out;
  for (const auto& item : items) out.push_back(rowText(item));
  return out;
}

Lines modelRows(const modules::main::SectionModel& model) {
  return rowsText(model.items());
}

// Sends a presence change over the bus as the settings service's event. Callers read the user
// profile straight afterwards, so a subscribed handler must have done its work by the time emit
// returns.
void emitPresence(backend::EventEmitter& bus, core::types::PresenceType type) {
  auto args = std::make_shared<services::settings::UserPresenceArgs>();
  args->statusType = type;
  bus.emit("currentUserStatusUpdated", args);
}

using MainModuleBuild = MainModuleTest;

// Pins down what exists after the build and before a load: the objects made, the names published
// and the absence of subscriptions. Names repeat in the list, for example the six activity objects
// come four times, so a new child or model has to be added at its exact place.
TEST_F(MainModuleBuild, MakesItsViewAndElevenChildrenInOrderAndPublishesThree) {
  build();
  // The main view and its three models first; then the children in the module's order (the
  // settings section makes its view, then its screens' models and views (the contacts screen
  // then its collectibles controller; the privacy, about, advanced, devices, sync, Tevu,
  // notifications and communities screens; the smart-card screen's view with its key pair item,
  // the wallet screen's, its accounts screen's models and view and collectibles controller),
  // publishing the about screen's view right after it and its own last; the wallet's screens
  // make their views before the wallet's; the communities view
  // makes its nine models).
  EXPECT_EQ(createdObjects(), (Lines{"main",
                                     "sections",
                                     "activeSection",
                                     "notifications",
                                     "walletAccountsModel",
                                     "walletAccounts",
                                     "walletAllTokens",
                                     "tokenLists",
                                     "tokenGroups",
                                     "tokenGroups",
                                     "tokenGroups",
                                     "collectibles",
                                     "collectiblesEvents",
                                     "collectiblesController",
                                     "walletAllCollectibles",
                                     "walletAssetsModel",
                                     "walletAssets",
                                     "routeChains",
                                     "routeChains",
                                     "routePaths",
                                     "routeEstimate",
                                     "routeChains",
                                     "routes",
                                     "walletSend",
                                     "walletPaths",
                                     "walletSendNew",
                                     "walletSavedAddressesModel",
                                     "walletSavedAddresses",
                                     "walletFollowingModel",
                                     "walletFollowing",
                                     "walletRampProviders",
                                     "walletBuySell",
                                     "walletOverview",
                                     "walletNetworksModel",
                                     "walletRpcProviders",
                                     "walletNetworks",
                                     "activityEntries",
                                     "activityRecipients",
                                     "activityCollectibles",
                                     "activityEvents",
                                     "activityStatus",
                                     "activity",
                                     "activityEntries",
                                     "activityRecipients",
                                     "activityCollectibles",
                                     "activityEvents",
                                     "activityStatus",
                                     "activity",
                                     "activityEntries",
                                     "activityRecipients",
                                     "activityCollectibles",
                                     "activityEvents",
                                     "activityStatus",
                                     "activity",
                                     "traits",
                                     "ownership",
                                     "collectible",
                                     "detailsEvents",
                                     "collectibleDetails",
                                     "walletConnectService",
                                     "walletConnect",
                                     "dappsConnectorService",
                                     "dappsConnector",
                                     "wallet",
                                     "activityEntries",
                                     "activityRecipients",
                                     "activityCollectibles",
                                     "activityEvents",
                                     "activityStatus",
                                     "activity",
                                     "browser",
                                     "bookmarksModel",
                                     "bookmarks",
                                     "dappsModel",
                                     "dapps",
                                     "currentAccount",
                                     "settings",
                                     "showcase",
                                     "showcase",
                                     "showcase",
                                     "showcase",
                                     "showcaseLinks",
                                     "profileSettings",
                                     "users",
                                     "contactShowcase",
                                     "contactShowcaseAccounts",
                                     "contactShowcase",
                                     "contactShowcase",
                                     "contactShowcaseLinks",
                                     "contactsSettings",
                                     "collectibles",
                                     "collectiblesEvents",
                                     "collectiblesController",
                                     "privacySettings",
                                     "aboutSettings",
                                     "advancedSettings",
                                     "devicesModel",
                                     "devicesSettings",
                                     "historyServers",
                                     "syncSettings",
                                     "tevuSettings",
                                     "exemptions",
                                     "notificationsSettings",
                                     "ensUsernamesModel",
                                     "ensUsernamesSettings",
                                     "communitiesSettings",
                                     "keyPairAccounts",
                                     "currencyAmount",
                                     "keyPairAccount",
                                     "keyPair",
                                     "quenletSettings",
                                     "walletSettings",
                                     "walletSettingsAccountsModel",
                                     "keyPairs",
                                     "walletSettingsAccounts",
                                     "collectibles",
                                     "collectiblesEvents",
                                     "collectiblesController",
                                     "stickers",
                                     "stickerPacks",
                                     "stickerList",
                                     "gifs",
                                     "gifColumn",
                                     "gifColumn",
                                     "gifColumn",
                                     "activityCenter",
                                     "activityCenterNotifications",
                                     "communities",
                                     "sections",
                                     "permissions",
                                     "curated",
                                     "discordFiles",
                                     "discordCategories",
                                     "discordChannels",
                                     "discordTasks",
                                     "tokenList",
                                     "tokenList",
                                     "communityTokens",
                                     "appSearch",
                                     "searchResults",
                                     "locationMenu",
                                     "chatSearch",
                                     "connectionItem",
                                     "connectionItem",
                                     "connectionItem",
                                     "networkConnection",
                                     "sharedUrls",
                                     "leaderboard",
                                     "market"}));
  // The names and the objects below match by position: "networksModule" is walletNetworks,
  // "aboutModule" is aboutSettings, and so on. These are published by the build itself, so they
  // are there before the load publishes the main module.
  EXPECT_EQ(publishedNames(), (Lines{"networksModule", "aboutModule", "profileSectionModule",
                                     "stickersModule", "networkConnectionModule"}));
  EXPECT_EQ(publishedObjects(), (Lines{"walletNetworks", "aboutSettings", "settings", "stickers",
                                       "networkConnection"}));
  // Nothing is subscribed before the load.
  EXPECT_TRUE(main().connectionIds().empty());
  // The module and its controller each keep their own list of connections, so both have to be
  // checked; an empty list in one says nothing about the other.
  EXPECT_TRUE(main().controller().connectionIds().empty());
  // Asks the bus itself as well, which would reveal a subscription that neither list had recorded.
  EXPECT_FALSE(bus->hasEvent("currentUserStatusUpdated"));
  EXPECT_FALSE(main().isLoaded());
  EXPECT_EQ(main().chatSectionModules().size(), 0u);
}

// A module that was built but not loaded must still release all it made. The order is not that of
// the build: the wallet and the browser are made first among the children but go after the
// community tokens, while the settings section goes first.
TEST_F(MainModuleBuild, ReleaseRightAfterTheBuildReleasesEveryChildInOrder) {
  build();
  // Within a child the order can differ from the build too. The collectibles controller makes its
  // model before its events object and releases the events first; the stickers view is made before
  // its two lists and released after them. The main module's two models, its notifications and its
  // view come at the very end.
  releaseModule();
  EXPECT_EQ(log, (Lines{"showcase",
                        "showcase",
                        "showcase",
                        "showcase",
                        "showcaseLinks",
                        "profileSettings",
                        "users",
                        "contactShowcase",
                        "contactShowcaseAccounts",
                        "contactShowcase",
                        "contactShowcase",
                        "contactShowcaseLinks",
                        "contactsSettings",
                        "collectiblesEvents",
                        "collectibles",
                        "collectiblesController",
                        "privacySettings",
                        "aboutSettings",
                        "advancedSettings",
                        "devicesModel",
                        "devicesSettings",
                        "historyServers",
                        "syncSettings",
                        "tevuSettings",
                        "exemptions",
                        "notificationsSettings",
                        "ensUsernamesModel",
                        "ensUsernamesSettings",
                        "communitiesSettings",
                        "quenletSettings",
                        "keyPairAccounts",
                        "keyPair",
                        "currencyAmount",
                        "keyPairAccount",
                        "walletSettingsAccountsModel",
                        "keyPairs",
                        "walletSettingsAccounts",
                        "collectiblesEvents",
                        "collectibles",
                        "collectiblesController",
                        "walletSettings",
                        "settings",
                        "stickerPacks",
                        "stickerList",
                        "stickers",
                        "gifColumn",
                        "gifColumn",
                        "gifColumn",
                        "gifs",
                        "activityCenterNotifications",
                        "activityCenter",
                        "sections",
                        "permissions",
                        "curated",
                        "discordFiles",
                        "discordCategories",
                        "discordChannels",
                        "discordTasks",
                        "tokenList",
                        "tokenList",
                        "communities",
                        "communityTokens",
                        "walletAccountsModel",
                        "walletAccounts",
                        "tokenLists",
                        "tokenGroups",
                        "tokenGroups",
                        "tokenGroups",
                        "walletAllTokens",
                        "walletAllCollectibles",
                        "collectiblesEvents",
                        "collectibles",
                        "collectiblesController",
                        "walletAssetsModel",
                        "walletAssets",
                        "walletSavedAddressesModel",
                        "walletSavedAddresses",
                        "walletFollowingModel",
                        "walletFollowing",
                        "walletRampProviders",
                        "walletBuySell",
                        "routeChains",
                        "routeChains",
                        "routePaths",
                        "routeEstimate",
                        "routeChains",
                        "routes",
                        "walletSend",
                        "walletPaths",
                        "walletSendNew",
                        "walletOverview",
                        "walletNetworksModel",
                        "walletRpcProviders",
                        "walletNetworks",
                        "wallet",
                        "activityEntries",
                        "activityRecipients",
                        "activityCollectibles",
                        "activityEvents",
                        "activityStatus",
                        "activity",
                        "activityEntries",
                        "activityRecipients",
                        "activityCollectibles",
                        "activityEvents",
                        "activityStatus",
                        "activity",
                        "activityEntries",
                        "activityRecipients",
                        "activityCollectibles",
                        "activityEvents",
                        "activityStatus",
                        "activity",
                        "detailsEvents",
                        "traits",
                        "ownership",
                        "collectible",
                        "collectibleDetails",
                        "walletConnect",
                        "walletConnectService",
                        "dappsConnector",
                        "dappsConnectorService",
                        "browser",
                        "activityEntries",
                        "activityRecipients",
                        "activityCollectibles",
                        "activityEvents",
                        "activityStatus",
                        "activity",
                        "bookmarksModel",
                        "bookmarks",
                        "dappsModel",
                        "dapps",
                        "currentAccount",
                        "chatSearch",
                        "locationMenu",
                        "searchResults",
                        "appSearch",
                        "connectionItem",
                        "connectionItem",
                        "connectionItem",
                        "networkConnection",
                        "sharedUrls",
                        "leaderboard",
                        "market",
                        "sections",
                        "activeSection",
                        "notifications",
                        "main"}));
  // Released once: a second release does nothing.
  log.clear();
  // The log is emptied first, so whatever a repeated release touched would stand alone in it. The
  // comparison with an empty list then shows that each object was let go a single time.
  releaseModule();
  EXPECT_EQ(log, Lines{});
}

// Extends the plain release with the two parts that may or may not exist: chat sections and an
// open popup. The rest of the expected list is the same as after a bare build, so a change to a
// child's release order has to be made in both tests.
TEST_F(MainModuleBuild, ReleaseTakesTheChatSectionsInTheirOrderAndAPresentPopupBeforeTheView) {
  build();
  // The ids are chosen so that sorting would show: "0xuser" comes after "0xc2" in text order, yet
  // it is expected first. The release follows the order in which the sections were added. All
  // three go after the community tokens and before the wallet.
  addChatSection("0xuser");
  addChatSection("0xc1");
  addChatSection("0xc2");
  // The popup is put straight into the module's submodules, which take ownership of it. It writes
  // "signing released" into the same log as the other objects, so its place among them can be
  // compared: after the market, before the main module's own models and view.
  main().submodules().signingModule = std::make_unique<PopupDouble>("signing", log);
  releaseModule();
  EXPECT_EQ(log, (Lines{"showcase",
                        "showcase",
                        "showcase",
                        "showcase",
                        "showcaseLinks",
                        "profileSettings",
                        "users",
                        "contactShowcase",
                        "contactShowcaseAccounts",
                        "contactShowcase",
                        "contactShowcase",
                        "contactShowcaseLinks",
                        "contactsSettings",
                        "collectiblesEvents",
                        "collectibles",
                        "collectiblesController",
                        "privacySettings",
                        "aboutSettings",
                        "advancedSettings",
                        "devicesModel",
                        "devicesSettings",
                        "historyServers",
                        "syncSettings",
                        "tevuSettings",
                        "exemptions",
                        "notificationsSettings",
                        "ensUsernamesModel",
                        "ensUsernamesSettings",
                        "communitiesSettings",
                        "quenletSettings",
                        "keyPairAccounts",
                        "keyPair",
                        "currencyAmount",
                        "keyPairAccount",
                        "walletSettingsAccountsModel",
                        "keyPairs",
                        "walletSettingsAccounts",
                        "collectiblesEvents",
                        "collectibles",
                        "collectiblesController",
                        "walletSettings",
                        "settings",
                        "stickerPacks",
                        "stickerList",
                        "stickers",
                        "gifColumn",
                        "gifColumn",
                        "gifColumn",
                        "gifs",
                        "activityCenterNotifications",
                        "activityCenter",
                        "sections",
                        "permissions",
                        "curated",
                        "discordFiles",
                        "discordCategories",
                        "discordChannels",
                        "discordTasks",
                        "tokenList",
                        "tokenList",
                        "communities",
                        "communityTokens",
                        "chat section 0xuser",
                        "chat section 0xc1",
                        "chat section 0xc2",
                        "walletAccountsModel",
                        "walletAccounts",
                        "tokenLists",
                        "tokenGroups",
                        "tokenGroups",
                        "tokenGroups",
                        "walletAllTokens",
                        "walletAllCollectibles",
                        "collectiblesEvents",
                        "collectibles",
                        "collectiblesController",
                        "walletAssetsModel",
                        "walletAssets",
                        "walletSavedAddressesModel",
                        "walletSavedAddresses",
                        "walletFollowingModel",
                        "walletFollowing",
                        "walletRampProviders",
                        "walletBuySell",
                        "routeChains",
                        "routeChains",
                        "routePaths",
                        "routeEstimate",
                        "routeChains",
                        "routes",
                        "walletSend",
                        "walletPaths",
                        "walletSendNew",
                        "walletOverview",
                        "walletNetworksModel",
                        "walletRpcProviders",
                        "walletNetworks",
                        "wallet",
                        "activityEntries",
                        "activityRecipients",
                        "activityCollectibles",
                        "activityEvents",
                        "activityStatus",
                        "activity",
                        "activityEntries",
                        "activityRecipients",
                        "activityCollectibles",
                        "activityEvents",
                        "activityStatus",
                        "activity",
                        "activityEntries",
                        "activityRecipients",
                        "activityCollectibles",
                        "activityEvents",
                        "activityStatus",
                        "activity",
                        "detailsEvents",
                        "traits",
                        "ownership",
                        "collectible",
                        "collectibleDetails",
                        "walletConnect",
                        "walletConnectService",
                        "dappsConnector",
                        "dappsConnectorService",
                        "browser",
                        "activityEntries",
                        "activityRecipients",
                        "activityCollectibles",
                        "activityEvents",
                        "activityStatus",
                        "activity",
                        "bookmarksModel",
                        "bookmarks",
                        "dappsModel",
                        "dapps",
                        "currentAccount",
                        "chatSearch",
                        "locationMenu",
                        "searchResults",
                        "appSearch",
                        "connectionItem",
                        "connectionItem",
                        "connectionItem",
                        "networkConnection",
                        "sharedUrls",
                        "leaderboard",
                        "market",
                        "signing released",
                        "sections",
                        "activeSection",
                        "notifications",
                        "main"}));
  // The module object outlives its release here, so its chat sections can still be asked for. The
  // list must be empty, not hold sections that have already been released.
  EXPECT_EQ(main().chatSectionModules().size(), 0u);
}

// Checks the end of a subscription from three sides: the bus's count of handlers, the module's
// lists of connections, and the effect of an event on the user profile.
TEST_F(MainModuleBuild, NoHandlerRunsOnceTheModuleIsReleased) {
  buildAndLoad();
  // One handler exactly: two would mean that the load subscribed twice to the same event.
  EXPECT_EQ(bus->handlerCount("currentUserStatusUpdated"), 1u);
  // This first event must get through. Without it, the unchanged status after the release would
  // prove nothing, because the handler might not have worked to begin with.
  emitPresence(*bus, core::types::PresenceType::DoNotDisturb);
  EXPECT_EQ(global::userProfileInstance()->getCurrentUserStatus(),
            static_cast<std::int64_t>(core::types::PresenceType::DoNotDisturb));

  releaseModule();
  // The count on the bus and the two lists of connections are checked together, since clearing the
  // lists alone would leave a handler on the bus that could run against a released module.
  EXPECT_EQ(bus->handlerCount("currentUserStatusUpdated"), 0u);
  EXPECT_TRUE(main().connectionIds().empty());
  EXPECT_TRUE(main().controller().connectionIds().empty());
  // A different status from the first one, on purpose: sending DoNotDisturb again would leave the
  // profile the same whether or not a handler ran.
  emitPresence(*bus, core::types::PresenceType::AlwaysOnline);
  EXPECT_EQ(global::userProfileInstance()->getCurrentUserStatus(),
            static_cast<std::int64_t>(core::types::PresenceType::DoNotDisturb));
}

using MainModuleLoad = MainModuleTest;

// Covers the names a load publishes, in order, and then the two tables of events that the load
// subscribes to, one in the controller and one in the module.
TEST_F(MainModuleLoad, PublishesTheMainModuleFirstThenTheChildrenAsTheyLoad) {
  bindProfileSettings();
  buildAndLoad();
  // The five names published by the build, such as "networksModule", are not in this list, so it
  // covers the load alone. The wallet's names come after those of the communities, although the
  // wallet is built before them.
  EXPECT_EQ(publishedNames(), (Lines{"mainModule",
                                     "browserSection",
                                     "browserSectionCurrentAccount",
                                     "bookmarkModule",
                                     "dappPermissionsModule",
                                     "gifsModule",
                                     "activityCenterModule",
                                     "communitiesModule",
                                     "communityTokensModule",
                                     "walletSection",
                                     "walletSectionAccounts",
                                     "walletSectionAllTokens",
                                     "walletSectionAllCollectibles",
                                     "walletSectionAssets",
                                     "walletSectionSavedAddresses",
                                     "walletSectionFollowingAddresses",
                                     "walletSectionBuySellCrypto",
                                     "walletSectionOverview",
                                     "walletSectionSend",
                                     "walletSectionSendNew",
                                     "sharedUrlsModule",
                                     "marketSection"}));
  // The view is the object behind the name "mainModule", so it is reachable by name before any
  // child publishes its own.
  EXPECT_EQ(publishedObjects().at(0), "main");
  // Every row of the controller and of the load has its handler.
  EXPECT_EQ(modules::main::Controller::eventTable().size(), 59u);
  // The sizes are written out as numbers, so adding or removing a row in either table fails here
  // until the number is changed along with it.
  EXPECT_EQ(modules::main::Module::loadEventTable().size(), 13u);
  // Collects the names of the rows without a handler instead of counting them, so a failure prints
  // which events are affected.
  Lines waiting;
  std::size_t subscribed = 0;
  for (const auto& row : modules::main::Controller::eventTable()) {
    // A row may exist with a null handler. Such a row is not expected to have a connection, which
    // is why the rows with a handler are counted apart.
    if (row.handle == nullptr) {
      waiting.emplace_back(row.event);
    } else {
      ++subscribed;
    }
  }
  EXPECT_EQ(waiting, Lines{});
  // One connection for each row with a handler. As no row is left waiting, that makes 59 for the
  // controller, next to the 13 of the module.
  EXPECT_EQ(main().controller().connectionIds().size(), subscribed);
  EXPECT_EQ(main().connectionIds().size(), 13u);
  // Equal counts could still hide a wrong event name, so each row's event is looked up on the bus,
  // and a failure names the event.
  for (const auto& row : modules::main::Module::loadEventTable())
    EXPECT_TRUE(bus->hasEvent(row.event)) << row.event;
}

// Builds the rows from the switches alone, without a main module, so each combination can be tried
// without a load.
TEST(FixedSections, WhichExistAndWhichAreEnabled) {
  shared_test::fake();  // each row makes its (empty) member and token models
  struct Case {
    // The switches are given by position. As the rows show, the first adds the home page, the
    // second picks market over swap, the third enables the wallet together with the market or
    // swap, and the fourth enables the browser.
    FixedSectionSwitches switches;
    Lines rows;
  };
  // Type numbers: HomePage 0, Wallet 1, ProfileSettings 4, QrCodeScanner 5, CommunitiesPortal
  // 6, Swap 8, Market 9, Browser 10.
  const Case cases[] = {
      {{true, true, true, true},
       {"homePage 0 enabled active", "communitiesPortal 6 enabled", "wallet 1 enabled",
        "browser 10 enabled", "qrScannerDialog 5 enabled", "profileSettings 4 enabled",
        "market 9 enabled"}},
      {{false, false, true, true},
       {"communitiesPortal 6 enabled", "wallet 1 enabled", "browser 10 enabled",
        "qrScannerDialog 5 enabled", "profileSettings 4 enabled", "swap 8 enabled"}},
      {{false, true, false, true},
       {"communitiesPortal 6 enabled", "wallet 1 disabled", "browser 10 enabled",
        "qrScannerDialog 5 enabled", "profileSettings 4 enabled", "market 9 disabled"}},
      {{false, false, false, false},
       {"communitiesPortal 6 enabled", "wallet 1 disabled", "browser 10 disabled",
        "qrScannerDialog 5 enabled", "profileSettings 4 enabled", "swap 8 disabled"}},
  };
  // With {false, true, false, true} the first switch leaves out the home page, the second picks
  // the market, and the third disables both wallet and market, while the browser stays enabled. A
  // disabled section keeps its row; it is not left out.
  for (const auto& c : cases) {
    const auto sections = modules::main::fixedSections(c.switches);
    EXPECT_EQ(rowsText(sections), c.rows);
    for (const auto& item : sections) {
      // Every fixed section is one nobody joined, without members, tokens or notifications.
      EXPECT_EQ(item.memberRole, modules::shared::MemberRole::Owner) << item.id;
      // One expectation for all the flags keeps the check short; the id in the message tells which
      // section failed, though not which flag.
      EXPECT_FALSE(item.joined || item.canJoin || item.spectated || item.isMember ||
                   item.hasNotification || item.isControlNode || item.encrypted)
          << item.id;
      EXPECT_EQ(item.membersModel->getCount(), 0) << item.id;
      EXPECT_EQ(item.communityTokensModel->getCount(), 0) << item.id;
      EXPECT_TRUE(item.description.empty() && item.color.empty() && item.image.empty()) << item.id;
    }
  }
  // The indexes count the home page as row 0, so the browser is row 3 and the scanner row 4. With
  // the home page switched off, both would move up by one.
  EXPECT_EQ(modules::main::fixedSections({true, true, true, true})[3].name, "Browser");
  EXPECT_EQ(modules::main::fixedSections({true, true, true, true})[4].icon, "qr-scan");
}

// Tests the choice of section by itself, apart from whether the section can be activated. The load
// test further down covers what happens to the chosen id.
TEST(WantedSection, TheSavedSectionExceptTheOnesThatOpenTheWallet) {
  struct Case {
    const char* saved;
    bool homePageEnabled;
    const char* wanted;
  };
  // "homePage" is kept while the home page is enabled and becomes "wallet" when it is not, as it
  // then has no row. The switch makes no difference to "browser". An id like "0xc0ffee" is
  // returned as it stands, without a check that such a section exists.
  const Case cases[] = {
      {"", true, "wallet"},           {"profileSettings", true, "wallet"},
      {"homePage", false, "wallet"},  {"homePage", true, "homePage"},
      {"browser", false, "browser"},  {"qrScannerDialog", true, "qrScannerDialog"},
      {"0xc0ffee", true, "0xc0ffee"},
  };
  // The saved id is the message on failure; "homePage" appears twice in the table, so there the
  // expected value tells the two cases apart.
  for (const auto& c : cases)
    EXPECT_EQ(modules::main::wantedSectionId(c.saved, c.homePageEnabled), c.wanted) << c.saved;
}

// Runs two loads with different options in one test. The first shows the defaults of test mode,
// the second shows a value stored in the profile overriding one of them.
TEST_F(MainModuleLoad, TheConfiguredSwitchesGiveTheRows) {
  // Test mode turns the browser off unless the profile says otherwise; the wallet option turns
  // the wallet and the market off.
  configure({"--TEST_MODE=true", "--ENABLE_WALLET=false"});
  buildAndLoad();
  // The wallet row is disabled and active at once: with no saved section the wallet is wanted, and
  // activating it does not depend on its being enabled. Code that reads the rows must not take
  // active to mean enabled.
  EXPECT_EQ(modelRows(view().model()),
            (Lines{"homePage 0 enabled", "communitiesPortal 6 enabled", "wallet 1 disabled active",
                   "browser 10 disabled", "qrScannerDialog 5 enabled", "profileSettings 4 enabled",
                   "market 9 disabled"}));
  // The first module is released and then destroyed before the options change, so the second load
  // starts with no earlier module still subscribed.
  module->release();
  module.reset();

  // The wallet option is not repeated here, so the wallet is expected to be enabled again. Options
  // from the first configure must not carry over.
  configure({"--TEST_MODE=true"});
  bindProfileSettings();
  // Set after the settings file is bound and before the load, because the load decides on the
  // browser row while it builds the sections.
  global::localAccountSensitiveSettingsInstance()->setIsBrowserEnabled(true);
  buildAndLoad();
  // The indexes rely on the home page being row 0. Test mode is still on, so the browser is
  // enabled here because of the stored setting alone.
  EXPECT_EQ(modelRows(view().model())[3], "browser 10 enabled");
  EXPECT_EQ(modelRows(view().model())[2], "wallet 1 enabled active");
}

// Follows a saved id through a whole load to the active section. Wanting a section and activating
// it are two steps, and an id may pass the first and fail the second.
TEST_F(MainModuleLoad, TheSavedSectionChoosesTheActiveOne) {
  struct Case {
    const char* saved;
    const char* active;  // "" when the load activates nothing
  };
  // "qrScannerDialog" is wanted as saved, yet the load activates nothing for it. "0xc0ffee"
  // matches no section in this load, and the user's own key has no chat section here, so both
  // leave the active section empty too.
  const Case cases[] = {
      {"", "wallet"},           {"profileSettings", "wallet"},
      {"homePage", "homePage"}, {"browser", "browser"},
      {"market", "market"},     {"qrScannerDialog", ""},
      {"0xc0ffee", ""},         {"user", ""},
  };
  for (const auto& c : cases) {
    // The order of these steps counts: options first, then the settings file, then the saved
    // section in that file, and the load last, since the load is what reads them. Each case goes
    // through all of them, so none relies on the case before it.
    configure({});
    bindProfileSettings();
    // "user" stands for the public key in the fixture's settings, which a constant table cannot
    // hold. Turning one side into a std::string compares the text; two plain char pointers would
    // be compared by address.
    const std::string saved =
        c.saved == std::string("user") ? settings->settings.publicKey : std::string(c.saved);
    global::localAccountSensitiveSettingsInstance()->setActiveSection(saved);
    buildAndLoad();
    EXPECT_EQ(view().activeSection().getId(), c.active) << c.saved;
    // The view and the module each report the active section, and they must agree, including when
    // there is none and both give an empty id.
    EXPECT_EQ(main().getActiveSectionId(), c.active) << c.saved;
    // Gathers every row marked active, not just the first, so a mark left behind on an old row
    // would show as a second entry. The row "wallet 1 enabled active" gives "wallet".
    Lines active;
    for (const auto& row : modelRows(view().model()))
      if (row.ends_with(" active")) active.push_back(row.substr(0, row.find(' ')));
    // The home page row starts active; an activation moves the flag to its own row.
    EXPECT_EQ(active, Lines{*c.active != '\0' ? c.active : "homePage"}) << c.saved;
    // Each turn of the loop builds a module of its own, so the current one is released and
    // destroyed before the next case changes the settings.
    module->release();
    module.reset();
  }
}

// The one load here that leaves out both configure and bindProfileSettings. The wallet must become
// active even though the choice cannot be saved.
TEST_F(MainModuleLoad, WithoutABoundSettingsFileTheWalletOpens) {
  buildAndLoad();
  EXPECT_EQ(view().activeSection().getId(), "wallet");
  // Nothing is stored without a file.
  EXPECT_EQ(global::localAccountSensitiveSettingsInstance()->getActiveSection(), "");
}

// Fixes the order at the end of a load: the children report, the application is told once, and the
// wanted section is opened after that.
TEST_F(MainModuleLoad, MainDidLoadOnceWhileTheLoadRunsBeforeTheWantedSectionOpens) {
  bindProfileSettings();
  // The starting text is neither empty nor a section id. If the callback did not run, the variable
  // would keep this text and not pass for the empty id that is expected.
  std::string activeWhenLoaded = "<not yet>";
  // Set before the load, since the load is what calls it. It asks the view for its active section
  // in the middle of the load, so the view has to be usable by then.
  app.onMainDidLoad = [&] { activeWhenLoaded = view().activeSection().getId(); };
  buildAndLoad();
  EXPECT_EQ(app.mainDidLoadCalls, 1);
  EXPECT_TRUE(main().isLoaded());
  // Empty here and "wallet" right below: whoever is told that the main module has loaded cannot
  // count on an active section yet.
  EXPECT_EQ(activeWhenLoaded, "");
  EXPECT_EQ(view().activeSection().getId(), "wallet");

  // Late reports change nothing.
  main().walletSectionDidLoad();
  // Each of these reports can be the one that completes a load, so each has to notice that the
  // load is already over. The call count stays at 1 after all four.
  main().browserSectionDidLoad();
  main().chatSectionDidLoad();
  main().viewDidLoad();
  EXPECT_EQ(app.mainDidLoadCalls, 1);
}

// The main module counts as loaded when its chat sections have loaded too, so a single slow one is
// enough to delay the report to the application.
TEST_F(MainModuleLoad, AChatSectionThatHasNotLoadedHoldsTheReportBack) {
  build();
  // Added between the build and the load, which is why this test does not use buildAndLoad: the
  // section must already be there when the load checks its children.
  auto& personal = addChatSection("0xuser");
  personal.loaded = false;
  module->load();
  // The load has returned with its other parts reported, and the application has still not been
  // told. The only thing held back is the personal chat section.
  EXPECT_EQ(app.mainDidLoadCalls, 0);
  EXPECT_FALSE(main().isLoaded());
  // Changing the flag tells the main module nothing. It looks at its sections again when
  // chatSectionDidLoad is called, so a section has to count as loaded before it reports.
  personal.loaded = true;
  main().chatSectionDidLoad();
  // The report comes from this late call instead of from the load itself, and still just once.
  EXPECT_EQ(app.mainDidLoadCalls, 1);
  EXPECT_TRUE(main().isLoaded());
}

}  // namespace
}  // namespace main_test
