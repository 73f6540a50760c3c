/* C interface of the smart-card library (libmirvok-quenlet-qt.so).
 *
 * QuenletCallRPC takes one JSON-RPC request text ({"id", "method":
 * "quenlet.<Action>", "params": [{...}]}) and blocks until the card has
 * answered; it may be called from several threads at once. Its reply, like
 * every text of the backend library, is released with Free. Card events
 * ({"type": "status-changed" | "channel-state-changed", "event": {...}})
 * arrive through the signal callback, from a thread of the library. */
#pragma once

#include <stdint.h>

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

/* Test hooks of the stand-in; the client never calls them. `action` is the
 * part of the method after "quenlet.". */

/* Puts a card into the reader, described as JSON: {"instanceUID" (hex; random
 * when absent), "version", "quenlet" (false: a card that is not one),
 * "pairingSlots" (1 to 16, default 5), "freeSlots" (default: all), and for a
 * card with a key "mnemonic", "pin" (6 digits), "puk" (12 digits),
 * "pinAttempts", "pukAttempts", "name", "paths"}. 0 when inserted, -1 for a
 * description it refuses (the reader is left as it was). */
QUENLET_EXPORT int standin_card_insert(const char* cardJson);
/* Gives the inserted card, which holds a key, this PUK of twelve digits (a
 * test that loaded a card through the client unblocks it with a PUK it
 * knows). 0 when set, -1 otherwise. */
QUENLET_EXPORT int standin_card_set_puk(const char* puk);
QUENLET_EXPORT void standin_card_remove(void);
QUENLET_EXPORT void standin_card_set_reader(int present);
QUENLET_EXPORT void standin_card_set_pcsc(int available);
/* Forces one of the library's state texts (as "connection-error" or
 * "internal-error"): every action fails with it until a null or empty state
 * clears it. -1 for a text that is not a library state. */
QUENLET_EXPORT int standin_card_force_state(const char* state);
/* The next call of `action` returns `reply` unchanged (null: a null pointer). */
QUENLET_EXPORT void standin_card_script_reply(const char* action, const char* reply);
/* The next reply of `action` is returned `milliseconds` later. */
QUENLET_EXPORT void standin_card_delay_reply(const char* action, int64_t milliseconds);
/* Hands `signalJson` to the signal callback from the library's thread. */
QUENLET_EXPORT void standin_card_emit_signal(const char* signalJson);
/* Blocks until every queued signal has been delivered. */
QUENLET_EXPORT void standin_card_wait_idle(void);
/* How many actions wait for a card right now. */
QUENLET_EXPORT int standin_card_waiting(void);
/* The status event object ({state, quenletInfo, quenletStatus, metadata}). */
QUENLET_EXPORT char* standin_card_status(void);
/* Starts (1) or stops (0) recording the requests; off at start. */
QUENLET_EXPORT void standin_card_record_calls(int on);
/* The requests recorded: a JSON array of request texts in which PINs, PUKs,
 * phrases and pairing passwords read as their fingerprint, "sha256:" and the
 * digest of the text (empty ones stay empty). */
QUENLET_EXPORT char* standin_card_calls(void);
/* Back to a reader with PC/SC and no card: scripts, delays, recorded calls
 * and forced states are forgotten; waiting actions end with "stopped". */
QUENLET_EXPORT void standin_card_reset(void);

#ifdef __cplusplus
}
#endif
