#include "services/chat/dto/link_preview.h"

#include <optional>

#include "core/json/reading.h"
#include "core/error.h"
#include "core/json/field_table.h"
#include "core/json/lenient_fields.h"

namespace services::chat {

using namespace core::json;
using core::json::JsonNode;
namespace json = core::json;

namespace {

// The members of a standard entry, read by the backend's rules.
struct ThumbnailFields {
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::string url;
  std::string dataUri;
};

struct StandardPreviewFields {
  std::string url;
  std::string hostname;
  std::string title;
  std::string description;
  std::optional<std::int64_t> type;  // required
  ThumbnailFields thumbnail;
};

void readType(json::JsonReader& r, std::optional<std::int64_t>& type) {
  type = json::readIntOrZero(r);
}

constexpr auto describeRecord(json::RecordTag<ThumbnailFields>) {
  using R = ThumbnailFields;
  return json::record<R>("LinkPreviewThumbnail", json::field("width", &R::width),
                         json::field("height", &R::height), json::field("url", &R::url),
                         json::field("dataUri", &R::dataUri));
}

constexpr auto describeRecord(json::RecordTag<StandardPreviewFields>) {
  using R = StandardPreviewFields;
  return json::record<R>(
      "StandardLinkPreview", json::field("url", &R::url), json::field("hostname", &R::hostname),
      json::field("title", &R::title), json::field("description", &R::description),
      json::field("type", &R::type, readType), json::field("thumbnail", &R::thumbnail));
}

std::shared_ptr<MirvokContactLinkPreview> toContactPreview(const JsonNode& json) {
  auto preview = newMirvokContactLinkPreview();
  preview->publicKey = optText(json, "publicKey");
  preview->displayName = optText(json, "displayName");
  preview->description = optText(json, "description");
  if (const JsonNode* icon = member(json, "icon"))
    update(*preview->icon, *toLinkPreviewThumbnail(*icon));
  preview->emojiHash = optText(json, "emojiHash");
  return preview;
}

}  // namespace

void readStandardLinkPreview(json::JsonReader& r, std::shared_ptr<LinkPreview>& preview) {
  const json::JsonValueKind kind = json::peekValueKind(r);
  if (kind != json::JsonValueKind::Object) {
    throw core::ValueError("object expected for a link preview, got " +
                           std::string(json::documentTypeName(kind)));
  }
  StandardPreviewFields fields;
  json::readValue(r, fields);
  if (!fields.type) throw core::KeyError("key not found: type");
  preview = std::make_shared<LinkPreview>();
  preview->url = std::move(fields.url);
  preview->previewType = PreviewType::StandardPreview;
  auto standard = newStandardLinkPreview();
  standard->hostname = std::move(fields.hostname);
  standard->title = std::move(fields.title);
  standard->description = std::move(fields.description);
  standard->linkType = toLinkType(*fields.type);
  const ThumbnailFields& thumbnail = fields.thumbnail;
  update(*standard->thumbnail, thumbnail.width, thumbnail.height, thumbnail.url, thumbnail.dataUri);
  preview->standardPreview = std::move(standard);
}

std::shared_ptr<LinkPreview> toLinkPreview(const JsonNode& json, bool standard) {
  if (standard) {
    return json::decodeNode<std::shared_ptr<LinkPreview>>(json, json::DecodeSetting::lenientKinds,
                                                          readStandardLinkPreview);
  }
  auto preview = std::make_shared<LinkPreview>();
  preview->url = optText(json, "url");
  if (const JsonNode* contact = member(json, "contact")) {
    preview->previewType = PreviewType::MirvokContactPreview;
    preview->mirvokContactPreview = toContactPreview(*contact);
  } else if (const JsonNode* community = member(json, "community")) {
    preview->previewType = PreviewType::MirvokCommunityPreview;
    preview->mirvokCommunityPreview = toMirvokCommunityLinkPreview(*community);
  } else if (const JsonNode* channel = member(json, "channel")) {
    preview->previewType = PreviewType::MirvokCommunityChannelPreview;
    preview->mirvokCommunityChannelPreview = toMirvokCommunityChannelLinkPreview(*channel);
  }
  return preview;
}

bool empty(const LinkPreview& preview) {
  switch (preview.previewType) {
    case PreviewType::NoPreview:
      return true;
    case PreviewType::StandardPreview:
      return !preview.standardPreview || preview.standardPreview->hostname.empty();
    case PreviewType::MirvokContactPreview:
      return !preview.mirvokContactPreview || preview.mirvokContactPreview->publicKey.empty();
    case PreviewType::MirvokCommunityPreview:
      return !preview.mirvokCommunityPreview || preview.mirvokCommunityPreview->communityId.empty();
    case PreviewType::MirvokCommunityChannelPreview:
      return !preview.mirvokCommunityChannelPreview ||
             preview.mirvokCommunityChannelPreview->channelUuid.empty();
  }
  return true;
}

SplitLinkPreviews splitLinkPreviews(const std::vector<std::shared_ptr<LinkPreview>>& previews) {
  SplitLinkPreviews split;
  for (const auto& preview : previews) {
    if (!preview) continue;
    auto inApp = [&] {
      auto out = std::make_shared<MirvokLinkPreview>();
      out->url = preview->url;
      return out;
    };
    switch (preview->previewType) {
      case PreviewType::StandardPreview:
        if (preview->standardPreview) {
          preview->standardPreview->url = preview->url;
          split.standard.push_back(preview->standardPreview);
        }
        break;
      case PreviewType::MirvokContactPreview:
        split.inApp.push_back(inApp());
        split.inApp.back()->contact = preview->mirvokContactPreview;
        break;
      case PreviewType::MirvokCommunityPreview:
        split.inApp.push_back(inApp());
        split.inApp.back()->community = preview->mirvokCommunityPreview;
        break;
      case PreviewType::MirvokCommunityChannelPreview:
        split.inApp.push_back(inApp());
        split.inApp.back()->channel = preview->mirvokCommunityChannelPreview;
        break;
      case PreviewType::NoPreview:
        break;
    }
  }
  return split;
}

}  // namespace services::chat
