#pragma once

#include <string_view>

#include "backend/args.h"
#include "backend/event.h"
#include "core/logging/levels.h"

namespace services::node_configuration {

// The argument of "nodeLogLevelUpdated": the level the node now logs at.
struct NodeLogLevelUpdatedArgs : backend::Args {
  core::logging::LogLevel logLevel = core::logging::LogLevel::INFO;
};

// The events, each with the record its emits carry.
inline constexpr backend::Event<"nodeLogLevelUpdated", NodeLogLevelUpdatedArgs> nodeLogLevelUpdated;

}  // namespace services::node_configuration
