#include "modules/onboarding/controller.h"

#include <functional>
#include <string>

#include "backend/signals/signal_type.h"
#include "core/logging/log.h"
#include "global/shared_types.h"
#include "services/accounts/event_args.h"
#include "services/accounts/service.h"
#include "services/chat/event_args.h"
#include "services/devices/event_args.h"
#include "services/general/service.h"
#include "services/quenlet_v2/event_args.h"

namespace modules::onboarding {

namespace {

namespace topics = core::logging::topics;
namespace card = services::quenlet_v2;
using backend::argsAs;
using backend::ArgsPtr;
using backend::signals::SignalType;
using backend::signals::toEventName;
using Handle = std::function<void(ModuleInterface&, const ArgsPtr&)>;

struct Subscription {
  std::string event;
  Handle handle;
};

template <class A, class F>
Handle with(F f) {
  return [f](ModuleInterface& module, const ArgsPtr& args) {
    if (auto record = argsAs<A>(args)) f(module, record);
  };
}

const std::vector<Subscription>& subscriptions() {
  using M = ModuleInterface;
  using services::devices::LocalPairingStatus;
  static const std::vector<Subscription> table = {
      {toEventName(SignalType::NodeLogin),
       with<backend::signals::NodeSignal>(
           [](M& m, const auto& signal) { m.onNodeLogin(*signal); })},
      {std::string(services::devices::localPairingStatusUpdate),
       with<LocalPairingStatus>([](M& m, const std::shared_ptr<LocalPairingStatus>& status) {
         if (status->pairingType != services::devices::PairingType::AppSync) return;
         m.onLocalPairingStatusUpdate(status);
       })},
      {"quenletStateUpdated", with<card::QuenletEventArg>([](M& m, const auto& a) {
         m.onQuenletStateUpdated(a->quenletEvent);
       })},
      {"quenletLoginFinished", with<card::QuenletExportedKeysArgs>([](M& m, const auto& a) {
         if (!a->error.empty()) {
           m.onQuenletExportLoginKeysFailure(a->error);
         } else {
           m.onQuenletExportLoginKeysSuccess(a->exportedKeys);
         }
       })},
      {std::string(services::accounts::errorWhileLogin),
       with<services::accounts::LoginErrorArgs>(
           [](M& m, const auto& a) { m.onAccountLoginError(a->error); })},
      {toEventName(SignalType::DbReEncryptionStarted),
       [](M&, const ArgsPtr&) {
         LOG_DEBUG(topics::onboardingController, "reencryption process started");
       }},
      {toEventName(SignalType::DbReEncryptionFinished),
       [](M&, const ArgsPtr&) {
         LOG_DEBUG(topics::onboardingController, "reencryption process finished");
       }},
      {std::string(services::accounts::convertingProfileKeypair),
       with<services::accounts::ResultArgs>(
           [](M& m, const auto& a) { m.onQuenletAccountConverted(a->success); })},
      {"signalMainLoaded", [](M& m, const ArgsPtr&) { m.onMainLoaded(); }},
      {std::string(services::chat::chatsLoadingFailed),
       [](M& m, const ArgsPtr&) { m.onMainFailedToLoad(); }},
      {std::string(services::general::messengerStartedSignal),
       with<global::ErrorArgs>([](M& m, const auto& a) { m.onMessengerStarted(a->error); })},
  };
  return table;
}

}  // namespace

Controller::Controller(ModuleInterface& delegate, const shared::Services& services)
    : delegate_(delegate),
      events_(services.events),
      generalService_(services.generalService),
      accountsService_(services.accountsService),
      devicesService_(services.devicesService),
      quenletServiceV2_(services.quenletServiceV2) {}

void Controller::init() {
  if (!connectionIds_.empty()) return;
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

services::accounts::AccountDto Controller::getOpenedAccountByKeyUid(std::string_view keyUid) const {
  for (const auto& account : accountsService_->openedAccounts()) {
    if (account.keyUid == keyUid) return account;
  }
  return {};
}

}  // namespace modules::onboarding
