#pragma once

#include <filesystem>
#include <system_error>

namespace core {

// Creates `path` and every missing folder above it readable by the owner only
// (0700, whatever the umask); a folder that exists already keeps its mode.
// A part of the path that exists but is no folder gives not_a_directory.
void createPrivateFolders(const std::filesystem::path& path, std::error_code& error);

}  // namespace core
