/*
 * Reads a permission check's error and ids from JSON through a field table.
 */
#include "services/chat/dto/permission_check_reply.h"

#include "core/json/field_table.h"

namespace services::chat {

namespace json = core::json;
using json::field;

// "response" has no entry, so whoever needs the check itself must take it from the original JSON.
constexpr auto describeRecord(json::RecordTag<PermissionCheckReply>) {
  using R = PermissionCheckReply;
  return json::record<R>("PermissionCheckReply", field("error", &R::error),
                         field("communityId", &R::communityId), field("chatId", &R::chatId));
}

PermissionCheckReply toPermissionCheckReply(const json::JsonNode& json) {
  return json::readLeniently<PermissionCheckReply>(json);
}

}  // namespace services::chat
