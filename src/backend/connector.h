#pragma once

// The connector's three refusals of a dApp's pending request. Each sends one object with the
// request's id (null when no record is given) and is true when the reply carries no error;
// a failing call raises as callPrivateRPC does.

#include <string>

namespace backend {

struct RejectedRequest {
  std::string requestId;
};

using RejectRpc = bool (*)(const RejectedRequest* request);

bool connectorRequestAccountsRejected(const RejectedRequest* request);
bool connectorSendTransactionRejected(const RejectedRequest* request);
bool connectorSignRejected(const RejectedRequest* request);

}  // namespace backend
