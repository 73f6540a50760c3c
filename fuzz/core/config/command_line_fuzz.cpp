// Feeds arbitrary command lines (arguments separated by NUL bytes) and completion lines (a
// first byte 0x01) through the loader with a process that never exits: it ends the process only
// with 0 (help, completion) or 1 (a usage error, which it explains), prints nothing for a
// command line that loads, and loads the same command line the same way again.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "core/config/loader.h"
#include "fuzz/support/fuzz_check.h"

namespace {

// What loading a command line did: the exit code (kLoaded when it returned) and what it printed.
constexpr int kLoaded = -1;
struct Outcome {
  int code = kLoaded;
  std::string out;
  std::string err;
};

Outcome load(const std::vector<std::string>& args, const std::string* completionLine) {
  std::ostringstream out;
  std::ostringstream err;
  core::config::ProcessContext ctx;
  ctx.args = args;
  ctx.getEnv = [&](std::string_view name) -> std::optional<std::string> {
    if (name == "HOME") return std::string("/home/fuzz");
    if (completionLine && name == "COMP_LINE") return *completionLine;
    if (completionLine && name == "COMP_POINT") return std::to_string(completionLine->size());
    return std::nullopt;
  };
  ctx.currentDir = [] { return std::optional<std::string>("/work"); };
  ctx.out = &out;
  ctx.err = &err;
  ctx.terminalWidth = [] { return std::int64_t{57}; };
  ctx.appInvocation = [] { return std::string("client"); };
  ctx.exit = [](int) {};
  core::config::RuntimeConfig config;
  Outcome outcome;
  try {
    core::config::loadRuntimeConfig(ctx, args, {}, config);
  } catch (const core::config::ProcessEnded& ended) {
    outcome.code = ended.code();
  }
  outcome.out = out.str();
  outcome.err = err.str();
  return outcome;
}

}  // namespace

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

  const Outcome first = load(args, completion ? &completionLine : nullptr);
  fuzz::check(first.code == kLoaded || first.code == 0 || first.code == 1,
              "the loader ends the process only with 0 or 1");
  fuzz::check(first.code != 1 || !first.err.empty(), "a usage error says what is wrong");
  fuzz::check(first.code != kLoaded || first.out.empty(),
              "a command line that loads prints nothing");
  const Outcome again = load(args, completion ? &completionLine : nullptr);
  fuzz::check(again.code == first.code && again.out == first.out && again.err == first.err,
              "the same command line loads the same way again");
  return 0;
}
