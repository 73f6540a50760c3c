/*
 * Runs the saved address work on worker threads: listing the entries with their ENS names
 * refreshed, storing one, and deleting one. Each task decodes its argument, calls the backend
 * under a guard and finishes with a JSON object whose "error" is empty on success and holds the
 * failure's text otherwise. Listing and storing share checkForEnsNameAndUpdate, which looks the
 * name up and writes the entry back; listing asks it to write only changed names, storing asks it
 * to write regardless. An argument that cannot be decoded ends its task without an answer.
 */
#include "services/saved_address/async_tasks.h"

#include <string>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/error.h"
#include "core/tasks/finish.h"
#include "global/text_helpers.h"
#include "services/saved_address/service.h"
#include "services/saved_address/task_args.h"

namespace services::saved_address {

using core::json::JsonNode;

namespace {

constexpr std::int64_t kMainChain = 1;
constexpr std::int64_t kTestChain = 11155111;

// Chain 10, for instance, throws "invalid chainId: 10", which the calling task reports in "error".
void checkChain(std::int64_t chainId) {
  if (chainId != kMainChain && chainId != kTestChain)
    throw core::ValueError("invalid chainId: " + std::to_string(chainId));
}

// The entry's mode agrees with the chain: production entries with chain 1, test entries with
// any other.
bool agrees(const SavedAddressDto& entry, std::int64_t chainId) {
  // Once checkChain has passed, "any other" can only be kTestChain.
  return entry.isTest ? chainId != kMainChain : chainId == kMainChain;
}

// The name the backend has stored for the address in the mode; empty for a new entry.
std::string storedEns(std::string_view address, bool isTest) {
  // Fetches the whole list and searches it. The mode is compared as well as the address, because
  // one address can be saved in both modes with different names. Letter case is ignored since a
  // checksummed address differs from its plain form only in case.
  const auto response = backend::callPrivateRPC("tevuext_getSavedAddresses", JsonNode::array());
  if (!response.result.is_array()) return {};
  for (const auto& element : response.result) {
    const auto entry = accounts::toSavedAddressDto(element);
    if (entry->isTest == isTest && global::equalsIgnoringAsciiCase(entry->address, address))
      return entry->ens;
  }
  return {};
}

// An entry of the start-up fetch's answer: the stored object with "removed" last.
JsonNode elementJson(const SavedAddressDto& entry) {
  JsonNode out = savedAddressToJson(entry);
  // Assigning to an existing key would leave it where it stands, before "createdAt"; erasing it
  // first moves it to the end.
  out.erase("removed");
  out["removed"] = entry.removed;
  return out;
}

}  // namespace

JsonNode savedAddressToJson(const SavedAddressDto& entry) {
  return {{"name", entry.name},
          {"address", entry.address},
          {"mixedcaseAddress", entry.mixedcaseAddress},
          {"ens", entry.ens},
          {"colorId", entry.colorId},
          {"isTest", entry.isTest},
          {"removed", entry.removed},
          {"createdAt", entry.createdAt}};
}

// Updates `savedAddress` in place, so the caller sees the new name. An empty response means that
// nothing was written: the mode did not fit the chain, or only changes were wanted and there was
// none.
backend::RpcResponse checkForEnsNameAndUpdate(std::int64_t chainId, SavedAddressDto& savedAddress,
                                              bool onlyIfEnsChanged) {
  if (!agrees(savedAddress, chainId)) return {};
  // A lookup that fails says nothing about the name: the stored one stays.
  const std::optional<std::string> name = backend::guarded(
      [&]() -> std::optional<std::string> {
        const auto response = backend::callPrivateRPC(
            "ens_getName", JsonNode::array({chainId, savedAddress.address}));
        // An answer without a string means that the address has no name, which differs from a
        // failed lookup. With "a.eth" stored, a null answer clears the name, while a lookup that
        // throws keeps "a.eth".
        return response.result.is_string() ? response.result.get<std::string>() : std::string();
      },
      [](const std::string&) -> std::optional<std::string> { return std::nullopt; });
  if (!name) {
    // With no new name known there is no change to store; a plain store goes on with the name it
    // was given.
    if (onlyIfEnsChanged) return {};
  } else {
    if (onlyIfEnsChanged && *name == savedAddress.ens) return {};
    savedAddress.ens = *name;
  }
  try {
    return backend::callPrivateRPC("tevuext_upsertSavedAddress",
                                   JsonNode::array({savedAddressToJson(savedAddress)}));
  } catch (const backend::RpcException&) {
    // Backend failures pass unchanged and program faults are not disguised; other exceptions are
    // turned into RpcException, so callers meet one type for a failed write.
    throw;
  } catch (const std::exception& error) {
    if (core::isProgramFault(error)) throw;
    throw backend::RpcException(core::failureText(error));
  }
}

void fetchSavedAddressesAndResolveEnsNamesTask(std::string_view argEncoded) {
  const auto arg = decodeSavedAddressesTaskArg(argEncoded);
  if (!arg) return;
  JsonNode result = {{"response", JsonNode::array()}, {"error", ""}};
  backend::guarded(
      [&] {
        checkChain(arg->chainId);
        const auto response =
            backend::callPrivateRPC("tevuext_getSavedAddresses", JsonNode::array());
        if (!response.result.is_array()) return;
        for (const auto& element : response.result) {
          // Elements without an address are left out of the answer, since there is nothing to look
          // up or show.
          if (!element.is_object() || !element.contains("address")) continue;
          auto entry = accounts::toSavedAddressDto(element);
          // The inner guard confines a failure to its entry: the entry is still listed and the
          // loop goes on.
          backend::guarded([&] { checkForEnsNameAndUpdate(arg->chainId, *entry, true); },
                           [](const std::string&) {});
          result["response"].push_back(elementJson(*entry));
        }
      },
      [&](const std::string& text) { result["error"] = text; });
  core::tasks::finish(*arg, result);
}

void upsertSavedAddressTask(std::string_view argEncoded) {
  const auto arg = decodeSavedAddressTaskArg(argEncoded);
  if (!arg) return;
  // The request's fields are echoed so that the receiver can tell which entry the answer concerns,
  // also after a failure.
  JsonNode result = {{"response", ""},          {"name", arg->name},
                     {"address", arg->address}, {"isTestAddress", arg->isTestAddress},
                     {"ens", arg->ens},         {"error", ""}};
  backend::guarded(
      [&] {
        checkChain(arg->chainId);
        // A fresh record: fields not set below are sent with their defaults.
        SavedAddressDto entry;
        entry.name = arg->name;
        entry.address = arg->address;
        entry.colorId = arg->colorId;
        entry.isTest = arg->isTestAddress;
        // The name is the lookup's; when the lookup fails, the one already stored.
        entry.ens = storedEns(arg->address, arg->isTestAddress);
        const auto response = checkForEnsNameAndUpdate(arg->chainId, entry, false);
        // An error inside the response is thrown to join the other failures in "error"; "ok" is
        // set only past this point.
        if (response.error) throw backend::RpcException(response.error->message);
        result["response"] = "ok";
      },
      [&](const std::string& text) { result["error"] = text; });
  core::tasks::finish(*arg, result);
}

void deleteSavedAddressTask(std::string_view argEncoded) {
  const auto arg = decodeSavedAddressTaskArg(argEncoded);
  if (!arg) return;
  JsonNode result = {{"response", ""},
                     {"address", arg->address},
                     {"isTestAddress", arg->isTestAddress},
                     {"error", ""}};
  backend::guarded(
      [&] {
        // The address and the mode together identify the entry, so no chain is needed or checked
        // here.
        const auto response = backend::callPrivateRPC(
            "tevuext_deleteSavedAddress", JsonNode::array({arg->address, arg->isTestAddress}));
        if (response.error) throw backend::RpcException(response.error->message);
        result["response"] = "ok";
      },
      [&](const std::string& text) { result["error"] = text; });
  core::tasks::finish(*arg, result);
}

}  // namespace services::saved_address
