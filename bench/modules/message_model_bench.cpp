// The message model at 1,000 to 100,000 rows over a bridge table whose every entry point does
// nothing, so the figures are the model's own work: a 40-message page merged at the old end (a
// tenth of the rows above it wait for a message of that page), one new message at the top
// followed by the marker's row, an edit, a reaction added and removed and a status update on a
// middle row, and the removal of a middle row. The top insert and the removal are set against
// std::vector inserting and erasing one pointer at the same place, in the same run. Each
// figure counts the model notices it made per pass. The goal: page and id operations at
// 100,000 rows within twice their cost at 1,000, getNewMessagesCount flat, and the top insert
// and removal within three times the vector's.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_fixtures.h"
#include "modules/shared/message_model.h"

namespace {

using modules::shared::message_item::initItem;
using modules::shared::message_item::InitItemArgs;
using modules::shared::message_item::ItemPtr;
using modules::shared::message_model::Model;
using modules::shared::message_model::Replies;

constexpr int kPage = 40;

ItemPtr message(const std::string& id, std::int64_t clock, const std::string& responseTo = "") {
  InitItemArgs a;
  a.id = id;
  a.clock = clock;
  a.timestamp = clock;
  a.senderId = "sender-" + id;  // not a chat key: no backend call
  a.senderDisplayName = "Sender " + id;
  a.messageText = "<p>message " + id + "</p>";
  a.unparsedText = "message " + id;
  a.outgoingStatus = "sent";
  a.responseToMessageWithId = responseTo;
  a.contentType = core::types::ContentType::Message;
  return initItem(std::move(a));
}

std::string pageId(int i) {
  return "p" + std::to_string(i);
}

// Rows m0 (newest) .. m<count-1> with clocks 10 apart; one row in ten of the last page replies
// to a message of the page that comes next. The marker sits below row 10.
std::shared_ptr<Model> filledModel(std::size_t count) {
  bench_fixtures::installQuietBridge();
  auto model = dispatch::make<Model>();
  std::vector<ItemPtr> items;
  items.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const bool replies = i + kPage >= count && i % 10 == 0;
    items.push_back(message("m" + std::to_string(i),
                            10 * static_cast<std::int64_t>(count - i) + 1000,
                            replies ? pageId(static_cast<int>(i % kPage)) : std::string()));
  }
  model->insertItems(items);
  model->firstUnseenMessageId = "m10";
  model->resetNewMessagesMarker();
  return model;
}

void countNotices(benchmark::State& state, const bench_fixtures::Notices& before) {
  const auto& now = bench_fixtures::notices();
  const auto passes = static_cast<double>(state.iterations());
  state.counters["inserts"] = static_cast<double>(now.insertions - before.insertions) / passes;
  state.counters["removes"] = static_cast<double>(now.removals - before.removals) / passes;
  state.counters["dataChanged"] =
      static_cast<double>(now.dataChanged - before.dataChanged) / passes;
  state.counters["signals"] = static_cast<double>(now.signals - before.signals) / passes;
}

void BM_PageAtTheOldEnd(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  auto model = filledModel(count);
  std::vector<ItemPtr> page;
  for (int i = 0; i < kPage; ++i) page.push_back(message(pageId(i), 1 + i));
  std::vector<ItemPtr> waiting;  // the rows that reply to the page
  for (const auto& row : model->items()) {
    if (!row->responseToMessageWithId.empty()) waiting.push_back(row);
  }
  bench_fixtures::Notices merged;
  for (auto _ : state) {
    const auto before = bench_fixtures::notices();
    model->insertItems(page);
    state.PauseTiming();
    const auto& after = bench_fixtures::notices();
    merged.insertions += after.insertions - before.insertions;
    merged.dataChanged += after.dataChanged - before.dataChanged;
    merged.signals += after.signals - before.signals;
    for (const auto& item : page) model->removeItem(item->id, Replies::Keep);
    for (const auto& row : waiting) row->quotedMessageFrom.clear();
    state.ResumeTiming();
  }
  const auto passes = static_cast<double>(state.iterations());
  state.counters["inserts"] = static_cast<double>(merged.insertions) / passes;
  state.counters["dataChanged"] = static_cast<double>(merged.dataChanged) / passes;
  state.counters["signals"] = static_cast<double>(merged.signals) / passes;
}

void BM_NewMessageAtTheTop(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  auto model = filledModel(count);
  const auto top = message("top", 10 * static_cast<std::int64_t>(count) + 5000);
  const auto before = bench_fixtures::notices();
  for (auto _ : state) {
    model->insertItems({top});
    benchmark::DoNotOptimize(model->getNewMessagesCount());
    state.PauseTiming();
    model->removeItem("top", Replies::Keep);
    state.ResumeTiming();
  }
  countNotices(state, before);
}

void BM_GetNewMessagesCount(benchmark::State& state) {
  auto model = filledModel(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(model->getNewMessagesCount());
}

void BM_MiddleRowOperations(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  auto model = filledModel(count);
  const std::string id = "m" + std::to_string(count / 2);
  const auto before = bench_fixtures::notices();
  for (auto _ : state) {
    model->updateEditedMessage(id, "<p>edited</p>", "edited", {}, core::types::ContentType::Message,
                               false, false, {}, {});
    model->addReactionToMessage(id, "👍", true, "0xme", "Me", "r1");
    model->removeReactionFromMessage(id, "👍", "r1", true);
    model->setOutgoingStatus(id, "sent");
  }
  countNotices(state, before);
}

void BM_RemoveMiddleRow(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  auto model = filledModel(count);
  const std::string id = "m" + std::to_string(count / 2);
  const ItemPtr item = model->getItemWithMessageId(id);
  const auto before = bench_fixtures::notices();
  for (auto _ : state) {
    model->removeItem(id);
    state.PauseTiming();
    model->insertItems({item});
    state.ResumeTiming();
  }
  countNotices(state, before);
}

// What the row shift itself costs: one pointer inserted at the front and one erased from the
// middle of a vector of the same length.
void BM_VectorInsertAtTheFront(benchmark::State& state) {
  std::vector<std::shared_ptr<int>> rows(static_cast<std::size_t>(state.range(0)));
  auto one = std::make_shared<int>(1);
  for (auto _ : state) {
    rows.insert(rows.begin(), one);
    benchmark::DoNotOptimize(rows.data());
    state.PauseTiming();
    rows.erase(rows.begin());
    state.ResumeTiming();
  }
}

void BM_VectorEraseInTheMiddle(benchmark::State& state) {
  std::vector<std::shared_ptr<int>> rows(static_cast<std::size_t>(state.range(0)));
  auto one = std::make_shared<int>(1);
  const auto middle = static_cast<std::ptrdiff_t>(rows.size() / 2);
  for (auto _ : state) {
    rows.erase(rows.begin() + middle);
    benchmark::DoNotOptimize(rows.data());
    state.PauseTiming();
    rows.insert(rows.begin() + middle, one);
    state.ResumeTiming();
  }
}

#define MESSAGE_ROWS ->Arg(1'000)->Arg(10'000)->Arg(100'000)
BENCHMARK(BM_PageAtTheOldEnd) MESSAGE_ROWS;
BENCHMARK(BM_NewMessageAtTheTop) MESSAGE_ROWS;
BENCHMARK(BM_GetNewMessagesCount) MESSAGE_ROWS;
BENCHMARK(BM_MiddleRowOperations) MESSAGE_ROWS;
BENCHMARK(BM_RemoveMiddleRow) MESSAGE_ROWS;
BENCHMARK(BM_VectorInsertAtTheFront) MESSAGE_ROWS;
BENCHMARK(BM_VectorEraseInTheMiddle) MESSAGE_ROWS;

}  // namespace
