/*
 * Keeps the process-wide state through which a test steers the library's calls: queued replies,
 * queued delays, and the names whose calls are held. The C functions at the end fill that state,
 * and the answer template in hooks.h consults it for each export, in the order hold, delay,
 * scripted reply. Held calls and the test waiting for them share one mutex and one condition
 * variable, so a change to the names or to the count of waiting calls has to notify all waiters.
 */
#include "hooks/hooks.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "libmirvok.h"
#include "named_queues.h"
#include "redact.h"
#include "worker.h"

namespace standin {

namespace {

struct HookState {
  NamedQueues<Scripted> scripts;
  NamedQueues<std::int64_t> delays;  // milliseconds
};

HookState& hookState() {
  // Allocated and never deleted, so a thread still inside a call while the process exits doesn't
  // find the state destroyed.
  static auto* state = new HookState;
  return *state;
}

}  // namespace

std::optional<Scripted> takeScripted(std::string_view name) {
  return hookState().scripts.take(name);
}

void waitIfDelayed(std::string_view name) {
  // The delay leaves its queue before the sleep, so one queued delay slows one call.
  if (auto milliseconds = hookState().delays.take(name))
    std::this_thread::sleep_for(std::chrono::milliseconds(*milliseconds));
}

void scriptReply(std::string_view name, Scripted reply) {
  hookState().scripts.push(name, std::move(reply));
}

void holdIfAsked(std::string_view exportName) {
  // The environment is read at the first call and kept, so setting the variable later in the
  // process has no effect.
  static const std::string& held = *new std::string([] {
    const char* name = std::getenv("MIRVOK_STANDIN_HOLD");
    return std::string(name != nullptr ? name : "");
  }());
  if (held.empty() || exportName != held) return;
  static auto* mutex = new std::mutex;
  static auto* never = new std::condition_variable;
  std::unique_lock lock(*mutex);
  // The predicate is always false, so even a spurious wake-up goes back to waiting.
  never->wait(lock, [] { return false; });
}

namespace {

// The names whose calls wait, and how many calls wait now.
struct Holds {
  std::mutex mutex;
  std::condition_variable changed;
  // Guarded by the mutex, as is the count below. A name may be in here twice; releasing clears the
  // whole list, so that does no harm.
  std::vector<std::string> names;
  int waiting = 0;
};

Holds& holds() {
  static auto* state = new Holds;
  return *state;
}

}  // namespace

void waitIfHeld(std::string_view name) {
  Holds& state = holds();
  std::unique_lock lock(state.mutex);
  const auto held = [&] {
    return std::find(state.names.begin(), state.names.end(), name) != state.names.end();
  };
  if (!held()) return;
  ++state.waiting;
  // Wakes standin_wait_held, which waits on this same condition variable for the count to rise.
  state.changed.notify_all();
  state.changed.wait(lock, [&] { return !held(); });
  --state.waiting;
  state.changed.notify_all();
}

void releaseHeld() {
  Holds& state = holds();
  std::lock_guard lock(state.mutex);
  state.names.clear();
  state.changed.notify_all();
}

void resetHooks() {
  releaseHeld();
  hookState().scripts.clear();
  hookState().delays.clear();
  setRecording(false);
  resetRpcCallCounts();
}

}  // namespace standin

extern "C" {

// A null reply scripts a null result, which differs from an empty string: answer then returns a
// null pointer instead of text.
MIRVOK_EXPORT void standin_script_reply(const char* name, const char* reply) {
  try {
    standin::scriptReply(standin::arg(name),
                         standin::Scripted{reply == nullptr, standin::arg(reply), false});
  } catch (...) {
  }
}

MIRVOK_EXPORT void standin_script_error(const char* name, int64_t code, const char* message) {
  try {
    // The id is filled in from the request when the reply is given.
    standin::Json reply = {{"jsonrpc", "2.0"},
                           {"id", nullptr},
                           {"error", {{"code", code}, {"message", standin::arg(message)}}}};
    standin::scriptReply(standin::arg(name), standin::Scripted{false, reply.dump(), true});
  } catch (...) {
  }
}

MIRVOK_EXPORT void standin_delay_next(const char* name, int64_t milliseconds) {
  try {
    // Kept between 0 and 10000 ms: -5 queues 0, and 60000 queues 10000.
    standin::hookState().delays.push(standin::arg(name),
                                     std::clamp<std::int64_t>(milliseconds, 0, 10000));
  } catch (...) {
  }
}

MIRVOK_EXPORT void standin_hold_calls(const char* name) {
  try {
    standin::Holds& state = standin::holds();
    std::lock_guard lock(state.mutex);
    state.names.push_back(standin::arg(name));
  } catch (...) {
  }
}

MIRVOK_EXPORT void standin_release_held(void) {
  standin::releaseHeld();
}

// Returns 1 once at least count calls are held, or 0 when the time runs out first. A negative time
// counts as 0, which checks the count without waiting.
MIRVOK_EXPORT int standin_wait_held(int count, int64_t milliseconds) {
  standin::Holds& state = standin::holds();
  std::unique_lock lock(state.mutex);
  return state.changed.wait_for(lock, std::chrono::milliseconds(std::max<int64_t>(0, milliseconds)),
                                [&] { return state.waiting >= count; })
             ? 1
             : 0;
}

MIRVOK_EXPORT void standin_emit_signal(const char* signalJson) {
  try {
    standin::worker().emitSignal(standin::arg(signalJson));
  } catch (...) {
  }
}

MIRVOK_EXPORT void standin_wait_idle(void) {
  standin::worker().waitIdle();
}

MIRVOK_EXPORT void standin_busy_time(int64_t* sum_ns, int64_t* wall_ns, int reset) {
  // The totals are fetched, and reset if asked, even when both pointers are null; a caller passes
  // null for a figure it doesn't need.
  const standin::BusyTime busy = standin::busyTime(reset != 0);
  if (sum_ns != nullptr) *sum_ns = busy.sumNs;
  if (wall_ns != nullptr) *wall_ns = busy.wallNs;
}

MIRVOK_EXPORT char* standin_secret_fingerprint(const char* secret) {
  try {
    return standin::toCText(standin::secretFingerprint(standin::arg(secret)));
  } catch (...) {
    return nullptr;
  }
}

}  // extern "C"
