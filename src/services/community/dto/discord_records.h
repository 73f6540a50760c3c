#pragma once

// Field tables of the Discord import records, as the import signals carry them: a member of
// another kind gives the empty text or 0.

#include "core/json/field_table.h"
#include "services/community/dto/community.h"

namespace services::community {

constexpr auto describeRecord(core::json::RecordTag<DiscordCategoryDto>) {
  using core::json::field;
  using R = DiscordCategoryDto;
  return core::json::record<R>("DiscordCategoryDto", field("id", &R::id), field("name", &R::name));
}

constexpr auto describeRecord(core::json::RecordTag<DiscordChannelDto>) {
  using core::json::field;
  using R = DiscordChannelDto;
  return core::json::record<R>("DiscordChannelDto", field("id", &R::id),
                               field("categoryId", &R::categoryId), field("name", &R::name),
                               field("topic", &R::description), field("filePath", &R::filePath));
}

}  // namespace services::community
