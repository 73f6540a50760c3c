/*
 * Runs the two currency format requests as background tasks. Each decodes its own argument type,
 * then both use one helper that calls the given backend method and answers with an object holding
 * "formats".
 */
#include "services/currency/async_tasks.h"

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/logging/log.h"
#include "core/tasks/finish.h"
#include "services/currency/task_args.h"

namespace services::currency {

using core::json::JsonNode;

namespace {

template <class Arg>
void finishFormats(const Arg& arg, std::string_view method, std::string_view failureMessage) {
  backend::finishGuarded(
      arg,
      [&] {
        return JsonNode{{"formats", backend::callPrivateRPC(method).result}};
      },
      [&](const std::string& text) {
        LOG_ERROR(core::logging::noTopic, failureMessage, "errDesription", text);
        // Null tells the service's mergeFormats that there is nothing to merge, so the cache stays
        // as it was.
        return JsonNode{{"formats", nullptr}};
      });
}

}  // namespace

void asyncGetCachedCurrencyFormatsTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncGetCachedCurrencyFormatsTaskArg(argEncoded);
  // Without a decoded argument there is no slot to answer to, so the task just ends.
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
