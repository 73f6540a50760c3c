#include "modules/main/browser_section/module.h"

#include "global/global_singleton.h"
#include "modules/main/browser_section/bookmarks/module.h"
#include "modules/main/browser_section/current_account/module.h"
#include "modules/main/browser_section/dapps/module.h"

namespace modules::main::browser_section {

Module::Module(main::ModuleInterface& delegate, const Services& services)
    : delegate_(delegate),
      view_(*this),
      bookmarkModule_(std::make_unique<bookmarks::Module>(*this, services)),
      dappsModule_(std::make_unique<dapps::Module>(*this, services)),
      currentAccountModule_(std::make_unique<current_account::Module>(*this, services)) {}

Module::~Module() {
  release();
}

void Module::load() {
  global::engineInstance()->setRootContextProperty("browserSection", view_.variant());
  currentAccountModule_->load();
  bookmarkModule_->load();
  dappsModule_->load();
  view_->load();
}

void Module::checkAllSubmodulesLoaded() {
  if (!bookmarkModule_->isLoaded() || !dappsModule_->isLoaded() ||
      !currentAccountModule_->isLoaded())
    return;
  moduleLoaded_ = true;
  delegate_.browserSectionDidLoad();
}

void Module::release() {
  dispatch::releaseModule(bookmarkModule_);
  dispatch::releaseModule(dappsModule_);
  dispatch::releaseModule(currentAccountModule_);
  view_.release();
}

}  // namespace modules::main::browser_section
