#include "services/accounts/async_tasks.h"

#include <exception>

#include "backend/accounts.h"
#include "core/tasks/finish.h"
#include "services/accounts/task_args.h"

namespace services::accounts {

void fetchAddressesFromNotImportedMnemonicTask(std::string_view argEncoded) {
  const auto arg = decodeFetchAddressesFromNotImportedMnemonicArg(argEncoded);
  if (!arg) return;
  core::json::JsonNode result = {{"derivedAddresses", ""}, {"error", ""}};
  try {
    result["derivedAddresses"] =
        backend::createAccountFromMnemonicAndDeriveAccountsForPaths(arg->mnemonic, arg->paths)
            .result;
  } catch (const std::exception& error) {
    if (backend::isProgramFault(error)) throw;
    result["error"] =
        "Error fetching address from not imported mnemonic: " + backend::failureText(error);
  }
  core::tasks::finish(*arg, result);
}

}  // namespace services::accounts
