#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/config/option_table.h"
#include "core/config/process_context.h"
#include "core/config/runtime_config.h"

namespace core::config {

// Further value sources between the environment and the defaults: records of
// one optional value per option, asked in list order. The client's list is empty.
using SecondaryValues = std::array<std::optional<std::string>, kOptionCount>;
using SecondarySources = std::vector<SecondaryValues>;

// Fills `config` from the arguments, then each missing option from its
// MIRVOK_RUNTIME_ variable, the secondary sources or its default.
// Ends the process (through ctx's exit step) after the help (code 0), after
// answering a shell-completion request (code 0) and on every usage error (code 1).
void loadRuntimeConfig(const ProcessContext& ctx, const std::vector<std::string>& args,
                       const SecondarySources& secondarySourcesRef, RuntimeConfig& config);

// For each option whose counter is 0: its environment variable, else the
// secondary sources, else its default.
void fillMissingOptions(const ProcessContext& ctx, RuntimeConfig& config,
                        const CommandSpec& command, std::vector<std::int64_t>& fieldCounters,
                        const SecondarySources& secondarySourcesRef);

}  // namespace core::config
