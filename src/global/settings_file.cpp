#include "global/settings_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "backend/text_patterns.h"
#include "core/logging/log.h"
#include "dispatch/dos_api.h"

namespace global {

SettingsFile::SettingsFile(const std::string& path) : path_(path) {
  handle_ = dispatch::dosApi().dos_qsettings_create(path_.c_str(), DosSettingsIniFormat);
}

SettingsFile::~SettingsFile() {
  if (handle_ != nullptr) dispatch::dosApi().dos_qsettings_delete(handle_);
}

dispatch::QVariant SettingsFile::value(std::string_view key,
                                       const dispatch::QVariant& fallback) const {
  std::string k(key);
  return dispatch::QVariant::adopt(
      dispatch::dosApi().dos_qsettings_value(handle_, k.c_str(), fallback.vptr()));
}

std::string SettingsFile::text(std::string_view key, std::string_view fallback) const {
  return value(key, dispatch::QVariant(fallback)).toString();
}

std::int64_t SettingsFile::integer(std::string_view key, std::int64_t fallback) const {
  return value(key, dispatch::QVariant(fallback)).toInt64();
}

bool SettingsFile::flag(std::string_view key, bool fallback) const {
  return value(key, dispatch::QVariant(fallback)).toBool();
}

void SettingsFile::setValue(std::string_view key, const dispatch::QVariant& value) {
  std::string k(key);
  dispatch::dosApi().dos_qsettings_set_value(handle_, k.c_str(), value.vptr());
}

bool SettingsFile::holdsText(std::string_view key, std::string_view text) const {
  const dispatch::QVariant stored = value(key, dispatch::QVariant());
  return !stored.isNull() && stored.toString() == text;
}

void SettingsFile::remove(std::string_view key) {
  std::string k(key);
  dispatch::dosApi().dos_qsettings_remove(handle_, k.c_str());
}

void SettingsFile::beginGroup(std::string_view group) {
  std::string g(group);
  dispatch::dosApi().dos_qsettings_begin_group(handle_, g.c_str());
}

void SettingsFile::endGroup() {
  dispatch::dosApi().dos_qsettings_end_group(handle_);
}

void SettingsFile::sync() {
  const auto& api = dispatch::dosApi();
  if (api.dos_qsettings_sync != nullptr) api.dos_qsettings_sync(handle_);
  if (api.dos_qsettings_status == nullptr) return;
  const int32_t status = api.dos_qsettings_status(handle_);
  if (status == DosSettingsNoError) {
    failing_ = false;
    return;
  }
  if (failing_) return;
  failing_ = true;
  LOG_ERROR(core::logging::noTopic, "settings file not saved", "file", path_, "error",
            status == DosSettingsFormatError ? "format error" : "access error");
}

namespace {

void appendEscaped(std::string& out, unsigned char c) {
  char escaped[4];
  std::snprintf(escaped, sizeof escaped, "%%%02X", c);
  out += escaped;
}

// Files of the client's own in the "qt" folder: the app-wide file, the sensitive settings
// named after public keys, and the lock file the settings store keeps beside any file while
// it writes it.
bool isClientsOwnFileName(std::string_view fileName) {
  return fileName == kAppSettingsFileName || backend::isHexFormat(fileName) ||
         fileName.ends_with(kLockFileSuffix);
}

}  // namespace

std::optional<std::string> settingsFileNameForName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    const bool unsafe = c == '/' || c < 0x20 || c == 0x7F || (i == 0 && c == '.');
    if (unsafe)
      appendEscaped(out, c);
    else
      out += static_cast<char>(c);
  }
  if (!isClientsOwnFileName(out)) return out;
  // A name that would land on one of those files: the dot of a lock suffix, else the
  // first character, is encoded like the unsafe ones.
  std::string encoded;
  if (out.ends_with(kLockFileSuffix)) {
    const std::size_t dot = out.size() - kLockFileSuffix.size();
    encoded = out.substr(0, dot);
    appendEscaped(encoded, '.');
    encoded += out.substr(dot + 1);
  } else {
    appendEscaped(encoded, static_cast<unsigned char>(out[0]));
    encoded += out.substr(1);
  }
  return encoded;
}

std::optional<std::string> settingsFileNameForPublicKey(std::string_view publicKey) {
  if (!backend::isHexFormat(publicKey)) return std::nullopt;
  return std::string(publicKey);
}

std::string joinPath(std::string_view folder, std::string_view fileName) {
  std::string out(folder);
  if (!out.empty() && out.back() != '/') out += '/';
  out += fileName;
  return out;
}

bool moveSettingsFile(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the no-replace rename: a hard link fails on an
  // existing target just the same.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

}  // namespace global
