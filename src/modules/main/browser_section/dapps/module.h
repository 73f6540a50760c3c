#pragma once

#include <string>

#include "modules/main/browser_section/dapps/controller.h"
#include "modules/main/browser_section/dapps/io_interface.h"
#include "modules/main/browser_section/dapps/view.h"
#include "modules/main/browser_section/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::main::browser_section::dapps {

// The dApps that hold permissions in the browser: publishes its view as
// "dappPermissionsModule", builds its list at the first activation and again after each change
// it makes, and reports to the browser section once the view has loaded. UI thread only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(browser_section::ModuleInterface& delegate, const Services& services)
      : delegate_(delegate), controller_(*this, services) {}

  void load() override {
    publish("dappPermissionsModule");
    loadView();
  }
  void onActivated() override { loadDapps(); }
  // Builds the list the first time only.
  void loadDapps() override;
  // From the records as they are; nothing is fetched.
  bool hasPermission(const std::string& hostname, const std::string& address,
                     const std::string& permission) override;
  void disconnectAddress(const std::string& dapp, const std::string& address) override;
  void removePermission(const std::string& dapp, const std::string& address,
                        const std::string& permission) override;
  void disconnect(const std::string& dapp) override;
  // One row per name, in the order names first occur among the records: the accounts of all
  // its records, the permissions of its first.
  void fetchDapps() override;
  void addPermission(const std::string& hostname, const std::string& address,
                     const std::string& permission) override;

 private:
  void didLoad() override { delegate_.dappsDidLoad(); }

  browser_section::ModuleInterface& delegate_;
  bool dappsLoaded_ = false;
  Controller controller_;
};

}  // namespace modules::main::browser_section::dapps
