/*
 * Prepares a logged-in profile and a set of real services on one event bus, then lets a test build
 * the main module over them and observe what it does to the fake Qt bindings. SetUp configures,
 * logs in and creates the services in dependency order; a test then calls build or buildAndLoad,
 * and TearDown releases the module before the services it uses. Objects are recognised by the
 * address of their metaobject, which a table turns into short labels, so tests can compare lists
 * of readable names. The fixture's log gathers lines from the test doubles and from object
 * deletions during releaseModule.
 */
#include "modules/main/main_fixture.h"

#include <utility>

#include "backend/lib_bindings.h"
#include "core/config/fake_process.h"
#include "core/config/runtime_values.h"
#include "global/global_singleton.h"
#include "global/local_account_sensitive_settings.h"
#include "global/local_account_settings.h"
#include "global/user_profile.h"
#include "modules/main/activity_center/view.h"
#include "modules/main/app_search/view.h"
#include "modules/main/browser_section/bookmarks/view.h"
#include "modules/main/browser_section/current_account/view.h"
#include "modules/main/browser_section/dapps/view.h"
#include "modules/main/browser_section/view.h"
#include "modules/main/communities/tokens/view.h"
#include "modules/main/communities/view.h"
#include "modules/main/gifs/view.h"
#include "modules/main/profile_section/about/view.h"
#include "modules/main/profile_section/advanced/view.h"
#include "modules/main/profile_section/communities/view.h"
#include "modules/main/profile_section/contacts/models.h"
#include "modules/main/profile_section/contacts/view.h"
#include "modules/main/profile_section/devices/model.h"
#include "modules/main/profile_section/devices/view.h"
#include "modules/main/profile_section/ens_usernames/model.h"
#include "modules/main/profile_section/ens_usernames/view.h"
#include "modules/main/profile_section/notifications/model.h"
#include "modules/main/profile_section/notifications/view.h"
#include "modules/main/profile_section/privacy/view.h"
#include "modules/main/profile_section/profile/view.h"
#include "modules/main/profile_section/quenlet/view.h"
#include "modules/main/profile_section/sync/model.h"
#include "modules/main/profile_section/sync/view.h"
#include "modules/main/profile_section/tevu/view.h"
#include "modules/main/profile_section/view.h"
#include "modules/main/profile_section/wallet/accounts/view.h"
#include "modules/main/profile_section/wallet/view.h"
#include "modules/main/stickers/view.h"
#include "modules/main/wallet_section/accounts/model.h"
#include "modules/main/wallet_section/accounts/view.h"
#include "modules/main/wallet_section/activity/controller.h"
#include "modules/main/wallet_section/all_collectibles/view.h"
#include "modules/main/wallet_section/all_tokens/view.h"
#include "modules/main/wallet_section/assets/view.h"
#include "modules/main/wallet_section/buy_sell_crypto/view.h"
#include "modules/main/wallet_section/collectible_details/controller.h"
#include "modules/main/wallet_section/connector/controller.h"
#include "modules/main/wallet_section/wallet_connect/controller.h"
#include "modules/main/wallet_section/collectibles/controller.h"
#include "modules/main/wallet_section/following_addresses/view.h"
#include "modules/main/wallet_section/networks/view.h"
#include "modules/main/wallet_section/overview/view.h"
#include "modules/main/wallet_section/saved_addresses/view.h"
#include "modules/main/wallet_section/send/view.h"
#include "modules/main/wallet_section/send_new/path_model.h"
#include "modules/main/wallet_section/send_new/view.h"
#include "modules/main/wallet_section/view.h"
#include "modules/main_market/view.h"
#include "modules/main_network_connection/view.h"
#include "modules/main_shared_urls/view.h"
#include "modules/shared/bridge_events.h"
#include "modules/shared/keypair_model.h"
#include "modules/shared/user_model.h"
#include "services/connector/service.h"
#include "services/currency/currency_amount.h"
#include "services/wallet_connect/service.h"
#include "support/community_load_answer.h"

namespace main_test {

using core::json::JsonNode;
using shared_test::fake;

namespace {

// Pairs a class's static information with the label used in expected lists. The reference member
// makes entries copyable into the vector but not assignable, so the table is filled once from its
// initializer list and then only read.
struct NamedClass {
  const dispatch::ClassInfo& info;
  const char* name;
};

// Adding a QObject or list model class that tests should see by name means adding a row here,
// otherwise it appears as "?". Labels are what the expected lists contain, so renaming one changes
// the results of tests that mention it.
const std::vector<NamedClass>& namedClasses() {
  namespace m = modules::main;
  // Built on the first call rather than at program start, so the class information is not
  // requested while other static objects may still be uninitialized. Later calls return the same
  // vector.
  static const std::vector<NamedClass> classes = {
      {m::View::staticClassInfo(), "main"},
      {m::SectionModel::staticClassInfo(), "sections"},
      {m::SectionDetails::staticClassInfo(), "activeSection"},
      {m::EphemeralNotificationModel::staticClassInfo(), "notifications"},
      {m::wallet_section::accounts::View::staticClassInfo(), "walletAccounts"},
      {m::wallet_section::accounts::Model::staticClassInfo(), "walletAccountsModel"},
      {m::wallet_section::overview::View::staticClassInfo(), "walletOverview"},
      {m::wallet_section::send::NetworkRouteModel::staticClassInfo(), "routeChains"},
      {m::wallet_section::send::SuggestedRouteModel::staticClassInfo(), "routePaths"},
      {m::wallet_section::send::GasEstimateItem::staticClassInfo(), "routeEstimate"},
      {m::wallet_section::send::TransactionRoutes::staticClassInfo(), "routes"},
      {m::wallet_section::send::View::staticClassInfo(), "walletSend"},
      {m::wallet_section::send_new::PathModel::staticClassInfo(), "walletPaths"},
      {m::wallet_section::send_new::View::staticClassInfo(), "walletSendNew"},
      {m::wallet_section::View::staticClassInfo(), "wallet"},
      {m::wallet_section::assets::View::staticClassInfo(), "walletAssets"},
      {m::wallet_section::assets::Model::staticClassInfo(), "walletAssetsModel"},
      {m::wallet_section::assets::BalancesModel::staticClassInfo(), "walletBalances"},
      {m::wallet_section::networks::View::staticClassInfo(), "walletNetworks"},
      {m::wallet_section::networks::Model::staticClassInfo(), "walletNetworksModel"},
      {m::wallet_section::networks::RpcProvidersModel::staticClassInfo(), "walletRpcProviders"},
      {m::wallet_section::saved_addresses::View::staticClassInfo(), "walletSavedAddresses"},
      {m::wallet_section::saved_addresses::Model::staticClassInfo(), "walletSavedAddressesModel"},
      {m::wallet_section::following_addresses::View::staticClassInfo(), "walletFollowing"},
      {m::wallet_section::following_addresses::Model::staticClassInfo(), "walletFollowingModel"},
      {m::wallet_section::buy_sell_crypto::View::staticClassInfo(), "walletBuySell"},
      {m::wallet_section::buy_sell_crypto::Model::staticClassInfo(), "walletRampProviders"},
      {m::wallet_section::buy_sell_crypto::AssetsModel::staticClassInfo(), "walletRampAssets"},
      {m::wallet_section::activity::Model::staticClassInfo(), "activityEntries"},
      {m::wallet_section::activity::RecipientsModel::staticClassInfo(), "activityRecipients"},
      {m::wallet_section::activity::CollectiblesModel::staticClassInfo(), "activityCollectibles"},
      {m::wallet_section::activity::EventsHandler::staticClassInfo(), "activityEvents"},
      {m::wallet_section::activity::Status::staticClassInfo(), "activityStatus"},
      {m::wallet_section::activity::Controller::staticClassInfo(), "activity"},
      {m::wallet_section::collectibles::Model::staticClassInfo(), "collectibles"},
      {m::wallet_section::collectibles::EventsHandler::staticClassInfo(), "collectiblesEvents"},
      {m::wallet_section::collectibles::Controller::staticClassInfo(), "collectiblesController"},
      {m::wallet_section::all_collectibles::View::staticClassInfo(), "walletAllCollectibles"},
      {m::wallet_section::all_tokens::View::staticClassInfo(), "walletAllTokens"},
      {m::wallet_section::all_tokens::TokenListsModel::staticClassInfo(), "tokenLists"},
      {m::wallet_section::all_tokens::TokenGroupsModel::staticClassInfo(), "tokenGroups"},
      {m::wallet_section::all_tokens::TokensModel::staticClassInfo(), "tokens"},
      {m::wallet_section::all_tokens::MarketDetailsItem::staticClassInfo(), "marketDetails"},
      {m::wallet_section::collectible_details::TraitModel::staticClassInfo(), "traits"},
      {m::wallet_section::collectible_details::OwnershipModel::staticClassInfo(), "ownership"},
      {m::wallet_section::collectible_details::CollectiblesEntry::staticClassInfo(), "collectible"},
      {m::wallet_section::collectible_details::EventsHandler::staticClassInfo(), "detailsEvents"},
      {m::wallet_section::collectible_details::Controller::staticClassInfo(), "collectibleDetails"},
      {services::wallet_connect::Service::staticClassInfo(), "walletConnectService"},
      {m::wallet_section::wallet_connect::Controller::staticClassInfo(), "walletConnect"},
      {services::connector::Service::staticClassInfo(), "dappsConnectorService"},
      {m::wallet_section::connector::Controller::staticClassInfo(), "dappsConnector"},
      {m::browser_section::View::staticClassInfo(), "browser"},
      {m::browser_section::bookmarks::View::staticClassInfo(), "bookmarks"},
      {m::browser_section::dapps::View::staticClassInfo(), "dapps"},
      {m::browser_section::current_account::View::staticClassInfo(), "currentAccount"},
      {m::browser_section::bookmarks::Model::staticClassInfo(), "bookmarksModel"},
      {m::browser_section::dapps::DappsModel::staticClassInfo(), "dappsModel"},
      {m::browser_section::dapps::AccountsModel::staticClassInfo(), "dappAccounts"},
      {m::browser_section::dapps::PermissionsModel::staticClassInfo(), "dappPermissions"},
      {m::profile_section::View::staticClassInfo(), "settings"},
      {m::profile_section::profile::View::staticClassInfo(), "profileSettings"},
      {m::profile_section::profile::ShowcasePreferencesGenericModel::staticClassInfo(), "showcase"},
      {m::profile_section::profile::ShowcasePreferencesSocialLinkModel::staticClassInfo(),
       "showcaseLinks"},
      {modules::shared::user_model::Model::staticClassInfo(), "users"},
      {m::profile_section::contacts::View::staticClassInfo(), "contactsSettings"},
      {m::profile_section::contacts::ShowcaseContactGenericModel::staticClassInfo(),
       "contactShowcase"},
      {m::profile_section::contacts::ShowcaseContactAccountModel::staticClassInfo(),
       "contactShowcaseAccounts"},
      {m::profile_section::contacts::ShowcaseContactSocialLinkModel::staticClassInfo(),
       "contactShowcaseLinks"},
      {m::profile_section::privacy::View::staticClassInfo(), "privacySettings"},
      {m::profile_section::about::View::staticClassInfo(), "aboutSettings"},
      {m::profile_section::advanced::View::staticClassInfo(), "advancedSettings"},
      {m::profile_section::devices::View::staticClassInfo(), "devicesSettings"},
      {m::profile_section::devices::Model::staticClassInfo(), "devicesModel"},
      {m::profile_section::sync::View::staticClassInfo(), "syncSettings"},
      {m::profile_section::sync::Model::staticClassInfo(), "historyServers"},
      {m::profile_section::tevu::View::staticClassInfo(), "tevuSettings"},
      {m::profile_section::notifications::View::staticClassInfo(), "notificationsSettings"},
      {m::profile_section::notifications::Model::staticClassInfo(), "exemptions"},
      {m::profile_section::ens_usernames::View::staticClassInfo(), "ensUsernamesSettings"},
      {m::profile_section::ens_usernames::Model::staticClassInfo(), "ensUsernamesModel"},
      {m::profile_section::communities::View::staticClassInfo(), "communitiesSettings"},
      {m::stickers::View::staticClassInfo(), "stickers"},
      {m::stickers::StickerPackList::staticClassInfo(), "stickerPacks"},
      {m::stickers::StickerList::staticClassInfo(), "stickerList"},
      {m::gifs::View::staticClassInfo(), "gifs"},
      {m::gifs::GifColumnModel::staticClassInfo(), "gifColumn"},
      {m::activity_center::View::staticClassInfo(), "activityCenter"},
      {m::activity_center::ActivityCenterNotificationModel::staticClassInfo(),
       "activityCenterNotifications"},
      {m::communities::View::staticClassInfo(), "communities"},
      {modules::shared::token_permissions::TokenPermissionsModel::staticClassInfo(), "permissions"},
      {m::communities::CuratedCommunityModel::staticClassInfo(), "curated"},
      {m::communities::DiscordFileListModel::staticClassInfo(), "discordFiles"},
      {m::communities::DiscordCategoriesModel::staticClassInfo(), "discordCategories"},
      {m::communities::DiscordChannelsModel::staticClassInfo(), "discordChannels"},
      {m::communities::DiscordImportTasksModel::staticClassInfo(), "discordTasks"},
      {m::communities::TokenListModel::staticClassInfo(), "tokenList"},
      {m::communities::tokens::View::staticClassInfo(), "communityTokens"},
      {m::app_search::View::staticClassInfo(), "appSearch"},
      {m::app_search::ChatSearchModel::staticClassInfo(), "chatSearch"},
      {m::app_search::SearchResultModel::staticClassInfo(), "searchResults"},
      {m::app_search::LocationMenuModel::staticClassInfo(), "locationMenu"},
      {modules::main_network_connection::View::staticClassInfo(), "networkConnection"},
      {modules::main_shared_urls::View::staticClassInfo(), "sharedUrls"},
      {modules::main_market::View::staticClassInfo(), "market"},
      {modules::main_market::MarketLeaderboardModel::staticClassInfo(), "leaderboard"},
      {modules::main_network_connection::NetworkConnectionItem::staticClassInfo(),
       "connectionItem"},
      {m::profile_section::quenlet::View::staticClassInfo(), "quenletSettings"},
      {m::profile_section::wallet::View::staticClassInfo(), "walletSettings"},
      {m::profile_section::wallet::accounts::View::staticClassInfo(), "walletSettingsAccounts"},
      {m::profile_section::wallet::accounts::Model::staticClassInfo(),
       "walletSettingsAccountsModel"},
      {modules::shared::KeyPairItem::staticClassInfo(), "keyPair"},
      {modules::shared::KeyPairModel::staticClassInfo(), "keyPairs"},
      {modules::shared::KeyPairAccountModel::staticClassInfo(), "keyPairAccounts"},
      {modules::shared::KeyPairAccountItem::staticClassInfo(), "keyPairAccount"},
      {services::currency::CurrencyAmount::staticClassInfo(), "currencyAmount"},
  };
  return classes;
}

// Scans the table and returns the first row whose metaobject address equals the given one.
// Identity is by address, not by class name, so a subclass with a metaobject of its own does not
// match the row of its base.
std::string nameOfMetaObject(const void* metaObject) {
  for (const auto& named : namedClasses())
    if (named.info.metaObject().vptr == metaObject) return named.name;
  return "?";
}

// Where the bridge's object releases go while a test releases the module.
Lines* releaseSink = nullptr;

// The process-wide objects start afresh for each test, over its folder.
void resetGlobalObjects() {
  // Emptying the slots destroys whatever the last user left in them. Both configure and TearDown
  // do this, so neither a new configuration nor the next test meets an engine, settings object or
  // user profile made earlier.
  global::instanceSlot<dispatch::QmlApplicationEngine>().reset();
  global::instanceSlot<global::LocalAccountSettings>().reset();
  global::instanceSlot<global::LocalAccountSensitiveSettings>().reset();
  global::instanceSlot<global::UserProfile>().reset();
}

}  // namespace

// Goes from a handle to the fake's record of the object and from there to the label. The result is
// "?" in two cases: the fake has no record for the handle, or the record's metaobject is not in
// the table.
std::string objectName(const void* handle) {
  const auto object = fake().object(handle);
  return object ? nameOfMetaObject(object->metaObject) : "?";
}

// The steps depend on one another: configuration comes before the profile, the profile before the
// settings, and the settings before the services built on them. Recorded events are cleared at the
// end, so a test starts without those caused by the setup.
void MainModuleTest::SetUp() {
  CallsTest::SetUp();
  fake();
  // The static initializer registers the hook once per process, on the first SetUp, and relies on
  // the fake keeping it across tests. Registering on each SetUp would risk logging one deletion
  // several times. The callback captures no fixture, since the fixture of the first test is gone
  // by the second; it reaches the current log through releaseSink instead.
  static const bool hooked = [] {
    fake().onCall("dos_qobject_delete", [](const test_support::DosCall& call) {
      // Deletions outside releaseModule find a null sink and are ignored. The label is resolved at
      // the moment of the delete call, from the handle in its first argument.
      if (releaseSink) releaseSink->push_back(objectName(std::get<const void*>(call.args.at(0))));
    });
    return true;
  }();
  (void)hooked;
  // An empty list still passes the data folder option, so login and the services start with the
  // test's own folder configured.
  configure({});

  createProfileAndLogIn();

  bus = std::make_shared<backend::EventEmitter>();
  settings = services::settings::newService(bus);
  // Must run before publicKey is read on the next line and before the settings are handed to the
  // other services. The key copied into the global user profile is the one ownKey returns.
  settings->init();
  global::userProfileInstance()->pubKey = settings->settings.publicKey;
  networks = services::network::newService(bus, settings);
  // Done before the services that take the network service are created.
  networks->fetchNetworks();
  // The null arguments here and below stand for collaborators this fixture does not supply, so
  // tests must keep to paths that do not need them.
  stickers = services::stickers::newService(bus, nullptr, settings, nullptr, nullptr, networks,
                                            nullptr, nullptr);
  activityCenter = services::activity_center::newService(bus, nullptr, nullptr);
  contacts = services::contacts::newService(bus, nullptr, networks, settings);
  // Takes the activity center service and is itself passed to the community tokens service, so
  // these three have to be created in this order.
  communities = services::community::newService(bus, nullptr, nullptr, activityCenter, nullptr);
  communityTokens = services::community_tokens::newService(
      bus, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, communities, nullptr);
  sharedUrls = services::shared_urls::newService(bus, nullptr);
  shared_test::clearEvents();
}

// Tears down in dependency order: the module first, as it works with the services, and community
// tokens before the communities service it was given.
void MainModuleTest::TearDown() {
  // A test may never have called build, in which case the pointer is empty and there is nothing to
  // release.
  if (module) module->release();
  module.reset();
  activityCenter->release();
  communityTokens->release();
  communities->release();
  contacts->release();
  stickers->release();
  settings->release();
  resetGlobalObjects();
  // Checked after the releases and the global resets, so binding errors raised during cleanup also
  // fail the test. The check is not fatal, which lets the base class's TearDown run in either
  // case.
  EXPECT_EQ(fake().errors(), Lines{});
  CallsTest::TearDown();
}

// Replaces the runtime configuration, with the caller's arguments placed after the data folder
// option. A test may call it again after SetUp, but the reset at its end also drops the global
// user profile, and with it the pubKey stored there.
void MainModuleTest::configure(const std::vector<std::string>& args) {
  core::config::testing::FakeProcess process;
  // The option names the parent of dataFolder, not the folder itself: with dataFolder at
  // /tmp/x/data the argument becomes "--dataDir=/tmp/x".
  std::vector<std::string> all = {"--dataDir=" + dataFolder.parent_path().string()};
  all.insert(all.end(), args.begin(), args.end());
  core::config::initRuntimeConfig(process.context(all));
  // Follows the configuration step, so global objects created from here on are made under the new
  // settings.
  resetGlobalObjects();
}

// Opens the sensitive settings for the logged-in profile. Call it after any configure, which
// discards the instance opened here. The assertion returns only from this helper, so a test body
// continues after a failure unless it checks for one.
void MainModuleTest::bindProfileSettings() {
  ASSERT_TRUE(
      global::localAccountSensitiveSettingsInstance()->openFile(settings->settings.publicKey));
}

// Fills in just the services the fixture owns. The other members of Services keep their default
// values, so a test needing one of them has to set it itself.
modules::main::Services MainModuleTest::fixtureServices() const {
  modules::main::Services services;
  services.settingsService = settings;
  services.stickersService = stickers;
  services.activityCenterService = activityCenter;
  services.networkService = networks;
  services.contactsService = contacts;
  services.communityService = communities;
  services.communityTokensService = communityTokens;
  services.sharedUrlsService = sharedUrls;
  return services;
}

// Creates the module without loading it, which leaves room to swap submodules or add sections
// before load runs. A second call replaces the module held so far.
void MainModuleTest::build() {
  module = modules::main::newModule(app, bus, nullptr, fixtureServices(), nullptr);
}

void MainModuleTest::buildAndLoad() {
  build();
  // Placed between construction and loading, so the events and log lines a test reads afterwards
  // come from load alone.
  mark();
  module->load();
}

// Starts a new observation window by clearing both the recorded events and the fixture's log. Call
// it right before the action under test.
void MainModuleTest::mark() {
  shared_test::clearEvents();
  log.clear();
}

// Lists the QML context property names in the order they were set, taken from the second argument
// of the recorded calls. A name set twice appears twice.
Lines MainModuleTest::publishedNames() {
  Lines names;
  for (const auto& call : fake().callsTo("dos_qqmlcontext_setcontextproperty"))
    names.push_back(std::get<std::string>(call.args.at(1)));
  return names;
}

// Walks the same calls as publishedNames, so entry i here is the object published under entry i
// there. The variants are looked up when this is called, not when they were published, so it
// reports what the fake holds for them now.
Lines MainModuleTest::publishedObjects() {
  Lines names;
  for (const auto& call : fake().callsTo("dos_qqmlcontext_setcontextproperty")) {
    const auto held = fake().variantValue(std::get<const void*>(call.args.at(2)));
    const auto* object = std::get_if<const void*>(&held);
    // A variant holding something other than a pointer, such as a string, gives "<no object>",
    // while a pointer to an object without a known label gives "?".
    names.push_back(object ? objectName(*object) : "<no object>");
  }
  return names;
}

Lines MainModuleTest::createdObjects() {
  Lines names;
  // Goes through the full call list instead of asking for the two creation functions separately,
  // which keeps plain objects and list models in the order they were created.
  for (const auto& call : fake().calls()) {
    if (call.name != "dos_qobject_create" && call.name != "dos_qabstractlistmodel_create") continue;
    // Both creation calls carry the metaobject as their second argument. Reading it from the
    // recorded call, not from the object, means that an object deleted since then is still listed
    // under its label.
    names.push_back(nameOfMetaObject(std::get<const void*>(call.args.at(1))));
  }
  return names;
}

// Releases the module with deletions logged, so a test can check which objects go and in what
// order. The log is not cleared first; call mark beforehand to see only the release.
void MainModuleTest::releaseModule() {
  releaseSink = &log;
  module->release();
  // The sink points into this fixture, so it must be cleared before the fixture ends. It also
  // keeps the deletions made by TearDown out of the log.
  releaseSink = nullptr;
}

// Swaps two submodules for doubles that share the fixture's log, so their lines come out in one
// common order. The module must already be built. The other submodules stay as they are.
void MainModuleTest::useActivationDoubles(const std::function<std::string()>& probe) {
  auto& children = module->submodules();
  // The current submodules are released explicitly first, because assigning a new unique_ptr would
  // only destroy them without going through releaseModule.
  dispatch::releaseModule(children.communitiesModule);
  dispatch::releaseModule(children.browserSectionModule);
  children.communitiesModule = std::make_unique<CommunitiesDouble>("communities", log, probe);
  children.browserSectionModule = std::make_unique<BrowserDouble>("browser", log, probe);
}

// Hands a prepared answer straight to the service's load handler, so a test gets the loaded state
// without starting a request or waiting for one.
void MainModuleTest::loadCommunities(const JsonNode& records, const JsonNode& requests) {
  communities->asyncCommunitiesDataLoaded(test_support::communitiesLoadAnswer(records, requests));
}

std::string MainModuleTest::ownKey() const {
  return settings->settings.publicKey;
}

// Puts a double into the module's chat sections under the given id and returns it for inspection.
// It needs a built module, since the double receives a reference to it.
ChatSectionDouble& MainModuleTest::addChatSection(const std::string& id) {
  auto section = std::make_unique<ChatSectionDouble>(id, *module, log);
  // Taken before the move, because section is empty afterwards. Moving the unique_ptr does not
  // move the double itself, so the reference stays valid for as long as the module keeps that
  // section.
  auto& held = *section;
  module->chatSectionModules().put(id, std::move(section));
  return held;
}

}  // namespace main_test
