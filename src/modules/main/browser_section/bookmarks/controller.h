#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "backend/subscriptions.h"
#include "modules/main/browser_section/bookmarks/io_interface.h"
#include "modules/main/services.h"
#include "services/bookmarks/service.h"

namespace modules::main::browser_section::bookmarks {

// The bookmarks screen's way to the bookmarks service, and the service's three events handed
// to the module; the handlers are kept by id and go with the controller. Without the service
// there are no bookmarks and every change fails.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const Services& services);

  // Subscribes to "bookmarkRemoved", "bookmarkAdded" and "bookmarkUpdated", in this order.
  void init();
  std::vector<services::bookmarks::BookmarkDto> getBookmarks();
  services::bookmarks::BookmarkOutcome storeBookmark(std::string_view url, std::string_view name);
  bool deleteBookmark(std::string_view url);
  services::bookmarks::BookmarkOutcome updateBookmark(std::string_view oldUrl,
                                                      std::string_view newUrl,
                                                      std::string_view name);

 private:
  ModuleInterface& delegate_;
  std::shared_ptr<services::bookmarks::Service> bookmarkService_;
  backend::Subscriptions subscriptions_;
};

}  // namespace modules::main::browser_section::bookmarks
