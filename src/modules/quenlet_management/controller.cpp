#include "modules/quenlet_management/controller.h"

#include <functional>

#include "core/logging/log.h"
#include "services/accounts/event_args.h"
#include "services/accounts/service.h"
#include "services/quenlet_v2/event_args.h"
#include "services/wallet_account/event_args.h"

namespace modules::quenlet_management {

namespace {

namespace topics = core::logging::topics;
namespace card = services::quenlet_v2;
using backend::argsAs;
using backend::ArgsPtr;

// One subscription: the event and what the module does with its argument record (a record of
// another kind is ignored).
struct Subscription {
  std::string_view event;
  std::function<void(ModuleInterface&, const ArgsPtr&)> handle;
};

template <class A, class F>
std::function<void(ModuleInterface&, const ArgsPtr&)> with(F f) {
  return [f](ModuleInterface& module, const ArgsPtr& args) {
    if (auto record = argsAs<A>(args)) f(module, *record);
  };
}

template <void (ModuleInterface::*Op)(const std::string&)>
std::function<void(ModuleInterface&, const ArgsPtr&)> onError() {
  return with<card::QuenletActionArgs>(
      [](ModuleInterface& m, const card::QuenletActionArgs& a) { (m.*Op)(a.error); });
}

const std::vector<Subscription>& subscriptions() {
  using M = ModuleInterface;
  static const std::vector<Subscription> table = {
      {"quenletStateUpdated", with<card::QuenletEventArg>([](M& m, const card::QuenletEventArg& a) {
         m.onQuenletStateUpdated(a.quenletEvent);
       })},
      {"quenletGetQuenletMetadataFinished",
       with<card::QuenletMetadataArgs>([](M& m, const card::QuenletMetadataArgs& a) {
         m.onQuenletGetMetadataFinished(a.metadata, a.error);
       })},
      {"quenletFactoryResetQuenletFinished", onError<&M::onQuenletFactoryResetFinished>()},
      {"quenletLoadFinished",
       with<card::QuenletExportedKeysArgs>([](M& m, const card::QuenletExportedKeysArgs& a) {
         m.onQuenletLoadSeedPhraseFinished(a.exportedKeys, a.error);
       })},
      {services::accounts::convertingProfileKeypair,
       with<services::accounts::ResultArgs>([](M& m, const services::accounts::ResultArgs& a) {
         m.onConvertingProfileKeypairFinished(a.success);
       })},
      {"quenletExportExtendedPublicKeysFinished",
       with<card::QuenletExportResultArgs>([](M& m, const card::QuenletExportResultArgs& a) {
         m.onQuenletExportExtendedPublicKeyFinished(a.error, a.exportResult.extendedPublicKey,
                                                    a.exportResult.masterKeyAddress);
       })},
      {services::wallet_account::allQuenletsDeleted,
       with<QuenletArgs>(
           [](M& m, const QuenletArgs& a) { m.onStopUsingQuenletForKeyPairFinished(a); })},
      {services::wallet_account::newQuenletSet, with<QuenletArgs>([](M& m, const QuenletArgs& a) {
         m.onNonProfileKeypairMigratedToColdWalletFinished(a);
       })},
      {"quenletChangePinFinished", onError<&M::onChangeQuenletPINFinished>()},
      {"quenletChangePukFinished", onError<&M::onChangeQuenletPUKFinished>()},
      {"quenletStoreQuenletMetadataFinished", onError<&M::onRenameQuenletFinished>()},
      {"quenletUnblockFinished", onError<&M::onUnblockQuenletFinished>()},
      {"quenletRecoverFinished", onError<&M::onQuenletRecoverFinished>()},
      {"quenletLoginFinished",
       with<card::QuenletExportedKeysArgs>([](M& m, const card::QuenletExportedKeysArgs& a) {
         m.onQuenletAsyncLoginFinished(a.exportedKeys, a.error);
       })},
  };
  return table;
}

}  // namespace

Controller::Controller(ModuleInterface& delegate, const shared::Services& services)
    : delegate_(delegate),
      events_(services.events),
      quenletServiceV2_(services.quenletServiceV2),
      accountsService_(services.accountsService),
      walletAccountService_(services.walletAccountService),
      privacyService_(services.privacyService) {}

void Controller::init() {
  for (const auto& subscription : subscriptions()) {
    const backend::Uuid id = backend::newUuid();
    events_->on(subscription.event, id, lifetime_, [this, &subscription](const ArgsPtr& args) {
      subscription.handle(delegate_, args);
    });
    connectionIds_.push_back(id);
  }
}

void Controller::release() {
  for (const auto& id : connectionIds_) events_->disconnect(id);
  connectionIds_.clear();
}

bool Controller::checkServiceSet(ServiceKind kind) const {
  bool set = false;
  std::string_view name;
  switch (kind) {
    case ServiceKind::Accounts:
      set = accountsService_ != nullptr;
      name = "AccountsService";
      break;
    case ServiceKind::WalletAccount:
      set = walletAccountService_ != nullptr;
      name = "WalletAccountService";
      break;
    case ServiceKind::Privacy:
      set = privacyService_ != nullptr;
      name = "PrivacyService";
      break;
  }
  if (!set) {
    LOG_DEBUG(topics::quenletManagementModuleController,
              "service not set in shared quenlet_management module - call short-circuits",
              "service", name);
  }
  return set;
}

std::string Controller::getKeyUidForSeedPhrase(std::string_view seedPhrase) const {
  if (!checkServiceSet(ServiceKind::Accounts)) return {};
  auto check = accountsService_->validateMnemonic(seedPhrase);
  return check.error.empty() ? check.keyUID : std::string();
}

void Controller::deriveAccountsPublicInfoFromExtendedPublicKeyForPaths(
    std::string_view xpub, const std::vector<std::string>& paths,
    services::accounts::DerivedAccounts& result) const {
  result = {};
  if (!checkServiceSet(ServiceKind::Accounts)) return;
  result = accountsService_->deriveAccountsPublicInfoFromExtendedPublicKeyForPaths(xpub, paths);
}

void Controller::createAccountFromMnemonic(std::string_view mnemonic,
                                           services::accounts::GeneratedAccountDto& result) const {
  result = {};
  if (!checkServiceSet(ServiceKind::Accounts)) return;
  result = accountsService_->createAccountFromMnemonic(mnemonic, true);
}

}  // namespace modules::quenlet_management
