#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "modules/main/io_interface.h"
#include "modules/main_shared_urls/controller.h"
#include "modules/main_shared_urls/io_interface.h"
#include "modules/main_shared_urls/view.h"
#include "modules/shared/screen.h"
#include "modules/shared/services.h"

namespace modules::main_shared_urls {

// Reads share links for QML and the deep links: published as "sharedUrlsModule" at load. It
// sends no report (the main module does not wait for it). Each parse is one synchronous call
// of the shared URLs service. UI thread only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(main::ModuleInterface& delegate, const shared::Services& services)
      : delegate_(delegate), controller_(*this, services) {}

  void load() override {
    publish("sharedUrlsModule");
    loadView();
  }

  std::string parseCommunitySharedUrl(std::string_view url) override;
  std::string parseCommunityChannelSharedUrl(std::string_view url) override;
  std::string parseContactSharedUrl(std::string_view url) override;
  services::shared_urls::SharedUrlDto parseSharedUrl(std::string_view url) override {
    return controller_.parseSharedUrl(url);
  }

 private:
  [[maybe_unused]] main::ModuleInterface& delegate_;
  Controller controller_;
};

}  // namespace modules::main_shared_urls
