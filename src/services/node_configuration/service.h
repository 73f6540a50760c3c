#pragma once

#include <cstdint>
#include <memory>

#include "backend/event_emitter.h"
#include "backend/rpc.h"
#include "core/logging/levels.h"
#include "services/node_configuration/dto/node_config.h"

namespace services::node_configuration {

// The client's copy of the backend node's configuration: read once after login, changed only
// through the five setters, each of which mirrors a value into the copy once the node accepted
// it. A plain object; UI thread only, every backend call synchronous. Nothing but
// `getNodeConfig` raises: failures are logged under "node-config-service".
class Service {
 public:
  explicit Service(std::shared_ptr<backend::EventEmitter> events);

  // All defaults until `init` has read the node's configuration.
  NodeConfigDto configuration;

  // Reads the configuration and replaces its four paths; a reply that is not JSON is logged and
  // leaves the copy as it was.
  void init();
  // The reply of `GetNodeConfig` parsed as JSON in `result`; raises the parser's failure.
  backend::RpcResponse getNodeConfig();

  bool setLightClient(bool enabled);
  // Emits "nodeLogLevelUpdated" once the node took the level.
  bool setLogLevel(core::logging::LogLevel logLevel);
  bool enableCommunityHistoryArchiveSupport();
  bool disableCommunityHistoryArchiveSupport();
  bool setMaxLogBackups(std::int64_t maxLogBackups);

  // "DEBUG" or "TRACE": the node's level, or the LOG_LEVEL option when the user gave one.
  bool isDebugEnabled() const;

 private:
  bool setCommunityHistoryArchiveSupport(bool enabled);

  std::shared_ptr<backend::EventEmitter> events_;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events);

}  // namespace services::node_configuration
