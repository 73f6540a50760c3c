#pragma once

#include <cstdint>
#include <string>

#include "backend/subscriptions.h"
#include "modules/main/browser_section/current_account/controller.h"
#include "modules/main/browser_section/current_account/io_interface.h"
#include "modules/main/browser_section/current_account/view.h"
#include "modules/main/browser_section/io_interface.h"
#include "modules/shared/screen.h"

namespace services::wallet_account {
struct AccountArgs;
struct KeypairArgs;
}  // namespace services::wallet_account

namespace modules::main::browser_section::current_account {

// The wallet account the browser uses: publishes its view as "browserSectionCurrentAccount",
// selects the first wallet account at load, and falls back to the first when the selected one
// is deleted or its key pair synchronised without it. It counts as loaded once the view has,
// and sends no report. The selection is a position in the wallet's list. UI thread only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(browser_section::ModuleInterface& delegate, const Services& services);

  void load() override;
  // The first account whose address matches in either letter case, else the first.
  void switchAccountByAddress(const std::string& address) override;
  // Shows the account at that position; a position outside the list changes nothing shown.
  void switchAccount(std::int64_t index);

  std::int64_t currentAccountIndex() const { return currentAccountIndex_; }
  void onKeypairSynced(const services::wallet_account::KeypairArgs& args);
  void onAccountDeleted(const services::wallet_account::AccountArgs& args);

 private:
  [[maybe_unused]] browser_section::ModuleInterface& delegate_;
  Controller controller_;
  std::int64_t currentAccountIndex_ = 0;
  backend::Subscriptions subscriptions_;
};

}  // namespace modules::main::browser_section::current_account
