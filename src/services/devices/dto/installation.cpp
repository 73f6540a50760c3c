/*
 * Reads an installation leniently and returns it under shared ownership, never as null.
 */
#include "services/devices/dto/installation.h"

namespace services::devices {

std::shared_ptr<InstallationDto> toInstallationDto(const core::json::JsonNode& json) {
  return std::make_shared<InstallationDto>(core::json::readLeniently<InstallationDto>(json));
}

}  // namespace services::devices
