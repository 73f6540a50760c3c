#pragma once

// The preview of a web page (the class "StandardLinkPreview").

#include <cstdint>
#include <memory>
#include <string>

#include "dispatch/qobject_base.h"
#include "services/chat/dto/link_preview_thumbnail.h"

namespace services::chat {

enum class StandardLinkPreviewType : std::uint8_t {
  Link = 0,
  Image = 1,  // a link straight to an image
};

// 1 is Image; every other number is Link.
StandardLinkPreviewType toLinkType(std::int64_t value);

class StandardLinkPreview : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  std::string url;  // filled only when the preview is prepared for sending
  std::string hostname;
  std::string title;
  std::string description;
  StandardLinkPreviewType linkType = StandardLinkPreviewType::Link;
  std::shared_ptr<LinkPreviewThumbnail> thumbnail;  // always present once made

  std::string getHostname() const { return hostname; }
  std::string getTitle() const { return title; }
  std::string getDescription() const { return description; }
  std::int64_t getLinkType() const { return static_cast<std::int64_t>(linkType); }
};

// A new preview object with a new, empty thumbnail.
std::shared_ptr<StandardLinkPreview> newStandardLinkPreview();

}  // namespace services::chat
