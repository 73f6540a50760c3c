/*
 * Fetches crypto on-ramp providers and purchase links without blocking the UI thread. A fetch
 * method packs its input and the name of a slot into a task argument and starts it on the pool;
 * the task function decodes it, calls the backend and finishes with a JSON object; the slot reads
 * that object and emits the event. The task functions run on a worker and touch no member of the
 * service. Their result objects are filled with defaults before the backend call, so a failed call
 * still travels the whole way and ends in an event.
 */
#include "services/ramp/service.h"

#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "core/tasks/finish.h"
#include "core/tasks/start.h"
#include "core/tasks/task_arg.h"
#include "dispatch/class_builder.h"
#include "dispatch/task_arg_for.h"
#include "services/ramp/task_args.h"

namespace services::ramp {

namespace topics = core::logging::topics;
using core::json::JsonNode;

JsonNode cryptoRampParametersToJson(const CryptoRampParametersDto& parameters) {
  // The flag is written even when false. With chainID 10 and symbol "ETH" set and no address, the
  // result is {"isRecurrent": false, "chainID": 10, "symbol": "ETH"}.
  JsonNode out = {{"isRecurrent", parameters.isRecurrent}};
  // The key is shorter than the field's name; the reader below must use the same spelling.
  if (parameters.destinationAddress) out["destAddress"] = *parameters.destinationAddress;
  if (parameters.chainID) out["chainID"] = *parameters.chainID;
  if (parameters.symbol) out["symbol"] = *parameters.symbol;
  return out;
}

CryptoRampParametersDto toCryptoRampParametersDto(const JsonNode& json) {
  CryptoRampParametersDto out;
  // Anything but an object, JSON null included, gives the default parameters.
  if (!json.is_object()) return out;
  out.isRecurrent = core::json::optBool(json, "isRecurrent");
  if (const auto found = json.find("destAddress"); found != json.end() && found->is_string())
    out.destinationAddress = found->get<std::string>();
  // Only a JSON integer is taken: the string "10" leaves chainID unset.
  if (const auto found = json.find("chainID"); found != json.end() && found->is_number_integer())
    out.chainID = core::json::intOf(*found);
  if (const auto found = json.find("symbol"); found != json.end() && found->is_string())
    out.symbol = found->get<std::string>();
  return out;
}

CryptoRampDto toCryptoRampDto(const JsonNode& json) {
  CryptoRampDto out;
  if (!json.is_object()) return out;
  out.id = core::json::optText(json, "id");
  out.name = core::json::optText(json, "name");
  out.description = core::json::optText(json, "description");
  out.fees = core::json::optText(json, "fees");
  out.logoUrl = core::json::optText(json, "logoUrl");
  out.hostname = core::json::optText(json, "hostname");
  out.supportsSinglePurchase = core::json::optBool(json, "supportsSinglePurchase");
  out.supportsRecurrentPurchase = core::json::optBool(json, "supportsRecurrentPurchase");
  out.urlsNeedParameters = core::json::optBool(json, "urlsNeedParameters");
  // An id that is not an integer becomes 0 and is not dropped, so the list keeps its length: [1,
  // "10", 42161] reads as 1, 0, 42161.
  if (const auto ids = json.find("supportedChainIds"); ids != json.end() && ids->is_array())
    for (const auto& id : *ids)
      out.supportedChainIds.push_back(id.is_number_integer() ? core::json::intOf(id) : 0);
  // Each token has its own guard, so one that cannot be read costs only itself and not the
  // provider. The token is dumped back to text because the decoder takes text.
  if (const auto tokens = json.find("supportedTokens"); tokens != json.end() && tokens->is_array())
    for (const auto& token : *tokens)
      backend::guarded(
          [&] { out.supportedTokens.push_back(core::json::records::decodeTokenDto(token.dump())); },
          [](const std::string& text) {
            LOG_ERROR(topics::rampService, "an on-ramp token cannot be read", "err", text);
          });
  return out;
}

const dispatch::ClassInfo& Service::staticClassInfo() {
  using S = Service;
  // The slot names must match the strings that the fetch methods put into their task arguments,
  // since the answer finds its slot by name.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<S>("Service")
          .slot("onFetchCryptoRampProviders", &S::onFetchCryptoRampProviders, {"response"})
          .slot("onFetchCryptoRampURL", &S::onFetchCryptoRampURL, {"response"})
          .build();
  return info;
}

Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<core::tasks::ThreadPool> threadpool)
    : events_(std::move(events)), threadpool_(std::move(threadpool)) {}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool) {
  return dispatch::make<Service>(std::move(events), std::move(threadpool));
}

void Service::fetchCryptoRampProviders() {
  // Without a pool nothing is started, and no event follows.
  if (!threadpool_) return;
  // This task needs no input of its own, so the base argument, which says where the answer goes,
  // is enough.
  core::tasks::start(*threadpool_,
                     dispatch::taskArgFor<core::tasks::QObjectTaskArg>(
                         *this, &getCryptoServicesTask, "onFetchCryptoRampProviders"));
}

void Service::fetchCryptoRampUrl(std::string_view uuid, std::string_view providerID,
                                 const CryptoRampParametersDto& parameters) {
  if (!threadpool_) return;
  auto arg = dispatch::taskArgFor<GetCryptoRampUrlTaskArg>(*this, &getCryptoRampUrlTask,
                                                           "onFetchCryptoRampURL");
  // The views are copied into strings because the task runs after this method has returned.
  arg.uuid = std::string(uuid);
  arg.providerID = std::string(providerID);
  arg.parameters = cryptoRampParametersToJson(parameters);
  core::tasks::start(*threadpool_, std::move(arg));
}

void getCryptoServicesTask(std::string_view argEncoded) {
  const auto arg = core::tasks::decodeQObjectTaskArg(argEncoded);
  if (!arg) return;
  // The empty list stands until the call succeeds, so the slot finds a "result" array after a
  // failure too.
  JsonNode result = {{"result", JsonNode::array()}};
  backend::guarded(
      [&] {
        result["result"] =
            backend::callPrivateRPC("wallet_getCryptoOnRamps", JsonNode::array()).result;
      },
      [](const std::string& text) {
        LOG_ERROR(topics::rampService, "Error fetching crypto services", "message", text);
      });
  // Placed after the guard so that it runs on success and on failure; skipping it would leave the
  // screen without an answer.
  core::tasks::finish(*arg, result);
}

void getCryptoRampUrlTask(std::string_view argEncoded) {
  const auto arg = decodeGetCryptoRampUrlTaskArg(argEncoded);
  if (!arg) return;
  // The uuid goes in before the call, so a failed request can still be matched by the screen; only
  // "url" is then missing.
  JsonNode result = {{"uuid", arg->uuid}};
  backend::guarded(
      [&] {
        // Reading the parameters into the record and writing them out again filters them: a
        // mistyped member is dropped and an absent object becomes {"isRecurrent": false}.
        const auto parameters =
            toCryptoRampParametersDto(arg->parameters ? *arg->parameters : JsonNode());
        const auto response = backend::callPrivateRPC(
            "wallet_getCryptoOnRampURL",
            JsonNode::array({arg->providerID, cryptoRampParametersToJson(parameters)}));
        result["url"] = response.result;
      },
      [](const std::string& text) {
        LOG_ERROR(topics::rampService, "Error fetching crypto ramp url", "message", text);
      });
  core::tasks::finish(*arg, result);
}

void Service::onFetchCryptoRampProviders(const std::string& response) {
  // Created outside the guard so that whatever was read before a failure is still emitted.
  auto args = std::make_shared<CryptoRampArgs>();
  backend::guarded(
      [&] {
        const JsonNode answer = backend::readJsonValue(response);
        // Leaves only the lambda; the event below is emitted all the same, with an empty list.
        if (!answer.is_object()) return;
        const auto list = answer.find("result");
        if (list == answer.end() || !list->is_array()) return;
        for (const auto& element : *list) {
          // A bad element is skipped on its own, and the providers after it are still read.
          if (!element.is_object()) {
            LOG_ERROR(topics::rampService, "an on-ramp provider is not an object");
            continue;
          }
          args->data.push_back(toCryptoRampDto(element));
        }
      },
      [](const std::string& text) {
        LOG_ERROR(topics::rampService, "Error reading crypto services", "message", text);
      });
  backend::emit(*events_, cryptoRampProvidersReady, std::move(args));
}

void Service::onFetchCryptoRampURL(const std::string& response) {
  // Both fields start empty. After a failed fetch the answer holds a uuid and no url, and the
  // event carries exactly that.
  auto args = std::make_shared<CryptoRampUrlArgs>();
  backend::guarded(
      [&] {
        const JsonNode answer = backend::readJsonValue(response);
        if (!answer.is_object()) return;
        args->uuid = core::json::optText(answer, "uuid");
        args->url = core::json::optText(answer, "url");
      },
      [](const std::string& text) {
        LOG_ERROR(topics::rampService, "Error reading crypto ramp url", "message", text);
      });
  backend::emit(*events_, cryptoRampUrlReady, std::move(args));
}

}  // namespace services::ramp
