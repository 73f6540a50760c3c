// The call recorder that tests read: off until a test turns it on, bounded, and
// never holding a secret in the clear (redact.h).
#include <deque>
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
  Json rpcCounts = Json::object();
};

void countRpcCall(Recorder& state, std::string_view method) {
  std::lock_guard lock(state.mutex);
  std::string name(method);
  if (!state.rpcCounts.contains(name) && state.rpcCounts.size() >= maxCountedMethods)
    name = "other";
  state.rpcCounts[name] = state.rpcCounts.value(name, std::int64_t{0}) + 1;
}

Recorder& recorder() {
  static Recorder instance;
  return instance;
}

}  // namespace

void recordCall(std::string_view exportName, std::string_view method,
                std::initializer_list<const char*> args) {
  auto& state = recorder();
  if (exportName == "CallPrivateRPC") countRpcCall(state, method);
  {
    std::lock_guard lock(state.mutex);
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
  return state.rpcCounts;
}

void resetRpcCallCounts() {
  auto& state = recorder();
  std::lock_guard lock(state.mutex);
  state.rpcCounts = Json::object();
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
