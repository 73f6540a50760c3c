/*
 * Runs the derivation for a phrase on a worker: decodes the argument, calls the backend and hands
 * the reply or the failure to finishGuarded for delivery.
 */
#include "services/accounts/async_tasks.h"

#include "backend/accounts.h"
#include "backend/guarded.h"
#include "core/tasks/finish.h"
#include "services/accounts/task_args.h"

namespace services::accounts {

void fetchAddressesFromNotImportedMnemonicTask(std::string_view argEncoded) {
  const auto arg = decodeFetchAddressesFromNotImportedMnemonicArg(argEncoded);
  // Without a decoded argument there is no slot to answer, so the task ends silently.
  if (!arg) return;
  using core::json::JsonNode;
  backend::finishGuarded(
      *arg,
      [&] {
        // Both outcomes carry both members; the receiving slot tells them apart by whether "error"
        // is empty.
        return JsonNode{
            {"derivedAddresses",
             backend::createAccountFromMnemonicAndDeriveAccountsForPaths(arg->mnemonic, arg->paths)
                 .result},
            {"error", ""}};
      },
      [](const std::string& text) {
        return JsonNode{{"derivedAddresses", ""},
                        {"error", "Error fetching address from not imported mnemonic: " + text}};
      });
}

}  // namespace services::accounts
