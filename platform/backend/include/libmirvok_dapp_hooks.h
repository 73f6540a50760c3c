/* Test hooks of the stand-in's dApp connector: what a dApp asks of the wallet, as a real
 * dApp would through the backend. The client never calls them. */
#ifndef LIBMIRVOK_DAPP_HOOKS_H
#define LIBMIRVOK_DAPP_HOOKS_H

#include "libmirvok.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A request of the logged-in profile's WalletConnect session `topic` (requestJson: any JSON
 * text, passed on unread): filed as pending and announced as "connector.wcSessionRequest"
 * {topic, requestId, requestJson}. The request's integer id, 0 when refused (no such session,
 * text that is not JSON, 256 requests pending). */
MIRVOK_EXPORT int64_t standin_wc_session_request(const char* topic, const char* requestJson);
/* A dApp's request, kind "accounts", "transaction" or "sign", with the JSON object {url, name,
 * iconUrl, clientId} and for a transaction {chainId (integer), txArgs (text)}, for a signature
 * {challenge, address, method}: filed as pending and announced as "connector.sendRequestAccounts",
 * "connector.sendTransaction" or "connector.Sign" with the request id in decimal. The id, 0 when
 * refused. */
MIRVOK_EXPORT int64_t standin_dapp_request(const char* kind, const char* requestJson);

#ifdef __cplusplus
}
#endif

#endif
