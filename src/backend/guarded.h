#pragma once

// The one failure boundary of services, modules and task procedures: program faults
// (assertions, index and overflow faults, exhausted memory) pass; an ordinary failure (a backend
// error, a reading error) becomes a result, a log record, or both.

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/error.h"
#include "core/json/json_node.h"
#include "core/logging/call_site.h"
#include "core/logging/log.h"
#include "core/tasks/finish.h"
#include "core/tasks/read_ahead.h"

namespace backend {

namespace detail {

// An ordinary failure handed on: its kind and text to a handler that takes two texts, its text
// to one that takes one.
template <class OnFailure>
decltype(auto) handOn(OnFailure& onFailure, const std::exception& error) {
  if constexpr (std::is_invocable_v<OnFailure&, const std::string&, const std::string&>)
    return onFailure(core::failureKind(error), core::failureText(error));
  else
    return onFailure(core::failureText(error));
}

}  // namespace detail

// Runs `body` and returns what it returns; an ordinary failure goes to `onFailure` with its
// never-empty text (or with its kind and text), and what that returns is the result.
template <class Body, class OnFailure>
auto guarded(Body&& body, OnFailure&& onFailure) -> decltype(body()) {
  try {
    return body();
  } catch (const std::exception& error) {
    if (core::isProgramFault(error)) throw;
    return detail::handOn(onFailure, error);
  }
}

// What a failed task answers unless it says otherwise: {"error": the failure's text}.
struct ErrorResult {
  core::json::JsonNode operator()(const std::string& text) const { return {{"error", text}}; }
};

namespace detail {

template <class Arg, class Work, class OnFailure, class FinishResult>
void finishWith(const Arg& arg, Work& work, OnFailure& onFailure, FinishResult finishResult) {
  std::optional<std::decay_t<decltype(work())>> result;
  try {
    result.emplace(work());
  } catch (const std::exception& error) {
    if (core::isProgramFault(error)) throw;
    core::tasks::finish(arg, handOn(onFailure, error));
    return;
  }
  finishResult(*result);
}

}  // namespace detail

// The end of a task procedure: finishes with what `work` gives (any record, or a JSON tree),
// or, when it raises an ordinary failure, with what `onFailure` makes of the failure's text.
template <class Arg, class Work, class OnFailure = ErrorResult>
void finishGuarded(const Arg& arg, Work&& work, OnFailure&& onFailure = {}) {
  detail::finishWith(arg, work, onFailure,
                     [&arg](const auto& result) { core::tasks::finish(arg, result); });
}

// The same, and what `read` makes of the result's text is read on the worker, ahead of the
// slot (core/tasks/read_ahead.h); the slot reads a failure's text itself.
template <class Arg, class Work, class Read>
void finishGuardedReadAhead(const Arg& arg, Work&& work, Read&& read) {
  ErrorResult onFailure;
  detail::finishWith(arg, work, onFailure, [&arg, &read](const auto& result) {
    core::tasks::finishReadAhead(arg, result, read);
  });
}

// How a slot's failure is logged: the ERROR "error: " with the slot's `procName`, the failure's
// kind as "errName" and its text under `descriptionKey` (the log's own spelling by default). The
// record's "file" is the caller's line, as for the other forms below.
template <class Topic>
void logSlotFailure(const Topic& topic, std::string_view procName, const std::string& kind,
                    const std::string& text, std::string_view descriptionKey = "errDesription",
                    const core::logging::CallSite& where = core::logging::CallSite::current()) {
  core::logging::logAt(core::logging::LogLevel::ERROR, topic, "error: ", where, "procName",
                       procName, "errName", kind, descriptionKey, text);
}

// Runs a slot's `body`; an ordinary failure is logged as `logSlotFailure` does. Whether the
// body ran through.
template <class Topic, class Body>
bool guardedSlot(const Topic& topic, std::string_view procName, Body&& body,
                 std::string_view descriptionKey = "errDesription",
                 const core::logging::CallSite& where = core::logging::CallSite::current()) {
  return guarded(
      [&] {
        body();
        return true;
      },
      [&](const std::string& kind, const std::string& text) {
        logSlotFailure(topic, procName, kind, text, descriptionKey, where);
        return false;
      });
}

// Runs `body`; an ordinary failure is logged as the ERROR `message` (a constant text) with its
// text as "msg". Whether the body ran through.
template <class Topic, class Body>
bool guardedLog(const Topic& topic, std::string_view message, Body&& body,
                const core::logging::CallSite& where = core::logging::CallSite::current()) {
  return guarded(
      [&] {
        body();
        return true;
      },
      [&](const std::string& text) {
        core::logging::logAt(core::logging::LogLevel::ERROR, topic, message, where, "msg", text);
        return false;
      });
}

}  // namespace backend
