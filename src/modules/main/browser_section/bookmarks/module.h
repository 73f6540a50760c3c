#pragma once

#include <string>

#include "modules/main/browser_section/bookmarks/controller.h"
#include "modules/main/browser_section/bookmarks/io_interface.h"
#include "modules/main/browser_section/bookmarks/view.h"
#include "modules/main/browser_section/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::main::browser_section::bookmarks {

// The browser's bookmarks: publishes its view as "bookmarkModule", follows the service's
// bookmark events from its load on, fills its model from the service at the first activation,
// and shows what the view's changes stored. Reports to the browser section once the view has
// loaded. UI thread only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(browser_section::ModuleInterface& delegate, const Services& services)
      : delegate_(delegate), controller_(*this, services) {}

  void load() override;
  void onActivated() override;
  // An empty URL adds QML's unsaved row and stores nothing.
  void storeBookmark(const std::string& url, const std::string& name) override;
  void deleteBookmark(const std::string& url) override;
  void updateBookmark(const std::string& oldUrl, const std::string& newUrl,
                      const std::string& newName) override;
  void onBoomarkStored(const std::string& url, const std::string& name,
                       const std::string& imageUrl) override;
  void onBookmarkDeleted(const std::string& url) override;
  void onBookmarkUpdated(const std::string& oldUrl, const std::string& newUrl,
                         const std::string& newName, const std::string& imageUrl) override;

 private:
  void didLoad() override { delegate_.bookmarkDidLoad(); }

  browser_section::ModuleInterface& delegate_;
  bool bookmarksLoaded_ = false;
  Controller controller_;
};

}  // namespace modules::main::browser_section::bookmarks
