#pragma once

#include "dotherside.h"

namespace app {

// The receivers of the two signal callbacks, set by start-up just before the
// callbacks are registered and emptied first thing at shutdown (UI thread).
void setSignalReceivers(DosQObject* signalsManager, DosQObject* quenletService);
void clearSignalReceivers();

// Registered with the backend and the card library; called on their threads.
// They only queue the text for the receiver's slot on the UI thread.
extern "C" void signalCallback(const char* signalJson);
extern "C" void quenletSignalCallback(const char* signalJson);

}  // namespace app
