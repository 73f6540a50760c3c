#pragma once

// A task's result read on its worker, ahead of the slot that receives its text. The reading
// the slot would do runs on the worker, in parallel with the UI thread and the other tasks; the
// slot takes what was read instead of reading the text again. The text still crosses whole and
// stays the result: a slot that finds nothing kept for it (the reading failed, the value was
// given up, the text came from elsewhere) reads the text as it always did.

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "core/json/field_table.h"
#include "core/tasks/app_closing.h"
#include "core/tasks/finish.h"
#include "core/tasks/task_arg.h"

namespace core::tasks {

namespace detail {

// Keeps the value and returns the text with a first member "readAhead" naming it. At most
// `kReadAheadKept` values are kept: keeping one more gives up the oldest, whose slot then reads
// its text.
std::string keepReadAhead(std::string_view text, std::shared_ptr<void> value, std::type_index type);
// Takes the value named by the text's first member, if it is still kept and of that type.
std::shared_ptr<void> takeReadAhead(std::string_view text, std::type_index type);

}  // namespace detail

inline constexpr std::size_t kReadAheadKept = 16;

// Finishes with the result's text, as `finish` does, and with `read(text)` kept for the slot.
// A reading that fails keeps nothing: the slot reads the text and meets the failure itself.
template <class Result, class Read>
void finishReadAhead(const QObjectTaskArg& arg, const Result& result, Read&& read) {
  if (appClosing.load(std::memory_order_acquire)) return;
  std::string text = json::encode(result, false);
  using Value = std::decay_t<decltype(read(std::string_view(text)))>;
  std::shared_ptr<Value> value;
  try {
    value = std::make_shared<Value>(read(std::string_view(text)));
  } catch (const std::exception&) {
    deliverToSlot(arg, text);
    return;
  }
  deliverToSlot(arg, detail::keepReadAhead(text, std::move(value), typeid(Value)));
}

// What the worker read of this text, taken away; empty when nothing is kept for it.
template <class Value>
std::optional<Value> takeReadAhead(std::string_view text) {
  auto kept = std::static_pointer_cast<Value>(detail::takeReadAhead(text, typeid(Value)));
  if (!kept) return std::nullopt;
  return std::move(*kept);
}

}  // namespace core::tasks
