#pragma once

#include "backend/args.h"
#include "core/logging/levels.h"

namespace app {

// The argument of "nodeLogLevelUpdated": the level the node now logs at.
struct NodeLogLevelUpdatedArgs : backend::Args {
  core::logging::LogLevel logLevel = core::logging::LogLevel::INFO;
};

}  // namespace app
