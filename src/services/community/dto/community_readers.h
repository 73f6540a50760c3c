#pragma once

// Readers of the community records a signal carries, for a record inside a text being read.
// Apart from community.h so that its many includers are not rebuilt for them.

#include "core/json/json_reader.h"
#include "services/community/dto/community.h"

namespace services::community {

void readCommunitySettingsDto(core::json::JsonReader& r, CommunitySettingsDto& settings);
void readCommunityMembershipRequestDto(core::json::JsonReader& r,
                                       CommunityMembershipRequestDto& request);
void readDiscordImportTaskProgress(core::json::JsonReader& r, DiscordImportTaskProgress& task);

}  // namespace services::community
