#include "services/node_configuration/service.h"

#include <string>
#include <utility>

#include "backend/guarded.h"
#include "backend/lib_bindings.h"
#include "core/config/runtime_values.h"
#include "core/logging/log.h"
#include "global/text_helpers.h"
#include "services/node_configuration/event_args.h"

namespace services::node_configuration {

namespace topics = core::logging::topics;
using backend::JsonNode;

Service::Service(std::shared_ptr<backend::EventEmitter> events) : events_(std::move(events)) {}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events) {
  return std::make_shared<Service>(std::move(events));
}

backend::RpcResponse Service::getNodeConfig() {
  backend::RpcResponse response;
  response.result = backend::readJsonValue(backend::libGetNodeConfig());
  return response;
}

void Service::init() {
  backend::guarded(
      [&] {
        configuration = toNodeConfigDto(getNodeConfig().result);
        configuration.DataDir = "./ethereum";
        configuration.KeyStoreDir = "./keystore";
        configuration.LogFile = "./geth.log";
        configuration.ShhextConfig.BackupDisabledDataDir = "./";
      },
      [](const std::string&, const std::string& text) {
        LOG_ERROR(topics::nodeConfigService, "error: ", "errDesription", text);
      });
}

namespace {

// Calls one setter method; true once the node accepted it.
template <size_t N>
bool callSetter(std::string_view method, const JsonNode& params, const char (&failureMessage)[N]) {
  return backend::guarded(
      [&] {
        backend::callPrivateRPC(global::tevuextMethod(method), params);
        return true;
      },
      [&](const std::string&, const std::string& text) {
        LOG_ERROR(topics::nodeConfigService, failureMessage, "errDescription", text);
        return false;
      });
}

}  // namespace

bool Service::setLightClient(bool enabled) {
  if (!callSetter("setLightClient", JsonNode::array({{{"enabled", enabled}}}),
                  "failed to set light client"))
    return false;
  configuration.TevuV2Config.LightClient = enabled;
  return true;
}

bool Service::setLogLevel(core::logging::LogLevel logLevel) {
  const std::string name(core::logging::logLevelName(logLevel));
  if (!callSetter("setLogLevel", JsonNode::array({{{"logLevel", name}}}),
                  "failed to set log level"))
    return false;
  configuration.LogLevel = name;
  auto args = std::make_shared<NodeLogLevelUpdatedArgs>();
  args->logLevel = logLevel;
  backend::emit(*events_, nodeLogLevelUpdated, args);
  return true;
}

bool Service::enableCommunityHistoryArchiveSupport() {
  return setCommunityHistoryArchiveSupport(true);
}

bool Service::disableCommunityHistoryArchiveSupport() {
  return setCommunityHistoryArchiveSupport(false);
}

bool Service::setCommunityHistoryArchiveSupport(bool enabled) {
  const bool accepted =
      enabled ? callSetter("enableCommunityHistoryArchiveProtocol", JsonNode::array(),
                           "error enabling community history archive support: ")
              : callSetter("disableCommunityHistoryArchiveProtocol", JsonNode::array(),
                           "error disabling community history archive support: ");
  if (accepted) configuration.TorrentConfig.Enabled = enabled;
  return accepted;
}

bool Service::setMaxLogBackups(std::int64_t maxLogBackups) {
  if (!callSetter("setMaxLogBackups", JsonNode::array({{{"maxLogBackups", maxLogBackups}}}),
                  "failed to set max log backups"))
    return false;
  configuration.LogMaxBackups = maxLogBackups;
  return true;
}

bool Service::isDebugEnabled() const {
  const std::string& level = core::config::isLogLevelSetByUser()
                                 ? core::config::published().logLevel
                                 : configuration.LogLevel;
  return level == "DEBUG" || level == "TRACE";
}

}  // namespace services::node_configuration
