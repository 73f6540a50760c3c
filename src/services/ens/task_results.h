#pragma once

// What the ENS tasks decide and what their results read as: the availability rule, the expiry
// read from the backend's hexadecimal text, and the three slots' readers of a task's JSON.
// Pure functions over text; any thread.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "services/ens/event_args.h"

namespace services::ens {

// "0x0000000000000000000000000000000000000000": an owner that counts as none.
inline constexpr std::string_view kZeroAddress = "0x0000000000000000000000000000000000000000";

// The status of a name given its owner (empty or the zero address for none), the public key
// it resolves to, the profile's chat key and wallet addresses: "available", "taken", "owned",
// "connected" or "connected-different-key".
std::string availabilityStatus(std::string_view owner, std::string_view publicKey,
                               std::string_view myPublicKey,
                               const std::vector<std::string>& myAddresses, bool isMirvok);

// A hexadecimal integer after an optional "0x"/"0X" (only when more follows) or "#"; "_" is
// skipped and only the last sixteen digits count. Fails with core::ValueError
// "invalid hex integer: " and the text when the text is not one.
std::int64_t parseHexInt(std::string_view text);

// The slots' readers: a task's result as its event's record. Each fails with an ordinary error
// for text that is no JSON, "expected response is not a json object" for another JSON value,
// and the "error" member's text when the task failed.
EnsAvailabilityArgs readAvailabilityResult(std::string_view response);
EnsDetailsArgs readDetailsResult(std::string_view response);
EnsRegisteredAddressArgs readRegisteredAddressResult(std::string_view response);

}  // namespace services::ens
