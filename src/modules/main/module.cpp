/*
 * Builds the main module with its view, controller and children, brings them up, and takes them
 * down again. The constructor only creates objects around one shared copy of the services; `load`
 * then publishes the view, subscribes the event table, fills the section list and loads the
 * children. Their load reports lead back to `checkAllSubmodulesLoaded`, which tells the delegate
 * once when the awaited ones are ready. `release` undoes this, starting with the event
 * connections, and also runs from the destructor.
 */
#include "modules/main/module.h"

#include <array>
#include <utility>

#include "backend/event_rows.h"
#include "global/global_singleton.h"
#include "global/local_account_sensitive_settings.h"
#include "modules/main/activity_center/module.h"
#include "modules/main/app_search/module.h"
#include "modules/main/browser_section/module.h"
#include "modules/main/communities/module.h"
#include "modules/main/events.h"
#include "modules/main/fixed_sections.h"
#include "modules/main/gifs/module.h"
#include "modules/main/profile_section/module.h"
#include "modules/main/stickers/module.h"
#include "modules/main/wallet_section/module.h"
#include "modules/main/wallet_toasts.h"
#include "modules/main_market/module.h"
#include "modules/main_network_connection/module.h"
#include "modules/main_shared_urls/module.h"
#include "services/community/join_events.h"
#include "services/devices/event_args.h"
#include "services/network/event_args.h"
#include "services/transaction/event_args.h"
#include "services/wallet_account/event_args.h"

namespace modules::main {

using backend::row;

namespace {

// Each address the user just shared counts as shown.
void onMarkWalletAddressesAsShown(Module& m,
                                  const services::wallet_account::WalletAddressesArgs& shown) {
  for (const auto& address : shown.addresses) m.addressWasShown(address);
}

namespace w = wallet_toasts;

namespace wa = services::wallet_account;
namespace tx = services::transaction;

// The array size has to grow with the rows: a fourteenth row under 13 does not compile. Sent and
// status-changed transactions share one handler, so a change to it affects both events.
constexpr std::array<backend::EventRow<Module>, 13> kLoadEventTable{{
    row<wa::accountSaved, w::onAccountSaved>(),
    row<wa::accountDeleted, w::onAccountDeleted>(),
    row<wa::keypairNameChanged, w::onKeypairNameChanged>(),
    row<services::network::networkEndPointUpdated, w::onNetworkEndPointUpdated>(),
    row<wa::keypairDeleted, w::onKeypairDeleted>(),
    row<wa::importedKeypairs, w::onImportedKeypairs>(),
    row<tx::sendingTransactionsStarted, w::onSendingTransactionsStarted>(),
    row<tx::transactionSent, w::onTransactionSentOrChanged>(),
    row<tx::transactionStatusChanged, w::onTransactionSentOrChanged>(),
    row<services::community::markWalletAddressesAsShown, onMarkWalletAddressesAsShown>(),
    row<services::devices::pairingFallbackCompleted, w::onPairingFallbackCompleted>(),
    row<keychainGetCredential, w::onKeychainGetCredential>(),
    row<keychainStoreCredential, w::onKeychainStoreCredential>(),
}};

}  // namespace

// The initializers follow the declaration order in the header: `view_` must exist before
// `viewVariant_` wraps it. The view, the controller and the children receive `*this` while this
// constructor is still running.
Module::Module(DelegateInterface& delegate, std::shared_ptr<backend::EventEmitter> events,
               std::shared_ptr<backend::UrlsManager> urlsManager, const Services& services,
               std::shared_ptr<core::tasks::ThreadPool> threadpool)
    : delegate_(delegate), view_(dispatch::make<View>(*this)), viewVariant_(*view_) {
  // The children get the bus this module was given.
  services_ = services;
  services_.events = std::move(events);
  // `s` names the member, not the `services` parameter, whose `events` may be another bus. It has
  // to be used for everything built below.
  const Services& s = services_;
  controller_ = std::make_unique<Controller>(*this, s);
  urlsManager_ = std::move(urlsManager);

  auto& m = submodules_;
  // The thread pool is moved into the wallet section, so the parameter is empty afterwards;
  // another child that needs the pool must take its copy before this line.
  m.walletSectionModule = std::make_unique<wallet_section::Module>(*this, s, std::move(threadpool));
  m.browserSectionModule = std::make_unique<browser_section::Module>(*this, s);
  m.profileSectionModule = std::make_unique<profile_section::Module>(*this, s);
  m.stickersModule = std::make_unique<stickers::Module>(*this, s);
  m.gifsModule = std::make_unique<gifs::Module>(*this, s);
  m.activityCenterModule = std::make_unique<activity_center::Module>(*this, s);
  m.communitiesModule = std::make_unique<communities::Module>(*this, s);
  m.appSearchModule = std::make_unique<app_search::Module>(*this, s);
  m.networkConnectionModule = std::make_unique<main_network_connection::Module>(*this, s);
  m.sharedUrlsModule = std::make_unique<main_shared_urls::Module>(*this, s);
  m.marketModule = std::make_unique<main_market::Module>(*this, s);
}

// Harmless after an explicit `release`, since the flag there makes the second call return. The
// members `release` touches are still alive while this body runs.
Module::~Module() {
  release();
}

std::span<const backend::EventRow<Module>> Module::loadEventTable() {
  return kLoadEventTable;
}

// Must run once: another call would subscribe the table and add the fixed sections again.
void Module::load() {
  global::engineInstance()->setRootContextProperty("mainModule", viewVariant_);
  controller_->init();
  view_->load();
  backend::subscribeRows(*services_.events, loadEventTable(), *this, lifetime_, connectionIds_);

  const FixedSectionSwitches switches = configuredFixedSectionSwitches();
  const std::string wanted =
      wantedSectionId(global::localAccountSensitiveSettingsInstance()->getActiveSection(),
                      switches.homePageEnabled);
  // An empty id means that no section matched. If `wanted` is the QR scanner's id, its row is
  // still added to the model, but this item stays empty and nothing is activated at the end.
  shared::SectionItem toActivate;
  for (const auto& item : fixedSections(switches)) {
    view_->model().addItem(item);
    // The QR scanner is a dialog, never the section the window opens with.
    if (item.sectionType != shared::SectionType::QrCodeScanner && item.id == wanted)
      toActivate = item;
  }

  // A child that reports during its own `load` triggers the completion check at once, so
  // `mainDidLoad` can go out before this list and the activation below are finished.
  auto& m = submodules_;
  m.browserSectionModule->load();
  m.profileSectionModule->load();
  m.stickersModule->load();
  m.gifsModule->load();
  m.activityCenterModule->load();
  m.communitiesModule->load();
  m.appSearchModule->load();
  m.walletSectionModule->load();
  m.networkConnectionModule->load();
  m.sharedUrlsModule->load();
  m.marketModule->load();

  if (!toActivate.id.empty()) setActiveSection(toActivate);
}

// Reports may come in any order, as each one checks everything anew. With no chat section built
// yet, the first loop passes, so completion does not wait for chats to arrive.
void Module::checkAllSubmodulesLoaded() {
  if (moduleLoaded_) return;
  for (const auto& [id, chatSection] : chatSectionModules_)
    if (!chatSection->isLoaded()) return;
  const auto& m = submodules_;
  // The shared URLs and market modules are loaded too but are not waited for here.
  dispatch::ModuleInterface* const children[] = {
      m.walletSectionModule.get(), m.browserSectionModule.get(), m.profileSectionModule.get(),
      m.stickersModule.get(),      m.gifsModule.get(),           m.activityCenterModule.get(),
      m.communitiesModule.get(),   m.appSearchModule.get(),      m.networkConnectionModule.get(),
  };
  for (auto* child : children)
    if (!child->isLoaded()) return;
  // Set before the callback, so a report arriving during `mainDidLoad` returns at the top instead
  // of notifying twice.
  moduleLoaded_ = true;
  delegate_.mainDidLoad();
}

void Module::release() {
  if (released_) return;
  released_ = true;
  // Events are cut off first, so that no handler from the table runs against children that are
  // already released.
  backend::disconnectAll(*services_.events, connectionIds_);
  controller_->release();

  // The order is neither that of construction nor that of loading: five children, the chat
  // sections, the other six children, then the three popups.
  auto& m = submodules_;
  dispatch::releaseModule(m.profileSectionModule);
  dispatch::releaseModule(m.stickersModule);
  dispatch::releaseModule(m.gifsModule);
  dispatch::releaseModule(m.activityCenterModule);
  dispatch::releaseModule(m.communitiesModule);
  chatSectionModules_.releaseAll();
  dispatch::releaseModule(m.walletSectionModule);
  dispatch::releaseModule(m.browserSectionModule);
  dispatch::releaseModule(m.appSearchModule);
  dispatch::releaseModule(m.networkConnectionModule);
  dispatch::releaseModule(m.sharedUrlsModule);
  dispatch::releaseModule(m.marketModule);
  dispatch::releaseModule(m.authenticationModule);
  dispatch::releaseModule(m.signingModule);
  dispatch::releaseModule(m.quenletManagementModule);
  view_->release();
  // The variant wraps the view, so it is emptied while `view_` still holds the object.
  viewVariant_ = dispatch::QVariant();
}

// Only constructs: the caller still has to call `load`. The shared pointers are moved through,
// while `services` is copied by the constructor.
std::unique_ptr<Module> newModule(DelegateInterface& delegate,
                                  std::shared_ptr<backend::EventEmitter> events,
                                  std::shared_ptr<backend::UrlsManager> urlsManager,
                                  const Services& services,
                                  std::shared_ptr<core::tasks::ThreadPool> threadpool) {
  return std::make_unique<Module>(delegate, std::move(events), std::move(urlsManager), services,
                                  std::move(threadpool));
}

}  // namespace modules::main
