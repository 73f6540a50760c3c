#pragma once

// What the backend says may be done with each link of a text being written: unfurl it, ask
// the user first, or leave it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/json/json_node.h"

namespace services::message {

enum class UrlUnfurlingPermission : std::uint8_t {
  UrlUnfurlingAllowed = 0,
  UrlUnfurlingAskUser = 1,
  UrlUnfurlingForbiddenBySettings = 2,
  UrlUnfurlingNotSupported = 3,
};

struct UrlUnfurlingMetadata {
  std::string url;
  UrlUnfurlingPermission permission = UrlUnfurlingPermission::UrlUnfurlingAllowed;
  bool isMirvokSharedUrl = false;  // one of the application's own shared links
};

struct UrlUnfurlingPlan {
  std::vector<std::shared_ptr<UrlUnfurlingMetadata>> urls;  // in the backend's order
};

// 0 to 3 are their members; any other value forbids unfurling.
UrlUnfurlingPermission toUrlUnfurlingPermission(std::int64_t value);
// An entry that is not an object is an empty, allowed one (WARN "node is not an object").
std::shared_ptr<UrlUnfurlingMetadata> toUrlUnfurlingMetadata(const core::json::JsonNode& node);
// A plan that is not an object, or whose "urls" is not an array, is empty (a WARN); an object
// without "urls" fails with the missing key.
std::shared_ptr<UrlUnfurlingPlan> toUrlUnfurlingPlan(const core::json::JsonNode& node);

}  // namespace services::message
