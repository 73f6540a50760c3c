#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "backend/account_requests.h"
#include "core/json/json_node.h"

// The configurations the backend's local pairing exports take: one object with this side's
// configuration ("senderConfig" or "receiverConfig") and the connection's ("serverConfig" for a
// sender, "clientConfig" for a receiver). They carry the password to send: never log them.
namespace services::devices {

using core::json::JsonNode;

// What this client tells the other side it runs on.
inline constexpr std::string_view kDeviceType = "linux";
// How long a sender waits for the other side, in milliseconds.
inline constexpr std::int64_t kPairingServerTimeout = 300000;

// App sync, this device offers its profile.
JsonNode bootstrapSenderConfig(std::string_view keystorePath, std::string_view keyUid,
                               std::string_view password, std::string_view chatKey,
                               bool messageSyncingEnabled);
// App sync, this device sets itself up from the other's profile.
JsonNode bootstrapReceiverConfig(const backend::CreateAccountRequest& createAccount);
// Key-pair sync, this device offers the key stores of the listed key pairs.
JsonNode keypairsSenderConfig(std::string_view keystorePath, std::string_view loggedInKeyUid,
                              std::string_view password, const std::vector<std::string>& keyUids);
// Key-pair sync, this device takes them; `keystoreDir` is the key-store folder itself.
JsonNode keypairsReceiverConfig(std::string_view keystoreDir, std::string_view loggedInKeyUid,
                                std::string_view password, const std::vector<std::string>& keyUids);

// The create-account request as the receiving side hands it over: every field in declared order,
// an absent optional one as null, the wallet settings as nested objects.
JsonNode createAccountRequestToPairingJson(const backend::CreateAccountRequest& request);

}  // namespace services::devices
