// The notifications settings screen's first fill of its exemption list, over a bridge that does
// nothing and the stand-in backend with a logged-in profile: 5,000 personal chats (one-to-one
// chats with their contacts known, and group chats) and 200 joined communities, then every
// count doubled twice.
//
// Warm: the settings service holds every row's exemptions already, so a fill asks the backend
// nothing (each pass starts with the processor's caches emptied, as when the screen is opened);
// the goal is at most 2.2 times per doubling ("per_doubling" is the time against the
// size before it, "mean_per_doubling" the geometric mean of the steps from the smallest size).
// Cold: a settings service that holds nothing reads each row's four exemption values; the goal
// is exactly 4 backend calls per row and no other call, counted by the stand-in's own call
// counters ("calls_per_row", "exemption_reads_per_row", "other_calls").

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/lib_bindings.h"
#include "backend/rpc.h"
#include "bench_fixtures.h"
#include "core/json/json_node.h"
#include "core/logging/log.h"
#include "libmirvok.h"
#include "modules/main/profile_section/notifications/module.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/settings/service.h"

namespace {

namespace nt = modules::main::profile_section::notifications;
using core::json::JsonNode;

// The settings section as the screen reports to it.
class SectionDouble : public modules::main::profile_section::ModuleInterface {
 public:
  void notificationsModuleDidLoad() override {}
};

bench_fixtures::StandinProfile& standin() {
  static bench_fixtures::StandinProfile profile("mirvok-exemptions-bench-");
  return profile;
}

// The stand-in's call counts since the last reset: the exemption reads and every other call.
struct Calls {
  std::int64_t exemptionReads = 0;
  std::int64_t others = 0;
};
void resetCalls() {
  backend::callPrivateRPC("rpcstats_reset");
}
Calls countCalls() {
  const JsonNode stats = backend::callPrivateRPC("rpcstats_getStats").result;
  Calls out;
  for (const auto& [method, count] : stats["methods"].items()) {
    if (method.starts_with("rpcstats_")) continue;
    const auto n = count.get<std::int64_t>();
    (method.starts_with("settings_notificationsGetEx") ? out.exemptionReads : out.others) += n;
  }
  return out;
}

// The services as a login would have filled them, through their own load answers.
struct Filled {
  Filled(std::size_t chats, std::size_t communities) : rows(chats + communities) {
    bus = std::make_shared<backend::EventEmitter>();
    settingsService = services::settings::newService(bus);
    contactsService = services::contacts::newService(bus, nullptr, nullptr, settingsService);
    chatService = services::chat::newService(bus, nullptr, contactsService);
    communityService = services::community::newService(bus, nullptr, chatService, nullptr, nullptr);
    JsonNode chatRecords = JsonNode::array();
    for (std::size_t i = 0; i < chats; ++i) {
      const bool oneToOne = i % 2 == 0;
      const std::string id = oneToOne ? bench_fixtures::publicKey(i) : "group-" + std::to_string(i);
      chatRecords.push_back({{"id", id},
                             {"name", "chat " + std::to_string(i)},
                             {"chatType", oneToOne ? 1 : 3},
                             {"active", true},
                             {"timestamp", 1}});
      if (oneToOne) {
        services::contacts::ContactsDto contact;
        contact.id = id;
        contact.displayName = "Contact " + std::to_string(i);
        contactsService->saveContact(contact);
      }
    }
    chatService->onAsyncGetActiveChatsResponse(
        JsonNode{{"chats", chatRecords}, {"error", nullptr}}.dump());
    JsonNode communityRecords = JsonNode::array();
    for (std::size_t c = 0; c < communities; ++c)
      communityRecords.push_back({{"id", "community-" + std::to_string(c)},
                                  {"name", "Community " + std::to_string(c)},
                                  {"joined", true},
                                  {"color", "#abcdef"}});
    communityService->asyncCommunitiesDataLoaded(
        test_support::communitiesLoadAnswer(communityRecords));
  }
  ~Filled() {
    communityService->release();
    chatService->release();
    contactsService->release();
    settingsService->release();
  }
  modules::shared::Services services() const {
    modules::shared::Services out;
    out.events = bus;
    out.settingsService = settingsService;
    out.chatService = chatService;
    out.contactsService = contactsService;
    out.communityService = communityService;
    return out;
  }

  std::size_t rows;
  std::shared_ptr<backend::EventEmitter> bus;
  std::shared_ptr<services::settings::Service> settingsService;
  std::shared_ptr<services::contacts::Service> contactsService;
  std::shared_ptr<services::chat::Service> chatService;
  std::shared_ptr<services::community::Service> communityService;
};

void BM_InitModelWarm(benchmark::State& state) {
  standin();
  const auto scale = static_cast<std::size_t>(state.range(0));
  Filled filled(5'000 * scale, 200 * scale);
  SectionDouble section;
  nt::Module module(section, filled.services());
  module.load();
  // The first fill reads every row's exemptions into the settings service.
  module.initModel();
  resetCalls();
  double seconds = 0;
  for (auto _ : state) {
    // The screen opens long after the tables were last walked: none of them is in the caches.
    state.PauseTiming();
    bench_fixtures::evictCaches();
    state.ResumeTiming();
    const auto start = bench_fixtures::threadSeconds();
    module.initModel();
    seconds += bench_fixtures::threadSeconds() - start;
    benchmark::DoNotOptimize(module.view().model().items().size());
  }
  const double mean = seconds / static_cast<double>(state.iterations());
  static std::map<std::int64_t, double> means;
  bench_fixtures::countDoubling(state, means, state.range(0), mean);
  const Calls calls = countCalls();
  state.counters["backend_calls"] = static_cast<double>(calls.exemptionReads + calls.others);
  state.counters["rows"] = static_cast<double>(module.view().model().items().size());
  module.release();
  state.SetComplexityN(static_cast<std::int64_t>(filled.rows));
}

BENCHMARK(BM_InitModelWarm)
    ->RangeMultiplier(2)
    ->Range(1, 4)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Complexity(benchmark::oN);

void BM_InitModelCold(benchmark::State& state) {
  standin();
  const auto scale = static_cast<std::size_t>(state.range(0));
  Calls calls;
  std::size_t rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A settings service that has read no exemption yet.
    Filled filled(5'000 * scale, 200 * scale);
    SectionDouble section;
    nt::Module module(section, filled.services());
    module.load();
    resetCalls();
    state.ResumeTiming();
    module.initModel();
    state.PauseTiming();
    const Calls pass = countCalls();
    calls.exemptionReads += pass.exemptionReads;
    calls.others += pass.others;
    rows += module.view().model().items().size();
    module.release();
    state.ResumeTiming();
  }
  const auto perRow = [&](std::int64_t count) {
    return static_cast<double>(count) / static_cast<double>(rows);
  };
  state.counters["calls_per_row"] = perRow(calls.exemptionReads + calls.others);
  state.counters["exemption_reads_per_row"] = perRow(calls.exemptionReads);
  state.counters["other_calls"] = static_cast<double>(calls.others);
}

BENCHMARK(BM_InitModelCold)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
