#pragma once

// What the contact lookup tasks hand back to the service, read as the backend's records are:
// a member of another kind gives an empty text.

#include <string>

#include "core/json/json_node.h"

namespace services::contacts {

// An ENS name resolved for a lookup; every member is required.
struct EnsResolvedReply {
  std::string id;  // the public key found
  std::string address;
  std::string uuid;
  std::string reason;
};

// A contact info request's outcome; both members are required. The record itself, under
// "response", is read only when `error` is empty.
struct ContactInfoReply {
  std::string publicKey;
  std::string error;
};

EnsResolvedReply toEnsResolvedReply(const core::json::JsonNode& json);
ContactInfoReply toContactInfoReply(const core::json::JsonNode& json);

}  // namespace services::contacts
