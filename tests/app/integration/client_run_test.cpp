// The real client binary on a fresh data directory, offscreen: start-up, the stub QML, the
// single-instance guard, the ordered shutdown on SIGTERM and SIGINT, a missing bridge, the
// libraries' search paths.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "app/integration/client_process.h"
#include "app/log_setup.h"
#include "app/stop_signals.h"

namespace {

namespace fs = std::filesystem;
using namespace app_test;

std::vector<std::string> filesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

std::vector<std::string> clientArgs(const TempDir& data) {
  return {"--dataDir=" + data.path()};
}

TEST(ClientRun, StartsShowsTheQmlAndShutsDownInOrderOnSigterm) {
  TempDir data;
  const auto before = std::chrono::system_clock::now();
  ClientProcess client(kClient, clientArgs(data));
  ASSERT_TRUE(client.waitForLine("starting application...")) << client.errorText();
  const auto started = std::chrono::system_clock::now();
  ASSERT_TRUE(client.waitForLine("context properties seen:"));
  client.signal(SIGTERM);
  EXPECT_EQ(client.wait(), 0) << client.errorText();

  const auto lines = client.lines();
  const int info = findLine(lines, {"INF ", "app info", "version=", "commit="});
  const int controller = findLine(lines, {"starting application controller..."}, info);
  const int application = findLine(lines, {"starting application..."}, controller);
  const int qml = findLine(lines, {"topics=\"qt\"", "context property: "}, application);
  const int seen = findLine(lines, {"topics=\"qt\"", "context properties seen: "}, qml);
  const int shutting = findLine(lines, {"shutting down..."}, seen);
  const int loggingOut = findLine(lines, {"logging out..."}, shutting);
  for (int index : {info, controller, application, qml, seen, shutting, loggingOut})
    EXPECT_GE(index, 0);
  EXPECT_GE(findLine(lines, {"context property: onboardingModule"}), 0);
  EXPECT_GE(findLine(lines, {"context property: skipOnboardingContextProperty"}), 0);
  EXPECT_GE(findLine(lines, {"skipOnboardingContextProperty: false"}), 0);
  EXPECT_GE(findLine(lines, {"context property: localAppSettings"}), 0);
  EXPECT_GE(findLine(lines, {"context property: localAccountSettings"}), 0);
  EXPECT_EQ(findLine(lines, {"context property: mainModule"}), -1);

  // Exactly one log file, named after the local start time, holding the same lines.
  const auto logs = filesIn(fs::path(data.path()) / "logs");
  ASSERT_EQ(logs.size(), 1u);
  std::set<std::string> expected;
  for (auto t = before - std::chrono::seconds(1); t <= started + std::chrono::seconds(1);
       t += std::chrono::seconds(1))
    expected.insert(app::logFileName(t));
  EXPECT_TRUE(expected.contains(logs[0])) << logs[0];
  std::ifstream logFile(fs::path(data.path()) / "logs" / logs[0]);
  std::string logText((std::istreambuf_iterator<char>(logFile)), {});
  EXPECT_NE(logText.find("starting application..."), std::string::npos);
  EXPECT_NE(logText.find("logging out..."), std::string::npos);

  for (const char* folder : {"tmp", "logs", "data"})
    EXPECT_TRUE(fs::is_directory(fs::path(data.path()) / folder)) << folder;
}

unsigned modeOf(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;
  return info.st_mode & 07777;
}

TEST(ClientRun, AFreshStartMakesEveryFolderOwnerOnly) {
  TempDir place;
  const fs::path data = fs::path(place.path()) / "fresh" / "Mirvok";
  const mode_t previousMask = ::umask(022);  // the child inherits it
  ClientProcess client(kClient, {"--dataDir=" + data.string()});
  ::umask(previousMask);
  ASSERT_TRUE(client.waitForLine("starting application...")) << client.errorText();
  client.signal(SIGTERM);
  EXPECT_EQ(client.wait(), 0) << client.errorText();
  for (const char* folder :
       {"fresh", "fresh/Mirvok", "fresh/Mirvok/data", "fresh/Mirvok/data/keystore",
        "fresh/Mirvok/logs", "fresh/Mirvok/tmp", "fresh/Mirvok/qt"})
    EXPECT_EQ(modeOf(fs::path(place.path()) / folder), 0700u) << folder;
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    if (entry.is_directory())
      EXPECT_EQ(modeOf(entry.path()), 0700u) << entry.path();
    else
      EXPECT_EQ(modeOf(entry.path()) & 077, 0u) << entry.path();
  }
}

TEST(ClientRun, ACleanStartPrintsNothingOnStandardError) {
  TempDir data;
  TempDir runtime;  // owner-only, as the session's runtime folder is
  ClientProcess client(kClient, clientArgs(data), {"XDG_RUNTIME_DIR=" + runtime.path()});
  ASSERT_TRUE(client.waitForLine("starting application...")) << client.errorText();
  ASSERT_TRUE(client.waitForLine("context properties seen:"));
  client.signal(SIGTERM);
  EXPECT_EQ(client.wait(), 0);
  EXPECT_EQ(client.errorText(), "");
}

bool mapsLibrary(pid_t pid, const std::string& name) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  for (std::string line; std::getline(maps, line);)
    if (line.find(name) != std::string::npos) return true;
  return false;
}

// Standing at the login screen, the client readies the first login's pieces (the URL library
// among them) without a word on either stream, and still shuts down in order.
TEST(ClientRun, TheLoginScreenReadiesTheFirstLoginQuietly) {
  TempDir data;
  TempDir runtime;  // owner-only, as the session's runtime folder is
  ClientProcess client(kClient, clientArgs(data), {"XDG_RUNTIME_DIR=" + runtime.path()});
  ASSERT_TRUE(client.waitForLine("context properties seen:")) << client.errorText();
  const std::size_t printed = client.lines().size();
  EXPECT_FALSE(mapsLibrary(client.pid(), "libcurl")) << "loaded before the event loop ran";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!mapsLibrary(client.pid(), "libcurl") && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(mapsLibrary(client.pid(), "libcurl"));
  // The steps after the library's are short; they are over by now.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const auto atRest = client.lines();
  client.signal(SIGTERM);
  EXPECT_EQ(client.wait(), 0);
  EXPECT_EQ(client.errorText(), "");
  EXPECT_EQ(
      std::vector<std::string>(atRest.begin() + static_cast<std::ptrdiff_t>(printed), atRest.end()),
      std::vector<std::string>{});
  const auto lines = client.lines();
  EXPECT_GE(findLine(lines, {"logging out..."}, findLine(lines, {"shutting down..."})), 0);
}

TEST(ClientRun, SigintAlsoShutsDownInOrder) {
  TempDir data;
  ClientProcess client(kClient, clientArgs(data));
  ASSERT_TRUE(client.waitForLine("starting application...")) << client.errorText();
  client.signal(SIGINT);
  EXPECT_EQ(client.wait(), 0);
  const auto lines = client.lines();
  EXPECT_GE(findLine(lines, {"logging out..."}, findLine(lines, {"shutting down..."})), 0);
}

// The stand-in holds the shutdown's log-out for good; a second signal then ends the process at
// once with the shell's code for that signal and one WARN line in the log file.
TEST(ClientRun, SecondStopSignalEndsAHeldShutdown) {
  struct Case {
    int second;
    int code;
  };
  for (const Case c : {Case{SIGTERM, 143}, Case{SIGINT, 130}}) {
    SCOPED_TRACE(c.second);
    TempDir data;
    ClientProcess client(kClient, clientArgs(data), {"MIRVOK_STANDIN_HOLD=Logout"});
    ASSERT_TRUE(client.waitForLine("starting application...")) << client.errorText();
    client.signal(SIGTERM);
    const auto first = std::chrono::steady_clock::now();
    ASSERT_TRUE(client.waitForLine("logging out...")) << client.errorText();
    // A signal within the repeat window would be the same request.
    std::this_thread::sleep_until(first + app::repeatWindow + std::chrono::milliseconds(100));
    client.signal(c.second);
    EXPECT_EQ(client.wait(), c.code) << client.errorText();

    const auto lines = client.lines();
    const int warn = findLine(lines, {"WRN ", "shutdown interrupted", "topics=\"mirvok-app\""});
    EXPECT_GT(warn, findLine(lines, {"logging out..."}));
    const std::string log = readLogFile(data.path());
    std::size_t count = 0;
    for (std::size_t at = log.find("shutdown interrupted"); at != std::string::npos;
         at = log.find("shutdown interrupted", at + 1))
      ++count;
    EXPECT_EQ(count, 1u) << log;
    EXPECT_NE(log.find("WRN "), std::string::npos);
  }
}

// Two stop signals a moment apart (GNU timeout sends SIGTERM twice) are one request: the
// shutdown runs to its end in order and the client exits with 0.
TEST(ClientRun, ASecondStopSignalSoonAfterTheFirstIsTheSameRequest) {
  TempDir data;
  ClientProcess client(kClient, clientArgs(data));
  ASSERT_TRUE(client.waitForLine("starting application...")) << client.errorText();
  client.signal(SIGTERM);
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  client.signal(SIGTERM);
  EXPECT_EQ(client.wait(), 0) << client.errorText();
  const auto lines = client.lines();
  EXPECT_GE(findLine(lines, {"logging out..."}, findLine(lines, {"shutting down..."})), 0);
  EXPECT_EQ(findLine(lines, {"shutdown interrupted"}), -1);
}

// A log folder where the run's file cannot be opened: one line on standard error names the
// folder, the run goes on with the console only, and no other file (the default one in the
// current folder included) takes the records.
TEST(ClientRun, ALogFileThatCannotBeOpenedIsSaidOnceAndTheRunGoesOn) {
  TempDir data;
  TempDir cwd;
  TempDir runtime;  // owner-only, as the session's runtime folder is
  const fs::path logs = fs::path(data.path()) / "logs";
  fs::create_directories(logs);
  // Whoever runs the test, a folder in the file's place cannot be opened: one for every name
  // the next minute's runs could take.
  const auto now = std::chrono::system_clock::now();
  for (int second = -5; second < 60; ++second)
    fs::create_directory(logs / app::logFileName(now + std::chrono::seconds(second)));
  const std::string previous = fs::current_path();
  fs::current_path(cwd.path());
  ClientProcess client(kClient, clientArgs(data), {"XDG_RUNTIME_DIR=" + runtime.path()});
  fs::current_path(previous);
  ASSERT_TRUE(client.waitForLine("starting application...")) << client.errorText();
  client.signal(SIGTERM);
  EXPECT_EQ(client.wait(), 0) << client.errorText();
  EXPECT_EQ(client.errorText(), "[Scrivra] No log file in " + logs.string() +
                                    ": Is a directory; this run logs to the console only\n");
  EXPECT_GE(findLine(client.lines(), {"logging out..."}), 0);
  EXPECT_TRUE(filesIn(cwd.path()).empty());
}

TEST(ClientRun, SecondInstanceHandsItsLinkToTheFirstAndEnds) {
  TempDir data;
  ClientProcess first(kClient, clientArgs(data));
  ASSERT_TRUE(first.waitForLine("starting application...")) << first.errorText();

  const std::string link = "mirvok-app://u/second-instance";
  ClientProcess second(kClient, {"--dataDir=" + data.path(), "--uri=" + link});
  EXPECT_EQ(second.wait(), 0) << second.errorText();
  const auto secondLines = second.lines();
  EXPECT_GE(findLine(secondLines, {"Terminating the app as the second instance"}), 0);
  EXPECT_EQ(findLine(secondLines, {"starting application controller..."}), -1);
  EXPECT_EQ(findLine(secondLines, {"shutting down..."}), -1);

  EXPECT_TRUE(first.waitForLine("single instance event: " + link));
  first.signal(SIGTERM);
  EXPECT_EQ(first.wait(), 0);
}

// The mapped files of a running process whose path contains `part`.
std::vector<std::string> mappedFiles(pid_t pid, const std::string& part) {
  std::set<std::string> found;
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  for (std::string line; std::getline(maps, line);) {
    const auto slash = line.find('/');
    if (slash != std::string::npos && line.find(part, slash) != std::string::npos)
      found.insert(line.substr(slash));
  }
  return {found.begin(), found.end()};
}

// A library named like one the client needs, in the folder it was started from, is never loaded:
// one the executable needs (the QR code library) and one the bridge needs (Qt Quick), copied
// from the real ones.
TEST(ClientRun, LibrariesInTheWorkingFolderAreNotLoaded) {
  const std::vector<std::string> names{"libqrcodegencpp.so.", "libQt6Quick.so."};
  TempDir place;
  {
    TempDir data;
    ClientProcess client(kClient, clientArgs(data));
    ASSERT_TRUE(client.waitForLine("starting application...")) << client.errorText();
    for (const std::string& name : names) {
      const std::vector<std::string> real = mappedFiles(client.pid(), "/" + name);
      ASSERT_EQ(real.size(), 1u) << name;
      fs::copy_file(real.front(), fs::path(place.path()) / fs::path(real.front()).filename());
    }
    client.signal(SIGTERM);
    ASSERT_EQ(client.wait(), 0);
  }
  const fs::path here = fs::current_path();
  fs::current_path(place.path());
  TempDir data;
  ClientProcess client(kClient, clientArgs(data));
  fs::current_path(here);
  ASSERT_TRUE(client.waitForLine("starting application...")) << client.errorText();
  EXPECT_EQ(mappedFiles(client.pid(), place.path()), std::vector<std::string>{});
  client.signal(SIGTERM);
  EXPECT_EQ(client.wait(), 0);
}

TEST(ClientRun, MissingBridgeLibraryIsReportedWithExitCodeOne) {
  // The client looks for the bridge in "<exe dir>/../lib"; a copy elsewhere finds none.
  TempDir place;
  const fs::path bin = fs::path(place.path()) / "bin";
  fs::create_directories(bin);
  fs::copy_file(kClient, bin / "client");
  TempDir data;
  ClientProcess client((bin / "client").string(), clientArgs(data));
  EXPECT_EQ(client.wait(), 1);
  EXPECT_NE(client.errorText().find("libDOtherSide.so"), std::string::npos) << client.errorText();
}

}  // namespace
