// The task-argument types of wallet_account, wallet_connect, connector, accounts and general, for
// the round trip of task_args_test.cpp.

#include "services/accounts/task_args.h"
#include "services/connector/task_args.h"
#include "services/general/task_args.h"
#include "services/wallet_account/task_args.h"
#include "services/wallet_connect/task_args.h"
#include "task_args_check.h"

namespace services::task_args_check {

// Produces the round-trip checks for the argument records of the wallet, connector, accounts and
// general services. When a check runs, the decoded record is compared with the sample through the
// type's field table: optionals and shared pointers by what they hold, vectors by length and then
// element by element, nested records field by field. The task pointer is handled apart from this,
// being set on the sample before encoding and expected to be null after decoding. Strings such as
// "password" or "mnemonic" are key names only, and the values are generated samples.
std::vector<TaskArgCase> walletCases() {
  // Distinct sample values matter most for long rows such as ApproveWCSessionTaskArg: if only one
  // direction mixed up "dappUrl" and "dappName", the decoded record would differ from the sample,
  // whereas equal values would hide it. Each check starts its seed at 0 again, so a row's place in
  // the list does not enter into its seed. Rows may therefore be added or moved freely, while the
  // keys inside a row may not change places.
  return {
      // wallet_account
      TASK_ARG_CASE(wallet_account, FetchChainIdForUrlTaskArg, "url", "isMainUrl"),
      TASK_ARG_CASE(wallet_account, FetchDerivedAddressesTaskArg, "password", "derivedFrom",
                    "paths"),
      TASK_ARG_CASE(wallet_account, FetchENSNamesForAddressesTaskArg, "chainId", "addresses"),
      TASK_ARG_CASE(wallet_account, FetchDetailsForAddressTaskArg, "uniqueId", "address"),
      TASK_ARG_CASE(wallet_account, BuildTokensTaskArg, "accounts", "forceRefresh"),
      TASK_ARG_CASE(wallet_account, MigrateNonProfileKeypairToColdWalletTaskArg, "keyUid",
                    "password", "coldWallet"),
      TASK_ARG_CASE(wallet_account, MigrateNonProfileColdWalletKeypairToAppTaskArg, "keyUid",
                    "seedPhrase", "password"),
      // wallet_connect
      TASK_ARG_CASE(wallet_connect, AsyncSuggestedFeesArgs, "topic", "chainId"),
      TASK_ARG_CASE(wallet_connect, AsyncGetEstimatedTimeArgs, "topic", "chainId",
                    "maxFeePerGasHex"),
      TASK_ARG_CASE(wallet_connect, AsyncEstimateGasArgs, "topic", "chainId", "txJson"),
      // connector
      TASK_ARG_CASE(connector, PairWalletConnectTaskArg, "requestId", "uri"),
      TASK_ARG_CASE(connector, ApproveWCSessionTaskArg, "requestId", "proposalId", "account",
                    "dappUrl", "dappName", "dappIcon", "supportedChainsJson"),
      TASK_ARG_CASE(connector, RejectWCSessionTaskArg, "requestId", "proposalId"),
      TASK_ARG_CASE(connector, ApproveWCSessionRequestTaskArg, "requestId", "topic",
                    "sessionRequestId", "signature"),
      TASK_ARG_CASE(connector, RejectWCSessionRequestTaskArg, "requestId", "topic",
                    "sessionRequestId"),
      TASK_ARG_CASE(connector, DisconnectWCSessionTaskArg, "requestId", "topic"),
      TASK_ARG_CASE(connector, GetWCActiveSessionsTaskArg, "requestId", "validAtTimestamp"),
      TASK_ARG_CASE(connector, EmitWCSessionEventTaskArg, "requestId", "topic", "name", "dataJson",
                    "chainId"),
      TASK_ARG_CASE(connector, ConnectorCallRPCTaskArg, "requestId", "message"),
      // accounts
      TASK_ARG_CASE(accounts, FetchAddressesFromNotImportedMnemonicArg, "mnemonic", "paths"),
      TASK_ARG_CASE(accounts, ConvertRegularProfileKeypairToQuenletTaskArg, "accountDataJson",
                    "settingsJson", "quenletUid", "hashedCurrentPassword", "newPassword"),
      TASK_ARG_CASE(accounts, ConvertQuenletProfileKeypairToRegularTaskArg, "mnemonic",
                    "currentPassword", "hashedNewPassword"),
      // general
      TASK_ARG_CASE(general, AsyncStartMessengerTaskArg),
      TASK_ARG_CASE(general, AsyncImportLocalBackupFileTaskArg, "filePath"),
  };
}

}  // namespace services::task_args_check
