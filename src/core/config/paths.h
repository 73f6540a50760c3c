#pragma once

#include <string>
#include <string_view>

#include "core/config/process_context.h"

namespace core::config {

// Joins two path parts with one "/" and resolves repeated separators, "." and
// ".." parts. A trailing "/" of the tail is kept.
std::string joinPath(std::string_view head, std::string_view tail);

bool isAbsolutePath(std::string_view path);

// ${XDG_DATA_HOME:-$HOME/.local/share}/Mirvok, made absolute against the
// current directory. When that fails it writes
// "Error: Unable to determine home directory." to the output stream and
// returns the empty text.
std::string getDefaultDataDir(const ProcessContext& ctx);

// The user's home directory: HOME followed by one "/" ("/" alone without HOME).
std::string homeDirectory(const ProcessContext& ctx);

}  // namespace core::config
