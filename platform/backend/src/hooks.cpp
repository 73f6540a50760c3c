/*
 * Keeps queues of scripted replies by name behind one mutex, and gives tests C functions that fill
 * them, emit signals, wait for the worker and fingerprint a secret. A scripted reply or error
 * joins the queue of its name, and takeScripted later hands the entries out one at a time, oldest
 * first. Signals bypass the queues and go straight to the worker.
 */
#include "hooks.h"

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>

#include "libmirvok.h"
#include "redact.h"
#include "worker.h"

namespace standin {

namespace {

struct HookState {
  std::mutex mutex;
  std::map<std::string, std::deque<Scripted>, std::less<>> scripts;
};

HookState& hookState() {
  static HookState state;
  return state;
}

}  // namespace

std::optional<Scripted> takeScripted(std::string_view name) {
  auto& state = hookState();
  std::lock_guard lock(state.mutex);
  auto it = state.scripts.find(name);
  // A name whose replies are used up keeps its empty queue, so it must count the same as a name
  // that was never scripted.
  if (it == state.scripts.end() || it->second.empty()) return std::nullopt;
  Scripted reply = std::move(it->second.front());
  it->second.pop_front();
  return reply;
}

void scriptReply(std::string_view name, Scripted reply) {
  auto& state = hookState();
  std::lock_guard lock(state.mutex);
  state.scripts[std::string(name)].push_back(std::move(reply));
}

void holdIfAsked(std::string_view exportName) {
  // Read from the environment once, on the first call; a later change of the variable has no
  // effect.
  static const std::string held = [] {
    const char* name = std::getenv("MIRVOK_STANDIN_HOLD");
    return std::string(name != nullptr ? name : "");
  }();
  if (held.empty() || exportName != held) return;
  static std::mutex mutex;
  static std::condition_variable never;
  std::unique_lock lock(mutex);
  // The predicate is constantly false, so a wake-up cannot end the wait: the calling thread stays
  // here for good. The mutex is this function's own, which leaves the script queues usable
  // meanwhile.
  never.wait(lock, [] { return false; });
}

void resetHooks() {
  {
    auto& state = hookState();
    std::lock_guard lock(state.mutex);
    state.scripts.clear();
  }
  setRecording(false);
}

}  // namespace standin

extern "C" {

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

MIRVOK_EXPORT void standin_emit_signal(const char* signalJson) {
  try {
    standin::worker().emitSignal(standin::arg(signalJson));
  } catch (...) {
  }
}

MIRVOK_EXPORT void standin_wait_idle(void) {
  standin::worker().waitIdle();
}

MIRVOK_EXPORT char* standin_secret_fingerprint(const char* secret) {
  try {
    return standin::toCText(standin::secretFingerprint(standin::arg(secret)));
  } catch (...) {
    return nullptr;
  }
}

}  // extern "C"
