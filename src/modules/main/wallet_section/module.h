#pragma once

#include <memory>

#include "backend/event_emitter.h"
#include "modules/main/io_interface.h"
#include "modules/main/services.h"
#include "modules/main/wallet_section/controller.h"
#include "modules/main/wallet_section/filter.h"
#include "modules/main/wallet_section/io_interface.h"
#include "modules/main/wallet_section/overview/io_interface.h"
#include "modules/main/wallet_section/view.h"
#include "modules/shared/screen.h"

namespace core::tasks {
class ThreadPool;
}

namespace modules::main::wallet_section {

// The wallet section's root: publishes its view as "walletSection", keeps the section's filter
// and tells the main module once the section has loaded. Of its screens only the overview
// exists yet, so the section counts as loaded as soon as its view has. UI thread only.
class Module : public ModuleInterface {
 public:
  Module(main::ModuleInterface& delegate, const Services& services,
         std::shared_ptr<core::tasks::ThreadPool> threadpool);
  ~Module() override;

  void load() override;
  bool isLoaded() override { return moduleLoaded_; }
  void viewDidLoad() override { checkAllSubmodulesLoaded(); }
  void sendModuleDidLoad() override { checkAllSubmodulesLoaded(); }
  void setTotalCurrencyBalance() override;
  dispatch::QVariant getModuleAsVariant() override { return view_.variant().copy(); }
  void release() override;

  const WalletFilter& filter() const { return filter_; }
  View& view() const { return view_.view(); }
  overview::ModuleInterface& overviewModule() const { return *overviewModule_; }

 private:
  // No guard: every run after the section has loaded hands the filter on and reports again.
  void checkAllSubmodulesLoaded();

  main::ModuleInterface& delegate_;
  std::shared_ptr<services::wallet_account::Service> walletAccountService_;
  std::shared_ptr<services::settings::Service> settingsService_;
  std::shared_ptr<services::currency::Service> currencyService_;
  bool moduleLoaded_ = false;
  Controller controller_;
  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
  std::unique_ptr<overview::ModuleInterface> overviewModule_;
  WalletFilter filter_;
  shared::OwnedView<View> view_;
};

}  // namespace modules::main::wallet_section
