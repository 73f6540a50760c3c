// What posting a task costs in text: encoding an argument on the UI thread and
// decoding it on a worker. A message send with link previews (a few kB) and the
// smallest argument, the timer's.

#include <benchmark/benchmark.h>

#include <string>

#include "core/json/json_node.h"
#include "core/tasks/timer_task.h"
#include "services/chat/task_args.h"

namespace bench {

using core::json::JsonNode;

// Times the text form of two task arguments in three benchmarks. This builder makes the fixed send
// argument, with four previews, that the encode and decode benchmarks share, so their byte rates
// describe the same text. Each benchmark prepares its input before the loop, so building it is not
// timed.
services::chat::AsyncSendMessageTaskArg sendMessage() {
  services::chat::AsyncSendMessageTaskArg arg;
  arg.chatId = "0x04" + std::string(128, 'a');
  // The quotes need escaping in JSON and the last letter takes two bytes in UTF-8, so the text is
  // not one plain run of ASCII.
  arg.processedMsg = std::string(400, 'x') + " \"quoted\" \xC3\xA9";
  arg.contentType = 1;
  arg.preferredUsername = "alice.mirvok.eth";
  JsonNode previews = JsonNode::array();
  for (int i = 0; i < 4; ++i) {
    previews.push_back(
        {{"url", "https://example.org/" + std::to_string(i)},
         {"type", 0},
         {"hostname", "example.org"},
         {"title", std::string(60, 't')},
         {"description", std::string(200, 'd')},
         {"thumbnail", {{"width", 640}, {"height", 480}, {"url", ""}, {"dataUri", ""}}}});
  }
  arg.standardLinkPreviews = previews;
  arg.mirvokLinkPreviews = JsonNode::array();
  arg.paymentRequests = JsonNode::array();
  arg.vptr = 0x7f00deadbeef;
  arg.slot = "onAsyncSendMessageDone";
  return arg;
}

void BM_EncodeSendMessage(benchmark::State& state) {
  const auto arg = sendMessage();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = services::chat::encodeAsyncSendMessageTaskArg(arg);
    // Summed as it goes, so the total already covers every iteration and is not multiplied at the
    // end.
    bytes += text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_EncodeSendMessage);

void BM_DecodeSendMessage(benchmark::State& state) {
  // Encoded once ahead of the loop, which leaves decoding as the timed work.
  const std::string text = services::chat::encodeAsyncSendMessageTaskArg(sendMessage());
  for (auto _ : state) {
    auto arg = services::chat::decodeAsyncSendMessageTaskArg(text);
    benchmark::DoNotOptimize(arg.get());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DecodeSendMessage);

void BM_TimerRoundTrip(benchmark::State& state) {
  core::tasks::TimerTaskArg timer;
  timer.timeoutInMilliseconds = 250;
  timer.reason = "check";
  timer.vptr = 42;
  timer.slot = "onTimeout";
  for (auto _ : state) {
    // Both directions run in one iteration, so the figure is their sum.
    auto back = core::tasks::decodeTimerTaskArg(core::tasks::encodeTimerTaskArg(timer));
    benchmark::DoNotOptimize(back.get());
  }
}
BENCHMARK(BM_TimerRoundTrip);

}  // namespace bench
