// The client as `cmake --install` lays it out, run from the install only: the launcher on a
// fresh data directory, the desktop entry's Exec line handing a link to the running client, and
// the entry passing desktop-file-validate.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/integration/client_process.h"
#include "support/build_paths.h"

namespace {

namespace fs = std::filesystem;
using namespace app_test;

// The files of the build and source folders that a process has mapped or open.
std::vector<std::string> filesFromTheTree(pid_t pid) {
  // A file can appear several times, once per mapping and again per descriptor; the caller only
  // asks whether the list is empty.
  std::vector<std::string> found;
  // The added slash ends the match at a whole folder name: for "/a/build", "/a/build/x" matches
  // and "/a/build2/x" does not.
  const auto fromTree = [](const std::string& path) {
    return path.starts_with(build_paths::buildFolder() + "/") ||
           path.starts_with(build_paths::sourceFolder() + "/");
  };
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  for (std::string line; std::getline(maps, line);) {
    // The path is the last field of a maps line and the fields before it hold no slash, so the
    // first slash starts it. Anonymous mappings have none and are skipped.
    const auto slash = line.find('/');
    if (slash != std::string::npos && fromTree(line.substr(slash)))
      found.push_back(line.substr(slash));
  }
  // With the error code, a folder that cannot be opened gives an empty loop instead of an
  // exception, and a descriptor closed before its link is read is passed over.
  std::error_code error;
  for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    const auto target = fs::read_symlink(fd.path(), error);
    if (!error && fromTree(target.string())) found.push_back(target.string());
  }
  return found;
}

// Group headers and other lines without "=" are ignored, and a repeated key keeps its last value.
std::map<std::string, std::string> desktopEntry(const fs::path& file) {
  std::map<std::string, std::string> keys;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    // Split at the first "=" only: "Exec=mirvok --uri=%u" gives the key "Exec" and the value
    // "mirvok --uri=%u".
    const auto equals = line.find('=');
    if (equals != std::string::npos) keys[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return keys;
}

// The Exec line as a launcher runs it for one link: words split at blanks, %u replaced by the
// link, the program looked up in the folders of `path`.
std::vector<std::string> execLine(const std::string& exec, const std::string& link,
                                  const fs::path& path) {
  std::vector<std::string> words;
  std::istringstream in(exec);
  for (std::string word; in >> word;) {
    if (const auto at = word.find("%u"); at != std::string::npos) word.replace(at, 2, link);
    words.push_back(word);
  }
  if (!words.empty()) words[0] = (path / words[0]).string();
  return words;
}

TEST(Install, TheInstalledClientRunsFromTheInstallAndOpensLinksThroughItsDesktopEntry) {
  // Declared first and so removed last, after the processes that run from it are gone.
  TempDir stage;
  {
    // DESTDIR is put in front of the prefix, so the files land in the stage's "usr" folder while
    // the install itself is made for /usr.
    ClientProcess install(MIRVOK_CMAKE_COMMAND,
                          {"--install", build_paths::buildFolder(), "--prefix", "/usr"},
                          {"DESTDIR=" + stage.path()});
    ASSERT_EQ(install.wait(std::chrono::seconds(120)), 0) << install.errorText();
  }
  const fs::path prefix = fs::path(stage.path()) / "usr";
  const fs::path launcher = prefix / "bin" / "mirvok";
  ASSERT_TRUE(fs::is_symlink(launcher));
  EXPECT_TRUE(fs::is_regular_file(prefix / "lib/mirvok/bin/client"));
  EXPECT_TRUE(fs::is_regular_file(prefix / "lib/mirvok/resources/resources.rcc"));
  for (const char* library :
       {"libDOtherSide.so", "libmirvok.so", "libmirvok-quenlet-qt.so", "libMirvokQ.so"})
    EXPECT_TRUE(fs::is_regular_file(prefix / "lib/mirvok/lib" / library)) << library;

  const fs::path entryFile = prefix / "share/applications/mirvok.desktop";
  // Not const, because operator[] adds a missing key with an empty value; a missing entry then
  // fails its comparison instead of throwing.
  auto entry = desktopEntry(entryFile);
  EXPECT_EQ(entry["Name"], "Mirvok");
  EXPECT_EQ(entry["Exec"], "mirvok --uri=%u");
  EXPECT_EQ(entry["Terminal"], "false");
  EXPECT_EQ(entry["Categories"], "Network;InstantMessaging;");
  EXPECT_EQ(entry["MimeType"], "x-scheme-handler/mirvok-app;");
  // Icon holds a bare name, so the theme folder and the extension are added here.
  EXPECT_TRUE(
      fs::is_regular_file(prefix / "share/icons/hicolor/scalable/apps" / (entry["Icon"] + ".svg")));
  {
    ClientProcess validate("/usr/bin/desktop-file-validate", {entryFile.string()});
    EXPECT_EQ(validate.wait(), 0) << validate.errorText();
    // Exit code 0 is not enough: any line the validator prints, a mere hint included, fails the
    // test.
    for (const auto& line : validate.lines()) ADD_FAILURE() << line;
  }

  TempDir data;
  // The Exec line has no room for a data directory, so it goes through the environment. Both
  // starts need the same one, or the second would not find the first.
  const std::vector<std::string> env{"MIRVOK_RUNTIME_DATADIR=" + data.path()};
  ClientProcess first(launcher.string(), {}, env);
  // Waits for the QML's output, so that what the interface loads is already mapped when the
  // process is inspected.
  ASSERT_TRUE(first.waitForLine("context properties seen:")) << first.errorText();
  EXPECT_EQ(filesFromTheTree(first.pid()), std::vector<std::string>{});

  const std::string link = "mirvok-app://u/abc";
  const auto words = execLine(entry["Exec"], link, prefix / "bin");
  ASSERT_FALSE(words.empty());
  {
    ClientProcess second(words[0], {words.begin() + 1, words.end()}, env);
    EXPECT_EQ(second.wait(), 0) << second.errorText();
    EXPECT_GE(findLine(second.lines(), {"Terminating the app as the second instance"}), 0);
  }
  // The second client's exit code tells only its own side; this line shows that the link arrived
  // whole.
  EXPECT_TRUE(first.waitForLine("single instance event: " + link));

  first.signal(SIGTERM);
  EXPECT_EQ(first.wait(), 0) << first.errorText();
  const auto lines = first.lines();
  const int info = findLine(lines, {"INF ", "app info", "version="});
  // Searched from the "app info" line on, so this checks the order and not just the presence.
  const int started = findLine(lines, {"starting application..."}, info);
  const int shutting = findLine(lines, {"shutting down..."}, started);
  EXPECT_GE(info, 0);
  EXPECT_GE(started, 0);
  EXPECT_GE(findLine(lines, {"logging out..."}, shutting), 0);
  // Read after wait has returned, when the client has written its last line.
  const std::string log = readLogFile(data.path());
  EXPECT_NE(log.find("starting application..."), std::string::npos);
  EXPECT_NE(log.find("logging out..."), std::string::npos);
}

}  // namespace
