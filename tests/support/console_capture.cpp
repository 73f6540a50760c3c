/*
 * Points the console log at a temporary file while the object lives and reads the whole file back
 * as lines on request.
 */
#include "support/console_capture.h"

#include <sstream>

#include "core/logging/log.h"

namespace test_support {

ConsoleCapture::ConsoleCapture(core::logging::LogLevel level) : file_(std::tmpfile()) {
  core::logging::setConsoleOutput(file_, false);
  core::logging::setMinLevels(level, core::logging::LogLevel::NONE);
}

ConsoleCapture::~ConsoleCapture() {
  // The logger lets go of the file before it is closed.
  core::logging::setConsoleOutput(nullptr, false);
  core::logging::setMinLevels(core::logging::LogLevel::FATAL, core::logging::LogLevel::FATAL);
  std::fclose(file_);
}

std::vector<std::string> ConsoleCapture::lines() {
  std::fflush(file_);
  // Reading on to the end puts the position back where new lines belong.
  std::rewind(file_);
  std::string text;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) text.append(buffer, n);
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

}  // namespace test_support
