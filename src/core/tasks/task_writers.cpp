/*
 * Turns RPC records and JSON nodes into JSON text, either through a caller's writer or as a
 * returned string.
 */
#include "core/tasks/task_writers.h"

#include "core/json/field_table.h"
#include "core/streams/outputs.h"

namespace core::tasks {

void writeRpcResponse(json::JsonWriter& w, const json::records::RpcResponse& response) {
  json::writeValue(w, response);
}

std::string encodeJsonNode(const json::JsonNode& node) {
  // The writer fills this memory stream, and the text is taken from it once the node is written.
  auto stream = streams::newMemoryOutputStream();
  json::JsonWriter w(stream, false, false);
  w.writeJsonNode(node);
  return streams::getOutput(stream);
}

std::string encodeRpcProviderDto(const json::records::RpcProviderDto& provider) {
  return json::encode(provider, false);
}

}  // namespace core::tasks
