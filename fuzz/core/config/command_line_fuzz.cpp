// Feeds arbitrary command lines (arguments separated by NUL bytes) and
// completion lines through the loader with a process that never exits.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "core/config/loader.h"
#include "fuzz/support/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(fuzz::asText(data, size));
  std::vector<std::string> args;
  std::string completionLine;
  bool completion = !input.empty() && input.front() == '\x01';
  std::size_t start = completion ? 1 : 0;
  if (completion) {
    completionLine = input.substr(1);
  } else {
    while (start <= input.size()) {
      std::size_t end = input.find('\0', start);
      if (end == std::string::npos) {
        end = input.size();
      }
      args.push_back(input.substr(start, end - start));
      start = end + 1;
    }
  }

  std::ostringstream out;
  std::ostringstream err;
  core::config::ProcessContext ctx;
  ctx.args = args;
  ctx.getEnv = [&](std::string_view name) -> std::optional<std::string> {
    if (name == "HOME") {
      return std::string("/home/fuzz");
    }
    if (completion && name == "COMP_LINE") {
      return completionLine;
    }
    if (completion && name == "COMP_POINT") {
      return std::to_string(completionLine.size());
    }
    return std::nullopt;
  };
  ctx.currentDir = [] { return std::optional<std::string>("/work"); };
  ctx.out = &out;
  ctx.err = &err;
  ctx.terminalWidth = [] { return std::int64_t{57}; };
  ctx.appInvocation = [] { return std::string("client"); };
  ctx.exit = [](int) {};
  core::config::RuntimeConfig config;
  try {
    core::config::loadRuntimeConfig(ctx, args, {}, config);
  } catch (const core::config::ProcessEnded&) {
  }
  return 0;
}
