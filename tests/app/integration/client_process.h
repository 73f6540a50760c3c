#pragma once

// Runs the real client binary as a child process and watches its standard output line by line.

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <initializer_list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/build_paths.h"

namespace app_test {

// The client binary of this build.
inline const std::string kClient = build_paths::inBuild("bin/client");

class ClientProcess {
 public:
  // Starts `binary` with the arguments; the environment is this process's with `extraEnv`
  // ("NAME=value" entries) set on top.
  ClientProcess(const std::string& binary, const std::vector<std::string>& args,
                const std::vector<std::string>& extraEnv = {});
  ~ClientProcess();
  ClientProcess(const ClientProcess&) = delete;
  ClientProcess& operator=(const ClientProcess&) = delete;

  // True once a line of standard output contains the text.
  bool waitForLine(const std::string& text,
                   std::chrono::milliseconds timeout = std::chrono::seconds(30));
  // The index of the first of `texts` that a line of standard output contains, once one does;
  // -1 when none does in time.
  int waitForAnyLine(const std::vector<std::string>& texts,
                     std::chrono::milliseconds timeout = std::chrono::seconds(30));
  void signal(int number);
  // The exit code, or -1 when the process ended on a signal or did not end in time (then it is
  // killed). Afterwards lines() and errorText() hold all that it wrote.
  int wait(std::chrono::milliseconds timeout = std::chrono::seconds(30));

  pid_t pid() const { return pid_; }
  std::vector<std::string> lines() const;
  std::string errorText() const;

 private:
  void readStream(int fd, bool isOut);
  void finishReading();

  pid_t pid_ = -1;
  int status_ = 0;
  bool reaped_ = false;
  std::thread outReader_;
  std::thread errReader_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> lines_;
  std::string partial_;
  std::string err_;
};

// The index of the first line at or after `from` that holds every text, or -1.
int findLine(const std::vector<std::string>& lines, std::initializer_list<std::string> texts,
             int from = 0);

// The text of the first run's log file in the data directory's "logs" folder (the names sort by
// start time; runs started in the same second share one); empty when there is none.
std::string readLogFile(const std::string& dataDir);

// A fresh temporary folder, removed with everything in it at the end of the scope.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace app_test
