#include "core/error.h"
#include "core/logging/log.h"
#include "core/logging/topics_registry.h"

namespace core::logging::detail {

SinkMask beginStatement(LogRecord& r, SinkMask mask, const StatementSite& site) {
  try {
    ensureLogFileOpen(mask);
  } catch (const core::IOError& error) {
    // The console line is still written; the next statement tries the file again.
    reportLogFailure(site.message, &error);
    mask &= ~fileSinkBit;
    if (mask == 0) return 0;
  }
  beginLogRecord(r, site.level, site.topics, site.message, mask);
  setIntProperty(r, "tid", getThreadId(), mask);
  setStringProperty(r, "file", site.file, mask);
  return mask;
}

void finishStatement(LogRecord& r, SinkMask mask) {
  writeDynamicScopeProperties(r, mask);
  endLogRecord(r, mask);
}

void failStatement(std::string_view message, const std::exception& error) noexcept {
  try {
    for (int i = 0; i < sinkCount; ++i) streams::discardOutput(threadSinkStream(i));
    reportLogFailure(message, &error);
  } catch (...) {
    // Nothing is left to tell.
  }
}

}  // namespace core::logging::detail
