#pragma once

// The key-pair import popup's current state as QML sees it ("StateWrapper").

#include "modules/keypair_import/states.h"
#include "modules/shared/state_wrapper.h"

namespace modules::keypair_import {

using StateWrapper = shared::StateWrapper<State>;

}  // namespace modules::keypair_import
