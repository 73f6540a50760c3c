// The message model at 1,000 to 100,000 rows over a bridge table whose every entry point does
// nothing, so the figures are the model's own work: a 40-message page merged at the old end (a
// tenth of the rows above it wait for a message of that page), one new message at the top
// followed by the marker's row, an edit, a reaction added and removed and a status update on a
// middle row, and the removal of a middle row. Each figure counts the model notices it made
// per pass.
//
// Peers, timed in the same passes and shown as the counter `timesPeer` (the model's time over
// the peer's): the page against a std::vector of the rows taking the same 40 items at its old
// end after filtering their ids through a std::unordered_set of the present ids (what any
// insert that drops known ids must do); the removal against std::vector erasing one row of the
// same length in its middle; the top insert against std::vector inserting one pointer at its
// front. The goal, at 100,000 rows: the page and the removal within three times their peers,
// the top insert within three times the vector's, page and id operations within twice their
// cost at 1,000, getNewMessagesCount flat.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <unordered_set>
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

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// The peer of the page: the rows as a vector with a hash set of their ids.
struct VectorWithIds {
  explicit VectorWithIds(const Model& model) {
    rows.reserve(model.items().size() + kPage);
    for (const ItemPtr& row : model.items()) {
      rows.push_back(row);
      ids.insert(row->id);
    }
  }
  void insertAtTheOldEnd(const std::vector<ItemPtr>& page) {
    for (const ItemPtr& item : page)
      if (ids.insert(item->id).second) rows.push_back(item);
  }
  void undo(const std::vector<ItemPtr>& page) {
    rows.resize(rows.size() - page.size());
    for (const ItemPtr& item : page) ids.erase(item->id);
  }
  std::vector<ItemPtr> rows;
  std::unordered_set<std::string> ids;
};

void BM_PageAtTheOldEnd(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  auto model = filledModel(count);
  std::vector<ItemPtr> page;
  for (int i = 0; i < kPage; ++i) page.push_back(message(pageId(i), 1 + i));
  std::vector<ItemPtr> waiting;  // the rows that reply to the page
  for (const auto& row : model->items()) {
    if (!row->responseToMessageWithId.empty()) waiting.push_back(row);
  }
  VectorWithIds peer(*model);
  bench_fixtures::Notices merged;
  Clock::duration spent{};
  Clock::duration peerSpent{};
  for (auto _ : state) {
    const auto before = bench_fixtures::notices();
    const auto start = Clock::now();
    model->insertItems(page);
    const auto inserted = Clock::now();
    peer.insertAtTheOldEnd(page);
    const auto peerDone = Clock::now();
    benchmark::DoNotOptimize(peer.rows.data());
    spent += inserted - start;
    peerSpent += peerDone - inserted;
    state.SetIterationTime(seconds(inserted - start));
    const auto& after = bench_fixtures::notices();
    merged.insertions += after.insertions - before.insertions;
    merged.dataChanged += after.dataChanged - before.dataChanged;
    merged.signals += after.signals - before.signals;
    for (const auto& item : page) model->removeItem(item->id, Replies::Keep);
    for (const auto& row : waiting) row->quotedMessageFrom.clear();
    peer.undo(page);
  }
  const auto passes = static_cast<double>(state.iterations());
  state.counters["inserts"] = static_cast<double>(merged.insertions) / passes;
  state.counters["dataChanged"] = static_cast<double>(merged.dataChanged) / passes;
  state.counters["signals"] = static_cast<double>(merged.signals) / passes;
  state.counters["timesPeer"] = seconds(spent) / seconds(peerSpent);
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
  // The peer: a vector of the same rows erasing the one in its middle.
  std::vector<ItemPtr> rows(model->items().begin(), model->items().end());
  const auto middle = static_cast<std::ptrdiff_t>(rows.size() / 2);
  bench_fixtures::Notices removed;
  Clock::duration spent{};
  Clock::duration peerSpent{};
  for (auto _ : state) {
    const auto counted = bench_fixtures::notices();
    const auto start = Clock::now();
    model->removeItem(id);
    const auto done = Clock::now();
    rows.erase(rows.begin() + middle);
    const auto peerDone = Clock::now();
    benchmark::DoNotOptimize(rows.data());
    spent += done - start;
    peerSpent += peerDone - done;
    state.SetIterationTime(seconds(done - start));
    const auto& now = bench_fixtures::notices();
    removed.removals += now.removals - counted.removals;
    removed.insertions += now.insertions - counted.insertions;
    removed.dataChanged += now.dataChanged - counted.dataChanged;
    removed.signals += now.signals - counted.signals;
    model->insertItems({item});
    rows.insert(rows.begin() + middle, item);
  }
  const auto passes = static_cast<double>(state.iterations());
  state.counters["removes"] = static_cast<double>(removed.removals) / passes;
  state.counters["inserts"] = static_cast<double>(removed.insertions) / passes;
  state.counters["dataChanged"] = static_cast<double>(removed.dataChanged) / passes;
  state.counters["signals"] = static_cast<double>(removed.signals) / passes;
  state.counters["timesPeer"] = seconds(spent) / seconds(peerSpent);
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

// Fixed counts, so that each case fills its model once (at 100,000 rows the filling costs more
// than the figure takes to measure) and the passes' undoing outside the figure is not paid for
// as many passes as the figure alone would take.
#define MESSAGE_ROWS ->Arg(1'000)->Arg(10'000)->Arg(100'000)
BENCHMARK(BM_PageAtTheOldEnd) MESSAGE_ROWS->Iterations(5'000)->UseManualTime();
BENCHMARK(BM_NewMessageAtTheTop) MESSAGE_ROWS->Iterations(20'000);
BENCHMARK(BM_GetNewMessagesCount) MESSAGE_ROWS->Iterations(1'000'000);
BENCHMARK(BM_MiddleRowOperations) MESSAGE_ROWS->Iterations(100'000);
BENCHMARK(BM_RemoveMiddleRow) MESSAGE_ROWS->Iterations(5'000)->UseManualTime();
BENCHMARK(BM_VectorInsertAtTheFront) MESSAGE_ROWS->Iterations(5'000);
BENCHMARK(BM_VectorEraseInTheMiddle) MESSAGE_ROWS->Iterations(5'000);

}  // namespace
