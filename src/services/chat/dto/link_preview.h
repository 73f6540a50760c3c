#pragma once

// One link of a message with what it unfurled into: a web page or an in-app
// contact, community or channel. Shared by reference by the message record, the
// chat models and the unfurl results.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/json/json_node.h"
#include "services/chat/dto/mirvok_community_link_preview.h"
#include "services/chat/dto/mirvok_contact_link_preview.h"
#include "services/chat/dto/standard_link_preview.h"

namespace core::json {
struct JsonReader;
}

namespace services::chat {

enum class PreviewType : std::uint8_t {
  NoPreview = 0,  // unfurled without result
  StandardPreview = 1,
  MirvokContactPreview = 2,
  MirvokCommunityPreview = 3,
  MirvokCommunityChannelPreview = 4,
};

class LinkPreview {
 public:
  std::string url;  // as written in the message text
  PreviewType previewType = PreviewType::NoPreview;
  // The one of the kind of previewType is set; none for NoPreview.
  std::shared_ptr<StandardLinkPreview> standardPreview;
  std::shared_ptr<MirvokContactLinkPreview> mirvokContactPreview;
  std::shared_ptr<MirvokCommunityLinkPreview> mirvokCommunityPreview;
  std::shared_ptr<MirvokCommunityChannelLinkPreview> mirvokCommunityChannelPreview;
};

// An in-app preview in the form it is sent in: the url and the one object of its kind.
class MirvokLinkPreview {
 public:
  std::string url;
  std::shared_ptr<MirvokContactLinkPreview> contact;
  std::shared_ptr<MirvokCommunityLinkPreview> community;
  std::shared_ptr<MirvokCommunityChannelLinkPreview> channel;
};

// An entry of a message's "linkPreviews" (standard) or "mirvokLinkPreviews" list.
// A standard entry must be an object with "type"; an in-app entry of another kind
// gives a NoPreview. Makes the preview QObjects (UI thread).
std::shared_ptr<LinkPreview> toLinkPreview(const core::json::JsonNode& json, bool standard);
// A standard entry read straight from the text ("object expected for a link preview, got
// ..." and "key not found: type" are its failures).
void readStandardLinkPreview(core::json::JsonReader& r, std::shared_ptr<LinkPreview>& preview);

// Nothing to show: NoPreview, or the kind's object missing or without its key field.
bool empty(const LinkPreview& preview);

struct SplitLinkPreviews {
  std::vector<std::shared_ptr<StandardLinkPreview>> standard;
  std::vector<std::shared_ptr<MirvokLinkPreview>> inApp;
};

// Prepares a message's previews for sending: each standard preview gets its link's
// url; each in-app one becomes a MirvokLinkPreview; the rest is skipped.
SplitLinkPreviews splitLinkPreviews(const std::vector<std::shared_ptr<LinkPreview>>& previews);

}  // namespace services::chat
