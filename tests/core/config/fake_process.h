#pragma once

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/config/loader.h"
#include "core/config/process_context.h"

namespace core::config::testing {

// A process for the configuration to run in: its own environment, streams,
// working directory, console width and an exit step that only records.
struct FakeProcess {
  std::map<std::string, std::string> env;
  std::optional<std::string> cwd = "/work/here";
  std::int64_t width = 80;
  std::string program = "client";
  bool colors = false;
  std::ostringstream out;
  std::ostringstream err;
  std::optional<int> exitCode;

  ProcessContext context(std::vector<std::string> args = {}) {
    ProcessContext ctx;
    ctx.args = std::move(args);
    ctx.getEnv = [this](std::string_view name) -> std::optional<std::string> {
      auto found = env.find(std::string(name));
      if (found == env.end()) {
        return std::nullopt;
      }
      return found->second;
    };
    ctx.currentDir = [this] { return cwd; };
    ctx.out = &out;
    ctx.err = &err;
    ctx.outColors = colors;
    ctx.errColors = colors;
    ctx.terminalWidth = [this] { return width; };
    ctx.appInvocation = [this] { return program; };
    ctx.exit = [this](int code) { exitCode = code; };
    return ctx;
  }

  // Runs the loader; the result is the filled record, or nullopt when the
  // process ended (see exitCode).
  std::optional<RuntimeConfig> load(const std::vector<std::string>& args) {
    RuntimeConfig config;
    try {
      loadRuntimeConfig(context(args), args, {}, config);
    } catch (const ProcessEnded&) {
      return std::nullopt;
    }
    return config;
  }
};

// Joins lines with CR LF, each line ended.
inline std::string crlfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace core::config::testing
