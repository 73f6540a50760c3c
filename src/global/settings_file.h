#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dispatch/qvariant.h"
#include "dotherside.h"

// What the three local settings objects share: one INI settings file opened
// through the bridge, and the rules that turn a profile's name or key into a
// file name inside the "qt" folder.
namespace global {

// One settings file, INI format, released with the object. The bridge creates
// the file readable by its owner only.
class SettingsFile {
 public:
  explicit SettingsFile(const std::string& path);
  SettingsFile(const SettingsFile&) = delete;
  SettingsFile& operator=(const SettingsFile&) = delete;
  ~SettingsFile();

  // The stored value, or a copy of `fallback` when the key is absent.
  dispatch::QVariant value(std::string_view key, const dispatch::QVariant& fallback) const;
  std::string text(std::string_view key, std::string_view fallback = {}) const;
  std::int64_t integer(std::string_view key, std::int64_t fallback) const;
  bool flag(std::string_view key, bool fallback) const;

  void setValue(std::string_view key, const dispatch::QVariant& value);
  // Whether the key holds this very text already.
  bool holdsText(std::string_view key, std::string_view text) const;
  void remove(std::string_view key);
  void beginGroup(std::string_view group);
  void endGroup();
  // Writes pending changes to disk now. When the file cannot be written (or read), one ERROR
  // names it, and another only after a sync has worked again; the values stay in memory.
  void sync();

  // For code that works on the file directly (groups of their own).
  DosQSettings* handle() const { return handle_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  DosQSettings* handle_ = nullptr;
  bool failing_ = false;  // the last sync could not write the file
};

// The app-wide settings file in the "qt" folder, and the suffix of the lock file
// the settings store keeps beside a file while it writes it.
inline constexpr std::string_view kAppSettingsFileName = "global";
inline constexpr std::string_view kLockFileSuffix = ".lock";

// The file name for a profile's account name: the name itself, except that
// "/", NUL and other control characters and a leading "." are percent-encoded
// so the file stays inside its folder. A name that would be one of the client's
// own files (the app-wide file, a public-key file, a lock file) has its first
// character, or the dot of ".lock", encoded the same way. Empty, "." and ".."
// have no file.
std::optional<std::string> settingsFileNameForName(std::string_view name);

// The file name for a profile's public key: the key itself when it has the
// public-key form ("0x" and hexadecimal digits), else none.
std::optional<std::string> settingsFileNameForPublicKey(std::string_view publicKey);

// `folder` joined with `fileName` by one "/".
std::string joinPath(std::string_view folder, std::string_view fileName);

// Moves a settings file to another name in the same folder. Never replaces an
// existing file: answers false (and leaves both files as they were) when the
// target exists, the source is missing or the move fails.
bool moveSettingsFile(const std::string& from, const std::string& to);

}  // namespace global
