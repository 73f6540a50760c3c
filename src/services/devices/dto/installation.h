#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/json/field_table.h"
#include "core/json/json_node.h"

// One device on which the user's profile runs, as the backend lists it (and as its message and
// local-pairing signals carry it). The client only reads it.
namespace services::devices {

struct InstallationMetadata {
  std::string name;
  std::string deviceType;
  std::string fcmToken;
};

struct InstallationDto {
  std::string id;
  std::string identity;
  std::int64_t version = 0;
  bool enabled = false;  // paired
  std::int64_t timestamp = 0;
  InstallationMetadata metadata;
};

constexpr auto describeRecord(core::json::RecordTag<InstallationMetadata>) {
  using core::json::field;
  using R = InstallationMetadata;
  return core::json::record<R>("InstallationMetadata", field("name", &R::name),
                               field("deviceType", &R::deviceType),
                               field("fcmToken", &R::fcmToken));
}

constexpr auto describeRecord(core::json::RecordTag<InstallationDto>) {
  using core::json::field;
  using R = InstallationDto;
  return core::json::record<R>("InstallationDto:ObjectType", field("id", &R::id),
                               field("identity", &R::identity), field("version", &R::version),
                               field("enabled", &R::enabled), field("timestamp", &R::timestamp),
                               field("metadata", &R::metadata));
}

// Never fails: a member of another JSON kind (or absent) leaves its field empty, 0 or false;
// a value that is not an object gives the empty record.
std::shared_ptr<InstallationDto> toInstallationDto(const core::json::JsonNode& json);

}  // namespace services::devices
