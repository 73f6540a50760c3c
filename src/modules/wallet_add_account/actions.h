#pragma once

// How the popup applies one of its six actions to the current state: log it, run the state's
// command, install the next state and log that. Logs under the wallet section's topic. UI
// thread only.

#include "modules/wallet_add_account/controller.h"
#include "modules/wallet_add_account/state_wrapper.h"

namespace modules::wallet_add_account {

enum class Action { Back, Primary, Secondary, Tertiary, Quaternary, Cancel };

// The wrapper and the controller must outlive the call unless the command closes the popup;
// after a close nothing here touches either.
void runAction(Action action, StateWrapper& wrapper, Controller& controller);

}  // namespace modules::wallet_add_account
