#include "core/config/runtime_values.h"

#include <cstdlib>

#include "core/config/build_settings.h"
#include "core/config/loader.h"
#include "core/config/paths.h"

namespace core::config {

namespace {

constexpr std::string_view kLogLevelVariable = "MIRVOK_RUNTIME_LOG_LEVEL";

struct SavedState {
  std::vector<std::string> args;
  // Whether MIRVOK_RUNTIME_LOG_LEVEL was defined at start; unknown before start.
  std::optional<bool> logLevelVariableDefined;
  PublishedConfig published;
};

SavedState& state() {
  static SavedState saved;
  return saved;
}

// "~" is the home directory and "~/x" a path in it; "~x" stays as it is.
std::string expandHome(const std::string& dir, const ProcessContext& ctx) {
  if (dir == "~") {
    return homeDirectory(ctx);
  }
  if (dir.starts_with("~/")) {
    return joinPath(homeDirectory(ctx), std::string_view(dir).substr(2));
  }
  return dir;
}

std::string makeAbsolute(const std::string& dir, const ProcessContext& ctx) {
  if (isAbsolutePath(dir)) {
    return dir;
  }
  std::optional<std::string> cwd = ctx.currentDir ? ctx.currentDir() : std::nullopt;
  // Without a readable working directory the path stays relative to it.
  return cwd ? joinPath(*cwd, dir) : dir;
}

PublishedConfig publish(const RuntimeConfig& config, const std::string& dataDir) {
  PublishedConfig values;
  static_cast<RuntimeConfig&>(values) = config;
  values.dataDirectory = dataDir;
  values.dataDirectoryPrefix = dataDir + "/";
  values.backendDataDir = joinPath(dataDir, "data") + "/";
  values.keystoreDir = joinPath(values.backendDataDir, "keystore");
  values.backupsDir = joinPath(values.backendDataDir, "backups") + "/";
  values.tmpDir = joinPath(dataDir, "tmp") + "/";
  values.logsDir = joinPath(dataDir, "logs") + "/";
  values.quenletDir = joinPath(joinPath(dataDir, "data"), "quenlet");
  values.quenletLogFile = joinPath(values.quenletDir, "quenlet.log");
  values.quenletPairingsFile = joinPath(values.quenletDir, "pairings.json");
  values.walletConnectProjectId = build::walletConnectProjectId();
  values.crashReportAddress.clear();
  return values;
}

}  // namespace

const PublishedConfig& published() {
  return state().published;
}

void initRuntimeConfig(int argc, const char* const* argv) {
  initRuntimeConfig(systemContext(argc, argv));
}

void initRuntimeConfig(const ProcessContext& ctx) {
  SavedState& saved = state();
  saved.args = ctx.args;
  saved.logLevelVariableDefined = lookupEnv(ctx, kLogLevelVariable).has_value();
  const SecondarySources secondarySources;
  RuntimeConfig config;
  loadRuntimeConfig(ctx, saved.args, secondarySources, config);
  const std::string dataDir = makeAbsolute(expandHome(config.dataDir, ctx), ctx);
  saved.published = publish(config, dataDir);
}

bool isLogLevelSetByUser() {
  const SavedState& saved = state();
  const bool defined = saved.logLevelVariableDefined.value_or(
      std::getenv(std::string(kLogLevelVariable).c_str()) != nullptr);
  if (defined) {
    return true;
  }
  for (const std::string& arg : saved.args) {
    if (arg.starts_with("--log-level") || arg.starts_with("--LOG_LEVEL")) {
      return true;
    }
  }
  return false;
}

const std::vector<std::string>& savedArguments() {
  return state().args;
}

}  // namespace core::config
