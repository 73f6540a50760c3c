#pragma once

#include <string>
#include <vector>

#include "core/json/json_node.h"

namespace services::community {

// One message a shared address must sign before a request to join (or an edit of the shared
// addresses) is sent. The backend's "password" member is not read: nothing needs it.
struct SignParams {
  std::string data;
  std::string address;
};

// "data" and "account"; a member that is absent or not a text leaves its field empty, and a
// value that is not an object gives the empty record.
SignParams toSignParams(const core::json::JsonNode& node);
// The elements of an array in order; anything else gives none.
std::vector<SignParams> toSignParamsList(const core::json::JsonNode& node);

}  // namespace services::community
