#pragma once

#include <string>
#include <vector>

#include "core/config/process_context.h"
#include "core/config/runtime_config.h"

namespace core::config {

// The configuration as the rest of the client reads it: every option value
// (the fields of RuntimeConfig), the absolute data directory and the paths
// derived from it, and two build constants. Written once by
// `initRuntimeConfig` before any other thread exists, read-only afterwards.
struct PublishedConfig : RuntimeConfig {
  std::string dataDirectory;
  // The data directory followed by one "/"; file names in it are formed from this.
  std::string dataDirectoryPrefix;
  // "<data>/data/": the backend library's data folder.
  std::string backendDataDir;
  // "<data>/data/keystore", no trailing "/".
  std::string keystoreDir;
  // "<data>/data/backups/".
  std::string backupsDir;
  // "<data>/tmp/".
  std::string tmpDir;
  // "<data>/logs/": the per-run log files.
  std::string logsDir;
  // "<data>/data/quenlet", the smart card's folder, no trailing "/".
  std::string quenletDir;
  std::string quenletLogFile;
  std::string quenletPairingsFile;
  std::string walletConnectProjectId;
  // The crash-reporting service's address; always empty.
  std::string crashReportAddress;
};

// The published values; all empty before `initRuntimeConfig`.
const PublishedConfig& published();

// Saves the arguments, loads the configuration (ending the process on --help,
// a completion request or a usage error) and publishes it. Run once at start.
void initRuntimeConfig(int argc, const char* const* argv);
// The same with the given arguments, environment, streams and exit step.
void initRuntimeConfig(const ProcessContext& ctx);

// True when the user chose the log level: MIRVOK_RUNTIME_LOG_LEVEL is defined
// (even empty) or an argument starts with "--log-level" or "--LOG_LEVEL".
bool isLogLevelSetByUser();

// The command-line arguments after the program path, as saved at start.
const std::vector<std::string>& savedArguments();

}  // namespace core::config
