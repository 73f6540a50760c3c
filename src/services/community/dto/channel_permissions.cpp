/*
 * Turns the JSON of an all-channels permission check into a table keyed by chat id, leaving each
 * entry to the chat service's reader.
 */
#include "services/community/dto/channel_permissions.h"

namespace services::community {

chat::CheckAllChannelsPermissionsResponseDto toCheckAllChannelsPermissionsResponseDto(
    const core::json::JsonNode& json) {
  chat::CheckAllChannelsPermissionsResponseDto out;
  // Tested before find, which looks up an object's member.
  if (!json.is_object()) return out;
  const auto channels = json.find("channels");
  if (channels == json.end() || !channels->is_object()) return out;
  for (const auto& [chatId, check] : channels->items())
    out.channels.insert_or_assign(chatId, chat::toCheckChannelPermissionsResponseDto(check));
  return out;
}

}  // namespace services::community
