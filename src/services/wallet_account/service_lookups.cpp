// Derived addresses, address details, ENS names and the chain id of an RPC URL: the requests,
// posted as tasks, and the slots that turn their replies into events.
#include <utility>

#include "core/tasks/start.h"
#include "services/wallet_account/async_tasks.h"
#include "services/wallet_account/event_args.h"
#include "services/wallet_account/query.h"
#include "services/wallet_account/service.h"
#include "services/wallet_account/task_args.h"

namespace services::wallet_account {

namespace topics = core::logging::topics;
using backend::guarded;
using core::json::JsonNode;

namespace {

// Fills in the three values a task needs to deliver its reply: the function to run, the receiver
// and the slot name. The receiver's pointer is stored as an integer, which owns nothing.
template <class Arg>
void replyTo(Arg& arg, const dispatch::QObjectBase& receiver, core::tasks::TaskProc task,
             std::string_view slot) {
  arg.tptr = task;
  arg.vptr = reinterpret_cast<std::uintptr_t>(receiver.vptr());
  arg.slot = slot;
}

// A missing member and an object of another kind both give an empty string, so "no error" and "no
// error member" look the same to the callers.
std::string textMember(const JsonNode& object, std::string_view key) {
  if (!object.is_object()) return {};
  const auto found = object.find(key);
  return found == object.end() ? std::string() : resultAs<std::string>(*found);
}

// A task reply; a text that cannot be read is logged and becomes the event's error.
template <class Read>
void readReply(const std::string& text, std::string_view procName, std::string& error,
               Read&& read) {
  // `error` is written on failure and otherwise left to `read`, which runs inside the guard, so a
  // value it cannot convert is reported just like text that does not parse.
  guarded(
      [&] {
        read(backend::readJsonValue(text));
        return true;
      },
      [&](const std::string& kind, const std::string& failure) {
        logFailure(procName, kind, failure);
        error = failure;
        return false;
      });
}

std::shared_ptr<DerivedAddressesArgs> derivedAddressesOf(const std::string& jsonString,
                                                         std::string_view procName) {
  auto args = std::make_shared<DerivedAddressesArgs>();
  readReply(jsonString, procName, args->error, [&](const JsonNode& reply) {
    if (reply.is_object() && reply.contains("derivedAddresses"))
      args->derivedAddresses = toDerivedAddressDtos(reply["derivedAddresses"]);
    // The reply's own error goes into the same field that a parse failure fills. Addresses already
    // read are kept, so an event can carry both a list and an error.
    args->error = textMember(reply, "error");
  });
  return args;
}

}  // namespace

// Returns once the task is posted; the addresses or an error arrive later through
// derivedAddressesFetched.
void Service::fetchDerivedAddresses(std::string_view password, std::string_view derivedFrom,
                                    const std::vector<std::string>& paths) {
  FetchDerivedAddressesTaskArg arg;
  replyTo(arg, *this, &fetchDerivedAddressesTask, "onDerivedAddressesFetched");
  arg.password = password;
  arg.derivedFrom = derivedFrom;
  arg.paths = paths;
  core::tasks::start(*threadpool_, arg);
}

// Answers in two stages. Each address gets an addressAlreadyAddedFetched event during this call,
// and an address that does not exist yet also gets a task whose reply becomes
// addressDetailsFetched.
void Service::fetchDetailsForAddresses(std::string_view uniqueId,
                                       const std::vector<std::string>& addresses) {
  constexpr std::string_view procName = "fetchDetailsForAddresses";
  for (const auto& one : addresses) {
    auto args = std::make_shared<DerivedAddressesArgs>();
    args->uniqueId = uniqueId;
    // The guard sits inside the loop, so a failing call is reported in the event for its own
    // address and the remaining addresses are still handled.
    guarded(
        [&] {
          const bool exists = resultAs<bool>(
              backend::callPrivateRPC("wallet_addressExists", textParams(one)).result);
          DerivedAddressDto entry;
          entry.address = one;
          entry.alreadyCreated = exists;
          args->derivedAddresses.push_back(std::move(entry));
          // Leaves the guarded function, not the loop: an address that already exists needs no
          // details task, but its event is still sent below.
          if (exists) return true;
          FetchDetailsForAddressTaskArg arg;
          replyTo(arg, *this, &fetchDetailsForAddressTask, "onAddressDetailsFetched");
          // Sent along with the task and read back from the reply, which lets a listener match the
          // later event to the request it came from.
          arg.uniqueId = uniqueId;
          arg.address = one;
          core::tasks::start(*threadpool_, arg);
          return true;
        },
        [&](const std::string& kind, const std::string& text) {
          logFailure(procName, kind, text);
          args->error = text;
          return false;
        });
    backend::emit(*events_, addressAlreadyAddedFetched, args);
  }
}

void Service::fetchENSNamesForAddresses(const std::vector<std::string>& addresses,
                                        std::int64_t chainId) {
  FetchENSNamesForAddressesTaskArg arg;
  replyTo(arg, *this, &fetchENSNamesForAddressesTask, "onENSNamesFetched");
  arg.chainId = chainId;
  arg.addresses = addresses;
  core::tasks::start(*threadpool_, arg);
}

// `isMainUrl` has no effect here. It travels with the task and is read back from the reply, so the
// listener learns which of its URLs was answered.
void Service::fetchChainIdForUrl(std::string_view url, bool isMainUrl) {
  FetchChainIdForUrlTaskArg arg;
  replyTo(arg, *this, &fetchChainIdForUrlTask, "onFetchChainIdForUrl");
  arg.url = url;
  arg.isMainUrl = isMainUrl;
  core::tasks::start(*threadpool_, arg);
}

void Service::onDerivedAddressesFetched(const std::string& jsonString) {
  backend::emit(*events_, derivedAddressesFetched,
                derivedAddressesOf(jsonString, "onDerivedAddressesFetched"));
}

// Read in the same way as onDerivedAddressesFetched; the separate event tells listeners that the
// addresses came from a mnemonic.
void Service::onDerivedAddressesForMnemonicFetched(const std::string& jsonString) {
  backend::emit(*events_, derivedAddressesFromMnemonicFetched,
                derivedAddressesOf(jsonString, "onDerivedAddressesForMnemonicFetched"));
}

void Service::onAddressDetailsFetched(const std::string& jsonString) {
  auto args = std::make_shared<DerivedAddressesArgs>();
  guarded(
      [&] {
        const JsonNode reply = backend::readJsonValue(jsonString);
        // Read first, so that if a later step throws, the event with the error still names the
        // request it belongs to.
        args->uniqueId = textMember(reply, "uniqueId");
        args->derivedAddresses.push_back(toDerivedAddressDto(
            reply.is_object() ? reply.value("details", JsonNode()) : JsonNode()));
        args->error = textMember(reply, "error");
        return true;
      },
      [&](const std::string& kind, const std::string& text) {
        logFailure("fetchAddressDetails", kind, text);
        args->error = text;
        return false;
      });
  backend::emit(*events_, addressDetailsFetched, args);
}

void Service::onFetchChainIdForUrl(const std::string& jsonString) {
  auto args = std::make_shared<ChainIdForUrlArgs>();
  // The failure text stops here. It is logged by readReply, and the event then goes out with its
  // fields as constructed.
  std::string error;
  readReply(jsonString, "onFetchChainIdForUrl", error, [&](const JsonNode& reply) {
    // A reply that is valid JSON but no object is not logged as a failure; the event is sent with
    // its initial values.
    if (!reply.is_object()) return;
    args->chainId = resultAs<std::int64_t>(reply.value("chainId", JsonNode()));
    args->success = resultAs<bool>(reply.value("success", JsonNode()));
    args->url = textMember(reply, "url");
    args->isMainUrl = resultAs<bool>(reply.value("isMainUrl", JsonNode()));
  });
  backend::emit(*events_, chainIdForUrlFetched, args);
}

void Service::onENSNamesFetched(const std::string& response) {
  guarded(
      [&] {
        const JsonNode reply = backend::readJsonValue(response);
        // An error reported by the backend is thrown so that it ends in the same log entry as
        // unreadable text, before any account is touched.
        if (const std::string error = textMember(reply, "error"); !error.empty())
          throw backend::RpcException(error);
        const JsonNode names = reply.is_object() ? reply.value("result", JsonNode()) : JsonNode();
        if (!names.is_object()) return true;
        for (const auto& [address, name] : names.items()) {
          const std::string text = resultAs<std::string>(name);
          // Addresses without a name are passed over. For {"0xA": "one.eth", "0xB": ""} only 0xA
          // is updated, so an empty answer does not trigger an update.
          if (text.empty()) continue;
          // The ENS name is the one detail supplied; name, colour, emoji and operable state go as
          // empty strings.
          updateAccountInLocalStoreAndNotify(address, "", "", "", text, "", std::nullopt, true);
        }
        return true;
      },
      [](const std::string&, const std::string& text) {
        LOG_ERROR(topics::walletAccountService, "error getting ENS names for accounts",
                  "errDesription", text);
        return false;
      });
}

}  // namespace services::wallet_account
