#include "core/json/conversions.h"

#include <algorithm>
#include <cstdint>

namespace core::json {

namespace {

template <class E>
std::int64_t ordinal(E value) {
  return static_cast<std::int64_t>(value);
}

JsonNode emptyArray() {
  return JsonNode::array();
}

}  // namespace

std::string addressToHex(const backend::activity::Address& address) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string text = "0x";
  text.reserve(2 + 2 * address.size());
  for (const std::uint8_t byte : address) {
    text.push_back(digits[byte >> 4]);
    text.push_back(digits[byte & 0x0F]);
  }
  return text;
}

JsonNode activityTokensToJson(const std::vector<backend::activity::ActivityToken>& tokens) {
  JsonNode out = emptyArray();
  for (const auto& token : tokens) {
    JsonNode entry = JsonNode::object();
    entry["tokenType"] = ordinal(token.tokenType);
    entry["chainId"] = token.chainId;
    if (token.address) entry["address"] = addressToHex(*token.address);
    if (token.tokenId) entry["tokenId"] = *token.tokenId;
    out.push_back(std::move(entry));
  }
  return out;
}

JsonNode activityFilterToJson(const backend::activity::ActivityFilter& filter) {
  JsonNode out = JsonNode::object();
  JsonNode period = JsonNode::object();
  period["startTimestamp"] = filter.period.startTimestamp;
  period["endTimestamp"] = filter.period.endTimestamp;
  out["period"] = std::move(period);
  JsonNode types = emptyArray();
  for (const auto type : filter.types) types.push_back(ordinal(type));
  out["types"] = std::move(types);
  JsonNode statuses = emptyArray();
  for (const auto status : filter.statuses) statuses.push_back(ordinal(status));
  out["statuses"] = std::move(statuses);
  JsonNode counterparties = emptyArray();
  for (const auto& address : filter.counterpartyAddresses) counterparties.push_back(address);
  out["counterpartyAddresses"] = std::move(counterparties);
  out["assets"] = activityTokensToJson(filter.assets);
  out["collectibles"] = activityTokensToJson(filter.collectibles);
  out["filterOutAssets"] = filter.filterOutAssets;
  out["filterOutCollectibles"] = filter.filterOutCollectibles;
  return out;
}

JsonNode collectibleOwnersToJson(
    const std::vector<services::community_tokens::CommunityCollectibleOwner>& owners) {
  JsonNode out = emptyArray();
  for (const auto& owner : owners) {
    JsonNode entry = JsonNode::object();
    entry["contactId"] = owner.contactId;
    entry["name"] = owner.name;
    entry["imageSource"] = owner.imageSource;
    if (owner.collectibleOwner) {
      JsonNode holder = JsonNode::object();
      holder["ownerAddress"] = owner.collectibleOwner->address;
      JsonNode balances = emptyArray();
      for (const auto& balance : owner.collectibleOwner->balances) {
        JsonNode item = JsonNode::object();
        item["tokenId"] = global::toDecimal(balance.tokenId);
        item["balance"] = global::toDecimal(balance.balance);
        balances.push_back(std::move(item));
      }
      holder["tokenBalances"] = std::move(balances);
      entry["collectibleOwner"] = std::move(holder);
    } else {
      entry["collectibleOwner"] = nullptr;
    }
    out.push_back(std::move(entry));
  }
  return out;
}

JsonNode linkPreviewThumbnailToJson(const services::chat::LinkPreviewThumbnail& thumbnail) {
  JsonNode out = JsonNode::object();
  out["width"] = thumbnail.width;
  out["height"] = thumbnail.height;
  out["url"] = thumbnail.url;
  out["dataUri"] = thumbnail.dataUri;
  return out;
}

JsonNode linkPreviewThumbnailToJson(
    const std::shared_ptr<services::chat::LinkPreviewThumbnail>& thumbnail) {
  if (!thumbnail) return nullptr;
  return linkPreviewThumbnailToJson(*thumbnail);
}

JsonNode communityLinkPreviewToJson(
    const std::shared_ptr<services::chat::MirvokCommunityLinkPreview>& community) {
  if (!community) return nullptr;
  JsonNode out = JsonNode::object();
  out["communityId"] = community->communityId;
  out["displayName"] = community->displayName;
  out["description"] = community->description;
  out["membersCount"] = community->membersCount;
  out["activeMembersCount"] = community->activeMembersCount;
  out["color"] = community->color;
  out["icon"] = linkPreviewThumbnailToJson(community->icon);
  out["banner"] = linkPreviewThumbnailToJson(community->banner);
  out["encrypted"] = community->encrypted;
  out["joined"] = community->joined;
  return out;
}

JsonNode linkPreviewToJson(const std::vector<services::chat::StandardLinkPreview>& previews) {
  JsonNode out = emptyArray();
  for (const auto& preview : previews) {
    JsonNode entry = JsonNode::object();
    entry["url"] = preview.url;
    entry["type"] = ordinal(preview.linkType);
    entry["hostname"] = preview.hostname;
    entry["title"] = preview.title;
    entry["description"] = preview.description;
    entry["thumbnail"] = linkPreviewThumbnailToJson(preview.thumbnail);
    out.push_back(std::move(entry));
  }
  return out;
}

JsonNode mirvokLinkPreviewToJson(const std::vector<services::chat::MirvokLinkPreview>& previews) {
  JsonNode out = emptyArray();
  for (const auto& preview : previews) {
    JsonNode entry = JsonNode::object();
    entry["url"] = preview.url;
    if (preview.contact) {
      const auto& contact = *preview.contact;
      JsonNode node = JsonNode::object();
      node["publicKey"] = contact.publicKey;
      node["displayName"] = contact.displayName;
      node["description"] = contact.description;
      node["icon"] = linkPreviewThumbnailToJson(contact.icon);
      node["emojiHash"] = contact.emojiHash;
      entry["contact"] = std::move(node);
    }
    if (preview.community) entry["community"] = communityLinkPreviewToJson(preview.community);
    if (preview.channel) {
      const auto& channel = *preview.channel;
      JsonNode node = JsonNode::object();
      node["channelUuid"] = channel.channelUuid;
      node["emoji"] = channel.emoji;
      node["displayName"] = channel.displayName;
      node["description"] = channel.description;
      node["color"] = channel.color;
      node["community"] = communityLinkPreviewToJson(channel.community);
      entry["channel"] = std::move(node);
    }
    out.push_back(std::move(entry));
  }
  return out;
}

JsonNode paymentRequestToJson(const std::vector<services::chat::PaymentRequest>& requests) {
  JsonNode out = emptyArray();
  for (const auto& request : requests) {
    JsonNode entry = JsonNode::object();
    entry["receiver"] = request.receiver;
    entry["amount"] = request.amount;
    entry["tokenKey"] = request.tokenKey;
    entry["symbol"] = request.symbol;
    entry["logoUri"] = request.logoUri;
    out.push_back(std::move(entry));
  }
  return out;
}

JsonNode imageCropToJson(const std::shared_ptr<global::ImageCrop>& crop) {
  if (!crop) return nullptr;
  JsonNode out = JsonNode::object();
  out["imagePath"] = crop->imagePath;
  out["x"] = crop->x;
  out["y"] = crop->y;
  out["width"] = crop->width;
  out["height"] = crop->height;
  return out;
}

JsonNode collectibleUniqueIdToJson(
    const std::vector<backend::collectibles::CollectibleUniqueID>& ids) {
  JsonNode out = emptyArray();
  for (const auto& id : ids) {
    JsonNode contract = JsonNode::object();
    contract["chainID"] = id.contractID.chainID;
    contract["address"] = id.contractID.address;
    JsonNode entry = JsonNode::object();
    entry["contractID"] = std::move(contract);
    entry["tokenID"] = global::toDecimal(id.tokenID);
    out.push_back(std::move(entry));
  }
  return out;
}

JsonNode walletAccountParamsToJson(const services::wallet_account::WalletAccountParams& account) {
  JsonNode out = JsonNode::object();
  out["name"] = account.name;
  out["path"] = account.path;
  out["emoji"] = account.emoji;
  out["colorId"] = account.colorId;
  return out;
}

JsonNode optionStringToJson(const std::optional<std::string>& text) {
  if (!text) return nullptr;
  return *text;
}

JsonNode permissionCheckResultToJson(
    const services::chat::ViewOnlyOrViewAndPostPermissionsResponseDto& result) {
  JsonNode out = JsonNode::object();
  out["satisfied"] = result.satisfied;
  JsonNode permissions = JsonNode::object();
  for (const auto& [id, check] : result.permissions) {
    JsonNode criteria = emptyArray();
    for (const bool met : check.criteria) criteria.push_back(met);
    JsonNode entry = JsonNode::object();
    entry["criteria"] = std::move(criteria);
    permissions[id] = std::move(entry);
  }
  out["permissions"] = std::move(permissions);
  return out;
}

void sortByPosition(std::vector<services::chat::ChatDto>& chats) {
  std::stable_sort(chats.begin(), chats.end(),
                   [](const services::chat::ChatDto& a, const services::chat::ChatDto& b) {
                     return a.position < b.position;
                   });
}

}  // namespace core::json
