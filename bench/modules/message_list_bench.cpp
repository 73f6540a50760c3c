// An open chat's message list over a bridge that does nothing. Measured: marking every message
// read on 10,000 and 100,000 rows of which every other one is unseen, and 1,000 of them by id;
// a contact's update over those rows with 5% of them mentioning the contact; "envelopeSent" of
// 100 ids heard by 20 open chats of 1,000 and 10,000 rows each; and a page of 40 messages built
// into list items in communities of 10 and 1,000 channels. Goals: one pass per event (each
// 100,000 figure within 12 times its 10,000 one); the envelopes found through the model's id
// lookup (the 10,000-row figure within twice the 1,000-row one); a page's cost independent of
// the section's channels (1,000 channels within 1.5 times 10: the community is read once per
// page).
//
// The read marks and the contact's update also in a cold form ("Cold"): every pass after the
// caches were emptied, as an event finds them. Warm, the 10,000-row list stays cached whole and
// the 100,000-row one cannot, so its figure also carries the memory's latency; cold, both sizes
// pay it alike and the growth is the work's.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "backend/event_emitter.h"
#include "bench_fixtures.h"
#include "global/user_profile.h"
#include "modules/main/chat_section/chat_content/messages/module.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/message/event_args.h"
#include "services/message/service.h"

namespace bench {

using modules::main::chat_section::chat_content::messages::Module;
using services::chat::ParsedText;

constexpr const char* kCommunity = "0xbenchcommunity";

std::string publicKey(std::size_t i) {
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016zx", i + 1);
  std::string key = "0x04";
  for (int part = 0; part < 8; ++part) key += digits;
  return key;
}

std::vector<ParsedText> paragraph(const std::string& text) {
  ParsedText literal;
  literal.literal = text;
  ParsedText block;
  block.type = "paragraph";
  block.children = {literal};
  return {block};
}

// The services a chat's list is built over: contacts (one known contact), chats, messages and a
// community of `channels` channels, the section of its lists.
struct Services {
  explicit Services(std::size_t channels = 0) {
    bench_fixtures::installQuietBridge();
    held.events = std::make_shared<backend::EventEmitter>();
    held.contactsService = services::contacts::newService(held.events, nullptr, nullptr, nullptr);
    held.chatService = services::chat::newService(held.events, nullptr, held.contactsService);
    held.messageService = services::message::newService(
        held.events, nullptr, held.chatService, held.contactsService, nullptr, nullptr, nullptr);
    held.contactsService->ensureContactsCached(
        {{contact, "Gentle Bold Otter", 3, "zQ3shContact", "[]"}});
    held.communityService =
        services::community::newService(held.events, nullptr, held.chatService, nullptr, nullptr);
    services::community::CommunityDto record;
    record.id = kCommunity;
    record.joined = true;
    record.isMember = true;
    for (std::size_t i = 0; i < channels; ++i) {
      auto& chat = record.chats.emplace_back();
      chat.id = std::string(kCommunity) + "ch" + std::to_string(i);
      chat.name = "channel-" + std::to_string(i);
      chat.chatType = services::chat::ChatType::CommunityChat;
      chat.communityId = kCommunity;
    }
    held.communityService->handleCommunityUpdates({record}, {});
  }
  ~Services() {
    held.communityService->release();
    held.messageService->release();
    held.chatService->release();
    held.contactsService->release();
  }
  std::unique_ptr<Module> list(const std::string& chatId) {
    auto module = std::make_unique<Module>(kCommunity, chatId, false, held);
    module->load();
    return module;
  }

  std::string contact = publicKey(7);
  modules::shared::Services held;
};

// `count` rows with ids "<prefix><i>": every other one unseen, every twentieth mentioning the
// contact, every third from it.
std::vector<modules::shared::message_item::ItemPtr> rows(std::size_t count,
                                                         const std::string& prefix,
                                                         const std::string& contact) {
  std::vector<modules::shared::message_item::ItemPtr> items;
  items.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    modules::shared::message_item::InitItemArgs a;
    a.id = prefix + std::to_string(i);
    a.clock = static_cast<std::int64_t>(i + 1);
    a.senderId = i % 3 == 0 ? contact : publicKey(1000 + i % 50);
    a.messageText = "text";
    a.contentType = core::types::ContentType::Message;
    a.seen = i % 2 == 0;
    if (i % 20 == 0) {
      a.messageContainsMentions = true;
      a.mentionedUsersPks = {contact};
      a.parsedText = paragraph("hello @" + contact);
    }
    items.push_back(modules::shared::message_item::initItem(std::move(a)));
  }
  return items;
}

// The list holds exactly these rows again, each as seen as its item was built.
void refill(modules::shared::message_model::Model& model,
            const std::vector<modules::shared::message_item::ItemPtr>& items) {
  model.clear();
  model.insertItems(items);
}

void markAllMessagesRead(benchmark::State& state, bool cold) {
  Services services;
  auto list = services.list("0xchat");
  const auto items = rows(static_cast<std::size_t>(state.range(0)), "0xm", services.contact);
  for (auto _ : state) {
    state.PauseTiming();
    refill(list->model(), items);
    if (cold) bench_fixtures::evictCaches();
    state.ResumeTiming();
    list->markAllMessagesRead();
  }
  list->release();
  state.SetComplexityN(state.range(0));
}

void BM_MarkAllMessagesRead(benchmark::State& state) {
  markAllMessagesRead(state, false);
}
void BM_MarkAllMessagesReadCold(benchmark::State& state) {
  markAllMessagesRead(state, true);
}

void markMessagesAsRead1000(benchmark::State& state, bool cold) {
  Services services;
  auto list = services.list("0xchat");
  const auto items = rows(static_cast<std::size_t>(state.range(0)), "0xm", services.contact);
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < 1000; ++i) {
    items[i * items.size() / 1000]->seen = false;
    ids.push_back(items[i * items.size() / 1000]->id);
  }
  for (auto _ : state) {
    state.PauseTiming();
    refill(list->model(), items);
    if (cold) bench_fixtures::evictCaches();
    state.ResumeTiming();
    list->markMessagesAsRead(ids);
  }
  list->release();
  state.SetComplexityN(state.range(0));
}
void BM_MarkMessagesAsRead1000(benchmark::State& state) {
  markMessagesAsRead1000(state, false);
}
void BM_MarkMessagesAsRead1000Cold(benchmark::State& state) {
  markMessagesAsRead1000(state, true);
}

void updateContactDetails(benchmark::State& state, bool cold) {
  Services services;
  auto list = services.list("0xchat");
  list->model().insertItems(
      rows(static_cast<std::size_t>(state.range(0)), "0xm", services.contact));
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      bench_fixtures::evictCaches();
      state.ResumeTiming();
    }
    list->updateContactDetails(services.contact);
  }
  list->release();
  state.SetComplexityN(state.range(0));
}
void BM_UpdateContactDetails(benchmark::State& state) {
  updateContactDetails(state, false);
}
void BM_UpdateContactDetailsCold(benchmark::State& state) {
  updateContactDetails(state, true);
}

void BM_EnvelopeSentOver20Chats(benchmark::State& state) {
  Services services;
  const auto count = static_cast<std::size_t>(state.range(0));
  std::vector<std::unique_ptr<Module>> lists;
  auto sent = std::make_shared<services::message::EnvelopeSentArgs>();
  for (std::size_t chat = 0; chat < 20; ++chat) {
    const std::string prefix = "0xc" + std::to_string(chat) + "m";
    lists.push_back(services.list(publicKey(chat)));
    lists.back()->model().insertItems(rows(count, prefix, services.contact));
    for (std::size_t i = 0; i < 5; ++i)
      sent->messagesIds.push_back(prefix + std::to_string(i * count / 5));
  }
  for (auto _ : state) services.held.events->emit(services::message::envelopeSent, sent);
  for (auto& list : lists) list->release();
  state.SetComplexityN(state.range(0));
}

void BM_BuildAPageOf40(benchmark::State& state) {
  Services services(static_cast<std::size_t>(state.range(0)));
  auto list = services.list("0xchat");
  std::vector<services::chat::MessageDto> page(40);
  for (std::size_t i = 0; i < page.size(); ++i) {
    auto& m = page[i];
    m.id = "0xp" + std::to_string(i);
    m.chatId = "0xchat";
    m.from = i % 2 ? services.contact : publicKey(2000 + i);
    m.text = "see #channel-1";
    m.parsedText = paragraph("see #channel-1");
    m.contentType = services::chat::ContentType::Message;
    m.clock = static_cast<std::int64_t>(i + 1);
  }
  for (auto _ : state) {
    auto items = list->buildMessageItems(page, {});
    benchmark::DoNotOptimize(items.data());
  }
  list->release();
  state.SetComplexityN(state.range(0));
}

// Fixed counts throughout, so that each case builds its lists once: the read marks refill the
// list outside the figure before every pass (at 100,000 rows that refill costs far more than the
// mark itself, hence fewer passes there), and the other cases' lists and chats take longer to
// build than their figures take to measure.
BENCHMARK(BM_MarkAllMessagesRead)->Arg(10000)->Iterations(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MarkAllMessagesRead)->Arg(100000)->Iterations(30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MarkMessagesAsRead1000)->Arg(10000)->Iterations(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MarkMessagesAsRead1000)->Arg(100000)->Iterations(30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateContactDetails)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(40)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MarkAllMessagesReadCold)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(20)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MarkMessagesAsRead1000Cold)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(20)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateContactDetailsCold)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(40)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnvelopeSentOver20Chats)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildAPageOf40)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace bench

BENCHMARK_MAIN();
