/*
 * Runs the wallet account service's blocking backend calls as tasks and answers each with one JSON
 * reply. A task decodes its argument, fills a reply with fallback values, overwrites them inside
 * guarded with the backend's result, and hands the reply to finish after the guarded block, so a
 * failed call is answered too. finish needs the decoded argument, so a task whose text yields none
 * returns before any backend call. The tasks share no mutable state here.
 */
#include "services/wallet_account/async_tasks.h"

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/tasks/finish.h"
#include "services/wallet_account/query.h"
#include "services/wallet_account/service.h"
#include "services/wallet_account/task_args.h"

namespace services::wallet_account {

namespace topics = core::logging::topics;
using backend::guarded;
using core::json::JsonNode;

namespace {

// The backend's wait for an address's details.
constexpr std::int64_t kAddressDetailsTimeoutMs = 3000;

// The reply of a migration task: whether the backend's answer was free of errors.
template <class Arg>
void finishMigration(const Arg& arg, std::string_view method, const JsonNode& params,
                     std::string_view procName, std::string_view failureMessage) {
  // Starts as a failure: the handler below only logs, so success stays false when the call fails.
  // The receiver gets no error text, only the key uid to tell which key pair is meant.
  JsonNode reply = {{"success", false}, {"keyUid", arg.keyUid}};
  guarded(
      [&] {
        reply["success"] = responseHasNoErrors(procName, backend::callPrivateRPC(method, params));
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::walletAccountService, failureMessage, "message", text);
      });
  core::tasks::finish(arg, reply);
}

}  // namespace

void buildTokensTask(std::string_view argEncoded) {
  const auto arg = decodeBuildTokensTaskArg(argEncoded);
  if (!arg) return;
  // The failure handler below is empty, so this empty string is the only trace of a failed call in
  // the reply.
  JsonNode reply = {{"result", ""}};
  guarded(
      [&] {
        // The accounts form one nested parameter: accounts a and b with forceRefresh true are sent
        // as [[a, b], true].
        JsonNode accounts = JsonNode::array();
        for (const auto& account : arg->accounts) accounts.push_back(account);
        reply["result"] = backend::callPrivateRPC("wallet_fetchOrGetCachedWalletBalances",
                                                  JsonNode::array({accounts, arg->forceRefresh}))
                              .result;
      },
      [](const std::string&) {});
  core::tasks::finish(*arg, reply);
}

void migrateNonProfileKeypairToColdWalletTask(std::string_view argEncoded) {
  const auto arg = decodeMigrateNonProfileKeypairToColdWalletTaskArg(argEncoded);
  if (!arg) return;
  finishMigration(*arg, "accounts_migrateNonProfileKeypairToColdWallet",
                  JsonNode::array({arg->keyUid, arg->password, arg->coldWallet}),
                  "migrateNonProfileKeypairToColdWallet",
                  "error marking a non profile keypair as cold-wallet backed: ");
}

void migrateNonProfileColdWalletKeypairToAppTask(std::string_view argEncoded) {
  const auto arg = decodeMigrateNonProfileColdWalletKeypairToAppTaskArg(argEncoded);
  if (!arg) return;
  // The key uid isn't sent here; the backend gets only the phrase and the password, and
  // finishMigration puts the uid in the reply.
  finishMigration(*arg, "accounts_migrateNonProfileColdWalletKeypairToApp",
                  JsonNode::array({arg->seedPhrase, arg->password}),
                  "migrateNonProfileColdWalletKeypairToApp",
                  "error migrating a non profile cold-wallet keypair: ");
}

void fetchDerivedAddressesTask(std::string_view argEncoded) {
  const auto arg = decodeFetchDerivedAddressesTaskArg(argEncoded);
  if (!arg) return;
  JsonNode reply = {{"derivedAddresses", ""}, {"error", ""}};
  guarded(
      [&] {
        JsonNode paths = JsonNode::array();
        for (const auto& path : arg->paths) paths.push_back(path);
        const JsonNode params = JsonNode::array({arg->password, arg->derivedFrom, paths});
        reply["derivedAddresses"] =
            backend::callPrivateRPC("wallet_getDerivedAddresses", params).result;
      },
      [&](const std::string& text) { reply["error"] = "Error fetching derived address: " + text; });
  core::tasks::finish(*arg, reply);
}

void fetchDetailsForAddressTask(std::string_view argEncoded) {
  const auto arg = decodeFetchDetailsForAddressTaskArg(argEncoded);
  if (!arg) return;
  // The default details already hold the requested address, so after a failed call the receiver
  // still reads an object with that address and not an empty value.
  JsonNode reply = {{"uniqueId", arg->uniqueId},
                    {"details",
                     {{"address", arg->address},
                      {"alreadyCreated", false},
                      {"path", ""},
                      {"hasActivity", false}}},
                    {"error", ""}};
  guarded(
      [&] {
        const JsonNode request = {{"address", arg->address},
                                  {"chainIds", JsonNode::array()},
                                  {"timeoutInMilliseconds", kAddressDetailsTimeoutMs}};
        reply["details"] =
            backend::callPrivateRPC("wallet_addressDetails", JsonNode::array({request})).result;
      },
      [&](const std::string& text) {
        reply["error"] = "Error fetching details for an address: " + text;
      });
  core::tasks::finish(*arg, reply);
}

std::string getEnsName(std::string_view address, std::int64_t chainId) {
  // The result is the value of the call or, after a failure, of the handler, so both must yield a
  // std::string.
  return guarded(
      [&] {
        const JsonNode params = JsonNode::array({chainId, std::string(address)});
        return resultAs<std::string>(backend::callPrivateRPC("ens_getName", params).result);
      },
      [](const std::string&, const std::string& text) {
        LOG_ERROR(topics::walletAccountService, "error: ", "errDesription", text);
        return std::string();
      });
}

void fetchENSNamesForAddressesTask(std::string_view argEncoded) {
  const auto arg = decodeFetchENSNamesForAddressesTaskArg(argEncoded);
  if (!arg) return;
  // The result is an array until every lookup is done and an object afterwards, so its JSON kind
  // depends on the outcome.
  JsonNode reply = {{"result", JsonNode::array()}, {"error", ""}};
  guarded(
      [&] {
        JsonNode names = JsonNode::object();
        // Lookups run one after another, so the task's time grows with the list. getEnsName
        // handles its own failures, so a failed address maps to "" and the loop goes on. A
        // repeated address is looked up again but keeps one entry.
        for (const auto& address : arg->addresses)
          names[address] = getEnsName(address, arg->chainId);
        reply["result"] = std::move(names);
      },
      [&](const std::string& text) { reply["error"] = text; });
  core::tasks::finish(*arg, reply);
}

void fetchChainIdForUrlTask(std::string_view argEncoded) {
  const auto arg = decodeFetchChainIdForUrlTaskArg(argEncoded);
  if (!arg) return;
  // Unlike the migration reply, this one starts as a success, so the failure handler has to clear
  // the flag.
  JsonNode reply = {
      {"success", true}, {"chainId", -1}, {"url", arg->url}, {"isMainUrl", arg->isMainUrl}};
  guarded(
      [&] {
        reply["chainId"] = resultAs<std::int64_t>(
            backend::callPrivateRPC("wallet_fetchChainIDForURL", JsonNode::array({arg->url}))
                .result);
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::walletAccountService,
                  "error when fetching chaind id from url: ", "message", text);
        reply["success"] = false;
        reply["chainId"] = -1;
      });
  core::tasks::finish(*arg, reply);
}

}  // namespace services::wallet_account
