#include "services/message/dto/urls_unfurling_plan.h"

#include "core/json/reading.h"
#include "core/logging/log.h"

namespace services::message {

namespace topics = core::logging::topics;
using core::json::JsonNode;

UrlUnfurlingPermission toUrlUnfurlingPermission(std::int64_t value) {
  if (value < 0 || value > 3) return UrlUnfurlingPermission::UrlUnfurlingForbiddenBySettings;
  return static_cast<UrlUnfurlingPermission>(value);
}

std::shared_ptr<UrlUnfurlingMetadata> toUrlUnfurlingMetadata(const JsonNode& node) {
  auto metadata = std::make_shared<UrlUnfurlingMetadata>();
  if (!node.is_object()) {
    LOG_WARN(core::logging::noTopic, "node is not an object", "source", "toUrlUnfurlingMetadata");
    return metadata;
  }
  metadata->url = core::json::optText(node, "url");
  metadata->permission = toUrlUnfurlingPermission(core::json::optInt(node, "permission"));
  metadata->isMirvokSharedUrl = core::json::optBool(node, "isMirvokSharedURL");
  return metadata;
}

std::shared_ptr<UrlUnfurlingPlan> toUrlUnfurlingPlan(const JsonNode& node) {
  auto plan = std::make_shared<UrlUnfurlingPlan>();
  if (!node.is_object()) {
    LOG_WARN(core::logging::noTopic, "node is not an object", "source", "toUrlUnfurlingPlan");
    return plan;
  }
  const JsonNode& urls = core::json::required(node, "urls");
  if (!urls.is_array()) {
    LOG_WARN(core::logging::noTopic, "urls is not an array", "source", "toUrlUnfurlingPlan");
    return plan;
  }
  for (const JsonNode& entry : urls) plan->urls.push_back(toUrlUnfurlingMetadata(entry));
  return plan;
}

}  // namespace services::message
