/*
 * Turns a share link into a record by asking the backend and folding each kind of failure into one
 * answer. An error reported inside the reply and an exception both leave their text in one local
 * string, which then decides whether the failure is logged.
 */
#include "services/shared_urls/service.h"

#include <exception>
#include <optional>
#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "dispatch/class_builder.h"

namespace services::shared_urls {

namespace topics = core::logging::topics;
using core::json::JsonNode;

const dispatch::ClassInfo& Service::staticClassInfo() {
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<Service>("Service").build();
  return info;
}

Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<core::tasks::ThreadPool> threadpool)
    : events_(std::move(events)), threadpool_(std::move(threadpool)) {}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool) {
  return dispatch::make<Service>(std::move(events), std::move(threadpool));
}

SharedUrlDto Service::parseSharedUrl(std::string_view url) {
  std::string failure;
  std::optional<SharedUrlDto> parsed = backend::guarded(
      [&]() -> std::optional<SharedUrlDto> {
        JsonNode params = JsonNode::array();
        params.push_back(std::string(url));
        const auto response = backend::callPrivateRPC("sharedurls_parseSharedURL", params);
        const JsonNode& result = response.result;
        // A call can succeed and still report an error in its result. Any "error" member counts,
        // even one with empty text; the object test comes first because only objects have members.
        const JsonNode* error = result.is_object() ? core::json::member(result, "error") : nullptr;
        if (error == nullptr) return toSharedUrlDto(result);
        failure = core::json::textOf(*error);
        return std::nullopt;
      },
      [&](const std::string& text) -> std::optional<SharedUrlDto> {
        failure = text;
        return std::nullopt;
      });
  if (parsed) return std::move(*parsed);
  // A link that is simply not a share link is expected input and stays out of the log. An empty
  // failure text does not match, so it is logged.
  if (failure.find("not a mirvok shared url") == std::string::npos)
    LOG_ERROR(topics::sharedUrlsAppService, "failed to parse shared url: ", "url", url,
              "errDesription", failure);
  SharedUrlDto empty;
  empty.unsupportedLink = true;
  return empty;
}

}  // namespace services::shared_urls
