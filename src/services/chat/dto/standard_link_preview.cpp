/*
 * Registers the web page preview with the dispatch layer, converts link type numbers and makes
 * empty previews with a thumbnail in place.
 */
#include "services/chat/dto/standard_link_preview.h"

#include "dispatch/class_builder.h"

namespace services::chat {

const dispatch::ClassInfo& StandardLinkPreview::staticClassInfo() {
  using T = StandardLinkPreview;
  // Built once, on the first call. linkType is exposed as an integer through its getter; url and
  // thumbnail are not registered.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<T>("StandardLinkPreview")
          .signal("hostnameChanged")
          .signal("titleChanged")
          .signal("descriptionChanged")
          .signal("linkTypeChanged")
          .property("hostname", &T::getHostname, "hostnameChanged")
          .property("title", &T::getTitle, "titleChanged")
          .property("description", &T::getDescription, "descriptionChanged")
          .property("linkType", &T::getLinkType, "linkTypeChanged")
          .build();
  return info;
}

StandardLinkPreviewType toLinkType(std::int64_t value) {
  // Compares the full 64-bit value instead of casting: 257 gives Link, though narrowed to the
  // enum's eight bits it would become 1, Image.
  return value == 1 ? StandardLinkPreviewType::Image : StandardLinkPreviewType::Link;
}

std::shared_ptr<StandardLinkPreview> newStandardLinkPreview() {
  auto preview = dispatch::make<StandardLinkPreview>();
  preview->thumbnail = newLinkPreviewThumbnail();
  return preview;
}

}  // namespace services::chat
