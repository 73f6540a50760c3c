// The call recorder that tests read: off until a test turns it on, bounded, and
// never holding a secret in the clear (redact.h).
#include <deque>
#include <map>
#include <mutex>

#include "hooks/hooks.h"
#include "libmirvok.h"
#include "redact.h"

namespace standin {

namespace {

// A test that records more calls than this sees the latest ones.
constexpr std::size_t maxRecordedCalls = 10000;
// Method names counted apart; calls of further names count under "other".
constexpr std::size_t maxCountedMethods = 256;

struct Recorder {
  std::mutex mutex;
  bool on = false;
  std::deque<Json> calls;
  // By name, so that a call costs a lookup, not a walk through every name counted.
  std::map<std::string, std::int64_t, std::less<>> rpcCounts;
};

// Counts a JSON-RPC call; under the recorder's lock.
void countRpcCall(Recorder& state, std::string_view method) {
  auto counted = state.rpcCounts.find(method);
  if (counted == state.rpcCounts.end()) {
    const bool room = state.rpcCounts.size() < maxCountedMethods;
    counted = state.rpcCounts.try_emplace(room ? std::string(method) : std::string("other")).first;
  }
  ++counted->second;
}

Recorder& recorder() {
  static auto* instance = new Recorder;
  return *instance;
}

}  // namespace

void recordCall(std::string_view exportName, std::string_view method,
                std::initializer_list<const char*> args) {
  auto& state = recorder();
  {
    std::lock_guard lock(state.mutex);
    if (exportName == "CallPrivateRPC") countRpcCall(state, method);
    if (!state.on) return;
  }
  Json argList = Json::array();
  for (const char* text : args)
    argList.push_back(recordedArgument(exportName, method, argList.size(), text));
  std::lock_guard lock(state.mutex);
  if (!state.on) return;
  if (state.calls.size() == maxRecordedCalls) state.calls.pop_front();
  state.calls.push_back(Json{{"export", std::string(exportName)},
                             {"method", std::string(method)},
                             {"args", std::move(argList)}});
}

Json recordedCalls() {
  auto& state = recorder();
  std::lock_guard lock(state.mutex);
  Json out = Json::array();
  for (const auto& call : state.calls) out.push_back(call);
  return out;
}

Json rpcCallCounts() {
  auto& state = recorder();
  std::lock_guard lock(state.mutex);
  Json out = Json::object();
  for (const auto& [method, count] : state.rpcCounts) out[method] = count;
  return out;
}

void resetRpcCallCounts() {
  auto& state = recorder();
  std::lock_guard lock(state.mutex);
  state.rpcCounts.clear();
}

void setRecording(bool on) {
  auto& state = recorder();
  std::lock_guard lock(state.mutex);
  state.on = on;
  if (!on) state.calls.clear();
}

}  // namespace standin

extern "C" {

MIRVOK_EXPORT void standin_record_calls(int on) {
  standin::setRecording(on != 0);
}

MIRVOK_EXPORT char* standin_calls(void) {
  try {
    return standin::toCText(standin::jsonText(standin::recordedCalls()));
  } catch (...) {
    return nullptr;
  }
}

}  // extern "C"
