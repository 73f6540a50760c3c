#include "modules/onboarding/module.h"

#include "global/global_singleton.h"

namespace modules::onboarding {

Module::Module(DelegateInterface& delegate, std::shared_ptr<backend::EventEmitter> events)
    : delegate_(delegate),
      events_(std::move(events)),
      view_(dispatch::make<dispatch::QObjectBase>()),
      viewVariant_(*view_) {}

Module::~Module() {
  release();
}

void Module::load() {
  global::engineInstance()->setRootContextProperty("onboardingModule", viewVariant_);
  // No stored profile can be listed yet: the screen is ready as it is.
  delegate_.onboardingDidLoad();
}

void Module::release() {
  if (view_) view_->release();
  view_.reset();
  viewVariant_ = dispatch::QVariant();
}

void Module::onAppLoaded(const services::accounts::AccountDto&) {}

std::unique_ptr<Module> newModule(DelegateInterface& delegate,
                                  std::shared_ptr<backend::EventEmitter> events) {
  return std::make_unique<Module>(delegate, std::move(events));
}

}  // namespace modules::onboarding
