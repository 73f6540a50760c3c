// The activity center's notification list at 10,000 rows over a bridge that does nothing, so the
// figures are the program's own work: a 20-row page upserted into it (new rows found a place by
// bisection, known ids found through the index), set against inserting the same rows into a
// sorted std::vector (the goal: within 3 times); removing 100 ids and marking every row read,
// at 1,000 to 100,000 rows (the goal: linear in the rows).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench_fixtures.h"
#include "modules/main/activity_center/model.h"

namespace {

namespace ac = modules::main::activity_center;

ac::NotificationItemPtr notification(std::size_t i, std::int64_t timestamp) {
  auto item = std::make_shared<ac::ActivityCenterNotificationItem>();
  item->id = "notification-" + std::to_string(i);
  item->timestamp = timestamp;
  return item;
}

// Rows newest first, two time units apart, so a page fits between them.
std::vector<ac::NotificationItemPtr> rows(std::size_t count) {
  std::vector<ac::NotificationItemPtr> out;
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    out.push_back(notification(i, static_cast<std::int64_t>(2 * (count - i))));
  return out;
}

// A page: ten new rows spread over the list and ten updates of rows already there.
std::vector<ac::NotificationItemPtr> page(std::size_t count, std::size_t round) {
  std::vector<ac::NotificationItemPtr> out;
  for (std::size_t k = 0; k < 10; ++k) {
    const std::size_t at = (round * 7919 + k * 997) % count;
    out.push_back(notification(count + round * 10 + k, static_cast<std::int64_t>(2 * at + 1)));
    out.push_back(notification(at, static_cast<std::int64_t>(2 * (count - at))));
  }
  return out;
}

void BM_UpsertPage(benchmark::State& state) {
  bench_fixtures::installQuietBridge();
  const auto count = static_cast<std::size_t>(state.range(0));
  auto model = dispatch::make<ac::ActivityCenterNotificationModel>();
  model->setNotifications(rows(count));
  std::size_t round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto items = page(count, round++);
    state.ResumeTiming();
    for (auto& item : items) model->upsertNotification(std::move(item));
    benchmark::DoNotOptimize(model->rowCount());
  }
  state.counters["rows"] = static_cast<double>(model->rowCount());
}

// The same page into a sorted vector: each new row by bisection, each known one by an index.
void BM_SortedVectorPage(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  auto list = rows(count);
  std::unordered_map<std::string, ac::ActivityCenterNotificationItem*> index;
  for (const auto& item : list) index.emplace(item->id, item.get());
  std::size_t round = 0;
  const auto older = [](std::int64_t t, const ac::NotificationItemPtr& held) {
    return t > held->timestamp;
  };
  for (auto _ : state) {
    state.PauseTiming();
    auto items = page(count, round++);
    state.ResumeTiming();
    for (auto& item : items) {
      if (auto found = index.find(item->id); found != index.end()) {
        found->second->read = item->read;
        continue;
      }
      const auto at = std::upper_bound(list.begin(), list.end(), item->timestamp, older);
      index.emplace(item->id, item.get());
      list.insert(at, std::move(item));
    }
    benchmark::DoNotOptimize(list.size());
  }
}

void BM_RemoveHundred(benchmark::State& state) {
  bench_fixtures::installQuietBridge();
  const auto count = static_cast<std::size_t>(state.range(0));
  const auto all = rows(count);
  std::vector<std::string> ids;
  for (std::size_t k = 0; k < 100; ++k) ids.push_back(all[k * (count / 100)]->id);
  for (auto _ : state) {
    state.PauseTiming();
    auto model = dispatch::make<ac::ActivityCenterNotificationModel>();
    model->setNotifications(all);
    state.ResumeTiming();
    model->removeNotifications(ids);
    benchmark::DoNotOptimize(model->rowCount());
    state.PauseTiming();
    model.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

void BM_MarkAllRead(benchmark::State& state) {
  bench_fixtures::installQuietBridge();
  const auto count = static_cast<std::size_t>(state.range(0));
  auto model = dispatch::make<ac::ActivityCenterNotificationModel>();
  model->setNotifications(rows(count));
  for (auto _ : state) {
    model->markAllNotificationsRead();
    benchmark::DoNotOptimize(model->items().front()->read);
  }
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_UpsertPage)->Arg(10'000);
BENCHMARK(BM_SortedVectorPage)->Arg(10'000);
BENCHMARK(BM_RemoveHundred)->RangeMultiplier(10)->Range(1'000, 100'000)->Complexity();
BENCHMARK(BM_MarkAllRead)->RangeMultiplier(10)->Range(1'000, 100'000)->Complexity();

}  // namespace
