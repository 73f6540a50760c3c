#pragma once

// Whether a notification may reach the user at all, and with which delivery ("SendAlerts",
// "DeliverQuietly", or empty where no preference applies), from the user's notification
// settings and the chat's or community's exemptions.

#include <optional>
#include <string>

#include "modules/main/notification_details.h"

namespace services::settings {
class Service;
}

namespace modules::main::notifications_manager {

inline constexpr std::string_view kSendAlerts = "SendAlerts";
inline constexpr std::string_view kDeliverQuietly = "DeliverQuietly";
inline constexpr std::string_view kTurnOff = "TurnOff";

// nullopt: the notification stops here.
std::optional<std::string> deliveryOf(services::settings::Service& settings,
                                      const NotificationDetails& details);

}  // namespace modules::main::notifications_manager
