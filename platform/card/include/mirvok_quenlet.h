/* C interface of the smart-card library (libmirvok-quenlet-qt.so).
 *
 * QuenletCallRPC takes one JSON-RPC request text and blocks until the card
 * has answered; its reply, like every text of the backend library, is
 * released with Free. Card events arrive through the signal callback, from a
 * thread of the library. */
#pragma once

#if defined(__GNUC__)
#define QUENLET_EXPORT __attribute__((visibility("default")))
#else
#define QUENLET_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*QuenletSignalCallback)(const char* signalJson);

QUENLET_EXPORT void Free(void* text);
QUENLET_EXPORT char* QuenletCallRPC(const char* request);
QUENLET_EXPORT void QuenletSetSignalEventCallback(QuenletSignalCallback callback);

#ifdef __cplusplus
}
#endif
