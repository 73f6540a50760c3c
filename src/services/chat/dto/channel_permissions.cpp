/*
 * Converts the results of permission checks between JSON and records. Nested field tables take a
 * channel's answer down to its view-only and view-and-post halves, whose permissions go through
 * readPermissionChecks, and permissionCheckResultToJson writes one half back in the shape these
 * readers accept.
 */
#include "services/chat/dto/channel_permissions.h"

#include "core/json/field_table.h"
#include "core/json/lenient_fields.h"

namespace services::chat {

namespace json = core::json;
using json::field;
using json::JsonReader;

constexpr auto describeRecord(json::RecordTag<CheckPermissionsResultDto>) {
  using R = CheckPermissionsResultDto;
  return json::record<R>("CheckPermissionsResultDto", field("criteria", &R::criteria));
}

constexpr auto describeRecord(json::RecordTag<ViewOnlyOrViewAndPostPermissionsResponseDto>) {
  using R = ViewOnlyOrViewAndPostPermissionsResponseDto;
  return json::record<R>("ViewOnlyOrViewAndPostPermissionsResponseDto",
                         field("satisfied", &R::satisfied),
                         field("permissions", &R::permissions, readPermissionChecks));
}

constexpr auto describeRecord(json::RecordTag<CheckChannelPermissionsResponseDto>) {
  using R = CheckChannelPermissionsResponseDto;
  return json::record<R>("CheckChannelPermissionsResponseDto",
                         field("viewOnlyPermissions", &R::viewOnlyPermissions),
                         field("viewAndPostPermissions", &R::viewAndPostPermissions));
}

// An object read member by member into a table keyed by the member names; any
// other kind leaves the table empty.
void readPermissionChecks(JsonReader& r, std::map<std::string, CheckPermissionsResultDto>& checks) {
  checks.clear();
  json::readObjectMembers(r, [&](JsonReader& reader, std::string_view id) {
    // Indexing creates the entry before its value is read, so a permission without usable criteria
    // still appears in the table, with an empty list.
    json::readValue(reader, checks[std::string(id)]);
  });
}

CheckPermissionsResultDto toCheckPermissionsResultDto(const json::JsonNode& json) {
  return json::readLeniently<CheckPermissionsResultDto>(json);
}

ViewOnlyOrViewAndPostPermissionsResponseDto toViewOnlyOrViewAndPostPermissionsResponseDto(
    const json::JsonNode& json) {
  return json::readLeniently<ViewOnlyOrViewAndPostPermissionsResponseDto>(json);
}

CheckChannelPermissionsResponseDto toCheckChannelPermissionsResponseDto(
    const json::JsonNode& json) {
  return json::readLeniently<CheckChannelPermissionsResponseDto>(json);
}

json::JsonNode permissionCheckResultToJson(
    const ViewOnlyOrViewAndPostPermissionsResponseDto& result) {
  // Containers are created explicitly, so no permissions gives {} and no criteria gives []. A
  // permission "p" with one criterion met and one not comes out as "p": {"criteria": [true,
  // false]}.
  json::JsonNode out = json::JsonNode::object();
  out["satisfied"] = result.satisfied;
  json::JsonNode permissions = json::JsonNode::object();
  for (const auto& [id, check] : result.permissions) {
    json::JsonNode criteria = json::JsonNode::array();
    // The copy to a plain bool matters: vector<bool> hands out proxy objects, and the node has to
    // receive a JSON boolean.
    for (const bool met : check.criteria) criteria.push_back(met);
    json::JsonNode entry = json::JsonNode::object();
    entry["criteria"] = std::move(criteria);
    permissions[id] = std::move(entry);
  }
  out["permissions"] = std::move(permissions);
  return out;
}

}  // namespace services::chat
