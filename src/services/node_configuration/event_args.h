#pragma once

#include <string_view>

#include "backend/args.h"
#include "core/logging/levels.h"

namespace services::node_configuration {

inline constexpr std::string_view kNodeLogLevelUpdated = "nodeLogLevelUpdated";

// The argument of "nodeLogLevelUpdated": the level the node now logs at.
struct NodeLogLevelUpdatedArgs : backend::Args {
  core::logging::LogLevel logLevel = core::logging::LogLevel::INFO;
};

}  // namespace services::node_configuration
