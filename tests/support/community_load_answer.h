#pragma once

// The answer of the community service's load task as the backend's five loading calls would
// fill it: these community records (the backend's form) and requests to join, and no tags,
// settings or collapsed categories. Tests and benchmarks hand it to `asyncCommunitiesDataLoaded`.

#include <string>

#include "core/json/json_node.h"

namespace test_support {

inline std::string communitiesLoadAnswer(
    const core::json::JsonNode& records,
    const core::json::JsonNode& requests = core::json::JsonNode::array()) {
  using core::json::JsonNode;
  auto reply = [](const JsonNode& result) { return JsonNode{{"result", result}}; };
  return JsonNode{{"tags", reply(JsonNode::object())},
                  {"communities", reply(records)},
                  {"settings", reply(JsonNode::array())},
                  {"nonAprrovedRequestsToJoin", reply(requests)},
                  {"collapsedCommunityCategories", reply(JsonNode::array())},
                  {"error", ""}}
      .dump();
}

}  // namespace test_support
