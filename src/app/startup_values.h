#pragma once

#include <string>
#include <string_view>

namespace app {

// Where the compiled QML resources lie, relative to the executable's folder.
inline constexpr std::string_view kResourcePathSuffix = "/../resources/resources.rcc";
inline constexpr std::string_view kRootDocument = "qrc:///main.qml";

// "1" only when the EXPERIMENTAL variable holds exactly "1"; an unset variable gives "0".
std::string experimentalFlagText(const char* value);

// The first 16 bytes of the Keccak-256 digest of the data folder path (its trailing "/"
// included), as 32 upper-case hexadecimal digits.
std::string singleInstanceKey(std::string_view dataFolderPath);

// Creates a folder and its missing parents, each readable by its owner only (an existing folder
// keeps its mode); an empty path is skipped. A path that exists but is not a folder, or a folder
// that cannot be made, raises core::OSError.
void createFolder(const std::string& path);

}  // namespace app
