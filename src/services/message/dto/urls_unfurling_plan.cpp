/*
 * Decodes the backend's plan for the links of a text, from the plan object down to the permission
 * of a single link. The plan's table calls readUrls, which calls readMetadata per array element,
 * which uses the metadata table and readPermission. Values of the wrong kind are logged and
 * replaced by empty ones, so one bad entry does not lose the others.
 */
#include "services/message/dto/urls_unfurling_plan.h"

#include "core/json/field_table.h"
#include "core/json/lenient_fields.h"
#include "core/logging/log.h"

namespace services::message {

namespace json = core::json;
using json::field;
using json::JsonNode;
using json::JsonReader;

namespace {

void readPermission(JsonReader& r, UrlUnfurlingPermission& permission) {
  permission = toUrlUnfurlingPermission(json::readIntOrZero(r));
}

}  // namespace

// The return type is deduced, so this has to be defined before readMetadata, which reads through
// it.
constexpr auto describeRecord(json::RecordTag<UrlUnfurlingMetadata>) {
  using R = UrlUnfurlingMetadata;
  return json::record<R>("UrlUnfurlingMetadata", field("url", &R::url),
                         field("permission", &R::permission, readPermission),
                         field("isMirvokSharedURL", &R::isMirvokSharedUrl));
}

namespace {

void readMetadata(JsonReader& r, std::shared_ptr<UrlUnfurlingMetadata>& metadata) {
  // Allocated before the kind is checked, so that even a bad entry leaves a usable object and not
  // a null pointer in the plan.
  metadata = std::make_shared<UrlUnfurlingMetadata>();
  if (json::peekValueKind(r) != json::JsonValueKind::Object) {
    LOG_WARN(core::logging::noTopic, "node is not an object", "source", "toUrlUnfurlingMetadata");
    // The reader has to move past the rejected value, or the array walk would go on from the
    // middle of it.
    json::skipValue(r);
    return;
  }
  json::readValue(r, *metadata);
}

void readUrls(JsonReader& r, std::vector<std::shared_ptr<UrlUnfurlingMetadata>>& urls) {
  urls.clear();
  if (json::peekValueKind(r) != json::JsonValueKind::Array) {
    LOG_WARN(core::logging::noTopic, "urls is not an array", "source", "toUrlUnfurlingPlan");
    json::skipValue(r);
    return;
  }
  json::ArrayWalk walk(r);
  while (walk.next()) readMetadata(r, urls.emplace_back());
}

}  // namespace

constexpr auto describeRecord(json::RecordTag<UrlUnfurlingPlan>) {
  using R = UrlUnfurlingPlan;
  // Only a missing key fails here; a "urls" of the wrong kind is handled by readUrls.
  return json::record<R>("UrlUnfurlingPlan", field("urls", &R::urls, readUrls).required());
}

UrlUnfurlingPermission toUrlUnfurlingPermission(std::int64_t value) {
  // The range check must precede the cast: the enum is one byte wide, so 256 would wrap to 0 and
  // come out as UrlUnfurlingAllowed.
  if (value < 0 || value > 3) return UrlUnfurlingPermission::UrlUnfurlingForbiddenBySettings;
  return static_cast<UrlUnfurlingPermission>(value);
}

std::shared_ptr<UrlUnfurlingMetadata> toUrlUnfurlingMetadata(const JsonNode& node) {
  return json::decodeNode<std::shared_ptr<UrlUnfurlingMetadata>>(
      node, json::DecodeSetting::lenientKinds, readMetadata);
}

std::shared_ptr<UrlUnfurlingPlan> toUrlUnfurlingPlan(const JsonNode& node) {
  auto plan = std::make_shared<UrlUnfurlingPlan>();
  if (!node.is_object()) {
    LOG_WARN(core::logging::noTopic, "node is not an object", "source", "toUrlUnfurlingPlan");
    return plan;
  }
  *plan = json::readLeniently<UrlUnfurlingPlan>(node);
  return plan;
}

}  // namespace services::message
