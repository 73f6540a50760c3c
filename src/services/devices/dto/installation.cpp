#include "services/devices/dto/installation.h"

#include "core/json/tolerant_reader.h"

namespace services::devices {

std::shared_ptr<InstallationDto> toInstallationDto(const core::json::JsonNode& json) {
  return std::make_shared<InstallationDto>(core::json::readTolerant<InstallationDto>(json));
}

}  // namespace services::devices
