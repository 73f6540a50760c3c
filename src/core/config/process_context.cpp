#include "core/config/process_context.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace core::config {

namespace {

std::optional<std::string> systemEnv(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) {
    return std::nullopt;
  }
  return std::string(value);
}

std::optional<std::string> systemCurrentDir() {
  std::error_code ec;
  auto dir = std::filesystem::current_path(ec);
  if (ec) {
    return std::nullopt;
  }
  return dir.string();
}

// The first of stdin, stdout and stderr that is a terminal gives the width.
std::int64_t measureTerminalWidth() {
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
      return size.ws_col;
    }
  }
  return 80;
}

std::string executableName() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    return {};
  }
  return exe.stem().string();
}

}  // namespace

ProcessContext systemContext(int argc, const char* const* argv) {
  ProcessContext ctx;
  for (int i = 1; i < argc; ++i) {
    ctx.args.emplace_back(argv[i]);
  }
  ctx.getEnv = systemEnv;
  ctx.currentDir = systemCurrentDir;
  ctx.out = &std::cout;
  ctx.err = &std::cerr;
  const bool noColor = std::getenv("NO_COLOR") != nullptr;
  ctx.outColors = !noColor && isatty(STDOUT_FILENO) == 1;
  ctx.errColors = !noColor && isatty(STDERR_FILENO) == 1;
  ctx.terminalWidth = measureTerminalWidth;
  ctx.appInvocation = executableName;
  ctx.exit = [](int code) { std::exit(code); };
  return ctx;
}

void endProcess(const ProcessContext& ctx, int code) {
  if (ctx.out != nullptr) {
    ctx.out->flush();
  }
  if (ctx.err != nullptr) {
    ctx.err->flush();
  }
  if (ctx.exit) {
    ctx.exit(code);
  }
  throw ProcessEnded(code);
}

std::optional<std::string> lookupEnv(const ProcessContext& ctx, std::string_view name) {
  if (!ctx.getEnv) {
    return std::nullopt;
  }
  return ctx.getEnv(name);
}

}  // namespace core::config
