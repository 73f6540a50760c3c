#pragma once

#include <atomic>

namespace dispatch {

// Set once something of the program asked the application to quit; cleared only by tests that
// run one client after another in a process.
extern std::atomic<bool> quitBegun;

// Marks that quitting began and asks the application's event loop to end (queued, so a loop
// that has not started yet ends at once); the ordered shutdown that follows the loop carries out
// what the user asked for, logs out and releases everything. The caller logs why. Any thread.
void quitApplication();

}  // namespace dispatch
