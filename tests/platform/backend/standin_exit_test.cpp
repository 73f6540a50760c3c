// A program that returns from main while the library is at work ends whole: during a login of a
// profile with a long store, and right after a community token mint was sent, whose chain job
// waits on the library's thread. Each is run at a table of delays, many times, in a program of
// its own (standin_exit_helper); what was still pending on disk goes on at the next login.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "standin_fixture.h"
#include "support/build_paths.h"

extern char** environ;

namespace standin_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNativeCoin = "0x0000000000000000000000000000000000000000";

// How one run of the helper ended: its exit code (-signal when a signal ended it) and what it
// wrote on standard error.
struct Ending {
  int status = 0;
  std::string errors;
};

Ending runHelper(const std::vector<std::string>& args, const fs::path& errorsFile) {
  std::vector<std::string> text = {STANDIN_EXIT_HELPER};
  text.insert(text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& arg : text) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorsFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = -1;
  Ending ending;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    ending.status = 127;
    return ending;
  }
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  ending.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  std::ifstream in(errorsFile, std::ios::binary);
  std::stringstream errors;
  errors << in.rdbuf();
  ending.errors = errors.str();
  return ending;
}

// Runs the helper `rounds` times at each delay (microseconds); the runs that did not end with
// code 0 and nothing on standard error, described. `runs` counts them all.
std::vector<std::string> endingsAtDelays(const std::vector<std::string>& before,
                                         const std::vector<long>& delays, int rounds,
                                         const std::vector<std::string>& after,
                                         const fs::path& scratch, int& runs) {
  std::vector<std::string> faults;
  for (int round = 0; round < rounds; ++round) {
    for (long delay : delays) {
      std::vector<std::string> args = before;
      args.push_back(std::to_string(delay));
      args.insert(args.end(), after.begin(), after.end());
      const Ending ending = runHelper(args, scratch / "errors.txt");
      ++runs;
      if (ending.status != 0 || !ending.errors.empty())
        faults.push_back("after " + std::to_string(delay) + " us: status " +
                         std::to_string(ending.status) + "\n" + ending.errors.substr(0, 2000));
    }
  }
  return faults;
}

std::string faultReport(const std::vector<std::string>& faults, int runs) {
  std::string text =
      std::to_string(faults.size()) + " of " + std::to_string(runs) + " runs did not end whole";
  for (std::size_t i = 0; i < faults.size() && i < 5; ++i) text += "\n---\n" + faults[i];
  return text;
}

// The delays after which a helper returns from main: at once, then through the work it started.
const std::vector<long> kDelays = {0, 1000, 2000, 5000, 10000, 20000, 30000, 40000, 80000};

class StandinExit : public StandinProfileTest {
 protected:
  void SetUp() override {
    StandinProfileTest::SetUp();
    keyUid = call("settings_getSettings")["result"]["key-uid"].get<std::string>();
    const Json accounts = call("accounts_getAccounts");
    for (const auto& entry : accounts["result"])
      if (entry.value("wallet", false)) from = entry["address"].get<std::string>();
  }

  // The library of this program lets the folder go, as at the end of a run, and takes it again
  // with the profile logged in; the login's signals.
  std::vector<Json> logInAgain() {
    standin_reset();
    initialize();
    take(LoginAccount(
        Json{{"password", "0xpw"}, {"keyUid", keyUid}, {"kdfIterations", 256000}}.dump().c_str()));
    return signals();
  }

  std::string keyUid;
  std::string from;
};

TEST_F(StandinExit, AProgramThatEndsDuringALoginEndsWhole) {
  // A long store: 9,000 chats and as many contacts, which the login reads ahead.
  Json chats = Json::array();
  Json contacts = Json::array();
  for (int i = 0; i < 9000; ++i) {
    const std::string tail = std::to_string(100000 + i);
    const std::string key = "0x04" + std::string(128 - tail.size(), 'b') + tail;
    chats.push_back({{"id", key},
                     {"name", key},
                     {"chatType", 1},
                     {"active", true},
                     {"timestamp", 1700000000000 + i},
                     {"lastClockValue", 0},
                     {"unviewedMessagesCount", i % 3},
                     {"unviewedMentionsCount", 0}});
    contacts.push_back({{"id", key}, {"displayName", "Contact " + std::to_string(i)}});
  }
  const fs::path store = dataFolder / "messenger" / keyUid;
  fs::create_directories(store);
  std::ofstream(store / "chats.json", std::ios::binary | std::ios::trunc) << chats.dump();
  std::ofstream(store / "contacts.json", std::ios::binary | std::ios::trunc) << contacts.dump();
  standin_reset();

  int runs = 0;
  const auto faults = endingsAtDelays({dataFolder.string(), keyUid, "login"}, kDelays, 6, {},
                                      dataFolder.parent_path(), runs);
  EXPECT_TRUE(faults.empty()) << faultReport(faults, runs);

  // The profile opens as before, its store whole.
  const auto login = logInAgain();
  ASSERT_FALSE(login.empty());
  EXPECT_EQ(login[0]["event"]["error"], "");
  EXPECT_EQ(call("tevuext_activeChats")["result"].size(), 9000u);
}

TEST_F(StandinExit, AProgramThatEndsDuringAMintEndsWholeAndTheMintGoesOnAtTheNextLogin) {
  // A community the profile owns, with a deployed collectible of 1,000 to mint from.
  ownCommunity("0xowned");
  const Json balance = {{"tokenAddress", kNativeCoin},
                        {"tokenChainId", 1},
                        {"rawBalance", "1000000000000000000000"},
                        {"hasError", false}};
  call("standin_setWalletBalances", {from, Json::array({balance})});
  const auto deployed = sendRoute(routeRequest("deploy", 11, from, {{"communityID", "0xowned"}}));
  ASSERT_EQ(deployed.size(), 1u);
  const std::string hash = deployed[0];
  signals();
  const std::string contract = call("wallet_getPendingTransactions")["result"][0]["to"];
  const Json params = {{"name", "Badge"},
                       {"symbol", "BDG"},
                       {"supply", "1000"},
                       {"communityId", "0xowned"},
                       {"tokenType", 2}};
  call("communitytokens_storeDeployedCollectibles", {from, contract, 1, hash, params});
  signals();
  ASSERT_EQ(call("communitytokens_remainingSupply", {1, contract})["result"], "1000");
  standin_reset();

  // Each run mints one and ends: before the chain applied it, while it does, or after.
  const Json mint = routeRequest(
      "mint", 13, from,
      {{"communityID", "0xowned"},
       {"walletAddresses", {kRouteTo}},
       {"transferDetails", {{{"tokenContractAddress", contract}, {"amount", "0x1"}}}}});
  int runs = 0;
  const auto faults = endingsAtDelays({dataFolder.string(), keyUid, "mint"}, kDelays, 3,
                                      {mint.dump()}, dataFolder.parent_path(), runs);
  EXPECT_TRUE(faults.empty()) << faultReport(faults, runs);

  // Every mint sent was applied once: by its own run, or at a later login.
  const auto login = logInAgain();
  ASSERT_FALSE(login.empty());
  EXPECT_EQ(login[0]["event"]["error"], "");
  EXPECT_EQ(call("wallet_getPendingTransactions")["result"], Json::array());
  EXPECT_EQ(call("communitytokens_remainingSupply", {1, contract})["result"],
            std::to_string(1000 - runs));
}

}  // namespace
}  // namespace standin_test
