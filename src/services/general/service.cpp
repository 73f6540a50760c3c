#include "services/general/service.h"

#include <utility>

#include "backend/general.h"
#include "backend/guarded.h"
#include "backend/lib_bindings.h"
#include "backend/rpc.h"
#include "core/logging/log.h"
#include "core/tasks/start.h"
#include "dispatch/class_builder.h"
#include "dispatch/task_arg_for.h"
#include "global/shared_types.h"
#include "global/utils.h"
#include "services/activity_center/event_args.h"
#include "services/chat/dto/activity_center_notification.h"
#include "services/general/async_tasks.h"
#include "services/general/task_args.h"

namespace services::general {

namespace topics = core::logging::topics;
using backend::guarded;
using core::json::JsonNode;
using dispatch::taskArgFor;

const dispatch::ClassInfo& Service::staticClassInfo() {
  using S = Service;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<S>("Service")
          .slot("onAsyncStartMessengerDone", &S::onAsyncStartMessengerDone, {"response"})
          .slot("onImportLocalBackupFileDone", &S::onImportLocalBackupFileDone, {"response"})
          .build();
  return info;
}

Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<core::tasks::ThreadPool> threadpool)
    : events_(std::move(events)), threadpool_(std::move(threadpool)) {}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool) {
  return dispatch::make<Service>(std::move(events), std::move(threadpool));
}

namespace {

// The member "error" of a task result or a reply when it is a non-empty text.
std::string errorMember(const JsonNode& object) {
  if (!object.is_object()) return {};
  auto error = object.find("error");
  return error != object.end() && error->is_string() ? error->get<std::string>() : std::string();
}

}  // namespace

void Service::asyncStartMessenger() {
  if (messengerStartScheduled_) return;
  messengerStartScheduled_ = true;
  core::tasks::start(*threadpool_,
                     taskArgFor<AsyncStartMessengerTaskArg>(*this, &asyncStartMessengerTask,
                                                            "onAsyncStartMessengerDone"));
}

void Service::onAsyncStartMessengerDone(const std::string& response) {
  auto args = std::make_shared<global::ErrorArgs>();
  guarded(
      [&] {
        const JsonNode result = backend::readJsonValue(response);
        if (std::string error = errorMember(result); !error.empty()) throw core::ValueError(error);
        const JsonNode* reply = result.contains("response") ? &result["response"] : nullptr;
        if (reply == nullptr || !reply->is_object() ||
            !reply->contains("activityCenterNotifications"))
          return;
        const JsonNode page = {{"notifications", (*reply)["activityCenterNotifications"]}};
        auto received = std::make_shared<activity_center::ActivityCenterNotificationsArgs>();
        received->activityCenterNotifications =
            chat::toActivityCenterNotificationsResponse(page).notifications;
        backend::emit(*events_, activity_center::activityCenterNotificationsReceived, received);
      },
      [&](const std::string& kind, const std::string& text) {
        LOG_ERROR(topics::generalAppService, "error:", "procName", "startMessenger", "errName",
                  kind, "errDesription", text);
        args->error = text;
      });
  // A start that failed may be asked for again.
  if (!args->error.empty()) messengerStartScheduled_ = false;
  backend::emit(*events_, messengerStartedSignal, args);
}

void Service::asyncImportLocalBackupFile(std::string_view filePath) {
  auto arg = taskArgFor<AsyncImportLocalBackupFileTaskArg>(*this, &asyncImportLocalBackupFileTask,
                                                           "onImportLocalBackupFileDone");
  arg.filePath = global::fileUriToPath(filePath);
  core::tasks::start(*threadpool_, arg, core::tasks::TaskKind::Write);
}

void Service::onImportLocalBackupFileDone(const std::string& response) {
  auto args = std::make_shared<global::ErrorResponseArgs>();
  guarded(
      [&] {
        const JsonNode result = backend::readJsonValue(response);
        if (std::string error = errorMember(result); !error.empty()) throw core::ValueError(error);
        const JsonNode& replyText = result.at("response");
        const JsonNode reply = backend::readJsonValue(
            replyText.is_string() ? replyText.get<std::string>() : std::string());
        if (std::string error = errorMember(reply); !error.empty()) throw core::ValueError(error);
      },
      [&](const std::string& kind, const std::string& text) {
        LOG_ERROR(topics::generalAppService, "error:", "procName", "asyncImportLocalBackupFile",
                  "errName", kind, "errDesription", text);
        args->error = text;
      });
  backend::emit(*events_, localBackupImportCompletedSignal, args);
}

std::int64_t Service::getPasswordStrengthScore(std::string_view password,
                                               std::string_view userName) {
  return guarded(
      [&]() -> std::int64_t {
        const JsonNode reply =
            backend::getPasswordStrengthScore(password, {std::string(userName)}).result;
        if (reply.is_object() && reply.contains("error")) {
          const JsonNode& error = reply["error"];
          LOG_ERROR(topics::generalAppService, "error: ", "methodName", "getPasswordStrengthScore",
                    "errDesription", error.is_string() ? error.get<std::string>() : error.dump());
          return 0;
        }
        const JsonNode& score = reply.at("score");
        if (!score.is_number_integer()) throw core::ValueError("the score is not an integer");
        return score.get<std::int64_t>();
      },
      [](const std::string& kind, const std::string& text) -> std::int64_t {
        LOG_ERROR(topics::generalAppService, "error: ", "methodName", "getPasswordStrengthScore",
                  "errName", kind, "errDesription", text);
        return 0;
      });
}

void Service::connectionChange(std::string_view type, bool expensive) {
  guarded(
      [&] {
        const JsonNode request = {{"type", std::string(type)}, {"expensive", expensive}};
        const JsonNode reply =
            backend::readJsonValue(backend::libConnectionChange(backend::compactJson(request)));
        if (std::string error = errorMember(reply); !error.empty()) throw core::ValueError(error);
      },
      [](const std::string& kind, const std::string& text) {
        LOG_ERROR(topics::generalAppService, "error:", "procName", "connectionChange", "errName",
                  kind, "errDesription", text);
      });
}

}  // namespace services::general
