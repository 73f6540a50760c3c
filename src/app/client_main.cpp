#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "app/run_application.h"
#include "app/stop_signals.h"
#include "core/config/feature_flags.h"
#include "core/config/runtime_values.h"
#include "core/logging/log.h"
#include "core/logging/log_output.h"
#include "core/logging/topics_registry.h"
#include "dispatch/dos_api.h"

namespace {

// The libraries lie in the build's lib/ folder beside bin/.
std::string libraryFolder() {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "lib";
  return (exe.parent_path() / ".." / "lib").lexically_normal().string();
}

}  // namespace

int main(int argc, char* argv[]) {
  // Before any thread exists, so that only the watcher takes SIGINT and SIGTERM.
  app::blockStopSignals();
  core::logging::registerLogTopics();
  core::logging::initLogging();

  const std::string libraries = libraryFolder();
  const std::string bridgePath = libraries + "/libDOtherSide.so";
  try {
    dispatch::setDosApi(dispatch::loadDosApi(bridgePath));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "Cannot load the bridge library %s: %s\n", bridgePath.c_str(),
                 error.what());
    return 1;
  }

  // Help, usage errors and completion requests end the process here.
  core::config::initRuntimeConfig(argc, argv);
  core::config::initFeatureFlags();
  // Meta-objects are built with the first object of each class: start-up makes only a few.

  app::StopSignalWatcher stopWatcher(app::endProcessNow);
  app::RunOptions options;
  options.componentLibraryPath = libraries + "/libMirvokQ.so";
  options.endProcess = app::endProcessNow;
  try {
    app::runApplication(options);
  } catch (const std::exception& error) {
    LOG_FATAL(core::logging::topics::mirvokApp, "start-up failed", "error",
              std::string_view(error.what()));
    return 1;
  }
  return 0;
}
