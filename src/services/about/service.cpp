/*
 * Asks the backend for the node's version and for an update check, and turns the update signal
 * into the service's own event. init() subscribes and then starts a check; the answer comes back
 * through onUpdateAvailable, which filters the link and emits. Backend failures end in the guarded
 * wrappers, as a log entry and, for the version, an empty text.
 */
#include "services/about/service.h"

#include <memory>
#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "backend/signals/signal_event.h"
#include "core/config/build_info.h"
#include "core/logging/log.h"
#include "dispatch/class_builder.h"
#include "global/curl_library.h"
#include "services/about/event_args.h"

namespace services::about {

namespace topics = core::logging::topics;
using backend::signals::SignalType;
using core::json::JsonNode;

namespace {

// Whether the text is an absolute https link with a host.
bool isHttpsLink(const std::string& text) {
  // Parsing is left to libcurl's URL functions, reached through a table of function pointers. With
  // flags 0 a text without a scheme fails in url_set; one with the scheme "http" parses but fails
  // the comparison at the end.
  const global::CurlApi& curl = global::curlApi();
  // The handle is freed by its own cleanup function on every return path; it is null when libcurl
  // cannot allocate it.
  std::unique_ptr<CURLU, decltype(curl.url_cleanup)> url(curl.url(), curl.url_cleanup);
  if (!url || curl.url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return false;
  const auto part = [&](CURLUPart which) {
    char* value = nullptr;
    if (curl.url_get(url.get(), which, &value, 0) != CURLUE_OK || value == nullptr)
      return std::string();
    // libcurl allocates the part's text, so it is copied first and then given back with libcurl's
    // own free. A part that cannot be read counts as empty and fails the check.
    std::string out(value);
    curl.free(value);
    return out;
  };
  return part(CURLUPART_SCHEME) == "https" && !part(CURLUPART_HOST).empty();
}

}  // namespace

const dispatch::ClassInfo& Service::staticClassInfo() {
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<Service>("Service").build();
  return info;
}

// events is copied into events_ before it is moved into subscriptions_. This relies on events_
// being declared first in the class; the other way round it would copy an emptied pointer.
Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<core::tasks::ThreadPool> threadpool)
    : events_(events), threadpool_(std::move(threadpool)), subscriptions_(std::move(events)) {}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool) {
  return dispatch::make<Service>(std::move(events), std::move(threadpool));
}

void Service::init() {
  // The size test keeps a second init() from handling each signal twice. Subscribing comes before
  // the check so that its answer finds a handler.
  if (subscriptions_.size() == 0)
    subscriptions_.on(backend::signals::signalEvent<SignalType::UpdateAvailable>,
                      [this](const backend::signals::UpdateAvailableSignal& signal) {
                        onUpdateAvailable(signal);
                      });
  checkForUpdates();
}

void Service::release() {
  // The handler holds a bare this, so the subscriptions have to go before the object is released.
  subscriptions_.clear();
  QObjectBase::release();
}

std::string Service::getNodeVersion() {
  return backend::guarded(
      [] {
        const auto response = backend::callPrivateRPC("web3_clientVersion", JsonNode::array());
        return response.result.is_string() ? response.result.get<std::string>() : std::string();
      },
      [](const std::string&) {
        LOG_ERROR(topics::aboutService, "Error getting Node version");
        return std::string();
      });
}

void Service::checkForUpdates() {
  backend::guardedLog(topics::aboutService, "Error checking for updates", [] {
    JsonNode params = JsonNode::array();
    params.push_back(1);
    params.push_back(std::string(core::config::productEnsName()));
    params.push_back(std::string(core::config::buildVersion()));
    backend::callPrivateRPC("updates_check", params);
  });
}

void Service::onUpdateAvailable(const backend::signals::UpdateAvailableSignal& signal) {
  auto args = std::make_shared<VersionArgs>();
  args->available = signal.available;
  args->version = signal.version;
  // A refused link costs only the url: available and version still go out. An empty url is normal
  // and is not logged.
  if (isHttpsLink(signal.url)) {
    args->url = signal.url;
  } else if (!signal.url.empty()) {
    LOG_WARN(topics::aboutService, "the update's address is no https link, not shown");
  }
  backend::emit(*events_, versionFetched, args);
}

}  // namespace services::about
