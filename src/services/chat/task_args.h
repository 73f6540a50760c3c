/*
 * Records that carry the parameters of the chat service's background tasks from the calling thread
 * to a pool worker as JSON text. Each struct extends QObjectTaskArg and is followed by a
 * describeRecord overload, which pairs JSON keys with members, and by the codec macro; the struct
 * has to come first because the other two name it. A new parameter needs both a member and an
 * entry in the description, or it is not carried across. Members own their data, since the task
 * runs after the call that filled them has returned.
 */
#pragma once

// Task arguments of the chat service.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/field_table.h"
#include "core/json/json_node.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_codec.h"

namespace services::chat {

// The three JSON values are arrays built by linkPreviewToJson, mirvokLinkPreviewToJson and
// paymentRequestToJson (empty arrays when there is nothing to send).
struct AsyncSendMessageTaskArg : core::tasks::QObjectTaskArg {
  std::string chatId;
  // The message after replaceNamesWithPubKeys, not the text as the user typed it.
  std::string processedMsg;
  std::string replyTo;
  std::int64_t contentType = 0;
  std::string preferredUsername;
  std::string communityId;
  // Unset is distinct from an empty array: fillSend writes all three values, so a message without
  // previews carries [] here.
  std::optional<core::json::JsonNode> standardLinkPreviews;
  std::optional<core::json::JsonNode> mirvokLinkPreviews;
  std::optional<core::json::JsonNode> paymentRequests;
};

// The RecordTag parameter carries no data; its type alone selects the overload for this struct.
// Keys are spelled out as text, so renaming a member does not change the JSON unless its key is
// changed too.
constexpr auto describeRecord(core::json::RecordTag<AsyncSendMessageTaskArg>) {
  using core::json::field;
  using R = AsyncSendMessageTaskArg;
  // QObjectTaskArg is named as the base so that its own fields are described along with the ones
  // listed here. The last three fields pass readJsonValueField because they hold free-form JSON
  // instead of a fixed type.
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncSendMessageTaskArg:ObjectType", field("chatId", &R::chatId),
      field("processedMsg", &R::processedMsg), field("replyTo", &R::replyTo),
      field("contentType", &R::contentType), field("preferredUsername", &R::preferredUsername),
      field("communityId", &R::communityId),
      field("standardLinkPreviews", &R::standardLinkPreviews, core::tasks::readJsonValueField),
      field("mirvokLinkPreviews", &R::mirvokLinkPreviews, core::tasks::readJsonValueField),
      field("paymentRequests", &R::paymentRequests, core::tasks::readJsonValueField));
}
MIRVOK_TASK_ARG_CODEC(AsyncSendMessageTaskArg)

// `imagePathsJson` is the JSON text of an array of image paths, carried as a string.
struct AsyncSendImagesTaskArg : core::tasks::QObjectTaskArg {
  std::string chatId;
  std::string imagePathsJson;
  std::string msg;
  std::string replyTo;
  std::string preferredUsername;
  std::optional<core::json::JsonNode> standardLinkPreviews;
  std::optional<core::json::JsonNode> mirvokLinkPreviews;
  std::optional<core::json::JsonNode> paymentRequests;
};

// Same scheme as the message record, with the three JSON values again read by readJsonValueField.
// imagePathsJson needs no such reader, because it is a plain string whose content happens to be
// JSON.
constexpr auto describeRecord(core::json::RecordTag<AsyncSendImagesTaskArg>) {
  using core::json::field;
  using R = AsyncSendImagesTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncSendImagesTaskArg:ObjectType", field("chatId", &R::chatId),
      field("imagePathsJson", &R::imagePathsJson), field("msg", &R::msg),
      field("replyTo", &R::replyTo), field("preferredUsername", &R::preferredUsername),
      field("standardLinkPreviews", &R::standardLinkPreviews, core::tasks::readJsonValueField),
      field("mirvokLinkPreviews", &R::mirvokLinkPreviews, core::tasks::readJsonValueField),
      field("paymentRequests", &R::paymentRequests, core::tasks::readJsonValueField));
}
MIRVOK_TASK_ARG_CODEC(AsyncSendImagesTaskArg)

struct AsyncCheckChannelPermissionsTaskArg : core::tasks::QObjectTaskArg {
  std::string communityId;
  std::string chatId;
};

constexpr auto describeRecord(core::json::RecordTag<AsyncCheckChannelPermissionsTaskArg>) {
  using core::json::field;
  using R = AsyncCheckChannelPermissionsTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncCheckChannelPermissionsTaskArg:ObjectType", field("communityId", &R::communityId),
      field("chatId", &R::chatId));
}
MIRVOK_TASK_ARG_CODEC(AsyncCheckChannelPermissionsTaskArg)

struct AsyncCheckAllChannelsPermissionsTaskArg : core::tasks::QObjectTaskArg {
  std::string communityId;
  // A list of strings goes through the field table directly, without a reader of its own.
  std::vector<std::string> addresses;
};

constexpr auto describeRecord(core::json::RecordTag<AsyncCheckAllChannelsPermissionsTaskArg>) {
  using core::json::field;
  using R = AsyncCheckAllChannelsPermissionsTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncCheckAllChannelsPermissionsTaskArg:ObjectType", field("communityId", &R::communityId),
      field("addresses", &R::addresses));
}
MIRVOK_TASK_ARG_CODEC(AsyncCheckAllChannelsPermissionsTaskArg)

struct AsyncGetActiveChatsTaskArg : core::tasks::QObjectTaskArg {};

// No fields of its own, yet the description is still needed: it names the record and brings in the
// base's fields.
constexpr auto describeRecord(core::json::RecordTag<AsyncGetActiveChatsTaskArg>) {
  using core::json::field;
  using R = AsyncGetActiveChatsTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncGetActiveChatsTaskArg:ObjectType");
}
MIRVOK_TASK_ARG_CODEC(AsyncGetActiveChatsTaskArg)

}  // namespace services::chat
