#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/process_context.h"
#include "core/config/runtime_config.h"

namespace core::config {

enum OptionFlag : std::uint8_t {
  optHidden = 1u << 0,
  optDebug = 1u << 1,
  optObsolete = 1u << 2,
};
// A set of `OptionFlag` bits.
using OptionFlags = std::uint8_t;

enum class OptionKind { Discriminator = 0, CliSwitch = 1, Arg = 2 };

struct CommandSpec;

// One option as the loader, the help page and the completion see it.
struct OptInfo {
  std::string name;
  std::string abbr;
  std::string desc;
  std::string typename_;
  std::string separator;
  std::string longDesc;
  std::string envVarValueSep;
  std::int64_t idx = 0;
  OptionFlags flags = 0;
  bool hasDefault = true;
  std::string obsoleteMsg;
  OptionKind kind = OptionKind::CliSwitch;
  bool isCommand = false;
  bool isImplicitlySelectable = false;
  std::vector<CommandSpec> subCmds;
  std::int64_t defaultSubCmd = -1;
};

struct CommandSpec {
  std::string name;
  std::string desc;
  std::vector<OptInfo> opts;
};

// Writes the option's field from a text; without a text, assigns the default.
// Raises core::ValueError when the text does not convert; the field is then unchanged.
using OptionSetter = void (*)(RuntimeConfig&, std::optional<std::string_view>,
                              const ProcessContext&);
using OptionCompleter = std::vector<std::string> (*)(std::string_view prefix);
using OptionDefaultText = std::string (*)(const ProcessContext&);

// How the loader writes one option.
struct OptionBinding {
  std::string_view name;
  OptionSetter setter = nullptr;
  OptionCompleter completer = nullptr;
  bool needsValue = true;
  bool isList = false;
  OptionDefaultText defaultText = nullptr;
};

}  // namespace core::config
