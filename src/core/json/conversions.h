#pragma once

// Program records turned into JSON trees for backend requests and task
// arguments. Members are written in a fixed order (the tree keeps insertion
// order); enumerations as their ordinals, 256-bit values as decimal text,
// addresses as "0x" and 40 lower-case hexadecimal digits. A reference that a
// record should hold but does not is written as null.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/activity/activity_filter.h"
#include "backend/collectibles/collectible_records.h"
#include "core/json/json_node.h"
#include "global/image_crop.h"
#include "services/chat/dto/channel_permissions.h"
#include "services/chat/dto/chat.h"
#include "services/chat/dto/link_preview.h"
#include "services/chat/dto/payment_request.h"
#include "services/community_tokens/dto/community_collectible_owner.h"
#include "services/wallet_account/dto/wallet_account_params.h"

namespace core::json {

// "0x" followed by two lower-case hexadecimal digits per byte: 42 characters.
std::string addressToHex(const backend::activity::Address& address);

JsonNode activityFilterToJson(const backend::activity::ActivityFilter& filter);
JsonNode activityTokensToJson(const std::vector<backend::activity::ActivityToken>& tokens);
JsonNode collectibleOwnersToJson(
    const std::vector<services::community_tokens::CommunityCollectibleOwner>& owners);
JsonNode linkPreviewToJson(const std::vector<services::chat::StandardLinkPreview>& previews);
JsonNode mirvokLinkPreviewToJson(const std::vector<services::chat::MirvokLinkPreview>& previews);
JsonNode paymentRequestToJson(const std::vector<services::chat::PaymentRequest>& requests);
JsonNode imageCropToJson(const std::shared_ptr<global::ImageCrop>& crop);
JsonNode collectibleUniqueIdToJson(
    const std::vector<backend::collectibles::CollectibleUniqueID>& ids);
JsonNode walletAccountParamsToJson(const services::wallet_account::WalletAccountParams& account);
JsonNode optionStringToJson(const std::optional<std::string>& text);
JsonNode permissionCheckResultToJson(
    const services::chat::ViewOnlyOrViewAndPostPermissionsResponseDto& result);

// The own JSON forms that the link previews embed.
JsonNode linkPreviewThumbnailToJson(const std::shared_ptr<services::chat::LinkPreviewThumbnail>&);
JsonNode linkPreviewThumbnailToJson(const services::chat::LinkPreviewThumbnail& thumbnail);
JsonNode communityLinkPreviewToJson(
    const std::shared_ptr<services::chat::MirvokCommunityLinkPreview>& community);

// Orders the chats in place by ascending position; equal positions keep their order.
void sortByPosition(std::vector<services::chat::ChatDto>& chats);

}  // namespace core::json
