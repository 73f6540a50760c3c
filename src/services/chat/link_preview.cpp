/*
 * Reads link previews from JSON, tells whether one holds anything, and sorts a list of them into
 * the two forms used for sending. toLinkPreview sets previewType together with the one part that
 * belongs to it, and both empty and splitLinkPreviews later choose the part by that type. Code
 * that changes one of the two must therefore change the other.
 */
#include "services/chat/link_preview.h"

#include "backend/signals/reading.h"
#include "core/error.h"

namespace services::chat {

using namespace backend::signals;
using core::json::JsonNode;

namespace {

// Only "type" goes through required(); the other members may be missing. newStandardLinkPreview
// has to supply a thumbnail object, since it is dereferenced here without a check.
std::shared_ptr<StandardLinkPreview> toStandardLinkPreview(const JsonNode& json) {
  auto preview = newStandardLinkPreview();
  preview->hostname = optText(json, "hostname");
  preview->title = optText(json, "title");
  preview->description = optText(json, "description");
  preview->linkType = toLinkType(intOf(required(json, "type")));
  if (const JsonNode* thumbnail = member(json, "thumbnail"))
    update(*preview->thumbnail, *toLinkPreviewThumbnail(*thumbnail));
  return preview;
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

// The caller chooses the form: a standard preview has its fields on the object itself, the other
// kinds each sit in a member of their own. When none of those members is present, the preview has
// just its url and the default type.
std::shared_ptr<LinkPreview> toLinkPreview(const JsonNode& json, bool standard) {
  auto preview = std::make_shared<LinkPreview>();
  preview->url = optText(json, "url");
  if (standard) {
    if (!json.is_object())
      throw core::ValueError(std::string("object expected for a link preview, got ") +
                             json.type_name());
    preview->previewType = PreviewType::StandardPreview;
    preview->standardPreview = toStandardLinkPreview(json);
    return preview;
  }
  // The first member found wins, so an object with both "contact" and "channel" becomes a contact
  // preview and the channel is not read.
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

// Judges each kind by its identifying field and ignores the url: a standard preview with a url and
// a title but no hostname is still empty. A part that is null counts as empty too.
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

// Order is kept within each list, while null and NoPreview entries are dropped: standard, contact,
// NoPreview, standard gives two standard entries and one in-app entry.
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
          // The standard part has its own url field, filled only here. The part is shared and not
          // copied, so the input preview sees the change as well.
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
