// Settings files (INI with groups), created readable by their owner only.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QSettings>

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

}  // namespace

using namespace dos;

extern "C" {

DosQSettings* dos_qsettings_create(const char* fileName, int32_t format) {
  const QString name = fromUtf8(fileName);
  prepareFile(name);
  return new QSettings(
      name, format == DosSettingsIniFormat ? QSettings::IniFormat : QSettings::NativeFormat);
}

void dos_qsettings_delete(DosQSettings* settings) {
  delete toSettings(settings);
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
  if (settings != nullptr) toSettings(settings)->sync();
}

int32_t dos_qsettings_status(DosQSettings* settings) {
  if (settings == nullptr) return DosSettingsNoError;
  return static_cast<int32_t>(toSettings(settings)->status());
}

}  // extern "C"
