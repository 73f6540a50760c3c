/* An ordinary moc-compiled Qt class doing what the benchmarks do through the bridge, so
 * that both run side by side in one process. Benchmarks only. */
#ifndef MIRVOK_BENCH_PEER_H
#define MIRVOK_BENCH_PEER_H

#ifdef __cplusplus
extern "C" {
#endif

/* A QObject (usable wherever the bridge takes an object handle) with the slots
 * "int add(int,int)" and "void onAsyncResult(QString)". */
void* mocpeer_create(void);
void mocpeer_delete(void* peer);
/* The event loop is asked to exit once count more results have arrived. */
void mocpeer_expect(void* peer, int count);
int mocpeer_received(void* peer);
/* Any thread: queues onAsyncResult(payload) on the peer's thread. */
void mocpeer_post(void* peer, const char* payload);

#ifdef __cplusplus
}
#endif

#endif
