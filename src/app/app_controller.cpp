/*
 * Builds the app's services and its card channel, onboarding and main modules, then takes the app
 * from start through login to shutdown. The constructor hands each service the earlier ones it
 * needs. After that, start() either loads onboarding or, when the backend already has an account
 * logged in, goes straight on to loadAfterLogin(), which initialises the services, publishes the
 * user's data to QML and loads the main module. At the end release() logs out and releases the
 * engine, the global objects, the modules and the services, in that order for the most part.
 */
#include "app/app_controller.h"

#include <exception>

#include "app/log_setup.h"
#include "app/startup_values.h"
#include "backend/event.h"
#include "backend/general.h"
#include "backend/guarded.h"
#include "backend/lib_bindings.h"
#include "backend/rpc.h"
#include "core/config/runtime_values.h"
#include "core/logging/log.h"
#include "dispatch/module_interface.h"
#include "dispatch/qvariant.h"
#include "global/feature_flags.h"
#include "global/global_singleton.h"
#include "global/local_account_sensitive_settings.h"
#include "global/local_account_settings.h"
#include "global/local_app_settings.h"
#include "global/user_profile.h"
#include "global/utils.h"
#include "services/node_configuration/event_args.h"

namespace app {

namespace topics = core::logging::topics;

namespace {

// The node's stop, handled once after start-up (by a handler that does nothing).
inline constexpr backend::Event<"nodeStopped"> nodeStopped;

// The profile shown across the app, from the settings record and the logged-in account.
void fillUserProfile(const services::settings::SettingsDto& settings,
                     const services::accounts::AccountDto& account) {
  // Needs the settings already loaded and the logged-in account already set, since it copies from
  // both once. A later change of either record does not pass through here.
  auto profile = global::userProfileInstance();
  profile->username = settings.name;
  profile->keyUid = account.keyUid;
  profile->pubKey = settings.publicKey;
  profile->migratedToColdWallet = !account.quenletPairing.empty();
  profile->setDisplayName(settings.displayName);
  profile->setPreferredName(settings.preferredName);
  profile->setThumbnailImage(account.images.thumbnail);
  profile->setLargeImage(account.images.large);
  profile->setCurrentUserStatusType(
      static_cast<std::int64_t>(settings.currentUserStatus.statusType));
}

}  // namespace

// The order of the lines is the order of dependency: each newService call takes pointers made
// above it, so moving one up past a service it takes would hand over a pointer that is not set
// yet. Most services are only built here; their init() waits for loadAfterLogin().
AppController::AppController(backend::AppFoundation foundation)
    : mirvokFoundation_(std::move(foundation)) {
  // Both names refer to the member, because the parameter has been moved from by now.
  const auto& events = mirvokFoundation_.events;
  const auto& pool = mirvokFoundation_.threadpool;
  settingsService_ = services::settings::newService(events);
  // Through these two hooks the settings service passes a backup path and a preferred name on to
  // the global objects. They are set before any init() so that no value is reported without a
  // receiver.
  settingsService_->localBackupPathStore = [](std::string_view path) {
    global::localAccountSensitiveSettingsInstance()->storeLocalBackupChosenPath(path);
  };
  settingsService_->preferredNameSink = [](std::string_view name) {
    global::userProfileInstance()->setPreferredName(name);
  };
  appSettingsVariant_ = dispatch::QVariant(*settingsService_);
  notificationsManager_ =
      modules::main::notifications_manager::newNotificationsManager(events, settingsService_);
  localAppSettingsVariant_ = dispatch::QVariant(*global::localAppSettingsInstance());
  localAccountSettingsVariant_ = dispatch::QVariant(*global::localAccountSettingsInstance());
  localAccountSensitiveSettingsVariant_ =
      dispatch::QVariant(*global::localAccountSensitiveSettingsInstance());
  userProfileVariant_ = dispatch::QVariant(*global::userProfileInstance());
  globalUtilsVariant_ = dispatch::QVariant(*global::utilsInstance());
  generalService_ = services::general::newService(events, pool);
  // Nothing initialises the card service later: it only answers requests and card signals.
  quenletServiceV2_ = services::quenlet_v2::newService(events, pool);
  nodeConfigurationService_ = services::node_configuration::newService(events);
  accountsService_ = services::accounts::newService(events, pool);
  networkService_ = services::network::newService(events, settingsService_);
  contactsService_ =
      services::contacts::newService(events, pool, networkService_, settingsService_);
  chatService_ = services::chat::newService(events, pool, contactsService_);
  activityCenterService_ = services::activity_center::newService(events, pool, chatService_);
  tokenService_ = services::token::newService(events, pool, networkService_, settingsService_);
  collectibleService_ = services::collectible::newService(events, pool);
  currencyService_ = services::currency::newService(events, pool, tokenService_, settingsService_);
  rampService_ = services::ramp::newService(events, pool);
  // Takes five services made above and is itself taken by the message, stickers, devices, ENS,
  // community tokens and network connection services below, so it has to stay between the two
  // groups.
  walletAccountService_ =
      services::wallet_account::newService(events, pool, settingsService_, accountsService_,
                                           tokenService_, networkService_, currencyService_);
  messageService_ =
      services::message::newService(events, pool, chatService_, contactsService_, tokenService_,
                                    walletAccountService_, networkService_);
  transactionService_ = services::transaction::newService(
      events, pool, currencyService_, networkService_, settingsService_, tokenService_);
  bookmarkService_ = services::bookmarks::newService(events);
  browserPreferencesService_ = services::browser_preferences::newService();
  profileService_ = services::profile::newService(events, pool, settingsService_);
  stickersService_ = services::stickers::newService(events, pool, settingsService_,
                                                    walletAccountService_, transactionService_,
                                                    networkService_, chatService_, tokenService_);
  aboutService_ = services::about::newService(events, pool);
  dappPermissionsService_ = services::dapp_permissions::newService();
  communityService_ = services::community::newService(events, pool, chatService_,
                                                      activityCenterService_, messageService_);
  // The task goes to the calling thread's queue whatever pool it is given.
  privacyService_ = services::privacy::newService(events, settingsService_, accountsService_, pool);
  savedAddressService_ =
      services::saved_address::newService(events, pool, networkService_, settingsService_);
  followingAddressService_ = services::following_address::newService(events, pool, networkService_);
  devicesService_ = services::devices::newService(events, pool, settingsService_, accountsService_,
                                                  walletAccountService_);
  mailserversService_ =
      services::mailservers::newService(events, pool, settingsService_, nodeConfigurationService_);
  nodeService_ = services::node::newService(events, settingsService_, nodeConfigurationService_);
  gifService_ = services::gif::newService(events, pool, settingsService_);
  ensService_ = services::ens::newService(events, pool, settingsService_, walletAccountService_,
                                          transactionService_, networkService_, tokenService_);
  // Takes eight other services, the community, activity center and currency ones among them, which
  // is why it comes this late.
  communityTokensService_ = services::community_tokens::newService(
      events, pool, networkService_, transactionService_, tokenService_, settingsService_,
      walletAccountService_, activityCenterService_, communityService_, currencyService_);
  networkConnectionService_ = services::network_connection::newService(
      events, walletAccountService_, networkService_, nodeService_, tokenService_);
  sharedUrlsService_ = services::shared_urls::newService(events, pool);
  marketService_ = services::market::newService(events, settingsService_);
  // The services not built yet stay absent.
  modules::main::Services services;
  // The modules below all receive this one bundle, so each field has to be filled before the first
  // newModule call. A service added to the app needs a line here too before a module can use it.
  services.events = events;
  services.accountsService = accountsService_;
  services.tokenService = tokenService_;
  services.currencyService = currencyService_;
  services.walletAccountService = walletAccountService_;
  services.settingsService = settingsService_;
  services.contactsService = contactsService_;
  services.chatService = chatService_;
  services.messageService = messageService_;
  services.communityService = communityService_;
  services.privacyService = privacyService_;
  services.stickersService = stickersService_;
  services.profileService = profileService_;
  services.activityCenterService = activityCenterService_;
  services.nodeConfigurationService = nodeConfigurationService_;
  services.devicesService = devicesService_;
  services.mailserversService = mailserversService_;
  services.nodeService = nodeService_;
  services.networkService = networkService_;
  services.generalService = generalService_;
  services.quenletServiceV2 = quenletServiceV2_;
  services.communityTokensService = communityTokensService_;
  services.transactionService = transactionService_;
  services.savedAddressService = savedAddressService_;
  services.collectibleService = collectibleService_;
  services.rampService = rampService_;
  services.gifService = gifService_;
  services.ensService = ensService_;
  services.followingAddressService = followingAddressService_;
  services.aboutService = aboutService_;
  services.networkConnectionService = networkConnectionService_;
  services.sharedUrlsService = sharedUrlsService_;
  services.marketService = marketService_;
  services.bookmarkService = bookmarkService_;
  services.browserPreferencesService = browserPreferencesService_;
  services.dappPermissionsService = dappPermissionsService_;
  // Published at once: the card prompt can show before any login.
  quenletChannelModule_ = modules::quenlet_channel::newModule(services);
  // This module and the main one get a reference to the controller while it is still being
  // constructed. Their load() comes later, from start() and loadAfterLogin().
  onboardingModule_ =
      modules::onboarding::newModule(*this, services, mirvokFoundation_.urlsManager);
  mainModule_ =
      modules::main::newModule(*this, events, mirvokFoundation_.urlsManager, services, pool);

  backend::once(*events, nodeStopped, lifetime_, [](const backend::Args&) {});
  // A level the user chose wins: no handler is registered then, and the node's later changes of
  // level do not touch the app's own.
  if (!core::config::isLogLevelSetByUser()) {
    // Kept in a member so that the destructor can disconnect this very handler.
    nodeLogLevelHandler_ = backend::newUuid();
    backend::on(*events, services::node_configuration::nodeLogLevelUpdated, nodeLogLevelHandler_,
                lifetime_, [](const services::node_configuration::NodeLogLevelUpdatedArgs& record) {
                  onNodeLogLevelUpdated(record.logLevel);
                });
  }

  // Asks the backend whether a login from before this start is still active. Both the name and the
  // key uid must be there; an account with only one of them counts as none, and the app starts
  // with onboarding.
  const services::accounts::AccountDto account = accountsService_->fetchLoggedInAccount();
  if (!account.name.empty() && !account.keyUid.empty()) {
    resumeLogin_ = true;
    // Has to happen before start(), because loadAfterLogin() reads the account back from the
    // service to fill the user profile.
    accountsService_->setLoggedInAccount(account);
    accountsService_->updateLoggedInAccount(account.name, account.images);
  }
}

AppController::~AppController() {
  // When the user set the log level, no handler was registered and the constructor gave this id no
  // value.
  mirvokFoundation_.events->disconnect(nodeLogLevelHandler_);
}

void AppController::start() {
  // Done first, so the folder is there on both paths below.
  createFolder(core::config::published().keystoreDir);
  // Installations and pairing steps can arrive before anyone logged in.
  devicesService_->init();
  if (resumeLogin_) {
    // The onboarding module is not loaded on this path, so the controller itself makes the call
    // that loads the root document, and only then goes on as after a login.
    onboardingDidLoad();
    loadAfterLogin();
  } else {
    onboardingModule_->load();
  }
}

// Sets the context properties before the root document loads, so that its bindings find them on
// their first evaluation. What depends on a profile, such as "userProfile" and "appSettings", is
// added by loadAfterLogin() once there is a login.
void AppController::onboardingDidLoad() {
  auto engine = global::engineInstance();
  engine->setRootContextProperty("localAppSettings", localAppSettingsVariant_);
  engine->setRootContextProperty("localAccountSettings", localAccountSettingsVariant_);
  engine->setRootContextProperty("globalUtils", globalUtilsVariant_);
  // Tells the document whether to skip onboarding: true just when the constructor found an account
  // already logged in.
  engine->setRootContextProperty("skipOnboardingContextProperty", dispatch::QVariant(resumeLogin_));
  // Comes before the document, which may need to show the card prompt from the start.
  quenletChannelModule_->load();
  engine->load(kRootDocument);
}

// Returns an empty text when the request went out without an error, else the error's text, which
// is logged as well. Empty does not mean that the messenger is running, only that its start was
// asked for.
std::string AppController::tryStartMessenger() {
  return backend::guarded(
      [&] {
        // The general service posts the start once, and again only after a start that failed.
        generalService_->asyncStartMessenger();
        return std::string();
      },
      [](const std::string& text) {
        LOG_ERROR(topics::appController, "error: ", "errDescription", text);
        return text;
      });
}

void AppController::loadAfterLogin() {
  // Comes first because the steps below use what it loads: the public key opens the account's
  // file, and the names and the backup path are copied on.
  settingsService_->init();
  // A reference to the service's own record, not a copy, so the reads below see its current
  // values.
  const auto& settings = settingsService_->settings;
  auto sensitiveSettings = global::localAccountSensitiveSettingsInstance();
  // The public key selects the file, which gives each profile its own. It must be open before the
  // settings are published to QML and before the backup path is adopted below.
  sensitiveSettings->openFile(settings.publicKey);
  auto engine = global::engineInstance();
  engine->setRootContextProperty("localAccountSensitiveSettings",
                                 localAccountSensitiveSettingsVariant_);
  // Filled before it is published, so that QML does not first show an empty profile.
  fillUserProfile(settings, accountsService_->loggedInAccount());
  engine->setRootContextProperty("userProfile", userProfileVariant_);
  sensitiveSettings->adoptBackendBackupPath(settings.backupPath);
  profileService_->init();
  nodeConfigurationService_->init();
  nodeService_->init();
  mailserversService_->init();
  // The messaging services in this order: their "signal:messages.new" handlers update the
  // contacts, then the chats, then the messages.
  contactsService_->init();
  chatService_->init();
  messageService_->init();
  communityService_->init();
  bookmarkService_->init();
  transactionService_->init();
  stickersService_->init();
  activityCenterService_->init();
  savedAddressService_->init();
  // Registers the update signal's handler and runs the first check.
  aboutService_->init();
  ensService_->init();
  communityTokensService_->init();
  networkConnectionService_->init();
  marketService_->init();
  engine->setRootContextProperty("appSettings", appSettingsVariant_);
  engine->setRootContextProperty("globalUtils", globalUtilsVariant_);
  // A backend that refuses the list must not leave the login without a main window.
  backend::guarded([&] { networkService_->fetchNetworks(); },
                   [](const std::string& text) {
                     LOG_ERROR(topics::appController, "error: ", "errDescription", text);
                   });
  // These three follow their dependencies: currencies take the token service, and wallet accounts
  // take both.
  tokenService_->init();
  currencyService_->init();
  walletAccountService_->init();
  // A node that logs at debug level takes both outputs along, unless the user chose the level.
  if (!core::config::isLogLevelSetByUser() && nodeConfigurationService_->isDebugEnabled())
    onNodeLogLevelUpdated(core::logging::LogLevel::DEBUG);
  // Loaded after the init() calls of the services above, so the module finds them ready. The
  // onboarding module is still held at this point, which mainDidLoad() relies on.
  mainModule_->load();
  // Also true for a resumed login, where the onboarding module was made but never loaded; it is
  // retired here all the same.
  if (onboardingModule_) {
    onboardingModule_->onAppLoaded(accountsService_->loggedInAccount());
    // Dropped, not deleted: this runs inside the module's own handler, and the module serves
    // its view until QML has moved to the main window.
    retiredOnboardingModule_ = std::move(onboardingModule_);
  }
  // Only for a login made during this run; a resumed one skips the check.
  if (!resumeLogin_) mainModule_->checkAndPerformProfileMigrationIfNeeded();
  notificationsManager_->init();
}

void AppController::mainDidLoad() {
  // The pointer is set while the main module loads and null once loadAfterLogin() has moved it
  // away, so the tasks run only for a call that comes before that move.
  if (onboardingModule_) runPostOnboardingTasks();
}

void AppController::runPostOnboardingTasks() {
  LOG_DEBUG(topics::appController, "running post-onboarding tasks");
  // Needs onboardingModule_ to be set, which mainDidLoad() checks. The card replacement task is
  // passed over without a message and any other kind is logged as an error, so a new kind needs a
  // branch of its own ahead of that line.
  for (const auto& task : onboardingModule_->getPostOnboardingTasks()) {
    if (task->kind ==
        modules::onboarding::PostOnboardingTaskKind::kPostOnboardingTaskQuenletReplacement)
      continue;
    LOG_ERROR(topics::appController, "unknown post onboarding task");
  }
}

namespace {

// The backend's answer is not used; one that cannot be read is reported and the release goes on.
void logout() {
  // The namespace is needed: a plain logout() here would call this function again without end.
  backend::guarded([] { backend::logout(); },
                   [](const std::string& text) {
                     LOG_ERROR(topics::appController, "logout reply could not be read",
                               "errDescription", text);
                   });
}

}  // namespace

void AppController::release() {
  if (released_) return;
  // Set before the work starts, so that a call arriving in the middle of the release returns at
  // once, as a second call afterwards does.
  released_ = true;
  LOG_INFO(topics::appController, "logging out...");
  logout();

  // The engine goes before the global objects, modules and variants, because its QML is bound to
  // them and must not read them once they are released.
  global::engineInstance()->release();

  global::localAccountSettingsInstance()->release();
  global::localAccountSensitiveSettingsInstance()->release();
  global::localAppSettingsInstance()->release();
  global::userProfileInstance()->release();
  global::loaderDeactivatorInstance()->release();
  global::featureFlags()->release();

  notificationsManager_->release();
  contactsService_->release();
  communityService_->release();

  // Only one of these two holds the onboarding module: the first until loadAfterLogin() has run,
  // the second from then on. Both are handled because the app can be closed on either side of the
  // login.
  dispatch::releaseModule(onboardingModule_);
  dispatch::releaseModule(retiredOnboardingModule_);
  mainModule_->release();
  dispatch::releaseModule(quenletChannelModule_);

  // Emptied before the services go: appSettingsVariant_ was made from the settings service, which
  // is released further down.
  appSettingsVariant_ = dispatch::QVariant();
  localAppSettingsVariant_ = dispatch::QVariant();
  localAccountSettingsVariant_ = dispatch::QVariant();
  localAccountSensitiveSettingsVariant_ = dispatch::QVariant();
  userProfileVariant_ = dispatch::QVariant();
  globalUtilsVariant_ = dispatch::QVariant();

  // The pointers stay set, so the service objects live on until the controller lets go of them,
  // and one released late can still reach one released earlier.
  accountsService_->release();
  chatService_->release();
  currencyService_->release();
  tokenService_->release();
  transactionService_->release();
  walletAccountService_->release();
  aboutService_->release();
  activityCenterService_->release();
  nodeService_->release();
  settingsService_->release();
  stickersService_->release();
  savedAddressService_->release();
  collectibleService_->release();
  rampService_->release();
  followingAddressService_->release();
  gifService_->release();
  devicesService_->release();
  mailserversService_->release();
  messageService_->release();
  privacyService_->release();
  profileService_->release();
  generalService_->release();
  ensService_->release();
  communityTokensService_->release();
  quenletServiceV2_->release();
  networkConnectionService_->release();
  marketService_->release();
}

// The returned controller has built its services and modules but shows nothing yet; the caller has
// to call start().
std::unique_ptr<AppController> newAppController(backend::AppFoundation foundation) {
  return std::make_unique<AppController>(std::move(foundation));
}

}  // namespace app
