#pragma once

// The JSON text of task arguments, for every record type through its field table.
//
// A task-argument record derives from QObjectTaskArg (directly or through an
// intermediate record) and declares its table beside it, naming its base:
//
//   struct AsyncFetchChatMessagesTaskArg : core::tasks::QObjectTaskArg {
//     std::string chatId;
//     ...
//   };
//   constexpr auto describeRecord(core::json::RecordTag<AsyncFetchChatMessagesTaskArg>) {...}
//   MIRVOK_TASK_ARG_CODEC(AsyncFetchChatMessagesTaskArg)
//
// The macro gives the record its encoder and decoder, named after it
// (encodeAsyncFetchChatMessagesTaskArg, decodeAsyncFetchChatMessagesTaskArg).
// The text is "$type" first, then the record's own fields, then those of each
// base level, so that "vptr" and "slot" come last; no whitespace. Decoding is
// lenient: any member order, "$type" and unknown keys skipped, nothing required.
//
// A JSON-value field is a std::optional<JsonNode> read with readJsonValueField:
// a member holding null stores a JSON null, an absent member leaves no value,
// and no value is written as null.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/error.h"
#include "core/json/field_table.h"
#include "core/json/json_node.h"
#include "core/json/typed_reader.h"
#include "core/streams/defect.h"
#include "core/tasks/task_arg.h"

namespace core::tasks {

// Any JSON value, null included, stored as the value itself.
inline void readJsonValueField(json::JsonReader& r, std::optional<json::JsonNode>& value) {
  json::JsonNode node;
  json::readJsonNode(r, node);
  value = std::move(node);
}

template <class T>
std::string encodeTaskArgText(const T& arg) {
  return json::encode(arg, true);
}

template <class T>
std::string encodeTaskArgText(const std::shared_ptr<T>& arg) {
  if (!arg) return "null";
  return json::encode(*arg, true);
}

// None for the text null; the reader's errors pass to the caller.
template <class T>
std::shared_ptr<T> decodeTaskArgText(std::string_view text) {
  try {
    return json::decode<std::shared_ptr<T>>(text, json::DecodeSetting::lenient);
  } catch (const core::IOError&) {
    streams::assertionFailed("memory input doesn't raise IOError");
  }
}

}  // namespace core::tasks

#define MIRVOK_TASK_ARG_CODEC(Type)                                   \
  inline std::string encode##Type(const Type& arg) {                  \
    return ::core::tasks::encodeTaskArgText(arg);                     \
  }                                                                   \
  inline std::string encode##Type(const std::shared_ptr<Type>& arg) { \
    return ::core::tasks::encodeTaskArgText(arg);                     \
  }                                                                   \
  inline std::shared_ptr<Type> decode##Type(std::string_view text) {  \
    return ::core::tasks::decodeTaskArgText<Type>(text);              \
  }
