#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/config/option_types.h"

namespace core::config {

inline constexpr std::size_t kOptionCount = 39;
inline constexpr std::string_view kEnvVarsPrefix = "MIRVOK_RUNTIME";

// The client's one command: empty name and description, the 39 options in order.
CommandSpec rootCommand();

// The loader's fixed table of bindings, one per option, in option order.
const std::array<OptionBinding, kOptionCount>& fieldSetters();

// Options whose value is a secret: their defaults are never shown.
bool isCredentialOption(std::size_t idx);

}  // namespace core::config
