/*
 * Builds the browser section's three submodules and its view, loads them, and gathers their load
 * reports into one for the main module. Each report runs the same check, which passes once the
 * three submodules say they are loaded. Preference calls go to the browser preferences service,
 * and do nothing or give empty text while there is none.
 */
#include "modules/main/browser_section/module.h"

#include "backend/guarded.h"
#include "core/logging/log.h"
#include "global/global_singleton.h"
#include "modules/main/browser_section/bookmarks/module.h"
#include "modules/main/browser_section/current_account/module.h"
#include "modules/main/browser_section/dapps/module.h"
#include "modules/main/wallet_section/activity/controller.h"
#include "services/browser_preferences/service.h"

namespace modules::main::browser_section {

// The view keeps a reference to the activity controller, so activityController_ must stay declared
// before view_. The submodules get *this as their delegate and report back through it.
Module::Module(main::ModuleInterface& delegate, const Services& services)
    : delegate_(delegate),
      events_(services.events),
      activityController_(wallet_section::activity::newController(
          services.currencyService, services.tokenService, services.savedAddressService,
          services.networkService, services.events)),
      view_(*this, *activityController_),
      bookmarkModule_(std::make_unique<bookmarks::Module>(*this, services)),
      dappsModule_(std::make_unique<dapps::Module>(*this, services)),
      currentAccountModule_(std::make_unique<current_account::Module>(*this, services)),
      browserPreferencesService_(services.browserPreferencesService) {}

Module::~Module() {
  // Inside a destructor the virtual call resolves to this class's own release().
  release();
}

void Module::load() {
  global::engineInstance()->setRootContextProperty("browserSection", view_.variant());
  currentAccountModule_->load();
  bookmarkModule_->load();
  dappsModule_->load();
  view_->load();
}

void Module::onActivated() {
  if (bookmarkModule_) bookmarkModule_->onActivated();
  if (dappsModule_) dappsModule_->onActivated();
}

void Module::checkAllSubmodulesLoaded() {
  // Reports that come before the last submodule has loaded end here. The pointers are read without
  // a null check, unlike in onActivated().
  if (!bookmarkModule_->isLoaded() || !dappsModule_->isLoaded() ||
      !currentAccountModule_->isLoaded())
    return;
  moduleLoaded_ = true;
  delegate_.browserSectionDidLoad();
}

void Module::purgePreferenceCategory(const std::string& category,
                                     const std::vector<std::string>& validKeys) {
  if (browserPreferencesService_) browserPreferencesService_->purgeCategory(category, validKeys);
}

void Module::putPreference(const std::string& category, const std::string& prefKey,
                           const std::string& value) {
  if (!browserPreferencesService_) return;
  backend::guarded([&] { browserPreferencesService_->setPreference(category, prefKey, value); },
                   [&](const std::string& text) {
                     // Logs the category and key but not the value that failed to be stored.
                     LOG_WARN(core::logging::noTopic, "browser preference not stored", "category",
                              category, "prefKey", prefKey, "error", text);
                   });
}

std::string Module::getPreference(const std::string& category, const std::string& prefKey) {
  if (!browserPreferencesService_) return {};
  // A failed read and an absent service both give empty text, so a caller cannot tell them apart.
  return backend::guarded(
      [&] { return browserPreferencesService_->getPreference(category, prefKey); },
      [](const std::string&) { return std::string(); });
}

void Module::release() {
  // The view goes first because it refers to the activity controller released next.
  view_.release();
  if (activityController_) activityController_->release();
  dispatch::releaseModule(bookmarkModule_);
  dispatch::releaseModule(dappsModule_);
  dispatch::releaseModule(currentAccountModule_);
}

}  // namespace modules::main::browser_section
