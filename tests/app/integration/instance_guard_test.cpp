// The real client binary's single-instance guard: where its socket goes, and what a second
// start on the same data directory does.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/integration/client_process.h"

namespace {

namespace fs = std::filesystem;
using app_test::ClientProcess;
using app_test::findLine;
using app_test::readLogFile;
using app_test::TempDir;

const std::string kClient = MIRVOK_BINARY_DIR "/bin/client";

int modeOf(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}

bool isSocket(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

std::size_t entriesIn(const fs::path& folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
  return count;
}

// A second start hands its link to the first, which shows it; the second ends with 0.
void expectHandOver(const TempDir& data, ClientProcess& first, const std::vector<std::string>& env,
                    const std::string& link) {
  ClientProcess second(kClient, {"--dataDir=" + data.path(), "--uri=" + link}, env);
  EXPECT_EQ(second.wait(), 0) << second.errorText();
  EXPECT_GE(findLine(second.lines(), {"Terminating the app as the second instance"}), 0);
  EXPECT_TRUE(first.waitForLine("single instance event: " + link));
}

// A runtime folder that another local user could reach, or that is a symbolic link, is never
// used; the client makes its own folder in the data directory's tmp/ (0700) and the hand-over
// works through it.
TEST(InstanceGuard, AnUnsafeRuntimeFolderIsNeverUsed) {
  struct Case {
    const char* name;
    std::function<fs::path(const fs::path& root)> make;
  };
  const Case cases[] = {{"mode 0755",
                         [](const fs::path& root) {
                           fs::create_directory(root / "run");
                           fs::permissions(root / "run",
                                           fs::perms::owner_all | fs::perms::group_read |
                                               fs::perms::group_exec | fs::perms::others_read |
                                               fs::perms::others_exec);
                           return root / "run";
                         }},
                        {"symbolic link to a private folder", [](const fs::path& root) {
                           fs::create_directory(root / "private");
                           fs::permissions(root / "private", fs::perms::owner_all);
                           fs::create_directory_symlink(root / "private", root / "run");
                           return root / "private";
                         }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir place;
    TempDir data;
    const fs::path watched = c.make(place.path());
    const std::vector<std::string> env{"XDG_RUNTIME_DIR=" +
                                       (fs::path(place.path()) / "run").string()};
    ClientProcess first(kClient, {"--dataDir=" + data.path()}, env);
    ASSERT_TRUE(first.waitForLine("starting application...")) << first.errorText();

    const fs::path own = fs::path(data.path()) / "tmp" / "si";
    EXPECT_EQ(modeOf(own), 0700);
    ASSERT_EQ(entriesIn(own), 1u);
    EXPECT_TRUE(isSocket(fs::directory_iterator(own)->path()));
    EXPECT_EQ(entriesIn(watched), 0u);
    expectHandOver(data, first, env, "mirvok-app://u/through-the-data-directory");

    first.signal(SIGTERM);
    EXPECT_EQ(first.wait(), 0);
    EXPECT_EQ(entriesIn(watched), 0u);
  }
}

TEST(InstanceGuard, APrivateRuntimeFolderHoldsTheSocket) {
  TempDir run;  // mkdtemp: 0700
  TempDir data;
  const std::vector<std::string> env{"XDG_RUNTIME_DIR=" + run.path()};
  ClientProcess first(kClient, {"--dataDir=" + data.path()}, env);
  ASSERT_TRUE(first.waitForLine("starting application...")) << first.errorText();
  ASSERT_EQ(entriesIn(run.path()), 1u);
  EXPECT_TRUE(isSocket(fs::directory_iterator(run.path())->path()));
  EXPECT_FALSE(fs::exists(fs::path(data.path()) / "tmp" / "si"));
  expectHandOver(data, first, env, "mirvok-app://u/through-the-runtime-folder");
  first.signal(SIGTERM);
  EXPECT_EQ(first.wait(), 0);
}

// With no safe place the client runs without the guard and says so once; it never falls back to
// a shared name, so a second start runs too.
TEST(InstanceGuard, WithoutASafePlaceTheClientRunsUnguardedAndSaysSo) {
  TempDir place;
  TempDir data;
  fs::create_directories(fs::path(data.path()) / "tmp");
  fs::create_directory_symlink(place.path(), fs::path(data.path()) / "tmp" / "si");
  const std::vector<std::string> env{"XDG_RUNTIME_DIR="};
  ClientProcess first(kClient, {"--dataDir=" + data.path()}, env);
  ASSERT_TRUE(first.waitForLine("starting application...")) << first.errorText();
  ClientProcess second(kClient, {"--dataDir=" + data.path()}, env);
  ASSERT_TRUE(second.waitForLine("starting application...")) << second.errorText();
  EXPECT_EQ(entriesIn(place.path()), 0u);
  for (ClientProcess* client : {&first, &second}) {
    client->signal(SIGTERM);
    EXPECT_EQ(client->wait(), 0);
    const auto lines = client->lines();
    const int warn = findLine(
        lines, {"WRN ", "running without the single-instance guard", "topics=\"mirvok-app\""});
    EXPECT_GE(warn, 0);
    EXPECT_EQ(findLine(lines, {"running without the single-instance guard"}, warn + 1), -1);
  }
  EXPECT_EQ(findLine(first.lines(), {"Terminating the app as the second instance"}), -1);
}

}  // namespace
