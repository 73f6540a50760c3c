// The library's C exports: the RPC entry point, the signal callback, Free and
// the test hooks.
#include <chrono>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "crypto.h"
#include "mirvok_quenlet.h"
#include "named_queues.h"
#include "simulator.h"
#include "worker.h"

namespace quenlet {
namespace {

using standin::toCText;

// Stripped to get the action: "quenlet.Login" becomes "Login", the name used by handlerOf(), the
// scripts and the delays.
constexpr const char* methodPrefix = "quenlet.";
// Beyond this many entries the oldest is dropped for each new one, so a long recording keeps the
// latest calls.
constexpr std::size_t maxRecorded = 256;

// The mutex guards recording and calls; hold it to touch either.
struct Hooks {
  standin::NamedQueues<standin::Scripted> replies;
  standin::NamedQueues<std::int64_t> delays;
  std::mutex mutex;
  bool recording = false;
  std::deque<std::string> calls;
};

Hooks& hooks() {
  // Allocated once and not deleted, so a call from another thread during process exit still finds
  // it alive.
  static auto* instance = new Hooks;
  return *instance;
}

// The match is exact and case-sensitive. A new parameter that carries a secret has to be added
// here, or record() keeps it as plain text.
bool isSecretMember(std::string_view key) {
  return key == "pin" || key == "puk" || key == "newPin" || key == "newPuk" || key == "mnemonic" ||
         key == "pairingPassword";
}

// The request as recorded: unchanged, unless its parameters hold a secret, which the record
// keeps as its fingerprint.
void record(const std::string& text, const Json* request) {
  // A null request means the text was not a JSON object; a fixed marker is then stored instead of
  // the text, since its secrets could not be found and masked.
  auto& state = hooks();
  {
    std::lock_guard lock(state.mutex);
    // The lock is released after this test so the masking runs without it. A call that passed the
    // test may still be stored just after recording is switched off.
    if (!state.recording) return;
  }
  std::string entry = request == nullptr ? std::string("<unreadable request>") : text;
  if (request != nullptr && request->contains("params") && (*request)["params"].is_array()) {
    Json masked = *request;
    bool hidden = false;
    // Looks at the direct members of each object in params; members nested deeper are not
    // examined.
    for (auto& params : masked["params"]) {
      if (!params.is_object()) continue;
      for (auto& [key, value] : params.items()) {
        // An empty secret stays as it is, so the record still shows that none was given.
        if (!isSecretMember(key) || (value.is_string() && value.get<std::string>().empty()))
          continue;
        // Values that are not strings are fingerprinted from their JSON text, so a PIN sent as a
        // number is hidden too.
        value =
            standin::secretFingerprint(value.is_string() ? value.get<std::string>() : value.dump());
        hidden = true;
      }
    }
    // Serialized again only if something was hidden; otherwise the entry keeps the exact text of
    // the request.
    if (hidden) entry = masked.dump();
  }
  std::lock_guard lock(state.mutex);
  if (state.calls.size() >= maxRecorded) state.calls.pop_front();
  state.calls.push_back(std::move(entry));
}

// Result and error are both present in each reply, with null in the one that does not apply.
Json reply(const Json& id, Json result, Json error) {
  return Json{
      {"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}, {"error", std::move(error)}};
}

Json errorReply(const Json& id, int code, const std::string& message) {
  return reply(id, nullptr, Json{{"code", code}, {"message", message}});
}

std::string answer(const std::string& text) {
  // Parses without exceptions: bad text gives a discarded value, which is answered with -32700.
  Json request = Json::parse(text, nullptr, false);
  if (request.is_discarded() || !request.is_object()) {
    record(text, nullptr);
    return errorReply(0, -32700, "parse error").dump();
  }
  record(text, &request);
  // An id that is missing or neither an integer nor a string is answered as 0.
  Json id = 0;
  if (auto it = request.find("id");
      it != request.end() && (it->is_number_integer() || it->is_string()))
    id = *it;
  const std::string method = standin::stringMember(request, "method");
  if (method.rfind(methodPrefix, 0) != 0)
    return errorReply(id, -32601, "method not found: " + method).dump();
  const std::string action = method.substr(std::string_view(methodPrefix).size());
  Json params = Json::object();
  // Only the first element of params is used. If it is missing or not an object, the action runs
  // with empty parameters and its own checks decide.
  if (auto it = request.find("params");
      it != request.end() && it->is_array() && !it->empty() && (*it)[0].is_object())
    params = (*it)[0];

  // Stop and cancel bypass perform(), which would wait for a card. They must be able to run while
  // another thread is waiting there, since they are what ends that wait.
  if (action == "Stop") {
    simulator().stop();
    return Json{{"error", nullptr}}.dump();
  }
  if (action == "CancelCurrentOperation") {
    simulator().cancel();
    return reply(id, nullptr, nullptr).dump();
  }
  try {
    return reply(id, simulator().perform(action, params), nullptr).dump();
  } catch (const UnknownAction&) {
    return errorReply(id, -32601, "method not found: " + method).dump();
  } catch (const CardError& error) {
    // Other exceptions pass through to QuenletCallRPC, which reports them as -32603.
    return errorReply(id, -32000, error.what()).dump();
  }
}

// The action's name, for scripts and delays; empty when the request has none.
std::string actionOf(const std::string& text) {
  // Unreadable text also ends in the empty name, because a discarded value is not an object.
  Json request = Json::parse(text, nullptr, false);
  if (!request.is_object()) return {};
  const std::string method = standin::stringMember(request, "method");
  return method.rfind(methodPrefix, 0) == 0 ? method.substr(std::string_view(methodPrefix).size())
                                            : std::string();
}

}  // namespace
}  // namespace quenlet

using namespace quenlet;

extern "C" {

QUENLET_EXPORT void Free(void* text) {
  std::free(text);
}

// Takes any delay and scripted reply queued for the action, then either records the call and uses
// the script or lets answer() run it on the simulator. No exception may leave through the C
// interface, so failures become an error reply or null.
QUENLET_EXPORT char* QuenletCallRPC(const char* request) {
  try {
    const std::string text = standin::arg(request);
    const std::string action = actionOf(text);
    const auto delay = hooks().delays.take(action);
    std::optional<standin::Scripted> scripted = hooks().replies.take(action);
    std::string out;
    if (scripted) {
      Json parsed = Json::parse(text, nullptr, false);
      // A scripted call never reaches answer(), so it is recorded here; the simulator's state does
      // not change.
      record(text, parsed.is_object() ? &parsed : nullptr);
    } else {
      out = answer(text);
    }
    // Sleeps after the action has finished and released the simulator's lock, so a delayed reply
    // does not hold up other calls. Zero and negative delays are ignored.
    if (delay && *delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(*delay));
    if (scripted) return scripted->isNull ? nullptr : toCText(scripted->text);
    return toCText(out);
  } catch (const std::exception& error) {
    return toCText(errorReply(0, -32603, std::string("internal error: ") + error.what()).dump());
  } catch (...) {
    return nullptr;
  }
}

QUENLET_EXPORT void QuenletSetSignalEventCallback(QuenletSignalCallback callback) {
  standin::worker().setCallback(callback);
}

// Returns 0 when the card is inserted and -1 when the description is rejected or something throws.
QUENLET_EXPORT int standin_card_insert(const char* cardJson) {
  try {
    Json description = Json::parse(standin::arg(cardJson), nullptr, false);
    return simulator().insert(description) ? 0 : -1;
  } catch (...) {
    return -1;
  }
}

QUENLET_EXPORT int standin_card_set_puk(const char* puk) {
  try {
    return simulator().setPuk(standin::arg(puk)) ? 0 : -1;
  } catch (...) {
    return -1;
  }
}

QUENLET_EXPORT void standin_card_remove(void) {
  try {
    simulator().remove();
  } catch (...) {
  }
}

QUENLET_EXPORT void standin_card_set_reader(int present) {
  try {
    simulator().setReader(present != 0);
  } catch (...) {
  }
}

QUENLET_EXPORT void standin_card_set_pcsc(int available) {
  try {
    simulator().setPcsc(available != 0);
  } catch (...) {
  }
}

// An empty state lifts the forced one; a name outside libraryStates() returns -1 and changes
// nothing.
QUENLET_EXPORT int standin_card_force_state(const char* state) {
  try {
    return simulator().forceState(standin::arg(state)) ? 0 : -1;
  } catch (...) {
    return -1;
  }
}

// A null reply is itself a script: the call it is used for returns a null pointer instead of text.
QUENLET_EXPORT void standin_card_script_reply(const char* action, const char* reply) {
  try {
    hooks().replies.push(standin::arg(action),
                         standin::Scripted{reply == nullptr, standin::arg(reply), false});
  } catch (...) {
  }
}

QUENLET_EXPORT void standin_card_delay_reply(const char* action, int64_t milliseconds) {
  try {
    hooks().delays.push(standin::arg(action), milliseconds);
  } catch (...) {
  }
}

QUENLET_EXPORT void standin_card_emit_signal(const char* signalJson) {
  try {
    standin::worker().emitSignal(standin::arg(signalJson));
  } catch (...) {
  }
}

QUENLET_EXPORT void standin_card_wait_idle(void) {
  standin::worker().waitIdle();
}

// The number of actions now blocked for want of a card, so a test can tell that its call has
// reached the wait before it inserts one.
QUENLET_EXPORT int standin_card_waiting(void) {
  try {
    return simulator().waiting();
  } catch (...) {
    return 0;
  }
}

QUENLET_EXPORT char* standin_card_status(void) {
  try {
    return toCText(simulator().status().dump());
  } catch (...) {
    return nullptr;
  }
}

// Switching off keeps the entries recorded so far; only standin_card_reset() empties them.
QUENLET_EXPORT void standin_card_record_calls(int on) {
  std::lock_guard lock(hooks().mutex);
  hooks().recording = on != 0;
}

QUENLET_EXPORT char* standin_card_calls(void) {
  try {
    Json calls = Json::array();
    {
      // The lock covers only the copying; the array is serialized after it is released.
      std::lock_guard lock(hooks().mutex);
      for (const auto& call : hooks().calls) calls.push_back(call);
    }
    return toCText(calls.dump());
  } catch (...) {
    return nullptr;
  }
}

QUENLET_EXPORT void standin_card_reset(void) {
  try {
    // The simulator goes first because its reset releases actions that wait for a card. Queued
    // signals are then cleared and the worker is left to settle before scripts, delays and records
    // are dropped.
    simulator().reset();
    standin::worker().clear();
    standin::worker().waitIdle();
    hooks().replies.clear();
    hooks().delays.clear();
    std::lock_guard lock(hooks().mutex);
    hooks().recording = false;
    hooks().calls.clear();
  } catch (...) {
  }
}

}  // extern "C"
