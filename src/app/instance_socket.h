#pragma once

#include <string>
#include <string_view>

namespace app {

// Where the single-instance guard listens. Whoever can create that name first can make this
// client believe it is a second instance and receive the links it hands over, so the socket
// goes only in a folder that is this user's alone: a real folder (no symbolic link), owned by
// the user, mode 0700.

// True when `path` is such a folder.
bool isPrivateFolder(const std::string& path);

// The socket's path: in the session's runtime folder (`runtimeDir`, from XDG_RUNTIME_DIR) when
// it is private, else in a private folder that the client makes in the data directory's
// temporary folder (`tmpDir`, ending in "/"), under a short name so that the path stays within
// the local-socket limit. Empty when neither place is safe: the client then runs without the
// guard.
std::string instanceSocketPath(std::string_view key, std::string_view runtimeDir,
                               std::string_view tmpDir);

}  // namespace app
