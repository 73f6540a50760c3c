/*
 * Ties the application's events to the card-management module and guards its access to services
 * that may be absent. One constant table pairs each event with a handler; `init` subscribes the
 * whole table and `release` disconnects it through the ids collected then. The small functions
 * before the table only unpack an event's argument into the module's parameters. The phrase and
 * derivation helpers first ask `checkServiceSet` and answer empty values when the service is
 * missing.
 */
#include "modules/quenlet_management/controller.h"

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "backend/event_rows.h"
#include "core/logging/log.h"
#include "services/accounts/event_args.h"
#include "services/accounts/service.h"
#include "services/quenlet_v2/event_args.h"
#include "services/wallet_account/event_args.h"

namespace modules::quenlet_management {

using backend::row;

namespace {

namespace topics = core::logging::topics;
namespace card = services::quenlet_v2;
using M = ModuleInterface;

void onStateUpdated(M& m, const card::QuenletEventArg& a) {
  m.onQuenletStateUpdated(a.quenletEvent);
}

void onGetMetadataFinished(M& m, const card::QuenletMetadataArgs& a) {
  m.onQuenletGetMetadataFinished(a.metadata, a.error);
}

void onLoadFinished(M& m, const card::QuenletExportedKeysArgs& a) {
  m.onQuenletLoadSeedPhraseFinished(a.exportedKeys, a.error);
}

// This event comes from the accounts service, not from the card, and carries only a success flag,
// so the module gets no error text.
void onConvertingProfileKeypair(M& m, const services::accounts::ResultArgs& a) {
  m.onConvertingProfileKeypairFinished(a.success);
}

// The error goes first here, while the other card outcomes pass it last. Both the error and the
// address are texts, so check their places when changing this call.
void onExportExtendedPublicKeysFinished(M& m, const card::QuenletExportResultArgs& a) {
  m.onQuenletExportExtendedPublicKeyFinished(a.error, a.exportResult.extendedPublicKey,
                                             a.exportResult.masterKeyAddress);
}

// Takes the same argument type as `onLoadFinished`; only the event's row in the table separates a
// login's keys from those of a seed phrase load.
void onLoginFinished(M& m, const card::QuenletExportedKeysArgs& a) {
  m.onQuenletAsyncLoginFinished(a.exportedKeys, a.error);
}

// A flow whose outcome is its error alone.
template <void (M::*Op)(const std::string&)>
void onError(M& m, const card::QuenletActionArgs& a) {
  (m.*Op)(a.error);
}

// A handler is either a function above, which unpacks the argument, or a member of the module that
// takes the argument as it is. The size is written out, so a new event needs both its row and a
// higher number.
constexpr std::array<backend::EventRow<M>, 14> kEventTable{{
    row<card::quenletStateUpdated, onStateUpdated>(),
    row<card::quenletGetQuenletMetadataFinished, onGetMetadataFinished>(),
    row<card::quenletFactoryResetQuenletFinished, onError<&M::onQuenletFactoryResetFinished>>(),
    row<card::quenletLoadFinished, onLoadFinished>(),
    row<services::accounts::convertingProfileKeypair, onConvertingProfileKeypair>(),
    row<card::quenletExportExtendedPublicKeysFinished, onExportExtendedPublicKeysFinished>(),
    row<services::wallet_account::allQuenletsDeleted, &M::onStopUsingQuenletForKeyPairFinished>(),
    row<services::wallet_account::newQuenletSet,
        &M::onNonProfileKeypairMigratedToColdWalletFinished>(),
    row<card::quenletChangePinFinished, onError<&M::onChangeQuenletPINFinished>>(),
    row<card::quenletChangePukFinished, onError<&M::onChangeQuenletPUKFinished>>(),
    row<card::quenletStoreQuenletMetadataFinished, onError<&M::onRenameQuenletFinished>>(),
    row<card::quenletUnblockFinished, onError<&M::onUnblockQuenletFinished>>(),
    row<card::quenletRecoverFinished, onError<&M::onQuenletRecoverFinished>>(),
    row<card::quenletLoginFinished, onLoginFinished>(),
}};

}  // namespace

Controller::Controller(ModuleInterface& delegate, const shared::Services& services)
    : delegate_(delegate),
      events_(services.events),
      quenletServiceV2_(services.quenletServiceV2),
      accountsService_(services.accountsService),
      walletAccountService_(services.walletAccountService),
      privacyService_(services.privacyService) {}

void Controller::init() {
  // The emitter must be set, as it is used unchecked. The ids land in `connectionIds_`, which
  // `release` needs to find the handlers again.
  backend::subscribeRows<M>(*events_, kEventTable, delegate_, lifetime_, connectionIds_);
}

void Controller::release() {
  // Runs from the module's release and once more from the destructor, so a second call must do no
  // harm.
  backend::disconnectAll(*events_, connectionIds_);
}

bool Controller::checkServiceSet(ServiceKind kind) const {
  // The switch has no default: a new kind without a case here would count as missing and be logged
  // with an empty name.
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
  // A rejected phrase and a missing service both give an empty text, so the caller can't tell one
  // from the other.
  return check.error.empty() ? check.keyUID : std::string();
}

void Controller::deriveAccountsPublicInfoFromExtendedPublicKeyForPaths(
    std::string_view xpub, const std::vector<std::string>& paths,
    services::accounts::DerivedAccounts& result) const {
  // Cleared before the check, so a result reused from an earlier call does not keep its old
  // accounts when the service is missing.
  result = {};
  if (!checkServiceSet(ServiceKind::Accounts)) return;
  result = accountsService_->deriveAccountsPublicInfoFromExtendedPublicKeyForPaths(xpub, paths);
}

void Controller::createAccountFromMnemonic(std::string_view mnemonic,
                                           services::accounts::GeneratedAccountDto& result) const {
  // As above, the caller gets an empty account without the service, not the one it passed in.
  result = {};
  if (!checkServiceSet(ServiceKind::Accounts)) return;
  result = accountsService_->createAccountFromMnemonic(mnemonic, true);
}

}  // namespace modules::quenlet_management
