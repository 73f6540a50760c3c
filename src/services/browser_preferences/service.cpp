/*
 * Turns each preference operation into one backend call with positional parameters, the category
 * always first. Reads and writes let a failed call raise to the caller, while purgeCategory
 * catches it and answers false.
 */
#include "services/browser_preferences/service.h"

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/json/reading.h"
#include "global/text_helpers.h"

namespace services::browser_preferences {

using core::json::JsonNode;

std::shared_ptr<Service> newService() {
  return std::make_shared<Service>();
}

std::string Service::getPreference(std::string_view category, std::string_view key) {
  if (global::isBlank(category) || global::isBlank(key)) return {};
  JsonNode params = JsonNode::array();
  params.push_back(std::string(category));
  params.push_back(std::string(key));
  const auto response = backend::callPrivateRPC("preferences_get", params);
  const JsonNode* found = core::json::member(response.result, "found");
  // The kind is checked before the value is taken, since get raises on another kind. A missing or
  // non-boolean mark counts as not found, and a stored value that is not text reads as empty too.
  if (found == nullptr || !found->is_boolean() || !found->get<bool>()) return {};
  const JsonNode* value = core::json::member(response.result, "value");
  return value != nullptr && value->is_string() ? value->get<std::string>() : std::string();
}

void Service::setPreference(std::string_view category, std::string_view key,
                            std::string_view value) {
  if (global::isBlank(category) || global::isBlank(key)) return;
  JsonNode params = JsonNode::array();
  params.push_back(std::string(category));
  params.push_back(std::string(key));
  params.push_back(std::string(value));
  backend::callPrivateRPC("preferences_set", params);
}

bool Service::purgeCategory(std::string_view category, const std::vector<std::string>& validKeys) {
  if (global::isBlank(category)) return false;
  JsonNode keys = JsonNode::array();
  for (const auto& key : validKeys)
    if (!global::isBlank(key)) keys.push_back(key);
  JsonNode params = JsonNode::array();
  params.push_back(std::string(category));
  // Taken before the keys are moved into the parameters, because the procedure is chosen by it
  // below. Valid keys "a" and "" send the category and ["a"] to preferences_purgeUnknown; a list
  // with "" alone sends just the category to preferences_deleteCategory.
  const bool whole = keys.empty();
  if (!whole) params.push_back(std::move(keys));
  return backend::guarded(
      [&] {
        backend::callPrivateRPC(whole ? "preferences_deleteCategory" : "preferences_purgeUnknown",
                                params);
        return true;
      },
      [](const std::string&) { return false; });
}

}  // namespace services::browser_preferences
