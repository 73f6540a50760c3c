#include "services/currency/async_tasks.h"

#include <exception>

#include "backend/rpc.h"
#include "core/logging/log.h"
#include "core/tasks/finish.h"
#include "services/currency/task_args.h"

namespace services::currency {

using core::json::JsonNode;

namespace {

template <class Arg>
void finishFormats(const Arg& arg, std::string_view method, std::string_view failureMessage) {
  JsonNode result = {{"formats", nullptr}};
  try {
    result["formats"] = backend::callPrivateRPC(method).result;
  } catch (const std::exception& error) {
    if (backend::isProgramFault(error)) throw;
    LOG_ERROR(core::logging::noTopic, failureMessage, "errDesription", backend::failureText(error));
  }
  core::tasks::finish(arg, result);
}

}  // namespace

void asyncGetCachedCurrencyFormatsTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncGetCachedCurrencyFormatsTaskArg(argEncoded);
  if (!arg) return;
  finishFormats(*arg, "wallet_getCachedCurrencyFormats",
                "error asyncGetCachedCurrencyFormatsTask: ");
}

void fetchAllCurrencyFormatsTask(std::string_view argEncoded) {
  const auto arg = decodeFetchAllCurrencyFormatsTaskArg(argEncoded);
  if (!arg) return;
  finishFormats(*arg, "wallet_fetchAllCurrencyFormats", "error fetchAllCurrencyFormatsTaskArg: ");
}

}  // namespace services::currency
