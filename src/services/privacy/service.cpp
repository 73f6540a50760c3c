#include "services/privacy/service.h"

#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "core/tasks/start.h"
#include "dispatch/class_builder.h"
#include "global/text_helpers.h"
#include "services/accounts/service.h"
#include "services/privacy/async_tasks.h"
#include "services/privacy/event_args.h"
#include "services/settings/service.h"

namespace services::privacy {

namespace topics = core::logging::topics;
using backend::guarded;
using core::json::JsonNode;

// A reply "error" that is neither a text nor null: the change is not known to have worked.
constexpr std::string_view kUnexpectedReply = "unexpected reply of the password change";

const dispatch::ClassInfo& Service::staticClassInfo() {
  using S = Service;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<S>("Service")
          .slot("onChangeDatabasePasswordResponse", &S::onChangeDatabasePasswordResponse,
                {"response"})
          .build();
  return info;
}

Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<settings::Service> settingsService,
                 std::shared_ptr<accounts::Service> accountsService,
                 std::shared_ptr<core::tasks::ThreadPool> threadpool)
    : events_(std::move(events)),
      settingsService_(std::move(settingsService)),
      accountsService_(std::move(accountsService)),
      threadpool_(std::move(threadpool)) {}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<settings::Service> settingsService,
                                    std::shared_ptr<accounts::Service> accountsService,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool) {
  return dispatch::make<Service>(std::move(events), std::move(settingsService),
                                 std::move(accountsService), std::move(threadpool));
}

ChangeDatabasePasswordTaskArg Service::changePasswordTaskArg(std::string_view password,
                                                             std::string_view newPassword) const {
  ChangeDatabasePasswordTaskArg arg;
  arg.tptr = &changeDatabasePasswordTask;
  arg.vptr = reinterpret_cast<std::uintptr_t>(vptr());
  arg.slot = "onChangeDatabasePasswordResponse";
  arg.accountId = accountsService_->loggedInAccount().keyUid;
  arg.currentPassword = global::hashPassword(password);
  arg.newPassword = global::hashPassword(newPassword);
  return arg;
}

void Service::changePassword(std::string_view password, std::string_view newPassword) {
  guarded(
      [&] {
        core::tasks::start(*threadpool_, changePasswordTaskArg(password, newPassword),
                           core::tasks::TaskKind::Write);
      },
      [](const std::string& kind, const std::string& text) {
        LOG_ERROR(topics::privacyService, "error: ", "procName", "changePassword", "errName", kind,
                  "errDesription", text);
      });
}

void Service::onChangeDatabasePasswordResponse(const std::string& response) {
  auto args = std::make_shared<OperationSuccessArgs>();
  guarded(
      [&] {
        const JsonNode reply = backend::readJsonValue(response);
        const JsonNode& error = core::json::required(reply, "error");
        if (!error.is_string()) throw core::ValueError("error: text expected");
        if (!error.get_ref<const std::string&>().empty()) {
          args->errorMsg = error.get<std::string>();
          return;
        }
        const JsonNode& result = core::json::required(reply, "result");
        if (!result.is_object()) throw core::ValueError("result: object expected");
        const auto backendError = result.find("error");
        if (backendError == result.end()) return;
        if (backendError->is_null() ||
            (backendError->is_string() && backendError->get_ref<const std::string&>().empty())) {
          args->success = true;
          return;
        }
        args->errorMsg = backendError->is_string() ? backendError->get<std::string>()
                                                   : std::string(kUnexpectedReply);
        LOG_ERROR(topics::privacyService, "error: ", "procName", "changePassword", "errDesription",
                  args->errorMsg);
      },
      [&](const std::string& kind, const std::string& text) {
        LOG_ERROR(topics::privacyService, "error: ", "procName", "changePassword", "errName", kind,
                  "errDesription", text);
        args->success = false;
        args->errorMsg = text;
      });
  backend::emit(*events_, passwordChanged, args);
}

void Service::removeMnemonic() {
  if (!settingsService_->saveSetting("mnemonic", "")) {
    LOG_ERROR(topics::privacyService, "error: ", "procName", "removeMnemonic", "errDesription",
              "an error occurred removing mnemonic");
    return;
  }
  settingsService_->settings.mnemonic.clear();
  backend::emit(*events_, mnemonicRemoved);
}

std::string Service::getMnemonic() const {
  return settingsService_->settings.mnemonic;
}

}  // namespace services::privacy
