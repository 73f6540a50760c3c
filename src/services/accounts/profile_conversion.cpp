// Moving the profile key pair from the key store onto the smart card and back. Both operations
// raise the profile-migration flag before they post the conversion, so that no backend call
// starts while the database changes its password; a conversion that fails lowers it again.
#include <memory>
#include <optional>
#include <utility>

#include "backend/accounts.h"
#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/config/runtime_values.h"
#include "core/error.h"
#include "core/logging/log.h"
#include "core/tasks/finish.h"
#include "core/tasks/start.h"
#include "global/text_helpers.h"
#include "services/accounts/async_tasks.h"
#include "services/accounts/event_args.h"
#include "services/accounts/reply_checks.h"
#include "services/accounts/service.h"
#include "services/accounts/task_args.h"
#include "services/quenlet_v2/pairings.h"

namespace services::accounts {

namespace {

namespace topics = core::logging::topics;

// Turns the object's vptr() pointer into an integer that fits in a task argument. The argument's
// `slot` text names the method on that object which takes the result.
std::uint64_t handleOf(const dispatch::QObjectBase& object) {
  return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object.vptr()));
}

// Posts the conversion with the flag raised; a task that cannot be posted lowers it again.
template <class Arg>
void postConversion(core::tasks::ThreadPool& pool, const Arg& arg) {
  // If the flag went up after start(), there would be a gap in which the task may already run
  // while the flag still reads false.
  backend::profileMigrationInProgress = true;
  try {
    core::tasks::start(pool, arg, core::tasks::TaskKind::Write);
  } catch (...) {
    // Without a task no slot is called, so finishConversion would not get the chance to lower the
    // flag. The exception goes on to the caller, who learns that nothing was posted.
    backend::profileMigrationInProgress = false;
    throw;
  }
}

// A failed check: a response without a result whose error carries the check's text.
backend::RpcResponse refused(const std::string& check) {
  // Logged here because finishConversion judges the reply by its result alone, and the event it
  // emits carries only success or failure, not this text.
  LOG_ERROR(topics::accountsService, "error: ", "errDescription", check);
  backend::RpcResponse response;
  response.error = std::make_shared<backend::RpcError>();
  response.error->message = check;
  return response;
}

// Runs a conversion task: a failed check or the backend's reply goes to the slot as a
// response; any other failure delivers the empty text.
template <class Arg, class Check, class Convert>
void runConversion(std::string_view argEncoded, std::shared_ptr<Arg> (*decode)(std::string_view),
                   std::string_view failureMessage, Check check, Convert convert) {
  // Declared outside the guarded body so that the failure handler can still reach it: once
  // decoded, it says which object and slot get the empty text.
  std::shared_ptr<Arg> arg;
  backend::guarded(
      [&] {
        arg = decode(argEncoded);
        if (!arg) return;
        const std::string refusal = check(*arg);
        // Only one branch is evaluated, so a refused argument does not reach the backend. With an
        // empty quenletUid, for example, the check returns its text, refused() wraps it and
        // convert is not called.
        core::tasks::finish(*arg, refusal.empty() ? convert(*arg) : refused(refusal));
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::accountsService, failureMessage, "errDescription", text);
        // The slot has to run even when there is no response to hand over, because it is
        // finishConversion that lowers the migration flag and tells the listeners.
        if (arg) core::tasks::deliverToSlot(*arg, "");
      });
}

// An absent value and a JSON null both count as missing. An empty object does not, so the {} that
// the service sends as settings passes.
bool missing(const std::optional<core::json::JsonNode>& value) {
  return !value || value->is_null();
}

}  // namespace

// Gathers what the conversion needs on the calling thread and posts it; the reply comes back
// through onConvertRegularProfileKeypairToQuenlet. The key uid comes from the logged-in profile,
// so setLoggedInAccount has to come first.
void Service::convertRegularProfileKeypairToQuenlet(std::string_view quenletUid,
                                                    std::string_view currentPassword,
                                                    std::string_view newPassword) {
  JsonNode accountData = JsonNode::object();
  accountData["key-uid"] = loggedInAccount_.keyUid;
  // The same count as in buildDefaultCreateAccountRequest; login takes the count stored with the
  // account instead.
  accountData["kdfIterations"] = 256000;
  // Raises when the pairings file cannot be read: then nothing is posted and the flag stays down.
  const JsonNode pairings =
      quenlet_v2::readPairingsFile(core::config::published().quenletPairingsFile);
  // The pairings are keyed by card uid. When no entry matches, or the matching one has no text
  // under "key", the account data goes out without "quenlet-pairing" and the conversion is still
  // posted.
  for (const auto& [name, pairing] : pairings.items()) {
    if (name != quenletUid || !pairing.is_object()) continue;
    const auto key = pairing.find("key");
    if (key != pairing.end() && key->is_string()) accountData["quenlet-pairing"] = *key;
  }

  ConvertRegularProfileKeypairToQuenletTaskArg arg;
  arg.tptr = &convertRegularProfileKeypairToQuenletTask;
  arg.vptr = handleOf(*this);
  // Has to equal a slot name registered in Service::staticClassInfo, since the reply finds its
  // method by this text.
  arg.slot = "onConvertRegularProfileKeypairToQuenlet";
  arg.accountDataJson = std::move(accountData);
  arg.settingsJson = JsonNode::object();
  arg.quenletUid = quenletUid;
  // The current password is hashed and the new one goes out as given, because the card supplies
  // the latter. The way back does the reverse.
  arg.hashedCurrentPassword = global::hashPassword(currentPassword);
  arg.newPassword = newPassword;
  postConversion(*threadpool_, arg);
}

// Counterpart of the move onto the card. It needs no account data and no pairings file, as the
// mnemonic is sent instead. Here the new password is the one the user types, so that one is hashed
// and the current one is passed unchanged.
void Service::convertQuenletProfileKeypairToRegular(std::string_view mnemonic,
                                                    std::string_view currentPassword,
                                                    std::string_view newPassword) {
  ConvertQuenletProfileKeypairToRegularTaskArg arg;
  arg.tptr = &convertQuenletProfileKeypairToRegularTask;
  arg.vptr = handleOf(*this);
  arg.slot = "onConvertQuenletProfileKeypairToRegular";
  arg.mnemonic = mnemonic;
  arg.currentPassword = currentPassword;
  arg.hashedNewPassword = global::hashPassword(newPassword);
  postConversion(*threadpool_, arg);
}

// Entry point of the posted task: it gets the argument as encoded text and leaves decoding,
// replying and failure handling to runConversion.
void convertRegularProfileKeypairToQuenletTask(std::string_view argEncoded) {
  using Arg = ConvertRegularProfileKeypairToQuenletTaskArg;
  runConversion<Arg>(
      argEncoded, &decodeConvertRegularProfileKeypairToQuenletTaskArg,
      "error converting profile keypair to quenlet keypair: ",
      [](const Arg& arg) -> std::string {
        // The first test that fails decides the text, and an empty text means that the argument
        // may go to the backend.
        if (missing(arg.accountDataJson) || missing(arg.settingsJson))
          return "at least one json object is not prepared well";
        if (arg.quenletUid.empty()) return "provided quenletUid must not be empty";
        if (arg.hashedCurrentPassword.empty()) return "provided password must not be empty";
        if (arg.newPassword.empty()) return "provided new password must not be empty";
        return {};
      },
      [](const Arg& arg) {
        // Both optionals can be dereferenced because runConversion calls this only after the check
        // above has found them present.
        return backend::convertRegularProfileKeypairToQuenlet(
            *arg.accountDataJson, *arg.settingsJson, arg.quenletUid, arg.hashedCurrentPassword,
            arg.newPassword);
      });
}

// Same path through runConversion as the move onto the card, with three texts to check and no JSON
// objects.
void convertQuenletProfileKeypairToRegularTask(std::string_view argEncoded) {
  using Arg = ConvertQuenletProfileKeypairToRegularTaskArg;
  runConversion<Arg>(
      argEncoded, &decodeConvertQuenletProfileKeypairToRegularTaskArg,
      "error converting profile keypair to regular keypair: ",
      [](const Arg& arg) -> std::string {
        if (arg.mnemonic.empty()) return "provided mnemonic must not be empty";
        if (arg.currentPassword.empty()) return "provided password must not be empty";
        if (arg.hashedNewPassword.empty()) return "provided new password must not be empty";
        return {};
      },
      [](const Arg& arg) {
        return backend::convertQuenletProfileKeypairToRegular(arg.mnemonic, arg.currentPassword,
                                                              arg.hashedNewPassword);
      });
}

// Shared end of both conversions. `success` starts as false and turns true in one case only: the
// result is an object whose "error" is empty or null. An error text, an absent member or a reply
// that cannot be read leaves it false.
void Service::finishConversion(std::string_view response, std::string_view procName,
                               std::string_view errorMessage) {
  bool success = false;
  backend::guarded(
      [&] {
        const backend::RpcResponse reply = backend::decodeRpcResponse(response);
        // Raised inside the guarded body, so it ends in the handler below as a logged failure and
        // the steps after it still run.
        if (!reply.result.is_object())
          throw core::ValueError("the conversion's reply is not an object");
        const std::optional<std::string> error = replyError(reply.result);
        if (error && error->empty()) {
          success = true;
        } else if (error) {
          LOG_ERROR(topics::accountsService, errorMessage, "procName", procName, "errDesription",
                    *error);
        }
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::accountsService, "error handilng migrated keypair response", "procName",
                  procName, "errDesription", text);
      });
  // A conversion that did not happen leaves the database as it was: calls may go on.
  if (!success) backend::profileMigrationInProgress = false;
  // Emitted for success and failure alike, and after the flag is lowered, so a listener that
  // reacts to a failure by calling the backend finds the flag already down. After a success the
  // flag is still up at this point.
  auto args = std::make_shared<ResultArgs>();
  args->success = success;
  backend::emit(*events_, convertingProfileKeypair, args);
}

// Reached by name through the argument's `slot`. The two slots differ only in the texts they pass
// for the log.
void Service::onConvertRegularProfileKeypairToQuenlet(const std::string& response) {
  finishConversion(response, "onConvertRegularProfileKeypairToQuenlet", "error: ");
}

void Service::onConvertQuenletProfileKeypairToRegular(const std::string& response) {
  finishConversion(response, "onConvertQuenletProfileKeypairToRegular",
                   "failed to convert quenlet account");
}

}  // namespace services::accounts
