#pragma once

#include <atomic>

#include "dotherside.h"

namespace app {

// The process-wide quitting flag: set once, never cleared. While it is set, the
// signal callbacks, task results and timer tasks deliver nothing.
extern std::atomic<bool> appClosing;

// Sets the quitting flag (an atomic exchange); true when it was set already.
bool setAppClosing();

// The receivers of the two signal callbacks, set by start-up just before the
// callbacks are registered and emptied first thing at shutdown (UI thread).
void setSignalReceivers(DosQObject* signalsManager, DosQObject* quenletService);
void clearSignalReceivers();

// Registered with the backend and the card library; called on their threads.
// They only queue the text for the receiver's slot on the UI thread.
extern "C" void signalCallback(const char* signalJson);
extern "C" void quenletSignalCallback(const char* signalJson);

}  // namespace app
