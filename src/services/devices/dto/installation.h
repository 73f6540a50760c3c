#pragma once

#include <memory>
#include <string>

#include "backend/signals/reading.h"

// The least of the devices service's installation record that the backend signals need.
namespace services::devices {

struct InstallationDto {
  std::string id;
  bool enabled = false;
};

inline std::shared_ptr<InstallationDto> toInstallationDto(const core::json::JsonNode& json) {
  using namespace backend::signals;
  auto out = std::make_shared<InstallationDto>();
  out->id = optText(json, "id");
  out->enabled = optBool(json, "enabled");
  return out;
}

}  // namespace services::devices
