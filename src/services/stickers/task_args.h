/*
 * Defines the arguments that sticker tasks carry as text: plain structs on top of QObjectTaskArg,
 * each paired with a field table that gives its record type name and lists its own members by JSON
 * key. The codec macro follows each pair, so struct, table and codec line form one unit that has
 * to be kept in step. Structs without members of their own still need a table, as it supplies
 * their type name.
 */
#pragma once

// Task arguments of the stickers service.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/json/field_table.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_codec.h"

namespace services::stickers {

struct AsyncGetRecentStickersTaskArg : core::tasks::QObjectTaskArg {};

// The tag carries only the type, so overload resolution picks the right table for a struct.
// Argument-dependent lookup finds it through the tag's template argument, which works only while
// it shares the struct's namespace.
constexpr auto describeRecord(core::json::RecordTag<AsyncGetRecentStickersTaskArg>) {
  using core::json::field;
  using R = AsyncGetRecentStickersTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncGetRecentStickersTaskArg:ObjectType");
}
MIRVOK_TASK_ARG_CODEC(AsyncGetRecentStickersTaskArg)

struct AsyncGetInstalledStickerPacksTaskArg : core::tasks::QObjectTaskArg {};

constexpr auto describeRecord(core::json::RecordTag<AsyncGetInstalledStickerPacksTaskArg>) {
  using core::json::field;
  using R = AsyncGetInstalledStickerPacksTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncGetInstalledStickerPacksTaskArg:ObjectType");
}
MIRVOK_TASK_ARG_CODEC(AsyncGetInstalledStickerPacksTaskArg)

struct AsyncSendStickerTaskArg : core::tasks::QObjectTaskArg {
  std::string chatId;
  std::string replyTo;
  std::string stickerHash;
  std::string stickerPackId;
  std::string preferredUsername;
};

constexpr auto describeRecord(core::json::RecordTag<AsyncSendStickerTaskArg>) {
  using core::json::field;
  using R = AsyncSendStickerTaskArg;
  // Key and member pointer are written separately: renaming a member leaves its key as it was, and
  // a member without a field() entry is absent from the table.
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncSendStickerTaskArg:ObjectType", field("chatId", &R::chatId),
      field("replyTo", &R::replyTo), field("stickerHash", &R::stickerHash),
      field("stickerPackId", &R::stickerPackId), field("preferredUsername", &R::preferredUsername));
}
MIRVOK_TASK_ARG_CODEC(AsyncSendStickerTaskArg)

struct InstallStickerPackTaskArg : core::tasks::QObjectTaskArg {
  std::string packId;
  // Starts at 0, so an argument whose chain was not set holds a fixed value, not an indeterminate
  // one.
  std::int64_t chainId = 0;
};

constexpr auto describeRecord(core::json::RecordTag<InstallStickerPackTaskArg>) {
  using core::json::field;
  using R = InstallStickerPackTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>("InstallStickerPackTaskArg:ObjectType",
                                                            field("packId", &R::packId),
                                                            field("chainId", &R::chainId));
}
MIRVOK_TASK_ARG_CODEC(InstallStickerPackTaskArg)

struct ObtainMarketStickerPacksTaskArg : core::tasks::QObjectTaskArg {
  std::int64_t chainId = 0;
};

constexpr auto describeRecord(core::json::RecordTag<ObtainMarketStickerPacksTaskArg>) {
  using core::json::field;
  using R = ObtainMarketStickerPacksTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "ObtainMarketStickerPacksTaskArg:ObjectType", field("chainId", &R::chainId));
}
MIRVOK_TASK_ARG_CODEC(ObtainMarketStickerPacksTaskArg)

}  // namespace services::stickers
