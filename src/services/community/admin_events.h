/*
 * Declares typed constants that tie each event's text name to the record its emits carry. Both are
 * template arguments, so they are part of the constant's type, and inline constexpr lets many
 * sources include the header while sharing one object per event. The constants hold no state; an
 * emitter passes one to backend::emit along with a matching record.
 */
#pragma once

// The events the administrator's operations announce (channels, categories, token permissions,
// member actions); their records are in event_args.h.

#include "backend/event.h"
#include "services/community/event_args.h"

namespace services::community {

// The events, each with the record its emits carry.
inline constexpr backend::Event<"communityChannelsReordered", CommunityChatsArgs>
    communityChannelsReordered;
inline constexpr backend::Event<"communityCategoryEdited", CommunityCategoryArgs>
    communityCategoryEdited;
// Muting and unmuting carry the CommunityCategoryIdArgs record, not the CommunityCategoryArgs of
// an edit.
inline constexpr backend::Event<"categoryMuted", CommunityCategoryIdArgs> categoryMuted;
inline constexpr backend::Event<"categoryUnmuted", CommunityCategoryIdArgs> categoryUnmuted;
// Success has one event for creation and update alike, while each failure has its own; all four
// permission events share one record type.
inline constexpr backend::Event<"communityTokenPermissionCreationOrUpdateSucceeded",
                                CommunityTokenPermissionArgs>
    communityTokenPermissionCreationOrUpdateSucceeded;
inline constexpr backend::Event<"communityTokenPermissionCreationFailed",
                                CommunityTokenPermissionArgs>
    communityTokenPermissionCreationFailed;
inline constexpr backend::Event<"communityTokenPermissionUpdateFailed",
                                CommunityTokenPermissionArgs>
    communityTokenPermissionUpdateFailed;
inline constexpr backend::Event<"communityTokenPermissionDeletionFailed",
                                CommunityTokenPermissionArgs>
    communityTokenPermissionDeletionFailed;
inline constexpr backend::Event<"communityMetricsUpdated", CommunityMetricsArgs>
    communityMetricsUpdated;
inline constexpr backend::Event<"discordCategoriesAndChannelsExtracted",
                                DiscordCategoriesAndChannelsArgs>
    discordCategoriesAndChannelsExtracted;
inline constexpr backend::Event<"discordCommunityImportProgress", DiscordImportProgressArgs>
    discordCommunityImportProgress;
// Finished and canceled carry the same record, so only the event tells the two outcomes apart.
inline constexpr backend::Event<"discordCommunityImportFinished", CommunityIdArgs>
    discordCommunityImportFinished;
inline constexpr backend::Event<"discordCommunityImportCanceled", CommunityIdArgs>
    discordCommunityImportCanceled;
inline constexpr backend::Event<"discordChannelImportProgress", DiscordImportChannelProgressArgs>
    discordChannelImportProgress;
// Unlike the community import, a channel import ends with different records: CommunityChatArgs
// when finished, DiscordImportChannelArgs when canceled.
inline constexpr backend::Event<"discordChannelImportFinished", CommunityChatArgs>
    discordChannelImportFinished;
inline constexpr backend::Event<"discordChannelImportCanceled", DiscordImportChannelArgs>
    discordChannelImportCanceled;

}  // namespace services::community
