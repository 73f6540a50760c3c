#pragma once

// Names of the events the administrator's operations announce (channels, categories, token
// permissions, member actions); their records are in event_args.h.

#include <string_view>

namespace services::community {

inline constexpr std::string_view kCommunityChannelsReordered = "communityChannelsReordered";
inline constexpr std::string_view kCommunityCategoryEdited = "communityCategoryEdited";
inline constexpr std::string_view kCategoryMuted = "categoryMuted";
inline constexpr std::string_view kCategoryUnmuted = "categoryUnmuted";
inline constexpr std::string_view kCommunityTokenPermissionCreationOrUpdateSucceeded =
    "communityTokenPermissionCreationOrUpdateSucceeded";
inline constexpr std::string_view kCommunityTokenPermissionCreationFailed =
    "communityTokenPermissionCreationFailed";
inline constexpr std::string_view kCommunityTokenPermissionUpdateFailed =
    "communityTokenPermissionUpdateFailed";
inline constexpr std::string_view kCommunityTokenPermissionDeletionFailed =
    "communityTokenPermissionDeletionFailed";

inline constexpr std::string_view kCommunityMetricsUpdated = "communityMetricsUpdated";

inline constexpr std::string_view kDiscordCategoriesAndChannelsExtracted =
    "discordCategoriesAndChannelsExtracted";
inline constexpr std::string_view kDiscordCommunityImportProgress =
    "discordCommunityImportProgress";
inline constexpr std::string_view kDiscordCommunityImportFinished =
    "discordCommunityImportFinished";
inline constexpr std::string_view kDiscordCommunityImportCanceled =
    "discordCommunityImportCanceled";
inline constexpr std::string_view kDiscordChannelImportProgress = "discordChannelImportProgress";
inline constexpr std::string_view kDiscordChannelImportFinished = "discordChannelImportFinished";
inline constexpr std::string_view kDiscordChannelImportCanceled = "discordChannelImportCanceled";

}  // namespace services::community
