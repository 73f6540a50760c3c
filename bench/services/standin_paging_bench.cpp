// A page of 40 messages from the stand-in backend, as the message service's page task asks for
// it (the page, then the reactions to it, through the client's own task procedure), in chats of
// 1,000 and 10,000 messages of history with one reaction to every fifth message. The newest page,
// a page from the middle of the history, and the whole history read page by page (the figure is
// per page). Goal: a page costs its own length, not the history's (10,000 within 2 times 1,000).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "../modules/bench_fixtures.h"
#include "core/json/json_node.h"
#include "core/logging/log.h"
#include "libmirvok.h"
#include "mirvok_quenlet.h"
#include "services/message/async_tasks.h"
#include "services/message/task_args.h"

namespace bench {

using core::json::JsonNode;

constexpr std::int64_t kPage = 40;

std::string take(char* text) {
  std::string copy = text != nullptr ? text : "";
  Free(text);
  return copy;
}

JsonNode call(const std::string& method, const JsonNode& params) {
  const JsonNode request = {{"jsonrpc", "2.0"}, {"id", 1}, {"method", method}, {"params", params}};
  return JsonNode::parse(take(CallPrivateRPC(request.dump().c_str())));
}

std::string chatKey(std::int64_t n) {
  const std::string digits = std::to_string(n);
  return "0x04" + std::string(128 - digits.size(), 'c') + digits;
}

std::string messageId(std::int64_t chat, std::int64_t i) {
  char id[67];
  std::snprintf(id, sizeof id, "0x%032llx%032llx", static_cast<unsigned long long>(chat),
                static_cast<unsigned long long>(i));
  return id;
}

// A message as the stand-in stores one: parsed text, a link, the usual members.
JsonNode messageOf(const std::string& chatId, std::int64_t chat, std::int64_t i) {
  const std::string text = "message " + std::to_string(i) + " see https://example.org/" +
                           std::to_string(i) + " and tell me what you think of it";
  return {{"id", messageId(chat, i)},
          {"chatId", chatId},
          {"localChatId", chatId},
          {"from", i % 2 == 0 ? chatId : chatKey(0)},
          {"alias", "Gentle Bold Otter"},
          {"text", text},
          {"parsedText",
           JsonNode::array({{{"type", "paragraph"},
                             {"children", JsonNode::array({{{"type", ""}, {"literal", text}}})}}})},
          {"contentType", 1},
          {"messageType", 1},
          {"clock", 1700000000000 + i},
          {"timestamp", 1700000000000 + i},
          {"responseTo", ""},
          {"links", JsonNode::array({"https://example.org/" + std::to_string(i)})},
          {"seen", true},
          {"outgoingStatus", ""}};
}

// A profile logged in on a fresh data folder, removed at the end, with one chat per history
// length asked for.
class Standin {
 public:
  // The chat of `count` messages, seeded on first use.
  const std::string& chat(std::int64_t count) {
    auto found = chats_.find(count);
    if (found != chats_.end()) return found->second;
    const std::string chatId = chatKey(count);
    JsonNode messages = JsonNode::array();
    JsonNode reactions = JsonNode::array();
    for (std::int64_t i = 0; i < count; ++i) {
      messages.push_back(messageOf(chatId, count, i));
      if (i % 5 == 0) {
        reactions.push_back({{"id", "0xr" + messageId(count, i)},
                             {"clock", 1700000000000 + i},
                             {"chatId", chatId},
                             {"localChatId", chatId},
                             {"from", chatKey(0)},
                             {"messageId", messageId(count, i)},
                             {"emoji", "+1"}});
      }
    }
    const JsonNode seed = {
        {"chats", JsonNode::array({{{"id", chatId}, {"chatType", 1}, {"active", true}}})},
        {"messages", messages},
        {"reactions", reactions}};
    if (standin_seed_messenger(seed.dump().c_str()) != 1) std::abort();
    return chats_.emplace(count, chatId).first->second;
  }

 private:
  bench_fixtures::StandinProfile profile_{"mirvok-paging-bench-"};
  std::map<std::int64_t, std::string> chats_;
};

Standin& standin() {
  static Standin instance;
  return instance;
}

// The cursor under the message at `index` (0 the oldest): what a reader arriving there holds.
std::string cursorAt(const std::string& chatId, std::int64_t index, std::int64_t count) {
  std::string cursor;
  for (std::int64_t read = 0; read + kPage <= count - index;) {
    const JsonNode page = call("tevuext_chatMessages", JsonNode::array({chatId, cursor, kPage}));
    cursor = page["result"]["cursor"].get<std::string>();
    read += kPage;
  }
  return cursor;
}

// The page task as the message service posts it; its result goes to the quiet bridge.
void pageTask(const std::string& chatId, const std::string& cursor) {
  services::message::AsyncFetchChatMessagesTaskArg arg;
  arg.tptr = &services::message::asyncFetchChatMessagesTask;
  arg.vptr = 1;
  arg.slot = "onAsyncLoadMoreMessagesForChat";
  arg.chatId = chatId;
  arg.msgCursor = cursor;
  arg.limit = kPage;
  services::message::asyncFetchChatMessagesTask(
      services::message::encodeAsyncFetchChatMessagesTaskArg(arg));
}

void BM_StandinNewestPage(benchmark::State& state) {
  const std::string& chatId = standin().chat(state.range(0));
  for (auto _ : state) pageTask(chatId, "");
  state.SetComplexityN(state.range(0));
}

void BM_StandinPageInTheMiddle(benchmark::State& state) {
  const std::string& chatId = standin().chat(state.range(0));
  const std::string cursor = cursorAt(chatId, state.range(0) / 2, state.range(0));
  for (auto _ : state) pageTask(chatId, cursor);
  state.SetComplexityN(state.range(0));
}

// Every page from the newest to the oldest; the time is per page.
void BM_StandinWholeHistoryPerPage(benchmark::State& state) {
  const std::string& chatId = standin().chat(state.range(0));
  std::int64_t pages = 0;
  for (auto _ : state) {
    std::string cursor;
    do {
      const JsonNode page = call("tevuext_chatMessages", JsonNode::array({chatId, cursor, kPage}));
      call("tevuext_emojiReactionsByChatID", JsonNode::array({chatId, cursor, kPage}));
      cursor = page["result"]["cursor"].get<std::string>();
      ++pages;
    } while (!cursor.empty());
  }
  state.SetItemsProcessed(pages);
  state.counters["page"] = benchmark::Counter(
      static_cast<double>(pages), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_StandinNewestPage)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StandinPageInTheMiddle)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StandinWholeHistoryPerPage)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace bench
