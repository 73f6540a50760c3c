#pragma once

// A permission check's answer for one permission folded into its row: each criterion met or
// not by its place in the answer. Stateless; UI thread only (it reads the row's nested models).

#include <optional>

#include "modules/shared/token_permissions/permissions_model.h"
#include "services/chat/dto/channel_permissions.h"

namespace modules::shared::token_permissions {

// The row with the answer's criteria (a criterion the answer leaves out counts as not met, extra
// ones are ignored) and `tokenCriteriaMet` when all are met; none when no criterion changes.
std::optional<TokenPermissionItem> foldCheckResult(
    const TokenPermissionItem& row, const services::chat::CheckPermissionsResultDto& result);

}  // namespace modules::shared::token_permissions
