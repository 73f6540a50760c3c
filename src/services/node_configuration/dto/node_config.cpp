#include "services/node_configuration/dto/node_config.h"

#include "core/json/tolerant_reader.h"

namespace services::node_configuration {

NodeConfigDto toNodeConfigDto(const core::json::JsonNode& node) {
  return core::json::readTolerant<NodeConfigDto>(node);
}

}  // namespace services::node_configuration
