// The composite card flows: each builds its action's parameter object and
// queues it with a callback that ends in the flow's one event; and the three
// ways of stopping the card library's current work.
#include <exception>
#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/config/runtime_values.h"
#include "core/json/field_table.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "services/quenlet_v2/flows.h"
#include "services/quenlet_v2/queued_async_calls.h"
#include "services/quenlet_v2/service.h"

namespace services::quenlet_v2 {

namespace {

namespace topics = core::logging::topics;
using core::json::dumpText;
using core::json::member;

// An empty vector comes out as [] and not as null, because the node is made an array before the
// loop runs.
JsonNode textList(const std::vector<std::string>& texts) {
  JsonNode list = JsonNode::array();
  for (const auto& text : texts) list.push_back(text);
  return list;
}

// The pairings file, logging off, and the card library's log file: the members
// that close (or, for the login, open) every flow's parameters.
void addCardFiles(JsonNode& params) {
  // The configuration is read again for each request, so a request carries the paths published at
  // the moment it is built. The pairings path is the same one that hasPairing reads.
  const auto& config = core::config::published();
  params["storageFilePath"] = config.quenletPairingsFile;
  params["logEnabled"] = false;
  params["logFilePath"] = config.quenletLogFile;
}

// Members in the order given, then the card files.
JsonNode paramsOf(std::initializer_list<std::pair<const char*, JsonNode>> members) {
  // For example, {{"pin", text("123456")}} becomes {"pin": "123456", "storageFilePath": ...,
  // "logEnabled": false, "logFilePath": ...}.
  JsonNode params = JsonNode::object();
  // The elements of an initializer_list are const, so each value is copied here and cannot be
  // moved out.
  for (const auto& [key, value] : members) params[key] = value;
  addCardFiles(params);
  return params;
}

// Copies the characters into the node. The action runs later on a worker, when the buffer behind
// the caller's view may be gone.
JsonNode text(std::string_view value) {
  return JsonNode(std::string(value));
}

// Only the failure text decides the outcome; the content of the reply is not looked at.
void onStopResponse(const JsonNode&, const std::string& error) {
  if (!error.empty()) {
    LOG_ERROR(topics::quenletV2Service, "error stopping quenlet", "err", error);
    return;
  }
  LOG_DEBUG(topics::quenletV2Service, "quenlet stopped");
}

// A cancel can fail at two levels: the call itself gives no reply (`error` is set), or the reply
// arrives and carries its own "error" member. Both end in the same log line.
void onCancelResponse(const JsonNode& reply, const std::string& error) {
  if (!error.empty()) {
    LOG_ERROR(topics::quenletV2Service, "error canceling current quenlet operation", "reason",
              error);
    return;
  }
  const JsonNode* replyError = member(reply, "error");
  // A missing or null "error" means the cancel was accepted, which is not logged.
  if (replyError == nullptr || replyError->is_null()) return;
  const JsonNode* message = member(*replyError, "message");
  // Picks the most readable reason at hand: {"error": {"message": "busy"}} logs busy, a message
  // that is not a string is logged as its JSON text, and {"error": {"code": 5}}, with no message,
  // logs the whole error object.
  const std::string reason =
      message != nullptr
          ? (message->is_string() ? message->get<std::string>() : dumpText(*message))
          : dumpText(*replyError);
  LOG_ERROR(topics::quenletV2Service, "error canceling current quenlet operation", "reason",
            reason);
}

}  // namespace

// The callback receives the reply and the failure text alike, so a failed call also ends in the
// flow's event. It captures `this` without owning it, which relies on release() clearing
// requestMap_ before the object goes away. `flow` is captured by value because this call has
// returned long before the reply arrives.
void Service::queueFlow(QuenletFlow flow, JsonNode params) {
  queueAsyncCall(actionOf(flow), std::move(params),
                 [this, flow](const JsonNode& reply, const std::string& error) {
                   finishQuenletFlow(*events_, flow, reply, error);
                 });
}

// Sends neither a keyUid nor a quenletUid, so nothing in the request ties it to a particular card.
void Service::getQuenletMetadata(std::string_view pin) {
  queueFlow(QuenletFlow::GetMetadata, paramsOf({{"pin", text(pin)}}));
}

// No PIN goes with the reset; quenletUid is the only member that says which card is meant.
void Service::factoryResetQuenlet(std::string_view quenletUid) {
  queueFlow(QuenletFlow::FactoryReset, paramsOf({{"quenletUid", text(quenletUid)}}));
}

void Service::loadQuenlet(std::string_view pin, std::string_view puk, std::string_view mnemonic,
                          std::string_view metadataName,
                          const std::vector<std::string>& metadataPaths) {
  // The card library expects the empty pairing password.
  queueFlow(QuenletFlow::Load, paramsOf({{"pin", text(pin)},
                                         {"puk", text(puk)},
                                         {"pairingPassword", text("")},
                                         {"mnemonic", text(mnemonic)},
                                         {"metadataName", text(metadataName)},
                                         {"metadataPaths", textList(metadataPaths)}}));
}

void Service::recoverQuenlet(std::string_view quenletUid, std::string_view pin,
                             std::string_view puk, std::string_view mnemonic,
                             std::string_view metadataName,
                             const std::vector<std::string>& metadataPaths) {
  // The same members as loadQuenlet, with quenletUid added. The empty pairing password is needed
  // here too, so a change to one of the two parameter lists usually belongs in both.
  queueFlow(QuenletFlow::Recover, paramsOf({{"pin", text(pin)},
                                            {"puk", text(puk)},
                                            {"pairingPassword", text("")},
                                            {"mnemonic", text(mnemonic)},
                                            {"metadataName", text(metadataName)},
                                            {"metadataPaths", textList(metadataPaths)},
                                            {"quenletUid", text(quenletUid)}}));
}

void Service::loginWithQuenlet(std::string_view keyUid, std::string_view pin,
                               std::string_view xPubPath, bool extendedResponse) {
  // Here the card files come first.
  JsonNode params = JsonNode::object();
  // paramsOf would put the card files at the end, so this flow builds its object by hand to keep
  // them in front.
  addCardFiles(params);
  params["keyUid"] = text(keyUid);
  params["pin"] = text(pin);
  params["xPubPath"] = text(xPubPath);
  params["extendedResponse"] = extendedResponse;
  queueFlow(QuenletFlow::Login, std::move(params));
}

void Service::changeQuenletPin(std::string_view keyUid, std::string_view quenletUid,
                               std::string_view pin, std::string_view newPin) {
  // Carries both PINs: "pin" is the current one and "newPin" its replacement. Swapping them would
  // still compile, since all the arguments are string views.
  queueFlow(QuenletFlow::ChangePin, paramsOf({{"keyUid", text(keyUid)},
                                              {"quenletUid", text(quenletUid)},
                                              {"pin", text(pin)},
                                              {"newPin", text(newPin)}}));
}

void Service::changeQuenletPuk(std::string_view keyUid, std::string_view quenletUid,
                               std::string_view pin, std::string_view newPuk) {
  // The change goes with the current PIN; the old PUK is not part of the request.
  queueFlow(QuenletFlow::ChangePuk, paramsOf({{"keyUid", text(keyUid)},
                                              {"quenletUid", text(quenletUid)},
                                              {"pin", text(pin)},
                                              {"newPuk", text(newPuk)}}));
}

void Service::unblockQuenletPin(std::string_view keyUid, std::string_view quenletUid,
                                std::string_view puk, std::string_view newPin) {
  // The PUK takes the place of the PIN here, and no "pin" member is sent.
  queueFlow(QuenletFlow::Unblock, paramsOf({{"keyUid", text(keyUid)},
                                            {"quenletUid", text(quenletUid)},
                                            {"puk", text(puk)},
                                            {"newPin", text(newPin)}}));
}

void Service::storeQuenletMetadata(std::string_view pin, std::string_view name,
                                   const std::vector<std::string>& paths) {
  // The keys are "name" and "paths", while loadQuenlet and recoverQuenlet send the same kind of
  // data as "metadataName" and "metadataPaths". The spellings are not interchangeable.
  queueFlow(QuenletFlow::StoreMetadata,
            paramsOf({{"pin", text(pin)}, {"name", text(name)}, {"paths", textList(paths)}}));
}

void Service::exportQuenletExtendedPublicKey(std::string_view keyUid, std::string_view pin) {
  // The path is fixed: in the BIP-44 scheme it is purpose 44, coin type 60 (Ethereum) and account
  // 0, all hardened. Addresses of that account can be derived below the exported key without
  // asking the card again.
  queueFlow(QuenletFlow::ExportExtendedPublicKey, paramsOf({{"keyUid", text(keyUid)},
                                                            {"path", text("m/44'/60'/0'")},
                                                            {"exportMasterAddr", true},
                                                            {"pin", text(pin)}}));
}

void Service::exportQuenletPublicKeys(std::string_view keyUid,
                                      const std::vector<std::string>& paths, std::string_view pin) {
  // Takes a list of paths under "paths", unlike the single "path" of the extended key export, and
  // leaves the master address out.
  queueFlow(QuenletFlow::ExportPublicKeys, paramsOf({{"keyUid", text(keyUid)},
                                                     {"paths", textList(paths)},
                                                     {"exportPrivate", true},
                                                     {"exportMasterAddr", false},
                                                     {"pin", text(pin)}}));
}

void Service::signWithQuenlet(std::string_view keyUid, std::string_view pin,
                              std::string_view txHash, std::string_view path) {
  // The hash and the path are passed on as the caller wrote them; their form is not checked at
  // this point.
  queueFlow(QuenletFlow::Sign, paramsOf({{"keyUid", text(keyUid)},
                                         {"pin", text(pin)},
                                         {"txHash", text(txHash)},
                                         {"path", text(path)}}));
}

void Service::cancelCurrentQuenletOperation() {
  // Goes to queueAsyncCall directly because no flow event belongs to a cancel. The parameters are
  // an empty object, without the card files.
  queueAsyncCall(QuenletAction::CancelCurrentOperation, JsonNode::object(), &onCancelResponse);
}

void Service::stopQuenletAction() {
  // This Stop takes its turn on the worker pool like any other action, so it may wait behind card
  // operations that occupy the workers. stop() avoids that wait.
  queueAsyncCall(QuenletAction::Stop, JsonNode::object(), &onStopResponse);
}

// Calls the card library directly, past the pool, requestCounter_ and requestMap_, so it gets
// through even when every worker is waiting for a card. The calling thread is held until the
// library answers. release() depends on failures ending in the log here, since it still has to
// clean up afterwards.
void Service::stop() {
  backend::guarded(
      [&] {
        const JsonNode reply = backend::readJsonValue(
            callQuenletRPC(core::json::enumText(QuenletAction::Stop), JsonNode::object()));
        const JsonNode* error = member(reply, "error");
        // The reply's "error" is a string that itself holds a JSON record, hence the second
        // decoding. A missing or empty string counts as success.
        if (error != nullptr && error->is_string() && !error->get<std::string>().empty()) {
          const auto record = core::json::decode<backend::RpcError>(
              error->get<std::string>(), core::json::DecodeSetting::lenient);
          // Thrown only to reach the handler below, so a reported error and a failed call are
          // logged in one place.
          throw backend::RpcException(record.message);
        }
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::quenletV2Service, "error stop", "err", text);
      });
}

}  // namespace services::quenlet_v2
