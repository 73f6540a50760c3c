/*
 * Keeps a position in the wallet's list and the values shown in the view in step. Both the switch
 * by address and the event handlers end in switchAccount(), which fetches the list afresh and
 * hands the view a full set of values. Events that take the selected account away select position
 * 0 first and then tell QML.
 */
#include "modules/main/browser_section/current_account/module.h"

#include "backend/guarded.h"
#include "core/logging/log.h"
#include "global/text_helpers.h"
#include "services/accounts/dto/keypair.h"
#include "services/wallet_account/event_args.h"

namespace modules::main::browser_section::current_account {

namespace sw = services::wallet_account;

Module::Module(browser_section::ModuleInterface& delegate, const Services& services)
    : delegate_(delegate), controller_(*this, services), subscriptions_(services.events) {}

void Module::load() {
  publish("browserSectionCurrentAccount");
  // Each handler reads its record guarded: a failure is logged and costs nothing else.
  subscriptions_.on(sw::keypairSynced, [this](const sw::KeypairArgs& args) {
    backend::guardedLog(core::logging::noTopic, "browser account update failed",
                        [&] { onKeypairSynced(args); });
  });
  subscriptions_.on(sw::accountDeleted, [this](const sw::AccountArgs& args) {
    backend::guardedLog(core::logging::noTopic, "browser account update failed",
                        [&] { onAccountDeleted(args); });
  });
  loadView();
  // Selecting comes after loadView(), and through it the view gets its first values.
  switchAccount(0);
}

void Module::switchAccount(std::int64_t index) {
  // The position is stored before it is checked, so one outside the list stays recorded while the
  // view keeps its old values; onKeypairSynced() later finds it invalid and returns to 0.
  currentAccountIndex_ = index;
  const auto accounts = controller_.getWalletAccounts();
  if (index < 0 || index >= static_cast<std::int64_t>(accounts.size())) return;
  const auto& account = accounts[static_cast<std::size_t>(index)];
  if (!account) return;
  view().setValues(controller_.accountValues(*account));
}

void Module::switchAccountByAddress(const std::string& address) {
  const auto accounts = controller_.getWalletAccounts();
  std::int64_t index = 0;
  for (std::size_t i = 0; i < accounts.size(); ++i) {
    // With addresses 0xAA and 0xBB, a request for 0xbb stops at i = 1 and selects position 1; a
    // request for 0xcc matches nothing and leaves index at 0.
    if (accounts[i] && global::equalsIgnoringAsciiCase(accounts[i]->address, address)) {
      index = static_cast<std::int64_t>(i);
      break;
    }
  }
  switchAccount(index);
}

void Module::onKeypairSynced(const sw::KeypairArgs& args) {
  const auto accounts = controller_.getWalletAccounts();
  // The list may have shrunk since the selection: position 2 in a list of two accounts is out of
  // range, so the first is selected, without the deleted signal.
  if (currentAccountIndex_ < 0 ||
      currentAccountIndex_ >= static_cast<std::int64_t>(accounts.size()) ||
      !accounts[static_cast<std::size_t>(currentAccountIndex_)]) {
    switchAccount(0);
    return;
  }
  const std::string& selected = accounts[static_cast<std::size_t>(currentAccountIndex_)]->address;
  // Finding the selected address in the key pair ends the handler with nothing changed; an event
  // with no key pair goes on to the fallback below.
  if (args.keypair)
    for (const auto& account : args.keypair->accounts)
      if (account && global::equalsIgnoringAsciiCase(account->address, selected)) return;
  switchAccount(0);
  view().emitConnectedAccountDeleted();
}

void Module::onAccountDeleted(const sw::AccountArgs& args) {
  if (!args.account || args.account->address != view().getAddress()) return;
  switchAccount(0);
  // Emitted after the switch, so a QML handler that reads the view already gets the replacement
  // account.
  view().emitConnectedAccountDeleted();
}

}  // namespace modules::main::browser_section::current_account
