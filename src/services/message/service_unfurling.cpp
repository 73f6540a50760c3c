// Link previews of a text being written: the plan of its links, then their previews.
#include <exception>
#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "backend/uuid.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "core/tasks/start.h"
#include "dispatch/task_arg_for.h"
#include "services/message/async_tasks.h"
#include "services/message/dto/message_replies.h"
#include "services/message/service.h"
#include "services/message/task_args.h"

namespace services::message {

namespace topics = core::logging::topics;
using core::json::JsonNode;
using core::json::member;

// Returns at once with a fresh request id; the plan arrives later in onAsyncGetTextURLsToUnfurl,
// whose event carries the id from the reply so that the caller can match the two. The slot is
// given by name as text, so renaming the method means changing this string as well.
std::string Service::asyncGetTextURLsToUnfurl(std::string_view text) {
  auto arg = dispatch::taskArgFor<AsyncGetTextURLsToUnfurlTaskArg>(
      *this, &asyncGetTextURLsToUnfurlTask, "onAsyncGetTextURLsToUnfurl");
  arg.text = std::string(text);
  arg.requestUuid = backend::toString(backend::newUuid());
  core::tasks::start(*threadpool_, arg);
  return arg.requestUuid;
}

std::string Service::asyncUnfurlUrls(const std::vector<std::string>& urls) {
  // No task is started for an empty list, so an empty id tells the caller that no urlsUnfurled
  // event will follow.
  if (urls.empty()) return "";
  auto arg = dispatch::taskArgFor<AsyncUnfurlUrlsTaskArg>(*this, &unfurlUrlsTask,
                                                          "onAsyncUnfurlUrlsFinished");
  arg.urls = urls;
  arg.requestUuid = backend::toString(backend::newUuid());
  core::tasks::start(*threadpool_, arg);
  return arg.requestUuid;
}

void Service::onAsyncGetTextURLsToUnfurl(const std::string& responseString) {
  JsonNode result;
  // A parse failure is swallowed here and leaves result as it was created, not an object, so the
  // check below ends the slot with a warning. Without an object there is no request id to answer
  // with.
  backend::guarded([&] { result = backend::readJsonValue(responseString); },
                   [&](const std::string&) {});
  if (!result.is_object()) {
    LOG_WARN(topics::messagesService, "expected response is not a json object", "methodName",
             "onAsyncGetTextURLsToUnfurl");
    return;
  }
  auto args = std::make_shared<UrlsUnfurlingPlanDataArgs>();
  UnfurlReply reply = toUnfurlReply(result);
  // Taken before the branches, so that success and failure both answer under the request's id.
  args->requestUuid = std::move(reply.requestUuid);
  // A failed request still answers, with an empty plan, so the composer stops waiting.
  if (!reply.error.empty()) {
    LOG_ERROR(topics::messagesService, "asyncGetTextURLsToUnfurl failed", "errMessage",
              reply.error);
    args->plan = std::make_shared<UrlUnfurlingPlan>();
  } else {
    // A response that is missing or cannot be read is handled like a failed request: it is logged
    // and an empty plan is sent.
    backend::guarded(
        [&] { args->plan = toUrlUnfurlingPlan(core::json::required(result, "response")); },
        [&](const std::string& text) {
          LOG_ERROR(topics::messagesService, "asyncGetTextURLsToUnfurl failed", "errMessage", text);
          args->plan = std::make_shared<UrlUnfurlingPlan>();
        });
  }
  backend::emit(*events_, urlsUnfurlingPlanReady, args);
}

namespace {

// Adds the previews listed under one key, indexed by their URL. A missing key or a value that is
// not an array adds nothing, and a later preview replaces an earlier one with the same URL, so the
// order of calls decides which wins.
void storePreviews(const JsonNode& response, std::string_view key, bool standard,
                   LinkPreviewDataArgs& args) {
  const JsonNode* previews = member(response, key);
  if (previews == nullptr || !previews->is_array()) return;
  for (const JsonNode& entry : *previews) {
    auto preview = chat::toLinkPreview(entry, standard);
    // The move is only a cast until the assignment runs, so the URL is still readable as the key.
    args.linkPreviews[preview->url] = std::move(preview);
  }
}

}  // namespace

// Answers with a preview entry for each requested URL, whether the request succeeded, failed or
// returned only some of them. The requested URLs come back within the reply, so the service keeps
// no list of its own.
void Service::onAsyncUnfurlUrlsFinished(const std::string& response) {
  JsonNode result;
  backend::guarded([&] { result = backend::readJsonValue(response); }, [&](const std::string&) {});
  if (!result.is_object()) {
    LOG_WARN(topics::messagesService, "expected response is not a json object", "methodName",
             "onAsyncUnfurlUrlsFinished");
    return;
  }
  auto args = std::make_shared<LinkPreviewDataArgs>();
  UnfurlReply reply = toUnfurlReply(result);
  args->requestUuid = std::move(reply.requestUuid);
  std::vector<std::string> requested = std::move(reply.requestedUrls);
  // A failed request still answers: every requested URL without a preview.
  if (!reply.error.empty()) {
    LOG_ERROR(topics::messagesService, "asyncUnfurlUrls failed", "errMessage", reply.error);
  } else {
    backend::guarded(
        [&] {
          const JsonNode& previews = core::json::required(result, "response");
          if (previews.is_object()) {
            storePreviews(previews, "linkPreviews", true, *args);
            // In-app previews win over standard ones for the same URL.
            storePreviews(previews, "mirvokLinkPreviews", false, *args);
          }
        },
        [&](const std::string& text) {
          LOG_ERROR(topics::messagesService, "asyncUnfurlUrls failed", "errMessage", text);
          // Reading may fail after some previews were stored; they are dropped so that the loop
          // below treats all requested URLs alike.
          args->linkPreviews.clear();
        });
  }
  // With "a" and "b" requested and a preview only for "a", "b" gets an entry holding just its URL.
  // A URL requested twice is found on its second turn and skipped.
  for (const auto& url : requested) {
    if (args->linkPreviews.contains(url)) continue;
    auto none = std::make_shared<chat::LinkPreview>();
    none->url = url;
    args->linkPreviews.emplace(url, std::move(none));
  }
  backend::emit(*events_, urlsUnfurled, args);
}

}  // namespace services::message
