#include "bridge.h"

#include <sstream>
#include <variant>

#include "core/logging/log.h"

namespace chat_test {

test_support::FakeDosApi& fake() {
  static test_support::FakeDosApi instance;
  return instance;
}

std::vector<std::string> signalsOn(const void* handle) {
  std::vector<std::string> names;
  for (const auto& call : fake().callsTo("dos_qobject_signal_emit")) {
    if (std::get<const void*>(call.args.at(0)) == handle)
      names.push_back(std::get<std::string>(call.args.at(1)));
  }
  return names;
}

ConsoleCapture::ConsoleCapture(core::logging::LogLevel level) : file_(std::tmpfile()) {
  core::logging::setConsoleOutput(file_, false);
  core::logging::setMinLevels(level, core::logging::LogLevel::NONE);
}

ConsoleCapture::~ConsoleCapture() {
  core::logging::setConsoleOutput(nullptr, false);
  core::logging::setMinLevels(core::logging::LogLevel::FATAL, core::logging::LogLevel::FATAL);
  std::fclose(file_);
}

std::vector<std::string> ConsoleCapture::lines() {
  std::fflush(file_);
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

}  // namespace chat_test
