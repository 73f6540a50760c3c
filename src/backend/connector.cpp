/*
 * Reports a refused request by handing one shared helper the method name that fits the kind of
 * request.
 */
#include "backend/connector.h"

#include <string_view>

#include "backend/rpc.h"

namespace backend {

namespace {

bool reject(std::string_view method, const RejectedRequest* request) {
  // Stays null without a record, so the parameter array holds one element either way: [null] or
  // [{"requestId": ...}].
  JsonNode object = nullptr;
  if (request) object = JsonNode{{"requestId", request->requestId}};
  return !callPrivateRPC(method, JsonNode::array({object})).error;
}

}  // namespace

bool connectorRequestAccountsRejected(const RejectedRequest* request) {
  return reject("connector_requestAccountsRejected", request);
}

bool connectorSendTransactionRejected(const RejectedRequest* request) {
  return reject("connector_sendTransactionRejected", request);
}

bool connectorSignRejected(const RejectedRequest* request) {
  return reject("connector_signRejected", request);
}

}  // namespace backend
