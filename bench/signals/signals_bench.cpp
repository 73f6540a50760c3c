// Decoding a "messages.new" signal of n messages and one emit to 100 handlers. Goal: the
// signal's cost linear in its messages: the counter `timesTenthSize` (this size's thread CPU
// time per pass over that of the size a tenth as large) at most 12 from 1,000 to 10,000.
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdint>
#include <map>
#include <string>

#include "backend/event_emitter.h"
#include "backend/signals/decode.h"
#include "backend/signals/message_signal.h"
#include "backend/signals_manager.h"
#include "core/logging/log.h"

namespace {

std::string messagesNew(int count) {
  std::string text = R"({"type":"messages.new","event":{"messages":[)";
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += ',';
    text += R"({"id":"0x)" + std::to_string(1000000 + i) +
            R"(","chatId":"0xchat","from":"0x04a1b2c3","text":"hello there, this is message )" +
            std::to_string(i) +
            R"(","timestamp":1709618828000,"clock":1709618828000,"contentType":1,"seen":false,)"
            R"("parsedText":[{"type":"paragraph","children":[{"literal":"hello"}]}]})";
  }
  text += R"(],"chats":[{"id":"0xchat","name":"general"}]}})";
  return text;
}

// Only FATAL statements pass, so the per-message INFO lines are not built.
void quietLogs() {
  core::logging::setMinLevels(core::logging::LogLevel::FATAL, core::logging::LogLevel::FATAL);
}

// Parse, decode and emit, as the slot does (log lines off).
void BM_ReceiveMessagesNew(benchmark::State& state) {
  quietLogs();
  const std::string text = messagesNew(static_cast<int>(state.range(0)));
  backend::EventEmitter bus;
  backend::Lifetime lifetime;
  std::size_t seen = 0;
  bus.on("signal:messages.new", backend::newUuid(), lifetime, [&](const backend::ArgsPtr& args) {
    seen += backend::argsAs<backend::signals::MessageSignal>(args)->messages.size();
  });
  const auto cpuSeconds = [] {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
  };
  const double start = cpuSeconds();
  for (auto _ : state) backend::receiveSignal(bus, text);
  const double perPass = (cpuSeconds() - start) / static_cast<double>(state.iterations());
  static std::map<std::int64_t, double> means;
  means[state.range(0)] = perPass;
  if (const auto tenth = means.find(state.range(0) / 10); tenth != means.end())
    state.counters["timesTenthSize"] = perPass / tenth->second;
  benchmark::DoNotOptimize(seen);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReceiveMessagesNew)->RangeMultiplier(10)->Range(10, 10000)->Complexity();

// The parse alone, to tell it from the record building.
void BM_ParseMessagesNew(benchmark::State& state) {
  const std::string text = messagesNew(1000);
  for (auto _ : state) benchmark::DoNotOptimize(core::json::parseSignalText(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseMessagesNew);

// A wide object: each member name is checked for repeats once the object grows.
void BM_ParseWideObject(benchmark::State& state) {
  std::string text = "{";
  for (int i = 0; i < state.range(0); ++i)
    text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
  text += "}";
  for (auto _ : state) benchmark::DoNotOptimize(core::json::parseSignalText(text));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseWideObject)->Arg(10000)->Arg(30000)->Arg(100000)->Arg(300000)->Complexity();

void BM_Emit100Handlers(benchmark::State& state) {
  backend::EventEmitter bus;
  backend::Lifetime lifetime;
  std::size_t calls = 0;
  for (int i = 0; i < 100; ++i)
    bus.on("walletAccount/accountSaved", backend::newUuid(), lifetime,
           [&](const backend::ArgsPtr&) { ++calls; });
  auto args = std::make_shared<backend::Args>();
  for (auto _ : state) bus.emit("walletAccount/accountSaved", args);
  benchmark::DoNotOptimize(calls);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * 100));
}
BENCHMARK(BM_Emit100Handlers);

}  // namespace

namespace {

// The JSON library's own parser on the same text, for comparison.
void BM_ParseMessagesNewLibrary(benchmark::State& state) {
  const std::string text = messagesNew(1000);
  for (auto _ : state) benchmark::DoNotOptimize(core::json::JsonNode::parse(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseMessagesNewLibrary);

}  // namespace
