#include "core/logging/log_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <new>
#include <shared_mutex>
#include <system_error>

#include "core/error.h"
#include "core/folders.h"
#include "core/streams/defect.h"

namespace core::logging {
namespace {

constexpr uint8_t kAppendMode = 4;

// The file sink. The file handle is read by every statement without the open
// lock; `use` keeps a file from being closed while a line is written to it.
struct LogFileOutput {
  std::mutex openLock;    // the first opening, the path, replacing the file
  std::shared_mutex use;  // shared: writing a line; exclusive: closing the file
  std::atomic<std::FILE*> outFile{nullptr};
  std::string outPath;  // guarded by openLock
  uint8_t mode = kAppendMode;
  bool colors = false;
};

struct Outputs {
  LogFileOutput file;
  std::atomic<bool> consoleColors{false};
  std::atomic<bool> startupColors{false};
  std::atomic<std::FILE*> console{nullptr};
  std::atomic<std::FILE*> failures{nullptr};

  Outputs() {
    const bool colours = detectColourSupport(stdout);
    startupColors = colours;
    consoleColors = colours;
    console = stdout;
    failures = stderr;
    file.outPath = defaultLogFilePath();
  }
};

// Never destroyed, so statements from static destructors and late threads
// still find their outputs.
Outputs& outputs() {
  alignas(Outputs) static unsigned char storage[sizeof(Outputs)];
  static Outputs* const o = new (storage) Outputs();
  return *o;
}

// Opens a log file for appending, readable by its owner only, not inherited
// by child processes; its folders are made first. Null on failure, with errno
// saying why.
std::FILE* openForAppend(const std::string& path) {
  const std::filesystem::path p(path);
  if (p.has_parent_path()) {
    std::error_code ignored;
    createPrivateFolders(p.parent_path(), ignored);
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, "ab");
  if (f == nullptr) {
    const int code = errno;
    ::close(fd);
    errno = code;
    return nullptr;
  }
  // Each run of bytes goes out in one write, so a failure is seen with its bytes.
  std::setvbuf(f, nullptr, _IONBF, 0);
  return f;
}

// Opens outPath; openLock is held.
void openLogFile(LogFileOutput& o) {
  if (o.outPath.empty() || o.mode == 0) {
    streams::assertionFailed("log_output(225, 5) `o.outPath.len > 0 and o.mode != fmRead`");
  }
  std::FILE* f = openForAppend(o.outPath);
  if (f == nullptr) throw core::IOError("cannot open: " + o.outPath);
  o.colors = detectColourSupport(f);
  o.outFile.store(f, std::memory_order_release);
}

// Installs a file (or none) and closes the one it replaces once no line is
// being written to it.
void replaceLogFile(LogFileOutput& o, std::FILE* f) {
  std::unique_lock exclusive(o.use);
  if (std::FILE* old = o.outFile.exchange(f)) std::fclose(old);
}

void writeOut(std::FILE* file, streams::OutputStream& s) {
  ::flockfile(file);  // keeps a line of several runs whole between threads
  streams::drainToFile(file, s, writeToFile);
  std::fflush(file);
  ::funlockfile(file);
}

}  // namespace

void initLogging() {
  Outputs& o = outputs();
  const bool colours = detectColourSupport(stdout);
  o.startupColors = colours;
  o.consoleColors = colours;
  o.console = stdout;
  std::lock_guard guard(o.file.openLock);
  replaceLogFile(o.file, nullptr);
  o.file.outPath = defaultLogFilePath();
  o.file.mode = kAppendMode;
  o.file.colors = false;
}

bool detectColourSupport(std::FILE* file) {
  if (file == nullptr || ::isatty(::fileno(file)) == 0) return false;
  const char* noColor = std::getenv("NO_COLOR");
  return noColor == nullptr || noColor[0] == '\0';
}

std::string defaultLogFilePath() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) exe = program_invocation_short_name;
  return exe.stem().string() + ".log";
}

bool setLogFile(const std::string& path) {
  LogFileOutput& o = outputs().file;
  {
    std::lock_guard guard(o.openLock);
    // The new file is opened before the old one is closed, so a line written
    // meanwhile goes to one of the two.
    std::FILE* f = openForAppend(path);
    const int code = errno;
    replaceLogFile(o, f);
    if (f != nullptr) {
      o.outPath = path;
      o.mode = kAppendMode;
      o.colors = detectColourSupport(f);
      return true;
    }
    // No file for the rest of the run: no other file in its place (the default
    // one would land wherever the program was started), no further attempt, and
    // a single report rather than one per record.
    o.outPath.clear();
    reportNoLogFile(std::filesystem::path(path).parent_path().string(), code);
  }
  return false;
}

std::string logFilePath() {
  LogFileOutput& o = outputs().file;
  std::lock_guard guard(o.openLock);
  return o.outPath;
}

bool logFileOpen() {
  return outputs().file.outFile.load() != nullptr;
}

void ensureLogFileOpen(SinkMask mask) {
  if (!(mask & fileSinkBit)) return;
  LogFileOutput& o = outputs().file;
  if (o.outFile.load(std::memory_order_acquire) != nullptr) return;
  std::lock_guard guard(o.openLock);
  // An empty path: the run's file could not be opened, and the run goes on without one.
  if (o.outPath.empty()) return;
  if (o.outFile.load(std::memory_order_acquire) == nullptr) openLogFile(o);
}

void endLogRecord(LogRecord& r, SinkMask mask) {
  Outputs& o = outputs();
  if (mask & consoleSinkBit) {
    streams::OutputStream& s = *r.sinks[0].stream;
    streams::writeString(s, "\r\n");
    writeOut(o.console.load(std::memory_order_relaxed), s);
  }
  if (mask & fileSinkBit) {
    streams::OutputStream& s = *r.sinks[1].stream;
    streams::writeString(s, "\r\n");
    std::shared_lock shared(o.file.use);
    if (std::FILE* f = o.file.outFile.load(std::memory_order_acquire)) {
      writeOut(f, s);
    } else {
      // The file was replaced by one that failed to open: its failure is reported.
      streams::discardOutput(s);
    }
  }
}

void writeToFile(const std::byte* bytes, size_t length, std::FILE* file) {
  errno = 0;
  std::fwrite(bytes, 1, length, file);
  std::fflush(file);
  if (std::ferror(file) == 0) return;
  const int code = errno;
  std::clearerr(file);
  const core::IOError error("errno: " + std::to_string(code) + " `" + std::strerror(code) + "`");
  std::string message = "Failed to write to output: ";
  message.append(reinterpret_cast<const char*>(bytes), length);
  reportLogFailure(message, &error);
}

void reportLogFailure(std::string_view message, const std::exception* error) {
  std::FILE* out = outputs().failures.load(std::memory_order_relaxed);
  static constexpr std::string_view kPrefix = "[Scrivra] Log message not delivered: ";
  ::flockfile(out);
  std::fwrite(kPrefix.data(), 1, kPrefix.size(), out);
  std::fwrite(message.data(), 1, message.size(), out);
  if (error != nullptr) {
    const char* text = error->what();
    std::fwrite(text, 1, std::strlen(text), out);
    std::fputc('\n', out);
  }
  std::fflush(out);
  std::clearerr(out);
  ::funlockfile(out);
}

void reportNoLogFile(std::string_view folder, int code) {
  std::FILE* out = outputs().failures.load(std::memory_order_relaxed);
  const std::string line = "[Scrivra] No log file in " + std::string(folder) + ": " +
                           std::strerror(code) + "; this run logs to the console only\n";
  ::flockfile(out);
  std::fwrite(line.data(), 1, line.size(), out);
  std::fflush(out);
  std::clearerr(out);
  ::funlockfile(out);
}

void setConsoleOutput(std::FILE* file, bool colours) {
  Outputs& o = outputs();
  if (file == nullptr) {
    o.console = stdout;
    o.consoleColors = o.startupColors.load();
  } else {
    o.console = file;
    o.consoleColors = colours;
  }
}

void setFailureOutput(std::FILE* file) {
  outputs().failures = file != nullptr ? file : stderr;
}

bool consoleColours() {
  return outputs().consoleColors.load(std::memory_order_relaxed);
}

}  // namespace core::logging
