/*
 * Runs the client as a child process for the startup tests and collects what it prints. Two
 * threads drain its stdout and stderr into buffers guarded by one mutex, and waiting callers are
 * woken as stdout arrives. The exit status is collected once, by wait or by the destructor, and
 * `reaped_` records that wait has done so. Helpers search the collected lines, read a log file and
 * provide a temporary folder.
 */
#include "app/integration/client_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

extern char** environ;

namespace app_test {

ClientProcess::ClientProcess(const std::string& binary, const std::vector<std::string>& args,
                             const std::vector<std::string>& extraEnv) {
  std::vector<std::string> argvText{binary};
  argvText.insert(argvText.end(), args.begin(), args.end());
  // The pointers refer into argvText, which must therefore stay unchanged until posix_spawn has
  // returned. The list ends with a null pointer, as envp does below.
  std::vector<char*> argv;
  for (auto& a : argvText) argv.push_back(a.data());
  argv.push_back(nullptr);

  // A variable of `extraEnv` replaces the one of the same name.
  const auto overridden = [&extraEnv](std::string_view entry) {
    for (const auto& extra : extraEnv) {
      // The name is compared with its '=', so "HOME=/x" replaces HOME but leaves HOMEPAGE alone.
      // Each extra entry must have the form NAME=value.
      const auto name = extra.substr(0, extra.find('=') + 1);
      if (entry.starts_with(name)) return true;
    }
    return false;
  };
  std::vector<std::string> envText;
  for (char** e = environ; *e != nullptr; ++e)
    if (!overridden(*e)) envText.emplace_back(*e);
  envText.insert(envText.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> envp;
  for (auto& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);

  int outPipe[2];
  int errPipe[2];
  // Close-on-exec keeps the pipe ends themselves out of the child; the copies that dup2 makes on
  // stdout and stderr do not inherit the flag and stay open.
  if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
  // Nothing else of ours (or of the test runner's) reaches the child.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  const int spawned =
      posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent must give up its write ends, or the readers would never see end of file and joining
  // them would hang.
  close(outPipe[1]);
  close(errPipe[1]);
  if (spawned != 0) {
    close(outPipe[0]);
    close(errPipe[0]);
    throw std::runtime_error("cannot start " + binary);
  }
  // Each thread takes over its read end and closes it when done. Reading all the time also keeps
  // the child from blocking on a full pipe.
  outReader_ = std::thread([this, fd = outPipe[0]] { readStream(fd, true); });
  errReader_ = std::thread([this, fd = errPipe[0]] { readStream(fd, false); });
}

// The child is killed first because the readers finish only once its ends of the pipes are closed.
// They must be joined before the members go, since destroying a joinable thread ends the program.
ClientProcess::~ClientProcess() {
  if (!reaped_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status_, 0);
  }
  finishReading();
}

void ClientProcess::finishReading() {
  if (outReader_.joinable()) outReader_.join();
  if (errReader_.joinable()) errReader_.join();
}

void ClientProcess::readStream(int fd, bool isOut) {
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) {
    std::lock_guard lock(mutex_);
    if (!isOut) {
      err_.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    partial_.append(buffer, static_cast<std::size_t>(n));
    std::size_t end;
    // A read can stop in the middle of a line, so the rest waits in partial_. The chunks
    // "ab\r\ncd" and "\n" give "ab" first and "cd" after the second read. A last line without a
    // newline never reaches lines_.
    while ((end = partial_.find('\n')) != std::string::npos) {
      std::string line = partial_.substr(0, end);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines_.push_back(std::move(line));
      partial_.erase(0, end + 1);
    }
    changed_.notify_all();
  }
  close(fd);
}

bool ClientProcess::waitForLine(const std::string& text, std::chrono::milliseconds timeout) {
  // With a single text the index can only be 0, or -1 on timeout.
  return waitForAnyLine({text}, timeout) == 0;
}

int ClientProcess::waitForAnyLine(const std::vector<std::string>& texts,
                                  std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  int found = -1;
  // Each wake-up scans from the first line, so a line printed before the call counts too. The
  // earliest matching line decides, and within it the lowest index in `texts`.
  changed_.wait_for(lock, timeout, [&] {
    for (const auto& line : lines_) {
      for (std::size_t i = 0; i < texts.size(); ++i) {
        if (line.find(texts[i]) != std::string::npos) {
          found = static_cast<int>(i);
          return true;
        }
      }
    }
    return false;
  });
  return found;
}

void ClientProcess::signal(int number) {
  // Once the child is reaped its pid may belong to another process, so nothing is sent.
  if (!reaped_) kill(pid_, number);
}

int ClientProcess::wait(std::chrono::milliseconds timeout) {
  if (!reaped_) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Polls every 20 ms. Past the deadline the child is killed and reaped, so a timeout leaves no
    // process behind.
    while (waitpid(pid_, &status_, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status_, 0);
        reaped_ = true;
        finishReading();
        return -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    reaped_ = true;
    // Everything the process wrote is read before its output is looked at.
    finishReading();
  }
  // A child ended by a signal gives -1, the same as a timeout. Later calls come straight here and
  // answer from the stored status.
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

std::vector<std::string> ClientProcess::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

std::string ClientProcess::errorText() const {
  std::lock_guard lock(mutex_);
  return err_;
}

// All the texts must occur in the same line, in any order. Passing the previous result plus one as
// `from` checks that lines follow one another.
int findLine(const std::vector<std::string>& lines, std::initializer_list<std::string> texts,
             int from) {
  for (int i = from; i < static_cast<int>(lines.size()); ++i) {
    bool all = true;
    for (const auto& text : texts) all = all && lines[i].find(text) != std::string::npos;
    if (all) return i;
  }
  return -1;
}

std::string readLogFile(const std::string& dataDir) {
  const std::filesystem::path folder = std::filesystem::path(dataDir) / "logs";
  std::error_code error;
  std::vector<std::filesystem::path> logs;
  // With the error code a missing folder gives no entries, and so an empty text, instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    logs.push_back(entry.path());
  if (logs.empty()) return {};
  // Directory order is unspecified; sorting makes the choice of the first name repeatable.
  std::sort(logs.begin(), logs.end());
  std::ifstream file(logs[0]);
  return std::string((std::istreambuf_iterator<char>(file)), {});
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "mirvok-startup-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace app_test
