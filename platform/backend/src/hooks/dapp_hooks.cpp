// A dApp's requests played by a test: filed with the connector as the backend files what a
// dApp sends (wallet/connector_methods.cpp).
#include "libmirvok_dapp_hooks.h"
#include "text.h"
#include "wallet/connector_store.h"

extern "C" {

MIRVOK_EXPORT int64_t standin_wc_session_request(const char* topic, const char* requestJson) {
  try {
    return standin::fileSessionRequest(standin::arg(topic), standin::arg(requestJson));
  } catch (const std::exception&) {
    return 0;
  }
}

MIRVOK_EXPORT int64_t standin_dapp_request(const char* kind, const char* requestJson) {
  try {
    const standin::Json request = standin::Json::parse(standin::arg(requestJson), nullptr, false);
    if (request.is_discarded() || !request.is_object()) return 0;
    return standin::fileDappRequest(standin::arg(kind), request);
  } catch (const std::exception&) {
    return 0;
  }
}

}  // extern "C"
