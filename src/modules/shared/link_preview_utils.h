#pragma once

// Copies a community record into an in-app preview of the community or of one of its
// channels, signalling each field that changes. UI thread only.

#include "services/chat/dto/mirvok_community_link_preview.h"
#include "services/community/dto/community.h"

namespace modules::shared::link_preview_utils {

// False, nothing changed, when the preview is another community's.
bool setCommunityInfo(services::chat::MirvokCommunityLinkPreview& preview,
                      const services::community::CommunityDto& community);
// False when the channel's community is another one, or the community has no chat of the
// channel (its community part is updated all the same). The channel takes the community's colour.
bool setChannelInfo(services::chat::MirvokCommunityChannelLinkPreview& preview,
                    const services::community::CommunityDto& community);

}  // namespace modules::shared::link_preview_utils
