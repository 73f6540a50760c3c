/*
 * Sets the sinks' minimum levels one after the other, not together.
 */
#include "core/logging/sink_filter.h"

namespace core::logging {

void setMinLevels(LogLevel console, LogLevel file) {
  logSinks[0].minLevel.exchange(console);
  logSinks[1].minLevel.exchange(file);
}

}  // namespace core::logging
