/*
 * Runs two backend calls for the transaction service from encoded task arguments, and builds the
 * JSON that names a route path. Both tasks decode their argument first and stop without a word
 * when that yields nothing; a failing backend call is logged. Only the decoding task hands a
 * result back.
 */
#include "services/transaction/async_tasks.h"

#include <string>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/logging/log.h"
#include "core/tasks/finish.h"
#include "services/transaction/task_args.h"

namespace services::transaction {

namespace topics = core::logging::topics;
using core::json::JsonNode;

JsonNode pathIdentity(std::string_view uuid, std::string_view pathName, std::int64_t chainId,
                      bool isApprovalTx, std::string_view communityId) {
  JsonNode identity = JsonNode::object();
  identity["routerInputParamsUuid"] = std::string(uuid);
  identity["pathName"] = std::string(pathName);
  identity["chainID"] = chainId;
  // The flag and the community id are written only when they apply, so their absence stands for
  // false and for no community; the re-evaluation task passes "" and thus never sends a community
  // id.
  if (isApprovalTx) identity["isApprovalTx"] = true;
  if (!communityId.empty()) identity["communityID"] = std::string(communityId);
  return identity;
}

void fetchDecodedTxDataTask(std::string_view argEncoded) {
  const auto arg = decodeFetchDecodedTxDataTaskArg(argEncoded);
  if (!arg) return;
  // The hash goes in before the call, and finish runs outside the guarded part, so a failed
  // decoding still answers and can be matched to its transaction.
  JsonNode result = {{"txHash", arg->txHash}};
  backend::guarded(
      [&] {
        const auto response =
            backend::callPrivateRPC("wallet_fetchDecodedTxData", JsonNode::array({arg->data}));
        result["result"] = response.result;
      },
      [](const std::string& text) {
        LOG_ERROR(topics::transactionService, "Error decoding tx input", "message", text);
      });
  core::tasks::finish(*arg, result);
}

void reevaluateRouterPathTask(std::string_view argEncoded) {
  const auto arg = decodeReevaluateRouterPathTaskArg(argEncoded);
  if (!arg) return;
  backend::guarded(
      [&] {
        backend::callPrivateRPC(
            "wallet_reevaluateRouterPath",
            JsonNode::array(
                {pathIdentity(arg->uuid, arg->pathName, arg->chainId, arg->isApprovalTx, "")}));
      },
      [](const std::string& text) {
        LOG_ERROR(topics::transactionService, "reevaluateRouterPath", "exception", text);
      });
}

}  // namespace services::transaction
