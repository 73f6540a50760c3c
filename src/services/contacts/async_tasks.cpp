#include "services/contacts/async_tasks.h"

#include <exception>

#include "backend/rpc.h"
#include "core/logging/log.h"
#include "core/tasks/finish.h"
#include "global/text_helpers.h"
#include "services/contacts/ens.h"
#include "services/contacts/service.h"
#include "services/contacts/task_args.h"

namespace services::contacts {

using core::json::JsonNode;

namespace {

// Runs `work`; its ordinary failure's text goes to `onFailure` (program faults pass).
template <class Work, class OnFailure>
void catching(Work&& work, OnFailure&& onFailure) {
  try {
    work();
  } catch (const std::exception& error) {
    if (backend::isProgramFault(error)) throw;
    onFailure(backend::failureText(error));
  }
}

JsonNode oneParam(std::string_view value) {
  JsonNode params = JsonNode::array();
  params.push_back(std::string(value));
  return params;
}

}  // namespace

void asyncFetchContactsTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncFetchContactsTaskArg(argEncoded);
  if (!arg) return;
  JsonNode result;
  catching(
      [&] {
        const auto response = backend::callPrivateRPC(global::tevuextMethod("contacts"));
        result = {{"response", backend::rpcResponseToJson(response)}, {"error", ""}};
      },
      [&](const std::string& message) {
        result = {{"error", message}};
      });
  core::tasks::finish(*arg, result);
}

void lookupContactTask(std::string_view argEncoded) {
  const auto arg = decodeLookupContactTaskArg(argEncoded);
  if (!arg) return;
  const JsonNode failed = {
      {"id", ""}, {"address", ""}, {"uuid", arg->uuid}, {"reason", arg->reason}};
  JsonNode result = failed;
  catching(
      [&] {
        const std::string& value = arg->value;
        if (!value.starts_with("0x") && !global::isCompressedPubKey(value)) {
          result["id"] = publicKeyOf(arg->chainId, value);
          result["address"] = addressOf(arg->chainId, value);
        } else if (value.starts_with("0x")) {
          if (isValidKey(value)) result["id"] = value;
        } else {
          result["id"] = value;  // a compressed key, as it is
        }
      },
      [&](const std::string& message) {
        LOG_ERROR(core::logging::noTopic, "error lookupContactTask: ", "message", message);
        result = failed;
      });
  core::tasks::finish(*arg, result);
}

void asyncRequestContactInfoTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncRequestContactInfoTaskArg(argEncoded);
  if (!arg) return;
  JsonNode result;
  catching(
      [&] {
        const auto response = backend::callPrivateRPC(
            global::tevuextMethod("requestContactInfoFromMailserver"), oneParam(arg->pubkey));
        result = {{"publicKey", arg->pubkey},
                  {"response", backend::rpcResponseToJson(response)},
                  {"error", ""}};
      },
      [&](const std::string& message) {
        result = {{"publicKey", arg->pubkey}, {"error", message}};
      });
  core::tasks::finish(*arg, result);
}

void asyncGetProfileShowcaseForContactTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncGetProfileShowcaseForContactTaskArg(argEncoded);
  if (!arg) return;
  JsonNode result;
  catching(
      [&] {
        JsonNode params = oneParam(arg->pubkey);
        params.push_back(arg->validate);
        const auto response =
            backend::callPrivateRPC(global::tevuextMethod("getProfileShowcaseForContact"), params);
        result = {{"publicKey", arg->pubkey},
                  {"validated", arg->validate},
                  {"response", backend::rpcResponseToJson(response)},
                  {"error", ""}};
      },
      [&](const std::string& message) {
        result = {{"publicKey", arg->pubkey}, {"validated", arg->validate}, {"error", message}};
      });
  core::tasks::finish(*arg, result);
}

void fetchProfileShowcaseAccountsTask(std::string_view argEncoded) {
  const auto arg = decodeFetchProfileShowcaseAccountsTaskArg(argEncoded);
  if (!arg) return;
  JsonNode result = {{"response", ""}, {"error", ""}};
  catching(
      [&] {
        result["response"] =
            backend::callPrivateRPC(global::tevuextMethod("getProfileShowcaseAccountsByAddress"),
                                    oneParam(arg->address))
                .result;
      },
      [&](const std::string& message) { result["error"] = message; });
  core::tasks::finish(*arg, result);
}

}  // namespace services::contacts
