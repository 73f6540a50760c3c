#pragma once

// Writers that the task-argument encoders share with the records that tasks
// and screens write next to them.

#include <string>

#include "core/json/json_node.h"
#include "core/json/records/backend.h"
#include "core/json/records/wallet.h"
#include "core/json/writer.h"

namespace core::json::records {

// A reply record as an object: "$type" (only when the writer writes type
// annotations), "jsonrpc", "result", "id", then "error" (null, or an object
// with "code" and "message").
void writeRpcResponse(JsonWriter& w, const RpcResponse& response);

// The compact text of a JSON value.
std::string encodeJsonNode(const JsonNode& node);

// One RPC provider without type annotations.
std::string encodeRpcProviderDto(const RpcProviderDto& provider);

}  // namespace core::json::records
