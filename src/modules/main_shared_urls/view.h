#pragma once

#include <string>
#include <string_view>

#include "modules/main_shared_urls/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::main_shared_urls {

// What a share link of the product describes, as QML sees it ("View", published as
// "sharedUrlsModule"): three slots, each one part of the link as compact JSON. UI thread only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;

  std::string parseCommunitySharedUrl(std::string_view url) {
    return delegate_.parseCommunitySharedUrl(url);
  }
  std::string parseCommunityChannelSharedUrl(std::string_view url) {
    return delegate_.parseCommunityChannelSharedUrl(url);
  }
  std::string parseContactSharedUrl(std::string_view url) {
    return delegate_.parseContactSharedUrl(url);
  }
};

}  // namespace modules::main_shared_urls
