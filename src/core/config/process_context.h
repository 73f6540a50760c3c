#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core::config {

// What the configuration needs of the running process. The system's own is
// `systemContext`; tests hand in their own arguments, environment, streams,
// width and exit step.
struct ProcessContext {
  // The command-line arguments after the program path.
  std::vector<std::string> args;
  // An environment variable's value; nullopt when it is not defined (an
  // empty value is a defined one).
  std::function<std::optional<std::string>(std::string_view)> getEnv;
  // The current working directory; nullopt when it cannot be read.
  std::function<std::optional<std::string>()> currentDir;
  std::ostream* out = nullptr;
  std::ostream* err = nullptr;
  bool outColors = false;
  bool errColors = false;
  // The console width in columns.
  std::function<std::int64_t()> terminalWidth;
  // The executable's file name without directory and extension.
  std::function<std::string()> appInvocation;
  // Ends the process. When it returns (as in tests), `endProcess` throws
  // `ProcessEnded` so that nothing after the exit point runs.
  std::function<void(int)> exit;
};

// Thrown by `endProcess` when the context's exit step returned.
class ProcessEnded {
 public:
  explicit ProcessEnded(int code) : code_(code) {}
  int code() const noexcept { return code_; }

 private:
  int code_;
};

// The real process: argv taken as UTF-8, getenv, std::cout and std::cerr,
// colours on a terminal unless NO_COLOR is set, the width from the terminal.
ProcessContext systemContext(int argc, const char* const* argv);

// Flushes both streams and runs the exit step; never returns.
[[noreturn]] void endProcess(const ProcessContext& ctx, int code);

std::optional<std::string> lookupEnv(const ProcessContext& ctx, std::string_view name);

}  // namespace core::config
