#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/option_types.h"
#include "core/config/process_context.h"

namespace core::config {

enum HelpFlag : std::uint8_t { hlpDebug = 1u << 0 };

struct HelpLayout {
  std::string appInvocation;
  std::string copyrightBanner;
  bool hasAbbrs = false;
  bool hasVersion = false;
  bool hasDebugOpts = false;
  std::int64_t maxNameLen = 0;
  // 0: measure the console.
  std::int64_t terminalWidth = 0;
  std::int64_t namesWidth = 0;
  std::uint8_t flags = 0;
  // The default text of each option, by option index; empty shows no default.
  std::vector<std::string> defaultValueDescs;
};

// Prints the help page on the output stream and ends the process with code 0.
[[noreturn]] void showHelp(HelpLayout layout, const std::vector<CommandSpec>& cmds,
                           const ProcessContext& ctx);

// "Try <program> --help for more information." on the error stream, then exit code 1.
[[noreturn]] void suggestCallingHelp(const ProcessContext& ctx);

// The usage errors: each writes its text on the error stream, then the hint.
[[noreturn]] void reportUnrecognizedOption(const ProcessContext& ctx, std::string_view key);
[[noreturn]] void reportBadValue(const ProcessContext& ctx, std::string_view optionName,
                                 std::string_view value, std::string_view message);
[[noreturn]] void reportStrayArgument(const ProcessContext& ctx);
[[noreturn]] void reportDefaultFailed(const ProcessContext& ctx, std::string_view optionName,
                                      std::string_view message);
[[noreturn]] void reportMissingOption(const ProcessContext& ctx, std::string_view optionName);

// The executable's name as the help and the errors show it.
std::string appInvocationOf(const ProcessContext& ctx);

}  // namespace core::config
