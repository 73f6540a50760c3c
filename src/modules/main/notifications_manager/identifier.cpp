/*
 * Turns notification details into identifier text and back. Reading is strict about structure and
 * ids but lenient about flags and the type's range. Since the news id is not written, it comes
 * back empty after a round trip.
 */
#include "modules/main/notifications_manager/identifier.h"

#include <cstdint>
#include <optional>

#include "core/json/json_node.h"
#include "core/json/text_parser.h"

namespace modules::main::notifications_manager {

using core::json::JsonNode;

namespace {

// Upper bound for a type read from text. A type added behind NewsFeedMessage would read as unknown
// until this bound moves with it.
constexpr std::int64_t kLastNotificationType =
    static_cast<std::int64_t>(NotificationType::NewsFeedMessage);

bool flag(const JsonNode& object, const char* name) {
  const JsonNode& value = object.at(name);
  return value.is_boolean() && value.get<bool>();
}

std::optional<std::string> text(const JsonNode& object, const char* name) {
  const JsonNode& value = object.at(name);
  if (!value.is_string()) return std::nullopt;
  return value.get<std::string>();
}

}  // namespace

std::string identifierText(const NotificationDetails& details) {
  JsonNode json = JsonNode::object();
  // The type travels as its ordinal, so reordering the enumeration changes what an identifier
  // already handed out means.
  json["notificationType"] = static_cast<std::int64_t>(details.notificationType);
  json["sectionId"] = details.sectionId;
  json["isCommunitySection"] = details.isCommunitySection;
  json["sectionActive"] = details.sectionActive;
  json["chatId"] = details.chatId;
  json["chatActive"] = details.chatActive;
  json["isOneToOne"] = details.isOneToOne;
  json["isGroupChat"] = details.isGroupChat;
  json["messageId"] = details.messageId;
  return json.dump();
}

NotificationDetails detailsFromIdentifier(std::string_view identifier) {
  const std::optional<JsonNode> parsed = core::json::parseJsonText(identifier);
  if (!parsed || !parsed->is_object()) return {};
  const JsonNode& json = *parsed;
  // Presence is checked for all members first, because the lookups below, `flag` and `text`
  // included, go through `at` without checking it themselves.
  for (const char* member : {"notificationType", "sectionId", "isCommunitySection", "sectionActive",
                             "chatId", "chatActive", "isOneToOne", "isGroupChat", "messageId"}) {
    if (!json.contains(member)) return {};
  }
  const JsonNode& type = json.at("notificationType");
  if (!type.is_number_integer()) return {};
  auto sectionId = text(json, "sectionId");
  auto chatId = text(json, "chatId");
  auto messageId = text(json, "messageId");
  if (!sectionId || !chatId || !messageId) return {};

  NotificationDetails details;
  // A value above INT64_MAX, such as 9223372036854775808, becomes -1 here; it then fails the range
  // test and the type keeps its default, while the ids and flags are still read.
  const auto ordinal = type.is_number_unsigned() && type.get<std::uint64_t>() > INT64_MAX
                           ? -1
                           : type.get<std::int64_t>();
  if (ordinal >= 0 && ordinal <= kLastNotificationType)
    details.notificationType = static_cast<NotificationType>(ordinal);
  details.sectionId = std::move(*sectionId);
  details.isCommunitySection = flag(json, "isCommunitySection");
  details.sectionActive = flag(json, "sectionActive");
  details.chatId = std::move(*chatId);
  details.chatActive = flag(json, "chatActive");
  details.isOneToOne = flag(json, "isOneToOne");
  details.isGroupChat = flag(json, "isGroupChat");
  details.messageId = std::move(*messageId);
  return details;
}

}  // namespace modules::main::notifications_manager
