/*
 * Ties each kind of community metric to the text that stands for it in JSON, through a
 * describeEnum overload chosen by the tag's type.
 */
#pragma once

#include <cstdint>

#include "core/json/string_enum.h"

namespace services::community {

// The kinds of community metrics; written and read by their members' names.
enum class CommunityMetricsType : std::uint8_t {
  MessagesTimestamps,
  MessagesCount,
  Members,
  ControlNodeUptime,
};

constexpr auto describeEnum(core::json::EnumTag<CommunityMetricsType>) {
  using M = CommunityMetricsType;
  // A kind added to the enum needs its pair here too, or it has no text.
  return core::json::enumTexts<M>("CommunityMetricsType",
                                  {{M::MessagesTimestamps, "MessagesTimestamps"},
                                   {M::MessagesCount, "MessagesCount"},
                                   {M::Members, "Members"},
                                   {M::ControlNodeUptime, "ControlNodeUptime"}});
}

}  // namespace services::community
