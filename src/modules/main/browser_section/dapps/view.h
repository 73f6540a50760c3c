#pragma once

// The dApps that hold permissions in the browser, as QML sees them ("View", published as
// "dappPermissionsModule"): the dApps model and the permission operations. UI thread only.

#include <memory>
#include <string>

#include "dispatch/qvariant.h"
#include "modules/main/browser_section/dapps/io_interface.h"
#include "modules/main/browser_section/dapps/models.h"
#include "modules/shared/screen.h"

namespace modules::main::browser_section::dapps {

class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  explicit View(ModuleInterface& delegate);
  void release() override;

  dispatch::QVariant getDappsModel() const { return dappsModelVariant_.copy(); }
  DappsModel& dappsModel() const { return *dappsModel_; }

  // Both answer the empty text.
  std::string removePermission(const std::string& dapp, const std::string& address,
                               const std::string& permission);
  std::string disconnectAddress(const std::string& dapp, const std::string& address);

 private:
  std::shared_ptr<DappsModel> dappsModel_;
  dispatch::QVariant dappsModelVariant_;
};

}  // namespace modules::main::browser_section::dapps
