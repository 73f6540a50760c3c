#pragma once

#include <chrono>

namespace app {

// How long after the event loop starts the warm-up begins: the first frame is drawn by then,
// and nobody has typed a password yet.
inline constexpr std::chrono::milliseconds kWarmUpDelay{300};

// Readies, once per process and while the login screen waits for the password, what the first
// login would otherwise make on its own path: the meta-objects of the program's classes, the
// URL library the update check parses its link with, and a grown heap on the UI thread whose
// pages are already touched. Each piece runs in its own turn of the event loop, so the screen
// stays live. Nothing is announced and nothing changes what the login does: a login that comes
// first makes each piece on first use as before. UI thread only; later calls do nothing.
void scheduleWarmUp();

}  // namespace app
