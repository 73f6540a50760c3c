// The profile showcases of contacts, fetched on the pool and announced as they arrive.
#include <exception>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "core/tasks/start.h"
#include "services/contacts/async_tasks.h"
#include "services/contacts/service.h"
#include "services/contacts/service_support.h"
#include "services/contacts/task_args.h"

namespace services::contacts {

namespace topics = core::logging::topics;
using core::json::JsonNode;
using core::json::member;
using core::json::required;

namespace {

// The result's "error" when it is a text that is not empty.
std::string reportedError(const JsonNode& result) {
  // A missing or null "error" counts as no error, and so does an empty text. Callers therefore
  // test the returned string for emptiness alone.
  const JsonNode* error = member(result, "error");
  if (error == nullptr || error->is_null()) return {};
  return core::json::textOf(*error);
}

}  // namespace

// Copies the key into the task, which runs after this returns, and names the slot
// asyncProfileShowcaseForContactLoaded for its reply. There is no guard here, so a throw while
// starting the task reaches the caller.
void Service::requestProfileShowcaseForContact(std::string_view publicKey, bool validate) {
  auto arg = taskArgFor<AsyncGetProfileShowcaseForContactTaskArg>(
      *this, &asyncGetProfileShowcaseForContactTask, "asyncProfileShowcaseForContactLoaded");
  arg.pubkey = std::string(publicKey);
  arg.validate = validate;
  core::tasks::start(*threadpool_, arg);
}

// Same path as above, with onProfileShowcaseAccountsByAddressFetched as the slot.
void Service::fetchProfileShowcaseAccountsByAddress(std::string_view address) {
  auto arg = taskArgFor<FetchProfileShowcaseAccountsTaskArg>(
      *this, &fetchProfileShowcaseAccountsTask, "onProfileShowcaseAccountsByAddressFetched");
  arg.address = std::string(address);
  core::tasks::start(*threadpool_, arg);
}

void Service::asyncProfileShowcaseForContactLoaded(const std::string& rpcResponse) {
  constexpr std::string_view failed = "Error requesting profile showcase for a contact";
  backend::guarded(
      [&] {
        const JsonNode parsed = backend::readJsonValue(rpcResponse);
        if (!reportedError(parsed).empty()) {
          // Indexing "error" relies on the test above: a non-empty text means the key exists.
          LOG_ERROR(topics::contactsService, failed, "msg", parsed["error"]);
          return;
        }
        // The event is built completely before it is emitted, so a part that cannot be read throws
        // first and no half-filled showcase goes out. The validated flag is the reply's own.
        auto args = std::make_shared<ProfileShowcaseForContactArgs>();
        const JsonNode& response = core::json::objectOf(required(parsed, "response"), "response");
        args->profileShowcase = toProfileShowcaseDto(required(response, "result"));
        args->validated = core::json::boolOf(required(parsed, "validated"));
        backend::emit(*events_, contactProfileShowcaseLoaded, args);
      },
      [&](const std::string& text) { LOG_ERROR(topics::contactsService, failed, "msg", text); });
}

void Service::onProfileShowcaseAccountsByAddressFetched(const std::string& rpcResponse) {
  // Created outside the guarded part so that the emit at the end also runs after a failure. A
  // reported error or an unusable response throws before any account is added, and the event then
  // carries an empty list, the same as for an address with no accounts.
  auto args = std::make_shared<ProfileShowcaseForContactArgs>();
  backend::guardedLog(topics::contactsService, "onProfileShowcaseAccountsByAddressFetched", [&] {
    const JsonNode parsed = backend::readJsonValue(rpcResponse);
    // Thrown rather than logged on the spot, so that a reported error, a malformed reply and a
    // failed conversion share one log path.
    if (std::string error = reportedError(parsed); !error.empty()) throw core::ValueError(error);
    const JsonNode* accounts = member(parsed, "response");
    if (accounts == nullptr || !accounts->is_array()) throw core::ValueError("invalid response");
    for (const auto& account : *accounts)
      args->profileShowcase.accounts.push_back(toProfileShowcaseAccount(account));
  });
  backend::emit(*events_, profileShowcaseAccountsByAddressFetched, args);
}

}  // namespace services::contacts
