// The app search over a bridge that does nothing. Building the results of one search answer at
// 5,000 chats, 200 communities and 500 found messages, then with every count doubled (the goal:
// at most 2.2 times per doubling; "per_doubling" is the time against the size before it and
// "mean_per_doubling" the geometric mean of the steps from the smallest size), and
// one chat's update (what a "chatUpdate" of one chat costs the chat list) at 5,000 to 80,000
// rows, found through the list's chat-id index (the goal: flat as the rows grow).
//
// The results also in a cold form ("Cold"): every search after the caches were emptied, as an
// answer finds them. Warm, the smallest sizes stay cached whole and the largest cannot, so their
// steps also carry the memory's latency; cold, every size pays it alike and the growth is the
// work's.

#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/event_emitter.h"
#include "bench_fixtures.h"
#include "core/json/json_node.h"
#include "global/user_profile.h"
#include "modules/main/app_search/chat_search_model.h"
#include "modules/main/app_search/module.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/message/service.h"

namespace {

namespace as = modules::main::app_search;
using core::json::JsonNode;

constexpr std::size_t kChannelsPerCommunity = 10;
const std::string kOwnKey = bench_fixtures::publicKey(0);

// The main module as the search asks it: the personal section's id and the sections' names.
class MainDouble : public modules::main::ModuleInterface {
 public:
  std::string getSectionId() override { return kOwnKey; }
  std::string getSectionName(std::string_view sectionId) override {
    return sectionId == kOwnKey ? "Messages" : "Community " + std::string(sectionId);
  }
  void appSearchDidLoad() override {}
};

// One name in ten holds the searched word, at every size.
constexpr std::string_view kTerm = "match";
std::string named(std::string name, std::size_t i) {
  return i % 10 == 7 ? name + " match" : name;
}

JsonNode chatRecord(const std::string& id, std::size_t i, int chatType,
                    const std::string& communityId) {
  return {{"id", id},
          {"name", named("chat " + std::to_string(i), i)},
          {"chatType", chatType},
          {"active", true},
          {"communityId", communityId},
          {"timestamp", 1},
          {"unviewedMessagesCount", 0},
          {"unviewedMentionsCount", 0}};
}

// Personal chats are named by chat keys, as a one-to-one chat's id is its contact's key.
std::string personalId(std::size_t i) {
  return bench_fixtures::publicKey(1'000'000 + i);
}

std::string channelId(std::size_t community, std::size_t channel) {
  return "community-" + std::to_string(community) + "-channel-" + std::to_string(channel);
}

// The services as a login would have filled them, through their own load answers: `chats`
// chats of which ten per community are channels, the rest one-to-one and group chats.
struct Filled {
  Filled(std::size_t chats, std::size_t communities) {
    bus = std::make_shared<backend::EventEmitter>();
    chatService = services::chat::newService(bus, nullptr, nullptr);
    messageService = services::message::newService(bus, nullptr, chatService, nullptr, nullptr,
                                                   nullptr, nullptr);
    communityService =
        services::community::newService(bus, nullptr, chatService, nullptr, messageService);
    std::vector<JsonNode> chatRecords;
    JsonNode communityRecords = JsonNode::array();
    for (std::size_t c = 0; c < communities; ++c) {
      const std::string id = "community-" + std::to_string(c);
      JsonNode channels = JsonNode::object();
      for (std::size_t k = 0; k < kChannelsPerCommunity; ++k) {
        const std::string channel = channelId(c, k);
        chatRecords.push_back(chatRecord(channel, k, 6, id));
        channels[channel] = {{"id", channel},
                             {"name", named("channel " + std::to_string(k), k)},
                             {"canView", true},
                             {"hideIfPermissionsNotMet", false}};
      }
      communityRecords.push_back({{"id", id},
                                  {"name", named("Community " + std::to_string(c), c)},
                                  {"joined", true},
                                  {"chats", channels}});
    }
    for (std::size_t i = chatRecords.size(); i < chats; ++i)
      chatRecords.push_back(chatRecord(personalId(i), i, i % 2 == 0 ? 1 : 3, ""));
    chatService->onAsyncGetActiveChatsResponse(
        JsonNode{{"chats", chatRecords}, {"error", nullptr}}.dump());
    communityService->asyncCommunitiesDataLoaded(
        test_support::communitiesLoadAnswer(communityRecords));
  }
  ~Filled() {
    communityService->release();
    messageService->release();
    chatService->release();
  }
  modules::main::Services services() const {
    modules::main::Services out;
    out.events = bus;
    out.chatService = chatService;
    out.messageService = messageService;
    out.communityService = communityService;
    return out;
  }

  std::shared_ptr<backend::EventEmitter> bus;
  std::shared_ptr<services::chat::Service> chatService;
  std::shared_ptr<services::message::Service> messageService;
  std::shared_ptr<services::community::Service> communityService;
};

// Found messages spread over the personal chats and the channels, every fifth the user's own.
std::vector<services::chat::MessageDto> found(std::size_t count, std::size_t chats,
                                              std::size_t communities) {
  const std::size_t channels = communities * kChannelsPerCommunity;
  std::vector<services::chat::MessageDto> out(count);
  for (std::size_t i = 0; i < count; ++i) {
    auto& message = out[i];
    message.id = "message-" + std::to_string(i);
    message.chatId = i % 2 == 0 ? channelId(i % communities, i % kChannelsPerCommunity)
                                : personalId(channels + i % (chats - channels));
    message.from = i % 5 == 0 ? kOwnKey : bench_fixtures::publicKey(i + 1);
    message.contentType = core::types::ContentType::Message;
    message.timestamp = static_cast<std::int64_t>(i);
    message.parsedText = {{"paragraph", "", "", {{"", "a word " + std::to_string(i), "", {}}}}};
  }
  return out;
}

void buildSearchResults(benchmark::State& state, bool cold, std::map<std::int64_t, double>& means) {
  bench_fixtures::installQuietBridge();
  global::userProfileInstance()->pubKey = kOwnKey;
  const auto scale = static_cast<std::size_t>(state.range(0));
  const std::size_t chats = 5'000 * scale;
  const std::size_t communities = 200 * scale;
  const std::size_t messages = 500 * scale;
  Filled filled(chats, communities);
  MainDouble main;
  as::Module module(main, filled.services());
  module.load();
  // The term of the search the answer belongs to (posting it would ask the backend).
  module.controller().searchTerm = kTerm;
  const auto answer = found(messages, chats, communities);
  double spent = 0;
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      bench_fixtures::evictCaches();
      state.ResumeTiming();
    }
    const auto begin = bench_fixtures::threadSeconds();
    module.onSearchMessagesDone(answer);
    spent += bench_fixtures::threadSeconds() - begin;
    benchmark::DoNotOptimize(module.view().searchResultModel().items().size());
  }
  const double mean = spent / static_cast<double>(state.iterations());
  bench_fixtures::countDoubling(state, means, state.range(0), mean);
  state.counters["results"] = static_cast<double>(module.view().searchResultModel().items().size());
  module.release();
  state.SetComplexityN(static_cast<std::int64_t>(chats + communities + messages));
}

void BM_BuildSearchResults(benchmark::State& state) {
  static std::map<std::int64_t, double> means;
  buildSearchResults(state, false, means);
}
void BM_BuildSearchResultsCold(benchmark::State& state) {
  static std::map<std::int64_t, double> means;
  buildSearchResults(state, true, means);
}

BENCHMARK(BM_BuildSearchResults)
    ->RangeMultiplier(2)
    ->Range(1, 8)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_BuildSearchResultsCold)
    ->RangeMultiplier(2)
    ->Range(1, 8)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Complexity(benchmark::oN);

void BM_UpdateOneChat(benchmark::State& state) {
  bench_fixtures::installQuietBridge();
  const auto count = static_cast<std::size_t>(state.range(0));
  std::vector<as::ChatSearchItem> items(count);
  for (std::size_t i = 0; i < count; ++i) {
    items[i].chatId = "chat-" + std::to_string(i);
    items[i].name = "Chat " + std::to_string(i);
  }
  auto model = dispatch::make<as::ChatSearchModel>();
  model->setItemsSilently(std::move(items));
  const std::string last = "chat-" + std::to_string(count - 1);
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    model->updateChatItemDetails(last, flip ? "renamed" : "again", "#112233", "", "");
    benchmark::DoNotOptimize(model->items().back().name);
  }
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_UpdateOneChat)->RangeMultiplier(2)->Range(5'000, 80'000)->Complexity();

}  // namespace
