#pragma once

// What the model benchmarks share: a bridge table whose every entry point does nothing (so the
// figures are the program's own work; every index it hands out is valid and sits at one chosen
// row), member lists of any length, emptying the caches before a cold pass, a profile logged
// into the stand-in backend, and the community service's load answer.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "../../tests/support/community_load_answer.h"
#include "backend/lib_bindings.h"
#include "core/json/json_node.h"
#include "core/logging/log.h"
#include "dispatch/dos_api.h"
#include "libmirvok.h"
#include "modules/shared/member_item.h"

namespace bench_fixtures {

// The row every model index of the quiet bridge reports.
inline int& indexRow() {
  static int row = 0;
  return row;
}

// The model notices and signals the quiet bridge was handed, so that a benchmark can show
// what its passes announce.
struct Notices {
  long long removals = 0;
  long long insertions = 0;
  long long resets = 0;
  long long dataChanged = 0;
  long long signals = 0;
};
inline Notices& notices() {
  static Notices counted;
  return counted;
}

// Writes over a buffer twice the largest cache the benchmark library found (128 MiB when it
// found none), so that none of a benchmark's data stays cached for its next pass.
inline void evictCaches() {
  static std::vector<char> spill([] {
    std::size_t largest = 0;
    for (const auto& cache : benchmark::CPUInfo::Get().caches)
      largest = std::max(largest, static_cast<std::size_t>(cache.size));
    return largest > 0 ? 2 * largest : std::size_t{128} << 20;
  }());
  static char round = 0;
  ++round;
  for (std::size_t i = 0; i < spill.size(); i += 64) spill[i] = round;
  benchmark::ClobberMemory();
}

namespace detail {

// Zero bytes: a pointer result reads as an empty text or a harmless handle.
alignas(16) inline char nothing[64] = {};

template <class F>
struct DoNothing;
template <class R, class... A>
struct DoNothing<R (*)(A...)> {
  static R call(A...) {
    if constexpr (std::is_void_v<R>) {
      return;
    } else if constexpr (std::is_pointer_v<R>) {
      return reinterpret_cast<R>(nothing);
    } else {
      return R{};
    }
  }
};

}  // namespace detail

inline void installQuietBridge() {
  static const bool installed = [] {
    dispatch::DosApi api;
#define MIRVOK_BENCH_NOTHING(fn) api.fn = &detail::DoNothing<decltype(&::fn)>::call;
    MIRVOK_DOS_ENTRY_POINTS(MIRVOK_BENCH_NOTHING)
#undef MIRVOK_BENCH_NOTHING
    api.dos_qmodelindex_isValid = [](const DosQModelIndex*) { return true; };
    api.dos_qmodelindex_row = [](const DosQModelIndex*) { return indexRow(); };
    api.dos_qabstractitemmodel_beginRemoveRows = [](DosQAbstractItemModel*, const DosQModelIndex*,
                                                    int32_t, int32_t) { ++notices().removals; };
    api.dos_qabstractitemmodel_beginInsertRows = [](DosQAbstractItemModel*, const DosQModelIndex*,
                                                    int32_t, int32_t) { ++notices().insertions; };
    api.dos_qabstractitemmodel_beginResetModel = [](DosQAbstractItemModel*) { ++notices().resets; };
    api.dos_qabstractitemmodel_dataChanged = [](DosQAbstractItemModel*, const DosQModelIndex*,
                                                const DosQModelIndex*, const int32_t*,
                                                int32_t) { ++notices().dataChanged; };
    api.dos_qobject_signal_emit = [](DosQObject*, const char*, int32_t, DosQVariant**) {
      ++notices().signals;
    };
    dispatch::setDosApi(api);
    return true;
  }();
  (void)installed;
}

inline std::string publicKey(std::size_t i) {
  char tail[17];
  std::snprintf(tail, sizeof tail, "%016zx", i);
  return "0x04" + std::string(112, 'a') + tail;
}

inline std::shared_ptr<modules::shared::MemberItem> member(std::size_t key,
                                                           const std::string& displayName) {
  auto item = std::make_shared<modules::shared::MemberItem>();
  item->pubKey = publicKey(key);
  item->displayName = displayName + std::to_string(key);
  item->alias = "Gentle Bold Otter " + std::to_string(key);
  item->icon = "https://localhost/image?key=" + std::to_string(key);
  item->isContact = key % 2 == 0;
  item->memberRole = modules::shared::MemberRole::None;
  item->joined = true;
  item->membershipRequestState = modules::shared::MembershipRequestState::Accepted;
  return item;
}

// Members 0 to count - 1, each named displayName followed by its number.
inline std::vector<std::shared_ptr<modules::shared::MemberItem>> members(
    std::size_t count, const std::string& displayName) {
  std::vector<std::shared_ptr<modules::shared::MemberItem>> out;
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i) out.push_back(member(i, displayName));
  return out;
}

// The CPU time of this thread: the machine may be loaded, and a pass runs on one thread.
inline double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Notes the mean seconds of one pass at this scale (a power of two, 1 the smallest) and sets
// "per_doubling", the time against the scale half as large, and "mean_per_doubling", the
// geometric mean of the steps from scale 1 (one loaded moment cannot carry it). `means` holds
// the figures of one benchmark across its scales.
inline void countDoubling(benchmark::State& state, std::map<std::int64_t, double>& means,
                          std::int64_t scale, double mean) {
  means[scale] = mean;
  if (const auto before = means.find(scale / 2); before != means.end())
    state.counters["per_doubling"] = mean / before->second;
  if (const auto first = means.find(1); first != means.end() && scale > 1)
    state.counters["mean_per_doubling"] =
        std::pow(mean / first->second, 1.0 / std::log2(static_cast<double>(scale)));
}

// Notes the mean seconds of one pass at this size and sets "timesSmallest", the time against
// the smallest size noted so far: the growth a goal reads. `means` holds the figures of one
// benchmark across its sizes.
inline void countGrowth(benchmark::State& state, std::map<std::int64_t, double>& means,
                        double mean) {
  means[state.range(0)] = mean;
  state.counters["timesSmallest"] = mean / means.begin()->second;
}

// A profile logged into the stand-in backend on a fresh folder under the temporary directory
// named from `prefix`, with the log quietened and the quiet bridge installed; the stand-in is
// reset and the folder removed with the object.
class StandinProfile {
 public:
  explicit StandinProfile(const std::string& prefix) {
    core::logging::setMinLevels(core::logging::LogLevel::FATAL, core::logging::LogLevel::FATAL);
    installQuietBridge();
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = pattern;
    using core::json::JsonNode;
    const std::string data = (root_ / "data").string();
    backend::takeLibraryText(InitializeApplication(JsonNode{{"dataDir", data}}.dump().c_str()));
    backend::takeLibraryText(CreateAccountAndLogin(JsonNode{{"rootDataDir", data + "/"},
                                                            {"kdfIterations", 256000},
                                                            {"displayName", "Bench"},
                                                            {"password", "0xpw"},
                                                            {"customizationColor", "primary"}}
                                                       .dump()
                                                       .c_str()));
    standin_wait_idle();
  }
  StandinProfile(const StandinProfile&) = delete;
  StandinProfile& operator=(const StandinProfile&) = delete;
  ~StandinProfile() {
    standin_reset();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

 private:
  std::filesystem::path root_;
};

}  // namespace bench_fixtures
