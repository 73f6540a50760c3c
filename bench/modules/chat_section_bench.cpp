// A chat section at 1,000 and 5,000 chats over a bridge that does nothing: the personal
// section's one-to-one chats, and a community's channels in 50 categories. Measured: the load
// (`onChatsLoaded`, every chat's screen made with its bridge objects), a "chatUpdate" of 100
// chats, one switch of the list's active row, and every role of every row read as QML reads
// them. Goal: linear in the section's chats, each 5,000 figure within six times its 1,000 one.
// The chat update is also measured in a community of 10,000 and 100,000 channels: it costs the
// chats updated, so its counter `timesSmallest` (the figure over the 1,000-channel one) stays
// within 1.5 at either size.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/event_emitter.h"
#include "bench_fixtures.h"
#include "dispatch/model_callbacks.h"
#include "modules/main/chat_section/module.h"
#include "services/chat/event_args.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"

namespace bench {

namespace cs = modules::main::chat_section;
using services::chat::ChatDto;
using services::chat::ChatType;

constexpr const char* kCommunity = "0xbenchcommunity";
constexpr std::size_t kCategories = 50;

// A chat key: "0x04" and 128 hexadecimal digits.
std::string publicKey(std::size_t i) {
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016zx", i + 1);
  std::string key = "0x04";
  for (int part = 0; part < 8; ++part) key += digits;
  return key;
}

// The main module a section reports to; it takes everything silently.
class Parent : public modules::main::ModuleInterface {
 public:
  void chatSectionDidLoad() override {}
  void communitySectionDidLoad() override {}
  void onActiveChatChange(std::string_view, std::string_view) override {}
  void onDeactivateChatLoader(std::string_view, std::string_view) override {}
  void onNotificationsUpdated(std::string_view, bool, std::int64_t) override {}
  std::string getActiveSectionId() override { return {}; }
};

// The services of a section holding `count` chats: one-to-one chats of known contacts, or the
// channels of one community spread over its categories.
struct Section {
  Section(std::size_t count, bool community) : isCommunity(community) {
    bench_fixtures::installQuietBridge();
    held.events = std::make_shared<backend::EventEmitter>();
    held.contactsService = services::contacts::newService(held.events, nullptr, nullptr, nullptr);
    held.chatService = services::chat::newService(held.events, nullptr, held.contactsService);
    std::vector<services::contacts::MemberIdentity> contacts;
    services::community::CommunityDto record;
    record.id = kCommunity;
    record.joined = true;
    record.isMember = true;
    record.memberRole = core::types::MemberRole::Owner;
    for (std::size_t c = 0; c < kCategories && community; ++c) {
      auto& category = record.categories.emplace_back();
      category.id = "cat" + std::to_string(c);
      category.name = "Category " + std::to_string(c);
      category.position = static_cast<std::int64_t>(c);
    }
    for (std::size_t i = 0; i < count; ++i) {
      ChatDto chat;
      chat.active = true;
      chat.timestamp = static_cast<std::int64_t>(i);
      chat.position = static_cast<std::int64_t>(i);
      chat.canPost = chat.canView = chat.canPostReactions = chat.viewersCanPostReactions = true;
      if (community) {
        chat.id = std::string(kCommunity) + "ch" + std::to_string(i);
        chat.name = "channel-" + std::to_string(i);
        chat.chatType = ChatType::CommunityChat;
        chat.communityId = kCommunity;
        chat.categoryId = "cat" + std::to_string(i % kCategories);
        record.chats.push_back(chat);
      } else {
        chat.id = publicKey(i);
        chat.chatType = ChatType::OneToOne;
        contacts.push_back({chat.id, "Gentle Bold Otter " + std::to_string(i),
                            static_cast<std::int64_t>(i % 12), "zQ3sh" + std::to_string(i), "[]"});
      }
      held.chatService->updateOrAddChat(chat);
      chats.push_back(std::move(chat));
    }
    held.contactsService->ensureContactsCached(contacts);
    if (community) {
      held.communityService =
          services::community::newService(held.events, nullptr, held.chatService, nullptr, nullptr);
      held.communityService->handleCommunityUpdates({record}, {});
    }
  }
  ~Section() {
    if (held.communityService) held.communityService->release();
    held.chatService->release();
    held.contactsService->release();
  }
  std::unique_ptr<cs::Module> loaded() {
    auto module =
        std::make_unique<cs::Module>(parent, isCommunity ? kCommunity : "", isCommunity, held);
    module->load(false);
    module->onChatsLoaded(chats);
    return module;
  }

  bool isCommunity;
  Parent parent;
  modules::main::SectionServices held;
  std::vector<ChatDto> chats;
};

void BM_Load(benchmark::State& state, bool community) {
  Section section(static_cast<std::size_t>(state.range(0)), community);
  for (auto _ : state) {
    auto module = section.loaded();
    benchmark::DoNotOptimize(module.get());
    state.PauseTiming();
    module->release();
    module.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

void BM_ChatUpdateOf100(benchmark::State& state, bool community) {
  Section section(static_cast<std::size_t>(state.range(0)), community);
  auto module = section.loaded();
  auto update = std::make_shared<services::chat::ChatUpdateArgs>();
  for (std::size_t i = 0; i < 100; ++i) {
    ChatDto chat = section.chats[i * section.chats.size() / 100];
    chat.unviewedMessagesCount = 1;
    update->chats.push_back(std::move(chat));
  }
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) section.held.events->emit(services::chat::chatUpdate, update);
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  static std::map<bool, std::map<std::int64_t, double>> means;
  bench_fixtures::countGrowth(state, means[community],
                              spent.count() / static_cast<double>(state.iterations()));
  module->release();
  state.SetComplexityN(state.range(0));
}

void BM_MarkActive(benchmark::State& state, bool community) {
  Section section(static_cast<std::size_t>(state.range(0)), community);
  auto module = section.loaded();
  const std::string first = section.chats.front().id;
  const std::string last = section.chats.back().id;
  bool toLast = true;
  for (auto _ : state) {
    module->view().model().markActive(toLast ? last : first);
    toLast = !toLast;
  }
  module->release();
  state.SetComplexityN(state.range(0));
}

void BM_EveryRoleOfEveryRow(benchmark::State& state, bool community) {
  Section section(static_cast<std::size_t>(state.range(0)), community);
  auto module = section.loaded();
  const auto& callbacks = dispatch::modelCallbacks();
  void* self = static_cast<void*>(static_cast<dispatch::QObjectBase*>(&module->view().model()));
  const int rows = module->view().model().getCount();
  const int roles = static_cast<int>(cs::chat_list_roles::list.names.size());
  for (auto _ : state) {
    for (int row = 0; row < rows; ++row) {
      bench_fixtures::indexRow() = row;
      for (int role = 257; role < 257 + roles; ++role) callbacks.data(self, nullptr, role, nullptr);
    }
    benchmark::ClobberMemory();
  }
  module->release();
  state.SetComplexityN(state.range(0));
}

// Fixed counts, so that each case builds its section once: at 5,000 chats (and the chat
// update's 100,000 channels) the building costs more than the figure takes to measure.
#define MIRVOK_SECTION_BENCH(fn, passes) \
  BENCHMARK_CAPTURE(fn, personal, false) \
      ->Arg(1000)                        \
      ->Arg(5000)                        \
      ->Iterations(passes)               \
      ->Complexity(benchmark::oN)        \
      ->Unit(benchmark::kMillisecond);   \
  BENCHMARK_CAPTURE(fn, community, true) \
      ->Arg(1000)                        \
      ->Arg(5000)                        \
      ->Iterations(passes)               \
      ->Complexity(benchmark::oN)        \
      ->Unit(benchmark::kMillisecond);

MIRVOK_SECTION_BENCH(BM_Load, 10)
BENCHMARK_CAPTURE(BM_ChatUpdateOf100, personal, false)
    ->Arg(1000)
    ->Arg(5000)
    ->Iterations(200)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChatUpdateOf100, community, true)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);
MIRVOK_SECTION_BENCH(BM_MarkActive, 200000)
MIRVOK_SECTION_BENCH(BM_EveryRoleOfEveryRow, 20)

}  // namespace bench

BENCHMARK_MAIN();
