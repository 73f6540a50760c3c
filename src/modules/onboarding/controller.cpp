/*
 * Connects backend signals and service events to the onboarding module. A table pairs each event
 * with a module method or with a small adapter that unpacks the event's arguments and calls the
 * module directly. init subscribes the whole table and keeps the connection ids, and release
 * disconnects by those ids. Beside this the controller holds the services the module works with.
 */
#include "modules/onboarding/controller.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "backend/event_rows.h"
#include "backend/signals/signal_event.h"
#include "core/logging/log.h"
#include "global/shared_types.h"
#include "modules/main/events.h"
#include "services/accounts/event_args.h"
#include "services/accounts/service.h"
#include "services/chat/event_args.h"
#include "services/devices/event_args.h"
#include "services/general/service.h"
#include "services/quenlet_v2/event_args.h"

namespace modules::onboarding {

using backend::row;

namespace {

namespace topics = core::logging::topics;
namespace card = services::quenlet_v2;
using backend::signals::signalEvent;
using backend::signals::SignalType;
using M = ModuleInterface;

void onLocalPairingStatusUpdate(
    M& m, const std::shared_ptr<services::devices::LocalPairingStatus>& status) {
  // Updates of other pairing types stop here, so they change neither the module's stored status
  // nor the view's sync state.
  if (status->pairingType != services::devices::PairingType::AppSync) return;
  m.onLocalPairingStatusUpdate(status);
}

void onQuenletStateUpdated(M& m, const card::QuenletEventArg& a) {
  m.onQuenletStateUpdated(a.quenletEvent);
}

void onQuenletLoginFinished(M& m, const card::QuenletExportedKeysArgs& a) {
  // An empty error text means success; one event leads to exactly one of the two calls, and the
  // keys are passed on only without an error.
  if (!a.error.empty()) {
    m.onQuenletExportLoginKeysFailure(a.error);
  } else {
    m.onQuenletExportLoginKeysSuccess(a.exportedKeys);
  }
}

void onAccountLoginError(M& m, const services::accounts::LoginErrorArgs& a) {
  m.onAccountLoginError(a.error);
}

// The two re-encryption handlers only write a log line; the module is not told.
void onReEncryptionStarted(M&, const backend::Args&) {
  LOG_DEBUG(topics::onboardingController, "reencryption process started");
}

void onReEncryptionFinished(M&, const backend::Args&) {
  LOG_DEBUG(topics::onboardingController, "reencryption process finished");
}

void onQuenletAccountConverted(M& m, const services::accounts::ResultArgs& a) {
  m.onQuenletAccountConverted(a.success);
}

void onMainLoaded(M& m, const backend::Args&) {
  m.onMainLoaded();
}

// The table binds this to the chat service's chatsLoadingFailed, so a failed chat load is what
// reaches the module as a failed main load.
void onMainFailedToLoad(M& m, const backend::Args&) {
  m.onMainFailedToLoad();
}

// The text goes on unchanged, empty or not; success and failure are not told apart here.
void onMessengerStarted(M& m, const global::ErrorArgs& a) {
  m.onMessengerStarted(a.error);
}

// Backend signals and the services' events, in the order they are registered.
constexpr std::array<backend::EventRow<M>, 11> kEventTable{{
    row<signalEvent<SignalType::NodeLogin>, &M::onNodeLogin>(),
    row<services::devices::localPairingStatusUpdate, onLocalPairingStatusUpdate>(),
    row<card::quenletStateUpdated, onQuenletStateUpdated>(),
    row<card::quenletLoginFinished, onQuenletLoginFinished>(),
    row<services::accounts::errorWhileLogin, onAccountLoginError>(),
    row<signalEvent<SignalType::DbReEncryptionStarted>, onReEncryptionStarted>(),
    row<signalEvent<SignalType::DbReEncryptionFinished>, onReEncryptionFinished>(),
    row<services::accounts::convertingProfileKeypair, onQuenletAccountConverted>(),
    row<modules::main::signalMainLoaded, onMainLoaded>(),
    row<services::chat::chatsLoadingFailed, onMainFailedToLoad>(),
    row<services::general::messengerStartedSignal, onMessengerStarted>(),
}};

}  // namespace

Controller::Controller(ModuleInterface& delegate, const shared::Services& services)
    : delegate_(delegate),
      events_(services.events),
      generalService_(services.generalService),
      accountsService_(services.accountsService),
      devicesService_(services.devicesService),
      quenletServiceV2_(services.quenletServiceV2) {}

void Controller::init() {
  // The kept ids also mark that the subscriptions exist. Without this check a second init would
  // make a second set, and one event would run its handler twice.
  if (!connectionIds_.empty()) return;
  backend::subscribeRows<M>(*events_, kEventTable, delegate_, lifetime_, connectionIds_);
}

void Controller::release() {
  // The destructor calls this again after the module's own release, so it has to stay harmless
  // when repeated.
  backend::disconnectAll(*events_, connectionIds_);
}

services::accounts::AccountDto Controller::getOpenedAccountByKeyUid(std::string_view keyUid) const {
  // The service is asked anew on each call and nothing is cached here, so the result follows its
  // current list of profiles.
  for (const auto& account : accountsService_->openedAccounts()) {
    if (account.keyUid == keyUid) return account;
  }
  return {};
}

}  // namespace modules::onboarding
