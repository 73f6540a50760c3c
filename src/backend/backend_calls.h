#pragma once

// JSON-RPC wrappers several services share, their request records, and the
// forwarding of activity-center notifications found in an RPC result.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/args.h"
#include "backend/event.h"
#include "backend/event_emitter.h"
#include "backend/rpc.h"

namespace backend {

struct DappPermissionsDto {
  std::string dapp;
  std::string address;
  std::vector<std::string> permissions;
};

// `activityTypes`: notification type ordinals; `readType`: 1 read, 2 unread, 3 all.
struct ActivityCenterNotificationsRequest {
  std::string cursor;
  std::int64_t limit = 0;
  std::vector<std::int64_t> activityTypes;
  std::int64_t readType = 0;
};

struct ActivityCenterCountRequest {
  std::vector<std::int64_t> activityTypes;
  std::int64_t readType = 0;
};

struct TransactionIdentityDto {
  std::int64_t chainId = 0;
  std::string hash;
  std::string address;
};

struct BookmarkEntry {
  std::string name;
  std::string url;
  std::string imageUrl;
  bool removed = false;
  std::int64_t deletedAt = 0;
};

// The event "parseRawActivityCenterNotifications": an array of notification objects.
struct RawActivityCenterNotificationsArgs : Args {
  JsonNode activityCenterNotifications;
};

// "wallet_getDailyMarketValues" with [tokenKey, currency, limit, allData, aggregate].
RpcResponse getDailyMarketValues(std::string_view tokenKey, std::string_view currency,
                                 std::int64_t limit, bool allData, std::int64_t aggregate);
// "permissions_addDappPermissions" with [{"dapp", "address", "permissions"}], [null] without one.
RpcResponse addDappPermissions(const std::shared_ptr<DappPermissionsDto>& permissions);
// "tevuext_activityCenterNotifications" with [{"cursor", "limit", "activityTypes",
// "readType"}], [null] without a request.
RpcResponse getActivityCenterNotifications(
    const std::shared_ptr<ActivityCenterNotificationsRequest>& request);

// Emits "parseRawActivityCenterNotifications" when `value` is an array, or an
// object whose "notifications" is one; nothing for anything else (or null).
void checkAndEmitActivityCenterNotifications(EventEmitter& events, const JsonNode* value);

// The events, each with the record its emits carry.
inline constexpr backend::Event<"parseRawActivityCenterNotifications",
                                RawActivityCenterNotificationsArgs>
    parseRawActivityCenterNotifications;

}  // namespace backend
