// Runs the real client binary for what only a whole process shows: exit codes
// and which stream each text goes to.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/build_paths.h"

namespace {

// The exit code stays -1 when the client did not start or was ended by a signal.
struct ClientRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Returns at end of file, which comes only once each write end of the pipe is closed, or at a read
// error.
std::string readAll(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) {
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

// The child gets just the given variables plus a fresh HOME, not the environment of the test run.
// Failed steps use EXPECT because the fatal ASSERT macros need a function returning void.
ClientRun runClient(const std::vector<std::string>& args, std::vector<std::string> env) {
  const std::string binary = build_paths::inBuild("bin/client");
  // mkdtemp writes the final name into this array, so it has to be writable and not a pointer to a
  // literal.
  char home[] = "/tmp/mirvok-config-home-XXXXXX";
  EXPECT_NE(mkdtemp(home), nullptr);
  env.push_back(std::string("HOME=") + home);

  std::vector<char*> argv{const_cast<char*>(binary.c_str())};
  for (const auto& a : args) {
    argv.push_back(const_cast<char*>(a.c_str()));
  }
  argv.push_back(nullptr);
  // Built after HOME is added: a later push_back could move the strings and leave these pointers
  // dangling.
  std::vector<char*> envp;
  for (auto& e : env) {
    envp.push_back(e.data());
  }
  envp.push_back(nullptr);

  int outPipe[2];
  int errPipe[2];
  // Close-on-exec keeps the child from holding spare pipe ends; the dup2 copies on stdout and
  // stderr do not carry the flag.
  EXPECT_EQ(pipe2(outPipe, O_CLOEXEC), 0);
  EXPECT_EQ(pipe2(errPipe, O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
  pid_t pid = 0;
  ClientRun run;
  const int spawned =
      posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to drop its write ends first, or the reads below would never see end of file.
  close(outPipe[1]);
  close(errPipe[1]);
  EXPECT_EQ(spawned, 0) << binary;
  if (spawned == 0) {
    // The texts are small; the pipes hold them whole.
    run.out = readAll(outPipe[0]);
    run.err = readAll(errPipe[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  close(outPipe[0]);
  close(errPipe[0]);
  rmdir(home);
  return run;
}

TEST(ClientBinary, ExitCodesAndStreams) {
  const ClientRun help = runClient({"--help"}, {});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: \r\n\r\nclient [OPTIONS]...\r\n")) << help.out;
  EXPECT_NE(help.out.find(" -infura-token, --INFURA_TOKEN            Sets infura token.\r\n"),
            std::string::npos);
  EXPECT_EQ(help.err, "");

  const ClientRun bogus = runClient({"--bogus"}, {});
  EXPECT_EQ(bogus.exitCode, 1);
  EXPECT_EQ(bogus.out, "");
  EXPECT_EQ(bogus.err,
            "Unrecognized option 'bogus'\r\nTry client --help for more information.\r\n");

  const ClientRun stray = runClient({"x"}, {});
  EXPECT_EQ(stray.exitCode, 1);
  EXPECT_EQ(stray.err,
            "client does not accept arguments\r\nTry client --help for more information.\r\n");

  // The message names the option without the MIRVOK_RUNTIME_ prefix of the variable.
  const ClientRun badEnv = runClient({}, {"MIRVOK_RUNTIME_TEST_MODE=maybe"});
  EXPECT_EQ(badEnv.exitCode, 1);
  EXPECT_TRUE(badEnv.err.starts_with("Error while processing the TEST_MODE=maybe parameter: "))
      << badEnv.err;

  // The two completion variables are enough without any argument; 12 is the length of the line, so
  // the cursor is at its end.
  const ClientRun completion = runClient({}, {"COMP_LINE=client --inf", "COMP_POINT=12"});
  EXPECT_EQ(completion.exitCode, 0);
  EXPECT_EQ(completion.out, "--INFURA_TOKEN=\n--INFURA_TOKEN_SECRET=\n");

  // A normal run keeps going until it is stopped: tests/app/integration runs it.
}

}  // namespace
