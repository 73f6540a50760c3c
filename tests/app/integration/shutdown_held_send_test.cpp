// The real client binary, offscreen, quit while the backend holds a send for good: a new
// profile, a one-to-one chat and one text sent in it from the QML document of the test's own
// (laid beside a copy of the binary, where the client looks for its QML), then the quit from
// QML (Qt.quit()), from outside (SIGTERM) or by signing out and quitting. The shutdown gives up
// on the worker held inside the backend at its bound and the process ends with 0, its log whole;
// every way out logs no ERROR and says once which chat's send it leaves.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/integration/client_process.h"
#include "app/write_drain.h"

namespace {

namespace fs = std::filesystem;
using namespace app_test;
using Clock = std::chrono::steady_clock;

enum class Quit { QtQuit, Sigterm, SignOutAndQuit };

// The client laid out as the build lays it out (bin/, lib/, resources/), with the test's QML
// in place of the product's stub, and a cache folder of its own: each document is the
// resources' main.qml, and Qt's compiled-QML cache knows a document by that address and its
// file's time, which a fresh checkout makes the same for all three; a shared cache would hand
// one case's document to another.
class ClientWithOwnQml {
 public:
  explicit ClientWithOwnQml(const std::string& resources) {
    fs::create_directories(place_ / "bin");
    fs::create_directories(place_ / "resources");
    fs::copy_file(kClient, place_ / "bin" / "client");
    fs::create_directory_symlink(fs::path(kClient).parent_path().parent_path() / "lib",
                                 place_ / "lib");
    fs::copy_file(resources, place_ / "resources" / "resources.rcc");
  }
  std::string binary() const { return (place_ / "bin" / "client").string(); }
  std::string cacheVariable() const { return "XDG_CACHE_HOME=" + (place_ / "cache").string(); }

 private:
  TempDir folder_;
  fs::path place_ = folder_.path();
};

const char* documentFor(Quit quit) {
  switch (quit) {
    case Quit::QtQuit:
      return MIRVOK_QUIT_FROM_QML_RCC;
    case Quit::Sigterm:
      return MIRVOK_STOP_FROM_OUTSIDE_RCC;
    case Quit::SignOutAndQuit:
      return MIRVOK_SIGN_OUT_AND_QUIT_RCC;
  }
  return "";
}

// The lines of `text` that hold `part`.
std::vector<std::string> linesWith(const std::string& text, const std::string& part) {
  std::vector<std::string> found;
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(begin, end - begin);
    if (line.find(part) != std::string::npos) found.push_back(line);
    begin = end + 1;
  }
  return found;
}

class ShutdownHeldSend : public ::testing::TestWithParam<Quit> {};

TEST_P(ShutdownHeldSend, EndsWithinTheBoundWithoutWaitingForTheHeldWorker) {
  const Quit quit = GetParam();
  ClientWithOwnQml layout(documentFor(quit));
  TempDir data;
  ClientProcess client(layout.binary(), {"--dataDir=" + data.path()},
                       {"MIRVOK_STANDIN_HOLD=tevuext_sendChatMessage", layout.cacheVariable()});
  ASSERT_TRUE(client.waitForLine("exit road sent in ", std::chrono::seconds(60)))
      << client.errorText();
  const auto sent = Clock::now();
  if (quit == Quit::Sigterm) client.signal(SIGTERM);
  const int code = client.wait(app::kWriteDrainBound + std::chrono::seconds(30));
  const auto took = Clock::now() - sent;
  EXPECT_EQ(code, 0) << client.errorText();
  // The bound, and a margin for the log-out and the release of a loaded profile.
  EXPECT_GE(took, app::kWriteDrainBound);
  EXPECT_LT(took, app::kWriteDrainBound + std::chrono::seconds(10));

  std::string out;
  for (const auto& line : client.lines()) out += line + "\n";
  const auto created = linesWith(out, "exit road created [");
  ASSERT_EQ(created.size(), 1u) << out;
  EXPECT_NE(created[0].find("exit road created []"), std::string::npos) << created[0];
  const std::string sentLine = linesWith(out, "exit road sent in ").at(0);
  const std::string chat = sentLine.substr(sentLine.find("exit road sent in ") + 18, 132);
  ASSERT_TRUE(chat.starts_with("0x04") && chat.size() == 132u) << sentLine;

  // Standard output and the log file hold the same run, its last line included.
  for (const std::string& text : {out, readLogFile(data.path())}) {
    const auto warned = linesWith(text, "sends not done at the shutdown");
    ASSERT_EQ(warned.size(), 1u) << text;
    EXPECT_NE(warned[0].find("WRN "), std::string::npos) << warned[0];
    EXPECT_NE(warned[0].find("chats=\"" + chat + " (1)\""), std::string::npos) << warned[0];
    EXPECT_NE(warned[0].find("tasksRunning=1"), std::string::npos) << warned[0];
    EXPECT_EQ(linesWith(text, "ERR "), std::vector<std::string>{});
    EXPECT_EQ(linesWith(text, "shutting down...").size(), 1u);
    const auto ending = linesWith(text, "ending without waiting for a held task");
    ASSERT_EQ(ending.size(), 1u) << text;
    EXPECT_NE(ending[0].find("tasksRunning=1"), std::string::npos) << ending[0];
  }
}

INSTANTIATE_TEST_SUITE_P(Quits, ShutdownHeldSend,
                         ::testing::Values(Quit::QtQuit, Quit::Sigterm, Quit::SignOutAndQuit),
                         [](const auto& info) {
                           switch (info.param) {
                             case Quit::QtQuit:
                               return std::string("QtQuit");
                             case Quit::Sigterm:
                               return std::string("Sigterm");
                             case Quit::SignOutAndQuit:
                               return std::string("SignOutAndQuit");
                           }
                           return std::string("?");
                         });

}  // namespace
