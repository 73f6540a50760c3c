// The real client binary's single-instance guard: where its socket goes, and what a second
// start on the same data directory does.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/integration/client_process.h"
#include "app/startup_values.h"
#include "dotherside.h"

namespace {

namespace fs = std::filesystem;
using namespace app_test;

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

std::string keyOf(const TempDir& data) {
  return app::singleInstanceKey(data.path() + "/");
}

// A second start hands its link to the first, which shows it; the second ends with 0.
void expectHandOver(const TempDir& data, ClientProcess& first, const std::vector<std::string>& env,
                    const std::string& link) {
  ClientProcess second(kClient, {"--dataDir=" + data.path(), "--uri=" + link}, env);
  EXPECT_EQ(second.wait(), 0) << second.errorText();
  EXPECT_GE(findLine(second.lines(), {"Terminating the app as the second instance"}), 0);
  EXPECT_TRUE(first.waitForLine("single instance event: " + link));
}

// Pairs of clients started at the same moment on one data directory: in every pair exactly one
// is first, and the other hands its link to it and ends with 0. Pairs run a few at a time, each
// on a data directory of its own.
TEST(InstanceGuard, OfTwoSimultaneousStartsExactlyOneIsFirst) {
  constexpr int kPairs = 40;
  constexpr int kAtOnce = 8;
  const std::vector<std::string> outcomes{"starting application...",
                                          "Terminating the app as the second instance"};
  for (int batch = 0; batch < kPairs / kAtOnce; ++batch) {
    struct Pair {
      TempDir data;
      std::unique_ptr<ClientProcess> clients[2];
      std::string links[2];
    };
    std::vector<std::unique_ptr<Pair>> pairs;
    for (int k = 0; k < kAtOnce; ++k) {
      auto pair = std::make_unique<Pair>();
      const int index = batch * kAtOnce + k;
      for (int side = 0; side < 2; ++side)
        pair->links[side] = "mirvok-app://u/pair-" + std::to_string(index) + "-" + "ab"[side];
      for (int side = 0; side < 2; ++side)
        pair->clients[side] = std::make_unique<ClientProcess>(
            kClient, std::vector<std::string>{"--dataDir=" + pair->data.path(),
                                              "--uri=" + pair->links[side]});
      pairs.push_back(std::move(pair));
    }
    for (std::size_t k = 0; k < pairs.size(); ++k) {
      Pair& pair = *pairs[k];
      SCOPED_TRACE("pair " + std::to_string(batch * kAtOnce + static_cast<int>(k)));
      const int outcome[2] = {pair.clients[0]->waitForAnyLine(outcomes),
                              pair.clients[1]->waitForAnyLine(outcomes)};
      ASSERT_NE(outcome[0], -1) << pair.clients[0]->errorText();
      ASSERT_NE(outcome[1], -1) << pair.clients[1]->errorText();
      ASSERT_EQ(outcome[0] + outcome[1], 1)
          << "first: " << (outcome[0] == 0) << " and " << (outcome[1] == 0);
      ClientProcess& first = *pair.clients[outcome[0] == 0 ? 0 : 1];
      ClientProcess& second = *pair.clients[outcome[0] == 0 ? 1 : 0];
      const std::string& handedOver = pair.links[outcome[0] == 0 ? 1 : 0];
      EXPECT_EQ(second.wait(), 0) << second.errorText();
      EXPECT_TRUE(first.waitForLine("single instance event: " + handedOver));
      first.signal(SIGTERM);
      EXPECT_EQ(first.wait(), 0);
    }
  }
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
    const fs::path socket = own / keyOf(data).substr(0, 16);
    EXPECT_TRUE(isSocket(socket));
    EXPECT_EQ(entriesIn(own), 2u);  // the socket and its lock file
    EXPECT_TRUE(fs::is_regular_file(socket.string() + ".lock"));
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
  EXPECT_TRUE(isSocket(fs::path(run.path()) / ("mirvok-si-" + keyOf(data))));
  EXPECT_EQ(entriesIn(run.path()), 2u);  // the socket and its lock file
  EXPECT_FALSE(fs::exists(fs::path(data.path()) / "tmp" / "si"));
  expectHandOver(data, first, env, "mirvok-app://u/through-the-runtime-folder");
  first.signal(SIGTERM);
  EXPECT_EQ(first.wait(), 0);
}

// A link of the single-instance message limit is handed over; one byte more stays with the
// second instance, which says so in a WARN naming the limit, and the first sees nothing of it.
TEST(InstanceGuard, ALinkOverTheMessageLimitStaysWithTheSecondWhichSaysWhy) {
  struct Case {
    std::size_t size;
    bool handedOver;
  } cases[] = {{DOS_SINGLE_INSTANCE_MAX_MESSAGE, true},
               {DOS_SINGLE_INSTANCE_MAX_MESSAGE + 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    TempDir run;
    TempDir data;
    const std::vector<std::string> env{"XDG_RUNTIME_DIR=" + run.path()};
    ClientProcess first(kClient, {"--dataDir=" + data.path()}, env);
    ASSERT_TRUE(first.waitForLine("starting application...")) << first.errorText();
    const std::string prefix = "mirvok-app://u/";
    const std::string link = prefix + std::string(c.size - prefix.size(), 'a');
    ClientProcess second(kClient, {"--dataDir=" + data.path(), "--uri=" + link}, env);
    EXPECT_EQ(second.wait(), 0) << second.errorText();
    const auto lines = second.lines();
    const int warn = findLine(lines, {"WRN ", "link too long for the first instance",
                                      "limit=" + std::to_string(DOS_SINGLE_INSTANCE_MAX_MESSAGE),
                                      "size=" + std::to_string(c.size)});
    const int ends = findLine(lines, {"Terminating the app as the second instance"});
    EXPECT_GE(ends, 0);
    if (c.handedOver) {
      EXPECT_EQ(warn, -1);
      EXPECT_TRUE(first.waitForLine("single instance event: " + link));
    } else {
      EXPECT_GE(warn, 0);
      EXPECT_LT(warn, ends);
      EXPECT_FALSE(first.waitForLine("single instance event: ", std::chrono::seconds(2)));
    }
    first.signal(SIGTERM);
    EXPECT_EQ(first.wait(), 0);
    EXPECT_EQ(findLine(first.lines(), {"device not open"}), -1);
  }
}

// Every run on one data directory takes the same lock file beside the socket: runs one after
// another leave that one file, never one per run.
TEST(InstanceGuard, RunsOnOneDataDirectoryReuseOneLockFile) {
  TempDir run;
  TempDir data;
  const std::vector<std::string> env{"XDG_RUNTIME_DIR=" + run.path()};
  const fs::path lock = fs::path(run.path()) / ("mirvok-si-" + keyOf(data) + ".lock");
  for (int start = 0; start < 3; ++start) {
    SCOPED_TRACE(start);
    ClientProcess client(kClient, {"--dataDir=" + data.path()}, env);
    ASSERT_TRUE(client.waitForLine("starting application...")) << client.errorText();
    client.signal(SIGTERM);
    EXPECT_EQ(client.wait(), 0);
    EXPECT_TRUE(fs::is_regular_file(lock));
    EXPECT_EQ(entriesIn(run.path()), 1u);  // the lock file; the socket went with the run
  }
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
