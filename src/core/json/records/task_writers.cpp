/*
 * Encodes a few records as JSON, either into a writer the caller already holds or into a string
 * returned by value.
 */
#include "core/json/records/task_writers.h"

#include "core/json/field_table.h"
#include "core/streams/outputs.h"

namespace core::json::records {

void writeRpcResponse(JsonWriter& w, const RpcResponse& response) {
  writeValue(w, response);
}

// The writer fills a fresh memory stream, and the text collected there is the result.
std::string encodeJsonNode(const JsonNode& node) {
  auto stream = core::streams::newMemoryOutputStream();
  JsonWriter w(stream, false, false);
  w.writeJsonNode(node);
  return core::streams::getOutput(stream);
}

std::string encodeRpcProviderDto(const RpcProviderDto& provider) {
  return encode(provider, false);
}

}  // namespace core::json::records
