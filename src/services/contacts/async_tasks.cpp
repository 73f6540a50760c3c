/*
 * Runs the contacts service's backend calls on a worker and hands each answer to the slot named in
 * the task's argument. Each procedure decodes its argument first and returns without calling
 * anything if that fails. Backend failures are caught and become part of the answer, so the
 * requester still hears back: most procedures put the message under "error", while
 * lookupContactTask logs it and answers with an empty id and address.
 */
#include "services/contacts/async_tasks.h"

#include <exception>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/logging/log.h"
#include "core/tasks/finish.h"
#include "global/text_helpers.h"
#include "services/contacts/ens.h"
#include "services/contacts/loaded_contacts.h"
#include "services/contacts/service.h"
#include "services/contacts/task_args.h"

namespace services::contacts {

using core::json::JsonNode;

namespace {

// Returns an array so that a caller can append further positional parameters, as the showcase task
// does.
JsonNode oneParam(std::string_view value) {
  JsonNode params = JsonNode::array();
  params.push_back(std::string(value));
  return params;
}

// Calls the messaging method: `head`, then "response" (the whole reply) and "error" "", or after
// a failure "error" alone (its message).
JsonNode replyOrFailure(JsonNode head, std::string_view method,
                        const JsonNode& params = JsonNode::array()) {
  backend::guarded(
      [&] {
        // The reply is complete before `head` is touched, so a failing call leaves no "response"
        // key behind.
        JsonNode reply = backend::rpcResponseToJson(
            backend::callPrivateRPC(global::tevuextMethod(method), params));
        head["response"] = std::move(reply);
        head["error"] = "";
      },
      [&](const std::string& message) { head["error"] = message; });
  return head;
}

}  // namespace

void asyncFetchContactsTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncFetchContactsTaskArg(argEncoded);
  if (!arg) return;
  // The contacts go on as the backend wrote them, and are read here once into the records the
  // slot puts in its table.
  backend::finishGuardedReadAhead(
      *arg,
      [] {
        return core::json::records::RawReplyResult{
            backend::callPrivateRPC<core::json::RawValue>(global::tevuextMethod("contacts")), ""};
      },
      readLoadedContacts);
}

void lookupContactTask(std::string_view argEncoded) {
  const auto arg = decodeLookupContactTaskArg(argEncoded);
  if (!arg) return;
  // The blank answer is kept aside for the failure path. `uuid` and `reason` are echoed in either
  // case so the requester can match the answer.
  const JsonNode failed = {
      {"id", ""}, {"address", ""}, {"uuid", arg->uuid}, {"reason", arg->reason}};
  JsonNode result = failed;
  backend::guarded(
      [&] {
        const std::string& value = arg->value;
        // Text that is neither "0x" hex nor a compressed key is looked up as an ENS name, so
        // "alice.eth" takes this branch. Only this branch uses `chainId`.
        if (!value.starts_with("0x") && !global::isCompressedPubKey(value)) {
          result["id"] = publicKeyOf(arg->chainId, value);
          result["address"] = addressOf(arg->chainId, value);
        } else if (value.starts_with("0x")) {
          // An invalid hex key is not an error: the answer simply keeps its empty id.
          if (isValidKey(value)) result["id"] = value;
        } else {
          result["id"] = value;  // a compressed key, as it is
        }
      },
      [&](const std::string& message) {
        LOG_ERROR(core::logging::noTopic, "error lookupContactTask: ", "message", message);
        // Drops a half-filled answer, for example when the id was found but the address lookup
        // then failed.
        result = failed;
      });
  core::tasks::finish(*arg, result);
}

void asyncRequestContactInfoTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncRequestContactInfoTaskArg(argEncoded);
  if (!arg) return;
  core::tasks::finish(
      *arg, replyOrFailure({{"publicKey", arg->pubkey}}, "requestContactInfoFromMailserver",
                           oneParam(arg->pubkey)));
}

void asyncGetProfileShowcaseForContactTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncGetProfileShowcaseForContactTaskArg(argEncoded);
  if (!arg) return;
  JsonNode params = oneParam(arg->pubkey);
  // Parameters are positional, so the flag must follow the key.
  params.push_back(arg->validate);
  core::tasks::finish(*arg,
                      replyOrFailure({{"publicKey", arg->pubkey}, {"validated", arg->validate}},
                                     "getProfileShowcaseForContact", params));
}

void fetchProfileShowcaseAccountsTask(std::string_view argEncoded) {
  const auto arg = decodeFetchProfileShowcaseAccountsTaskArg(argEncoded);
  if (!arg) return;
  // Both keys are set beforehand, so a failure still carries an empty "response".
  JsonNode result = {{"response", ""}, {"error", ""}};
  backend::guarded(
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
