#include "services/node_configuration/dto/node_config.h"

namespace services::node_configuration {

void readFractionOrZero(core::json::JsonReader& r, double& value) {
  core::json::JsonNode number;
  core::json::readJsonNode(r, number);
  value = number.is_number_float() ? number.get<double>() : 0.0;
}

NodeConfigDto toNodeConfigDto(const core::json::JsonNode& node) {
  return core::json::readLeniently<NodeConfigDto>(node);
}

}  // namespace services::node_configuration
