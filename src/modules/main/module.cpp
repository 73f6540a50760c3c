#include "modules/main/module.h"

#include "global/global_singleton.h"

namespace modules::main {

Module::Module(DelegateInterface& delegate, std::shared_ptr<backend::EventEmitter> events)
    : delegate_(delegate),
      events_(std::move(events)),
      view_(dispatch::make<View>(*this)),
      viewVariant_(*view_) {}

Module::~Module() {
  release();
}

void Module::load() {
  global::engineInstance()->setRootContextProperty("mainModule", viewVariant_);
  view_->load();
}

void Module::viewDidLoad() {
  checkAllSubmodulesLoaded();
}

void Module::checkAllSubmodulesLoaded() {
  // No sections yet, so everything has loaded; this runs once.
  if (loaded_) return;
  loaded_ = true;
  if (delegate_.hasOnboardingModule()) delegate_.runPostOnboardingTasks();
}

void Module::release() {
  if (view_) view_->release();
  view_.reset();
  viewVariant_ = dispatch::QVariant();
}

std::unique_ptr<Module> newModule(DelegateInterface& delegate,
                                  std::shared_ptr<backend::EventEmitter> events) {
  return std::make_unique<Module>(delegate, std::move(events));
}

}  // namespace modules::main
