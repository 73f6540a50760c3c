#include "modules/onboarding/module.h"

#include "backend/signals/signal_type.h"
#include "core/logging/log.h"
#include "global/global_singleton.h"
#include "global/shared_types.h"
#include "services/accounts/event_args.h"
#include "services/general/service.h"

namespace modules::onboarding {

namespace topics = core::logging::topics;
using backend::signals::SignalType;

Module::Module(DelegateInterface& delegate, std::shared_ptr<backend::EventEmitter> events,
               std::shared_ptr<services::accounts::Service> accountsService)
    : delegate_(delegate),
      events_(std::move(events)),
      accountsService_(std::move(accountsService)),
      view_(dispatch::make<dispatch::QObjectBase>()),
      viewVariant_(*view_) {}

Module::~Module() {
  release();
}

void Module::load() {
  global::engineInstance()->setRootContextProperty("onboardingModule", viewVariant_);

  auto subscribe = [this](std::string_view name, backend::Handler handler) {
    connectionIds_.push_back(backend::newUuid());
    events_->on(name, connectionIds_.back(), lifetime_, std::move(handler));
  };
  subscribe(backend::signals::toEventName(SignalType::NodeLogin),
            [this](const backend::ArgsPtr& a) {
              if (auto signal = backend::argsAs<backend::signals::NodeSignal>(a))
                onNodeLogin(*signal);
            });
  subscribe(services::accounts::kErrorWhileLogin, [this](const backend::ArgsPtr& a) {
    if (auto args = backend::argsAs<services::accounts::LoginErrorArgs>(a))
      onAccountLoginError(args->error);
  });
  subscribe(services::general::kMessengerStartedSignal, [this](const backend::ArgsPtr& a) {
    if (auto args = backend::argsAs<global::ErrorArgs>(a)) onMessengerStarted(args->error);
  });

  const services::accounts::AccountDto account = accountsService_->fetchLoggedInAccount();
  if (!account.name.empty() && !account.keyUid.empty()) {
    // The backend logged in by now: straight to the loading after login, which drops this module.
    accountsService_->setLoggedInAccount(account);
    accountsService_->updateLoggedInAccount(account.name, account.images);
    delegate_.loadAfterLogin();
    return;
  }
  delegate_.onboardingDidLoad();
}

void Module::onNodeLogin(const backend::signals::NodeSignal& signal) {
  if (!signal.error.empty()) {
    onAccountLoginError(signal.error);
    return;
  }
  accountsService_->setLoggedInAccount(signal.account);
  accountsService_->updateLoggedInAccount(signal.account.name, signal.account.images);
  delegate_.tryStartMessenger();
}

void Module::onAccountLoginError(std::string_view error) {
  const bool wrongPassword = error.find("file is not a database") != std::string_view::npos;
  LOG_WARN(topics::appController, "failed to login", "wrongPassword", wrongPassword, "error",
           error);
}

void Module::onMessengerStarted(std::string_view error) {
  if (!error.empty()) {
    LOG_ERROR(topics::appController, "error starting messenger", "err", error);
    onAccountLoginError(error);
    return;
  }
  // Drops this module: nothing of it is read after the call.
  delegate_.loadAfterLogin();
}

void Module::release() {
  for (const auto& id : connectionIds_) events_->disconnect(id);
  connectionIds_.clear();
  if (view_) view_->release();
  view_.reset();
  viewVariant_ = dispatch::QVariant();
}

void Module::onAppLoaded(const services::accounts::AccountDto&) {}

std::unique_ptr<Module> newModule(DelegateInterface& delegate,
                                  std::shared_ptr<backend::EventEmitter> events,
                                  std::shared_ptr<services::accounts::Service> accountsService) {
  return std::make_unique<Module>(delegate, std::move(events), std::move(accountsService));
}

}  // namespace modules::onboarding
