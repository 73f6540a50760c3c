#pragma once

#include <filesystem>
#include <string>

#include "text.h"

// The stand-ins' files: folders they make and files readable by their owner
// only, files written whole (a temporary file, then a rename).
namespace standin {

void makePrivateFolder(const std::filesystem::path& folder);
// Creates the parent folders as needed; throws when the file cannot be written.
void writeFileWhole(const std::filesystem::path& path, const std::string& text);
// The file's JSON value; `fallback` when it is missing or not JSON.
Json readJsonFile(const std::filesystem::path& path, Json fallback);

}  // namespace standin
