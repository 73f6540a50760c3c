/*
 * Packs typed arguments into the positional JSON arrays the backend's RPC methods take and returns
 * the response of callPrivateRPC as it comes. The last function works on a result the caller
 * already holds: it looks for notifications in it and emits them as an event. The functions share
 * no state.
 */
#include "backend/backend_calls.h"

namespace backend {

RpcResponse getDailyMarketValues(std::string_view tokenKey, std::string_view currency,
                                 std::int64_t limit, bool allData, std::int64_t aggregate) {
  JsonNode params = JsonNode::array();
  params.push_back(std::string(tokenKey));
  params.push_back(std::string(currency));
  params.push_back(limit);
  params.push_back(allData);
  params.push_back(aggregate);
  return callPrivateRPC("wallet_getDailyMarketValues", params);
}

RpcResponse addDappPermissions(const std::shared_ptr<DappPermissionsDto>& permissions) {
  JsonNode params = JsonNode::array();
  if (!permissions) {
    // The null keeps the argument count at one; an empty array would be a call without arguments.
    params.push_back(nullptr);
  } else {
    JsonNode entry = JsonNode::object();
    entry["dapp"] = permissions->dapp;
    entry["address"] = permissions->address;
    entry["permissions"] = JsonNode::array();
    for (const auto& p : permissions->permissions) entry["permissions"].push_back(p);
    params.push_back(std::move(entry));
  }
  return callPrivateRPC("permissions_addDappPermissions", params);
}

RpcResponse getActivityCenterNotifications(
    const std::shared_ptr<ActivityCenterNotificationsRequest>& request) {
  JsonNode params = JsonNode::array();
  if (!request) {
    params.push_back(nullptr);
  } else {
    JsonNode entry = JsonNode::object();
    entry["cursor"] = request->cursor;
    entry["limit"] = request->limit;
    // Created before the loop so that an empty type list goes out as []; otherwise the key would
    // be missing.
    entry["activityTypes"] = JsonNode::array();
    for (std::int64_t type : request->activityTypes) entry["activityTypes"].push_back(type);
    entry["readType"] = request->readType;
    params.push_back(std::move(entry));
  }
  return callPrivateRPC("tevuext_activityCenterNotifications", params);
}

void checkAndEmitActivityCenterNotifications(EventEmitter& events, const JsonNode* value) {
  if (value == nullptr) return;
  const JsonNode* notifications = nullptr;
  if (value->is_array()) {
    notifications = value;
  } else if (value->is_object()) {
    auto it = value->find("notifications");
    if (it != value->end() && it->is_array()) notifications = &*it;
  }
  if (notifications == nullptr) return;
  auto args = std::make_shared<RawActivityCenterNotificationsArgs>();
  // Copied because the pointer refers into the caller's value, while the handlers share the record
  // and may keep it longer. An empty array is emitted too.
  args->activityCenterNotifications = *notifications;
  backend::emit(events, parseRawActivityCenterNotifications, args);
}

}  // namespace backend
