#pragma once

// The text an OS notification carries so that a click can find its way back: the compact JSON
// of the notification's details (the news id left out), and its reading.

#include <string>
#include <string_view>

#include "modules/main/notification_details.h"

namespace modules::main::notifications_manager {

// Exactly "notificationType", "sectionId", "isCommunitySection", "sectionActive", "chatId",
// "chatActive", "isOneToOne", "isGroupChat", "messageId", in this order, without spaces.
std::string identifierText(const NotificationDetails& details);

// The details an identifier names. Text that is no JSON object, lacks one of the nine members,
// holds a non-string id or a type that is no integer gives the empty details. A flag that is
// no boolean reads as false; a type outside the enumeration reads as UnknownNotification.
NotificationDetails detailsFromIdentifier(std::string_view text);

}  // namespace modules::main::notifications_manager
