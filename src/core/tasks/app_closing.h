#pragma once

#include <atomic>

namespace core::tasks {

// The process-wide quitting flag: set once, never cleared. While it is set, the
// signal callbacks, task results and timer tasks deliver nothing.
extern std::atomic<bool> appClosing;

// Sets the quitting flag (an atomic exchange); true when it was set already.
bool setAppClosing();

}  // namespace core::tasks
