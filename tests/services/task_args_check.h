#pragma once

// The round trip of every task-argument type (task_args_test.cpp), the types listed in
// task_args_cases_*.cpp by owning service. Every type instantiates the walk over its field
// table; the checks themselves are one function for all of them (checkRoundTrip), so that a
// type adds only its own walk to the compile: with the checks inlined in every type's case the
// file was the costliest compile of the build.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/json/field_table.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/timer_task.h"
#include "support/json_round_trip.h"

namespace services::task_args_check {

namespace json = core::json;
namespace tasks = core::tasks;

// Deep equality through the field tables: references by what they hold.
template <class T>
bool sameValue(const T& a, const T& b);

template <class T>
bool sameFields(const T& a, const T& b) {
  return std::apply(
      [&](const auto&... entry) { return (sameValue(a.*entry.member, b.*entry.member) && ...); },
      json::RecordInfo<T>::entries);
}

template <class T>
bool sameValue(const T& a, const T& b) {
  if constexpr (json::detail::IsSharedPtr<T>::value || json::detail::IsOptional<T>::value) {
    if (!a || !b) return !a && !b;
    return sameValue(*a, *b);
  } else if constexpr (json::detail::IsVector<T>::value) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!sameValue<typename T::value_type>(a[i], b[i])) return false;
    }
    return true;
  } else if constexpr (json::Record<T>) {
    return sameFields(a, b);
  } else {
    return a == b;
  }
}

struct TaskArgCase {
  std::string name;
  std::function<void()> check;
};

// What the round trip of one type gave; each step only when the one before it decoded.
struct RoundTrip {
  std::string name;
  std::vector<std::string> ownKeys;
  std::string text;             // a record with a distinct value in every field
  bool decoded = false;         // the text decoded
  bool taskCleared = false;     // ... with no task pointer
  bool sameBack = false;        // ... into an equal record
  std::string backText;         // ... whose text
  bool emptyDecoded = false;    // "{}" decoded
  bool emptyIsDefault = false;  // ... into a default record
  bool nullIsNothing = false;   // "null" decodes to nothing
  std::string defaultText;      // a default record's text
  std::string emptyText;        // the text of what "{}" decoded into
};

// A record filled with a distinct value in every field (vptr and slot included)
// is written with "$type" first, then `ownKeys`, then "vptr" and "slot", without
// whitespace; its decoder reads it back field for field; "{}" and null decode.
void checkRoundTrip(const RoundTrip& r);

template <class T>
TaskArgCase taskArgCase(std::string (*encode)(const T&),
                        std::shared_ptr<T> (*decode)(std::string_view),
                        std::vector<std::string> ownKeys) {
  const std::string name(json::recordName<T>());
  return {name, [=] {
            RoundTrip r;
            r.name = name;
            r.ownKeys = ownKeys;
            int seed = 0;
            T sample = test_support::sampleValue<T>(seed);
            sample.tptr = &tasks::timerTask;  // never written
            r.text = encode(sample);
            if (const std::shared_ptr<T> back = decode(r.text)) {
              r.decoded = true;
              r.taskCleared = back->tptr == nullptr;
              r.sameBack = sameFields(*back, sample);
              r.backText = encode(*back);
              if (const std::shared_ptr<T> empty = decode("{}")) {
                r.emptyDecoded = true;
                r.emptyIsDefault = sameFields(*empty, T{});
                r.nullIsNothing = decode("null") == nullptr;
                r.defaultText = encode(T{});
                r.emptyText = encode(*empty);
              }
            }
            checkRoundTrip(r);
          }};
}

#define TASK_ARG_CASE(ns, Type, ...) \
  taskArgCase<ns::Type>(&ns::encode##Type, &ns::decode##Type, {__VA_ARGS__})

// The types, in the order of the services that own them.
std::vector<TaskArgCase> messagingCases();
std::vector<TaskArgCase> communityCases();
std::vector<TaskArgCase> walletCases();
std::vector<TaskArgCase> othersCases();

}  // namespace services::task_args_check
