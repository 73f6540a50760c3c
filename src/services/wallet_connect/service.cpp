/*
 * Estimates make a round trip through this code: a request method fills a task argument with its
 * inputs and the name of a slot, post hands it to the thread pool, and the slot later turns the
 * JSON answer into an event. The topic and chain id travel along and come back in the event, which
 * ties an answer to its request. The signing helpers skip that trip and return the backend's
 * result straight to the caller. Apart from hashMessageEIP191, a backend error there ends as a log
 * line and an empty result.
 */
#include "services/wallet_connect/service.h"

#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "backend/wallet.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "core/tasks/start.h"
#include "dispatch/class_builder.h"
#include "dispatch/task_arg_for.h"
#include "global/utils.h"
#include "services/wallet_connect/async_tasks.h"
#include "services/wallet_connect/task_args.h"

namespace services::wallet_connect {

namespace topics = core::logging::topics;
using core::json::JsonNode;

const dispatch::ClassInfo& Service::staticClassInfo() {
  using S = Service;
  // The slot names are texts that must match those the request methods pass to taskArgFor;
  // renaming one side alone would leave an answer without its slot. The static local is built on
  // the first call and shared afterwards.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<S>("Service")
          .slot("estimatedTimeResponse", &S::estimatedTimeResponse, {"response"})
          .slot("suggestedFeesResponse", &S::suggestedFeesResponse, {"response"})
          .slot("estimatedGasResponse", &S::estimatedGasResponse, {"response"})
          .build();
  return info;
}

Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<core::tasks::ThreadPool> threadpool,
                 std::shared_ptr<settings::Service> settingsService,
                 std::shared_ptr<transaction::Service> transactions)
    : events_(std::move(events)),
      threadpool_(std::move(threadpool)),
      settingsService_(std::move(settingsService)),
      transactions_(std::move(transactions)) {}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<settings::Service> settingsService,
                                    std::shared_ptr<transaction::Service> transactions) {
  return dispatch::make<Service>(std::move(events), std::move(threadpool),
                                 std::move(settingsService), std::move(transactions));
}

// A request that cannot be posted is logged; the caller gets no answer for it.
template <class Arg>
void Service::post(Arg arg, std::string_view what) {
  backend::guardedLog(topics::walletConnectService, what, [&] {
    // Thrown inside the guarded body, so a null pool ends as the log line `what` like any other
    // failure to post, and the requesting method still returns normally.
    if (!threadpool_) throw core::ValueError("no worker pool");
    core::tasks::start(*threadpool_, arg);
  });
}

void Service::requestEstimatedTime(std::string_view topic, std::int64_t chainId,
                                   std::string_view maxFeePerGasHex) {
  // Binds three things: this object as the receiver, the function the worker runs, and the slot
  // that gets its text answer.
  auto arg = dispatch::taskArgFor<AsyncGetEstimatedTimeArgs>(*this, &asyncGetEstimatedTime,
                                                             "estimatedTimeResponse");
  // The views are copied into owned strings because the task may run after this method has
  // returned and the caller's text is gone.
  arg.topic = std::string(topic);
  arg.chainId = chainId;
  arg.maxFeePerGasHex = std::string(maxFeePerGasHex);
  post(std::move(arg), "requestEstimatedTime failed");
}

void Service::requestSuggestedFees(std::string_view topic, std::int64_t chainId) {
  auto arg = dispatch::taskArgFor<AsyncSuggestedFeesArgs>(*this, &asyncSuggestedFees,
                                                          "suggestedFeesResponse");
  arg.topic = std::string(topic);
  arg.chainId = chainId;
  post(std::move(arg), "requestSuggestedFees failed");
}

void Service::requestGasEstimate(std::string_view topic, std::int64_t chainId,
                                 const JsonNode& txJson) {
  auto arg =
      dispatch::taskArgFor<AsyncEstimateGasArgs>(*this, &asyncGasLimit, "estimatedGasResponse");
  arg.topic = std::string(topic);
  arg.chainId = chainId;
  // The argument takes its own copy of the node, so the caller may change or drop the original
  // while the task waits in the pool.
  arg.txJson = txJson;
  post(std::move(arg), "requestGasEstimate failed");
}

namespace {

// An answer's three members into the event's record, or none after the log `failure`.
template <class Args, class Fill>
std::shared_ptr<Args> readAnswer(const std::string& response, std::string_view resultKey,
                                 std::string_view failure, Fill fill) {
  // Shared by the three slots. `fill` converts the one member that differs between answers, and
  // any exception raised in the body, by `fill` too, ends in the second lambda as a log line and a
  // null pointer.
  return backend::guarded(
      [&]() -> std::shared_ptr<Args> {
        const JsonNode answer = backend::readJsonValue(response);
        if (!answer.is_object()) throw core::ValueError("the answer is not an object");
        // Presence is checked before the opt readers run, so a missing member fails the whole
        // answer instead of passing as an empty topic or chain 0.
        for (const std::string_view key :
             {std::string_view("topic"), std::string_view("chainId"), resultKey})
          core::json::required(answer, key);
        auto args = std::make_shared<Args>();
        args->topic = core::json::optText(answer, "topic");
        args->chainId = core::json::optInt(answer, "chainId");
        // For the estimated time, {"topic":"t","chainId":10,"estimatedTime":3} arrives here with
        // topic "t" and chain 10 already set, and `fill` receives the 3.
        fill(*args, answer.at(std::string(resultKey)));
        return args;
      },
      [&](const std::string& text) -> std::shared_ptr<Args> {
        LOG_ERROR(topics::walletConnectService, failure, "msg", text);
        return nullptr;
      });
}

// Reads leniently: 3 gives 3, while the text "3" or a null gives 0 and raises nothing.
std::int64_t integerOrZero(const JsonNode& value) {
  return value.is_number_integer() ? value.get<std::int64_t>() : 0;
}

}  // namespace

// A missing estimatedTime suppresses the event, but one of the wrong kind does not: it is sent
// with 0. Listeners must therefore expect 0 as an answer.
void Service::estimatedTimeResponse(const std::string& response) {
  auto args = readAnswer<EstimatedTimeArgs>(response, "estimatedTime",
                                            "failed to parse estimated time response",
                                            [](EstimatedTimeArgs& out, const JsonNode& value) {
                                              out.estimatedTime = integerOrZero(value);
                                            });
  if (args) backend::emit(*events_, estimatedTimeEvent, std::move(args));
}

void Service::suggestedFeesResponse(const std::string& response) {
  // The fees node is copied as it stands with no check of its kind, so whoever handles the event
  // has to look at its shape.
  auto args = readAnswer<SuggestedFeesArgs>(
      response, "suggestedFees", "failed to parse suggested fees response",
      [](SuggestedFeesArgs& out, const JsonNode& value) { out.suggestedFees = value; });
  if (args) backend::emit(*events_, suggestedFeesEvent, std::move(args));
}

void Service::estimatedGasResponse(const std::string& response) {
  auto args = readAnswer<EstimatedGasArgs>(
      response, "estimatedGas", "failed to parse estimated gas response",
      [](EstimatedGasArgs& out, const JsonNode& value) {
        // Gas is kept as text. A number or any other kind becomes the empty text and the event is
        // still sent.
        out.estimatedGas = value.is_string() ? value.get<std::string>() : std::string();
      });
  if (args) backend::emit(*events_, estimatedGasEvent, std::move(args));
}

// The message goes out in hexadecimal, as the only element of the parameter array. A result that
// is not a text gives an empty string without a log line, unlike the typed data helpers below.
std::string Service::hashMessageEIP191(std::string_view message) {
  const auto response = backend::callPrivateRPC("wallet_hashMessageEIP191",
                                                JsonNode::array({global::ascii2Hex(message)}));
  return response.result.is_string() ? response.result.get<std::string>() : std::string();
}

namespace {

using HashCall = std::string (*)(std::string_view, JsonNode&);

// Common path of the two typed data versions, which differ only in the backend function and the
// log texts. `call` returns an error text, empty on success, and writes its result through the
// reference. The two log texts keep a failed call apart from a successful one whose result is not
// a text; the caller sees an empty string for both.
std::string typedDataHash(HashCall call, std::string_view typedDataJson, std::string_view failure,
                          std::string_view unexpected) {
  JsonNode result;
  const std::string error = call(typedDataJson, result);
  if (!error.empty()) {
    LOG_ERROR(topics::walletConnectService, failure, "err", error);
    return {};
  }
  if (result.is_string()) return result.get<std::string>();
  LOG_ERROR(topics::walletConnectService, unexpected);
  return {};
}

}  // namespace

std::string Service::hashTypedData(std::string_view typedDataJson) {
  return typedDataHash(&backend::hashTypedData, typedDataJson, "mirvok-core - hashTypedData failed",
                       "unexpected hashTypedData response");
}

std::string Service::hashTypedDataV4(std::string_view typedDataJson) {
  return typedDataHash(&backend::hashTypedDataV4, typedDataJson,
                       "mirvok-core - hashTypedDataV4 failed",
                       "unexpected hashTypedDataV4 response");
}

BuiltTransaction Service::buildTransaction(std::int64_t chainId, std::string_view txJson) {
  JsonNode response;
  const std::string error = backend::buildTransaction(chainId, txJson, response);
  if (!error.empty()) {
    LOG_ERROR(topics::walletConnectService, "mirvok-core - wallet_buildTransaction failed", "err",
              error);
    return {};
  }
  // Both members must be there before either is read, so a partial response gives a wholly empty
  // BuiltTransaction.
  if (!response.is_object() || !response.contains("txArgs") ||
      !response.contains("messageToSign")) {
    LOG_ERROR(topics::walletConnectService, "unexpected wallet_buildTransaction response");
    return {};
  }
  BuiltTransaction built;
  built.messageToSign = core::json::optText(response, "messageToSign");
  // A 32-byte hash in hexadecimal is "0x" plus 64 digits, 2 + 64 = 66 characters.
  if (built.messageToSign.size() != 66) {
    LOG_ERROR(topics::walletConnectService, "unexpected tx hash length");
    // The odd message is handed back but txArgs stays unset, so callers must test txArgs, not
    // messageToSign, to know whether there is something to sign.
    return built;
  }
  built.txArgs = response["txArgs"];
  return built;
}

std::string Service::buildRawTransaction(std::int64_t chainId, std::string_view txArgsJson,
                                         std::string_view signature) {
  JsonNode response;
  // The signature is passed on exactly as given; the "0x" prefix is removed only in
  // sendTransactionWithSignature.
  const std::string error = backend::buildRawTransaction(chainId, txArgsJson, signature, response);
  if (!error.empty()) {
    LOG_ERROR(topics::walletConnectService, "mirvok-core - wallet_buildRawTransaction failed",
              "err", error);
    return {};
  }
  if (!response.is_object() || !response.contains("rawTx")) {
    LOG_ERROR(topics::walletConnectService, "unexpected wallet_buildRawTransaction response");
    return {};
  }
  return core::json::optText(response, "rawTx");
}

std::string Service::sendTransactionWithSignature(std::int64_t chainId, std::string_view txArgsJson,
                                                  std::string_view signature) {
  // "0xab12" is sent as "ab12", and a signature without the prefix goes unchanged. Only the local
  // view moves; the caller's text is not touched.
  if (signature.starts_with("0x")) signature.remove_prefix(2);
  JsonNode response;
  const std::string error =
      backend::sendTransactionWithSignature(chainId, txArgsJson, signature, response);
  if (!error.empty()) {
    LOG_ERROR(topics::walletConnectService, "mirvok-core - sendTransactionWithSignature failed",
              "err", error);
    return {};
  }
  if (response.is_string()) return response.get<std::string>();
  LOG_ERROR(topics::walletConnectService, "unexpected sendTransactionWithSignature response");
  return {};
}

}  // namespace services::wallet_connect
