// Settings files (INI with groups), created readable by their owner only.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "internal.h"

static_assert(DosSettingsNoError == static_cast<int>(QSettings::NoError));
static_assert(DosSettingsAccessError == static_cast<int>(QSettings::AccessError));
static_assert(DosSettingsFormatError == static_cast<int>(QSettings::FormatError));

namespace {

QSettings* toSettings(void* handle) {
  return static_cast<QSettings*>(handle);
}

// Makes the folder and its missing parents owner-only; existing folders keep their mode.
void makePrivateFolder(const QString& dir) {
  if (dir.isEmpty() || QDir(dir).exists()) return;
  makePrivateFolder(QFileInfo(dir).absolutePath());
  const QByteArray path = QFile::encodeName(dir);
  if (::mkdir(path.constData(), 0700) == 0) ::chmod(path.constData(), 0700);
}

// QSettings rewrites the file in place of the old one and keeps its permissions, so a
// file made 0600 before the first write stays private.
void prepareFile(const QString& fileName) {
  if (fileName.isEmpty()) return;
  const QFileInfo info(fileName);
  makePrivateFolder(info.absolutePath());
  const QByteArray path = QFile::encodeName(info.absoluteFilePath());
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd >= 0) {
    ::fchmod(fd, 0600);
    ::close(fd);
  }
}

// Qt keeps the contents of a settings file it has closed and takes them again when the same
// path is opened while the file's size and modification time, to the millisecond, look as they
// did. Another file moved onto that path within the same millisecond with the same size (a
// profile's file renamed away and back) would be read as the old one, and a later write would
// put the old values back. Such a file is given a modification time Qt has not seen.
struct SeenFile {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  int64_t modifiedNs = 0;
};

constexpr size_t kSeenFilesKept = 64;
constexpr int64_t kNsPerMs = 1'000'000;

std::mutex seenMutex;
std::map<std::string, SeenFile>& seenFiles() {
  static auto* files = new std::map<std::string, SeenFile>;
  return *files;
}

std::string absoluteName(const QString& fileName) {
  return QFile::encodeName(QFileInfo(fileName).absoluteFilePath()).toStdString();
}

bool statFile(const std::string& path, SeenFile& out) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  out = {st.st_dev, st.st_ino, st.st_size,
         static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
  return true;
}

// After Qt has read or written the file: what it now holds of it.
void rememberFile(const QString& fileName) {
  if (fileName.isEmpty()) return;
  const std::string path = absoluteName(fileName);
  SeenFile seen;
  const bool exists = statFile(path, seen);
  std::lock_guard lock(seenMutex);
  auto& files = seenFiles();
  if (!exists) {
    files.erase(path);
    return;
  }
  if (files.size() >= kSeenFilesKept && !files.contains(path)) files.clear();
  files[path] = seen;
}

void refreshIfTakenForAnother(const QString& fileName) {
  if (fileName.isEmpty()) return;
  const std::string path = absoluteName(fileName);
  SeenFile now;
  if (!statFile(path, now)) return;
  std::lock_guard lock(seenMutex);
  const auto found = seenFiles().find(path);
  if (found == seenFiles().end()) return;
  const SeenFile& seen = found->second;
  const bool looksTheSame =
      now.size == seen.size && now.modifiedNs / kNsPerMs == seen.modifiedNs / kNsPerMs;
  const bool isTheSame =
      now.device == seen.device && now.inode == seen.inode && now.modifiedNs == seen.modifiedNs;
  if (!looksTheSame || isTheSame) return;
  const int64_t later = (now.modifiedNs / kNsPerMs + 1) * kNsPerMs;
  const struct timespec times[2] = {
      {0, UTIME_OMIT},
      {static_cast<time_t>(later / 1'000'000'000), static_cast<long>(later % 1'000'000'000)}};
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);
  seenFiles().erase(found);
}

}  // namespace

using namespace dos;

extern "C" {

DosQSettings* dos_qsettings_create(const char* fileName, int32_t format) {
  const QString name = fromUtf8(fileName);
  prepareFile(name);
  refreshIfTakenForAnother(name);
  return new QSettings(
      name, format == DosSettingsIniFormat ? QSettings::IniFormat : QSettings::NativeFormat);
}

void dos_qsettings_delete(DosQSettings* settings) {
  QSettings* qsettings = toSettings(settings);
  if (qsettings == nullptr) return;
  const QString name = qsettings->fileName();
  delete qsettings;
  rememberFile(name);
}

DosQVariant* dos_qsettings_value(DosQSettings* settings, const char* key,
                                 const DosQVariant* defaultValue) {
  const QVariant fallback = defaultValue != nullptr ? *toVariant(defaultValue) : QVariant();
  if (settings == nullptr) return new QVariant(fallback);
  return new QVariant(toSettings(settings)->value(fromUtf8(key), fallback));
}

void dos_qsettings_set_value(DosQSettings* settings, const char* key, const DosQVariant* value) {
  if (settings == nullptr) return;
  toSettings(settings)->setValue(fromUtf8(key), value != nullptr ? *toVariant(value) : QVariant());
}

void dos_qsettings_remove(DosQSettings* settings, const char* key) {
  if (settings != nullptr) toSettings(settings)->remove(fromUtf8(key));
}

void dos_qsettings_begin_group(DosQSettings* settings, const char* group) {
  if (settings != nullptr) toSettings(settings)->beginGroup(fromUtf8(group));
}

void dos_qsettings_end_group(DosQSettings* settings) {
  if (settings != nullptr) toSettings(settings)->endGroup();
}

void dos_qsettings_sync(DosQSettings* settings) {
  if (settings == nullptr) return;
  toSettings(settings)->sync();
  rememberFile(toSettings(settings)->fileName());
}

int32_t dos_qsettings_status(DosQSettings* settings) {
  if (settings == nullptr) return DosSettingsNoError;
  return static_cast<int32_t>(toSettings(settings)->status());
}

}  // extern "C"
