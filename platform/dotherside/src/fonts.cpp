// Fontconfig reads and parses its whole configuration the first time anything asks it for a
// font: milliseconds inside the first window's first text. The application starts that on a
// thread of its own as soon as it is made; what needs fonts waits for it first, so that Qt
// finds the configuration made and everything the thread wrote is seen before it is used.

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <system_error>
#include <thread>

#include "internal.h"

namespace dos {

namespace {

// Joined at the latest when the process's statics go.
struct FontSetUp {
  std::mutex mutex;
  std::thread thread;    // guarded by mutex
  bool started = false;  // for the application of now; guarded by mutex
  bool used = false;     // something asked for fonts since; guarded by mutex

  // Once Qt has asked for fonts, its font database releases fontconfig's configuration when
  // the application goes. An application that never did (or a process that never deletes its
  // application) would leave behind what the early set-up made, fontconfig keeping it for the
  // process: release it here, where nothing of Qt holds any of it.
  void finishLocked() {
    if (thread.joinable()) thread.join();
    if (started && !used) FcFini();
    started = false;
    used = false;
  }
  ~FontSetUp() { finishLocked(); }
};

FontSetUp& fontSetUp() {
  static FontSetUp state;
  return state;
}

}  // namespace

void startFontSetUp() {
  FontSetUp& state = fontSetUp();
  std::lock_guard lock(state.mutex);
  if (state.thread.joinable()) return;
  try {
    state.thread = std::thread([] { FcInit(); });
    state.started = true;
    state.used = false;
  } catch (const std::system_error&) {
    // No thread: Qt sets fontconfig up itself when it first needs a font.
  }
}

void awaitFontSetUp(bool forFonts) {
  FontSetUp& state = fontSetUp();
  std::lock_guard lock(state.mutex);
  if (state.thread.joinable()) state.thread.join();
  if (forFonts) state.used = true;
}

void endFontSetUp() {
  FontSetUp& state = fontSetUp();
  std::lock_guard lock(state.mutex);
  state.finishLocked();
}

}  // namespace dos
