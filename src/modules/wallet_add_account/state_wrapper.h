#pragma once

// The add-account popup's current state as QML sees it ("StateWrapper").

#include "modules/shared/state_wrapper.h"
#include "modules/wallet_add_account/states.h"

namespace modules::wallet_add_account {

using StateWrapper = shared::StateWrapper<State>;

}  // namespace modules::wallet_add_account
