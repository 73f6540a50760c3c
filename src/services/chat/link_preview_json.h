#pragma once

// The JSON forms in which a message's previews are sent to the backend.

#include <memory>
#include <vector>

#include "core/json/json_node.h"
#include "services/chat/dto/link_preview.h"

namespace services::chat {

// One object per preview: "url", "type" (the link type's number), "hostname",
// "title", "description", "thumbnail"; an empty list gives an empty array.
core::json::JsonNode linkPreviewToJson(
    const std::vector<std::shared_ptr<StandardLinkPreview>>& previews);

// One object per preview: "url", then only the parts that are set, in the order
// "contact", "community", "channel"; an empty list gives an empty array.
core::json::JsonNode mirvokLinkPreviewToJson(
    const std::vector<std::shared_ptr<MirvokLinkPreview>>& previews);

}  // namespace services::chat
