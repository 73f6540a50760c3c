#pragma once

#include "text.h"

// The settings a local backup carries and restores: the settings the backend syncs between a
// profile's devices, each of the kind the client's settings record reads. Never the profile's
// identity (key uid, public key, name, addresses, wallet root) nor its recovery phrase.
namespace standin {

// The members of the stored settings that a backup keeps.
Json backedUpSettings(const Json& settings);
// The members of a backup's "settings" that may be restored (of the right kind), in the
// backup's order; every other member is refused and left out.
Json restorableSettings(const Json& backup);

}  // namespace standin
