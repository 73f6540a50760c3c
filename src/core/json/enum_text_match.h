#pragma once

#include <string>
#include <string_view>

// The backend's loose spelling of enumeration texts: the first character as it stands, then
// underscores dropped and ASCII capitals lowered, so "peer_Stats" and "peerStats" name one
// member while "PeerStats" names another.
namespace core::json {

std::string normalizedEnumText(std::string_view text);

bool sameEnumText(std::string_view a, std::string_view b);

}  // namespace core::json
