#include "core/tasks/task_arg.h"

#include "core/json/json_node.h"

namespace core::tasks {

std::string encodeQObjectTaskArg(const QObjectTaskArg& arg) {
  json::JsonNode node = json::JsonNode::object();
  node["$type"] = "QObjectTaskArg:ObjectType";
  node["vptr"] = arg.vptr;
  node["slot"] = arg.slot;
  return node.dump();
}

std::shared_ptr<QObjectTaskArg> decodeQObjectTaskArg(std::string_view text) {
  return json::decode<std::shared_ptr<QObjectTaskArg>>(text, json::DecodeSetting::lenient);
}

}  // namespace core::tasks
