// INI settings files: values and groups survive a reopen; the file is private.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "bridge_test_support.h"

namespace {

using namespace bridge_test;

std::string readText(void* settings, const char* key, const char* fallback) {
  void* def = api().dos_qvariant_create_string(fallback);
  void* value = api().dos_qsettings_value(settings, key, def);
  std::string out = variantText(value);
  api().dos_qvariant_delete(value);
  api().dos_qvariant_delete(def);
  return out;
}

void writeText(const std::string& file, const char* key, const char* text) {
  void* settings = api().dos_qsettings_create(file.c_str(), DosSettingsIniFormat);
  void* value = api().dos_qvariant_create_string(text);
  api().dos_qsettings_set_value(settings, key, value);
  api().dos_qvariant_delete(value);
  api().dos_qsettings_delete(settings);
}

// A file renamed away, changed and renamed back at once has the same size and, to the
// millisecond, the same time as the one read there before; it is still read as itself.
TEST(Settings, AFileMovedBackOntoItsPathIsReadAsItIsNow) {
  const std::string dir = makeTempDir();
  const std::string file = dir + "/first";
  const std::string other = dir + "/second";
  for (int round = 0; round < 50; ++round) {
    writeText(file, "value", "never");
    std::filesystem::rename(file, other);
    writeText(other, "value", "store");
    std::filesystem::rename(other, file);
    void* settings = api().dos_qsettings_create(file.c_str(), DosSettingsIniFormat);
    EXPECT_EQ(readText(settings, "value", ""), "store") << "round " << round;
    api().dos_qsettings_delete(settings);
  }
  std::filesystem::remove_all(dir);
}

TEST(Settings, IniFileRoundTripsValuesAndGroups) {
  const std::string dir = makeTempDir();
  const std::string file = dir + "/qt/global";
  void* settings = api().dos_qsettings_create(file.c_str(), DosSettingsIniFormat);
  api().dos_qsettings_begin_group(settings, "global");
  void* language = api().dos_qvariant_create_string("de");
  void* enabled = api().dos_qvariant_create_bool(false);
  void* count = api().dos_qvariant_create_longlong(1234567890123);
  api().dos_qsettings_set_value(settings, "language", language);
  api().dos_qsettings_set_value(settings, "translations_enabled", enabled);
  api().dos_qsettings_set_value(settings, "count", count);
  api().dos_qsettings_set_value(settings, "doomed", count);
  api().dos_qsettings_end_group(settings);
  api().dos_qsettings_remove(settings, "global/doomed");
  for (void* v : {language, enabled, count}) api().dos_qvariant_delete(v);
  api().dos_qsettings_delete(settings);

  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  settings = api().dos_qsettings_create(file.c_str(), DosSettingsIniFormat);
  EXPECT_EQ(readText(settings, "global/language", "en"), "de");
  void* flag = api().dos_qsettings_value(settings, "global/translations_enabled", nullptr);
  EXPECT_FALSE(api().dos_qvariant_toBool(flag));
  api().dos_qvariant_delete(flag);
  void* number = api().dos_qsettings_value(settings, "global/count", nullptr);
  EXPECT_EQ(api().dos_qvariant_toLongLong(number), 1234567890123);
  api().dos_qvariant_delete(number);
  EXPECT_EQ(readText(settings, "global/doomed", "gone"), "gone");
  EXPECT_EQ(readText(settings, "global/missing", "fallback"), "fallback");
  api().dos_qsettings_begin_group(settings, "global");
  EXPECT_EQ(readText(settings, "language", ""), "de");
  api().dos_qsettings_end_group(settings);
  api().dos_qsettings_delete(settings);
  std::filesystem::remove_all(dir);
}

// The status after a sync says whether the file could be written: a file in place of the folder
// or a folder in place of the file cannot be; a null object has nothing to write.
TEST(Settings, TheStatusAfterASyncSaysWhetherTheFileWasWritten) {
  struct Case {
    const char* what;
    void (*prepare)(const std::string& dir);
    int32_t status;
  } cases[] = {
      {"a writable folder", [](const std::string&) {}, DosSettingsNoError},
      {"qt is a file", [](const std::string& dir) { std::ofstream(dir + "/qt") << "x"; },
       DosSettingsAccessError},
      {"qt/global is a folder",
       [](const std::string& dir) { std::filesystem::create_directories(dir + "/qt/global"); },
       DosSettingsAccessError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = makeTempDir();
    c.prepare(dir);
    void* settings = api().dos_qsettings_create((dir + "/qt/global").c_str(), DosSettingsIniFormat);
    void* language = api().dos_qvariant_create_string("de");
    api().dos_qsettings_set_value(settings, "global/language", language);
    api().dos_qvariant_delete(language);
    api().dos_qsettings_sync(settings);
    EXPECT_EQ(api().dos_qsettings_status(settings), c.status);
    // Written or not, the value stays for the object's life.
    EXPECT_EQ(readText(settings, "global/language", ""), "de");
    api().dos_qsettings_delete(settings);
    std::filesystem::remove_all(dir);
  }
  EXPECT_EQ(api().dos_qsettings_status(nullptr), DosSettingsNoError);
}

}  // namespace
