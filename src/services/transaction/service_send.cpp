// Sending, signing and pending transactions: the operations on a computed route, which the
// backend keeps under the request's uuid.
#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "backend/wallet.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "core/tasks/start.h"
#include "dispatch/task_arg_for.h"
#include "services/transaction/async_tasks.h"
#include "services/transaction/service.h"
#include "services/transaction/task_args.h"

namespace services::transaction {

namespace topics = core::logging::topics;
using core::json::JsonNode;

namespace {

// The backend accepts a build or a send with a null result; the wrappers report that as "no
// result", which is no failure here.
std::string routeCallOutcome(std::string error, const JsonNode& result,
                             std::string_view failedMessage, std::string_view unexpected) {
  // The match is on the exact text, so if a wrapper reworded it, an accepted null answer would
  // come back from transfer and sendRouterTransactions as a failure.
  if (error == "no result") error.clear();
  if (!error.empty()) {
    LOG_ERROR(topics::transactionService, failedMessage, "err", error);
    return error;
  }
  // With no error left, null is the one result that counts as success. Anything else is logged
  // without its content, and the fixed `unexpected` text becomes the error the caller gets.
  if (!result.is_null()) {
    LOG_ERROR(topics::transactionService, unexpected);
    return std::string(unexpected);
  }
  return {};
}

// Runs one synchronous router call; its failure is logged under `procName` and returned.
template <class Call>
std::string routerCall(std::string_view procName, Call&& call) {
  // guarded returns the value of whichever lambda finishes, so both give a std::string: empty when
  // `call` returned, the exception's text when it threw. The empty string is how callers recognise
  // success.
  return backend::guarded(
      [&] {
        call();
        return std::string();
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::transactionService, procName, "exception", text);
        return text;
      });
}

}  // namespace

std::string Service::transfer(std::string_view uuid) {
  JsonNode result;
  // `result` starts out null and is filled by reference. It is passed on together with the error
  // because either one can show a failed build: an error text, or an answer that is not null.
  std::string error = backend::buildTransactionsFromRoute(uuid, result);
  return routeCallOutcome(std::move(error), result, "mirvok-core - transfer failed",
                          "unexpected transfer response");
}

std::string Service::sendRouterTransactions(std::string_view uuid,
                                            const backend::TransactionSignatures& signatures) {
  JsonNode result;
  // The signatures go out under the route's uuid, and the outcome is judged by the same rule as in
  // transfer.
  std::string error = backend::sendRouterTransactionsWithSignatures(uuid, signatures, result);
  return routeCallOutcome(std::move(error), result,
                          "mirvok-core - wallet_sendRouterTransactionsWithSignatures failed",
                          "unexpected sending transactions response");
}

std::string Service::setFeeMode(std::int64_t feeMode, std::string_view uuid,
                                std::string_view pathName, std::int64_t chainId, bool isApprovalTx,
                                std::string_view communityId) {
  // Only an exception counts as failure here; the response itself is not looked at, unlike in
  // transfer.
  return routerCall("setFeeMode", [&] {
    backend::callPrivateRPC(
        "wallet_setFeeMode",
        JsonNode::array(
            {pathIdentity(uuid, pathName, chainId, isApprovalTx, communityId), feeMode}));
  });
}

std::string Service::setCustomTxDetails(std::int64_t nonce, std::int64_t gasAmount,
                                        std::string_view gasPrice, std::string_view maxFeesPerGas,
                                        std::string_view priorityFee, std::string_view uuid,
                                        std::string_view pathName, std::int64_t chainId,
                                        bool isApprovalTx, std::string_view communityId) {
  // The details are built inside the call so that an amount refused by amountText is reported like
  // a failed request. For a gas price of "abc" the caller gets "invalid amount: abc" and the
  // backend is not asked.
  return routerCall("setCustomTxDetails", [&] {
    JsonNode details = JsonNode::object();
    // Fixed at 3 for custom details, while setFeeMode sends the mode its caller chose.
    details["gasFeeMode"] = 3;
    details["nonce"] = nonce;
    details["gasAmount"] = gasAmount;
    // The three prices travel as hexadecimal text, "255" as "0xff" and empty text as "0x0", while
    // nonce and gasAmount stay JSON numbers.
    details["gasPrice"] = amountText(gasPrice);
    details["maxFeesPerGas"] = amountText(maxFeesPerGas);
    details["priorityFee"] = amountText(priorityFee);
    backend::callPrivateRPC(
        "wallet_setCustomTxDetails",
        JsonNode::array({pathIdentity(uuid, pathName, chainId, isApprovalTx, communityId),
                         std::move(details)}));
  });
}

std::int64_t Service::getTransactionEstimatedTime(std::int64_t chainId, std::string_view gasPrice,
                                                  std::string_view maxFeesPerGas,
                                                  std::string_view priorityFee) {
  return backend::guarded(
      [&]() -> std::int64_t {
        const auto response = backend::callPrivateRPC(
            "wallet_getTransactionEstimatedTimeV2",
            JsonNode::array({chainId, amountText(gasPrice), amountText(maxFeesPerGas),
                             amountText(priorityFee)}));
        // An answer that is not an integer, null included, gives 0 without a log line; an
        // exception gives the same 0 through the handler below, with one.
        if (!response.result.is_number_integer()) return 0;
        return core::json::intOf(response.result);
      },
      [](const std::string& text) -> std::int64_t {
        LOG_ERROR(topics::transactionService, "Error estimating transaction time", "message", text);
        return static_cast<std::int64_t>(EstimatedTime::Unknown);
      });
}

std::vector<std::shared_ptr<TransactionDto>> Service::getPendingTransactions() {
  // Declared outside the guard so that transactions already read are still returned if a later
  // step throws.
  std::vector<std::shared_ptr<TransactionDto>> out;
  backend::guarded(
      [&] {
        const auto response =
            backend::callPrivateRPC("wallet_getPendingTransactions", JsonNode::array());
        // An answer of another kind leaves the list empty and writes no log; the outer handler
        // sees thrown failures only.
        if (!response.result.is_array()) return;
        for (const auto& element : response.result) {
          // One unreadable transaction costs only itself.
          backend::guarded([&] { out.push_back(backend::toPendingTransactionDto(element)); },
                           [](const std::string& text) {
                             LOG_ERROR(topics::transactionService,
                                       "error reading a pending transaction", "errDescription",
                                       text);
                           });
        }
      },
      [](const std::string& text) {
        LOG_ERROR(topics::transactionService, "error: ", "errDescription", text);
      });
  return out;
}

std::vector<std::shared_ptr<TransactionDto>> Service::getPendingTransactionsForType(
    PendingTransactionTypeDto transactionType) {
  std::vector<std::shared_ptr<TransactionDto>> out;
  // The type filter runs here, after a full fetch, so a call costs one request for all pending
  // transactions. The fetched list belongs to this method alone, so its pointers can be moved out;
  // their order is kept.
  for (auto& transaction : getPendingTransactions())
    if (backend::isOfType(*transaction, transactionType)) out.push_back(std::move(transaction));
  return out;
}

Service::Signature Service::signMessage(std::string_view address, std::string_view hashedPassword,
                                        std::string_view hash) {
  JsonNode result;
  Signature out;
  // The wrapper takes the hash first, then the address and the password, which is not this
  // method's own order. All three are text, so a swap would still compile.
  out.error = backend::signMessage(hash, address, hashedPassword, result);
  // Turns an answer that is not text into an error, so that get<std::string>() below runs on a
  // string only.
  if (out.error.empty() && !result.is_string()) out.error = "the signature is not a text";
  if (!out.error.empty()) {
    LOG_ERROR(topics::transactionService, "mirvok-core - wallet_signMessage failed", "err",
              out.error);
    return out;
  }
  out.signature = result.get<std::string>();
  return out;
}

void Service::fetchDecodedTxData(std::string_view txHash, std::string_view data) {
  if (!threadpool_) return;
  // The slot is given by name as text, so renaming onFetchDecodedTxData means changing this
  // literal too.
  auto arg = dispatch::taskArgFor<FetchDecodedTxDataTaskArg>(*this, &fetchDecodedTxDataTask,
                                                             "onFetchDecodedTxData");
  // Copied because the views belong to the caller and may be gone by the time the worker reads
  // them.
  arg.txHash = std::string(txHash);
  arg.data = std::string(data);
  core::tasks::start(*threadpool_, std::move(arg));
}

void Service::onFetchDecodedTxData(const std::string& response) {
  // Created before parsing, so the event has a record to carry even when the response cannot be
  // read.
  auto args = std::make_shared<TransactionDecodedArgs>();
  backend::guarded(
      [&] {
        const JsonNode parsed = backend::readJsonValue(response);
        // Leaves the lambda only; the event below is still emitted.
        if (!parsed.is_object()) return;
        // Passed on as JSON text whatever its kind, so a string result keeps its quotes.
        if (const auto found = parsed.find("result"); found != parsed.end())
          args->dataDecoded = found->dump();
        if (const auto found = parsed.find("txHash"); found != parsed.end() && found->is_string())
          args->txHash = found->get<std::string>();
      },
      [](const std::string& text) {
        LOG_ERROR(topics::transactionService, "Error parsing decoded tx input data", "msg", text);
      });
  backend::emit(*events_, transactionDecoded, std::move(args));
}

void Service::reevaluateRouterPath(std::string_view uuid, std::string_view pathName,
                                   std::int64_t chainId, bool isApprovalTx) {
  if (!threadpool_) return;
  // No slot is named because a new route does not come back through this task; it arrives as a
  // router signal.
  auto arg =
      dispatch::taskArgFor<ReevaluateRouterPathTaskArg>(*this, &reevaluateRouterPathTask, "");
  arg.uuid = std::string(uuid);
  arg.pathName = std::string(pathName);
  arg.chainId = chainId;
  arg.isApprovalTx = isApprovalTx;
  core::tasks::start(*threadpool_, std::move(arg));
}

}  // namespace services::transaction
