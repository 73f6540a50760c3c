/*
 * Runs bookmark changes through the controller first and alters the list model only when the
 * outcome is good, so a refused change leaves the rows as they were. The on... handlers hold the
 * model edits; the request methods call them directly after a success. The one row added without
 * the controller is the one with an empty URL.
 */
#include "modules/main/browser_section/bookmarks/module.h"

namespace modules::main::browser_section::bookmarks {

void Module::load() {
  publish("bookmarkModule");
  controller_.init();
  loadView();
}

void Module::onActivated() {
  // Adding the same bookmarks again at a later activation would double the rows, so the flag ends
  // every call after the first complete fill.
  if (bookmarksLoaded_) return;
  for (const auto& bookmark : controller_.getBookmarks())
    view().model().addItem({bookmark.name, bookmark.url, bookmark.imageUrl});
  bookmarksLoaded_ = true;
}

void Module::storeBookmark(const std::string& url, const std::string& name) {
  if (url.empty()) {
    view().model().addItem({name, "", ""});
    return;
  }
  const auto outcome = controller_.storeBookmark(url, name);
  // The image URL is taken from the stored bookmark, as the caller supplies just a URL and a name.
  if (outcome.ok()) onBoomarkStored(url, name, outcome.bookmark->imageUrl);
}

void Module::deleteBookmark(const std::string& url) {
  if (controller_.deleteBookmark(url)) onBookmarkDeleted(url);
}

void Module::updateBookmark(const std::string& oldUrl, const std::string& newUrl,
                            const std::string& newName) {
  const auto outcome = controller_.updateBookmark(oldUrl, newUrl, newName);
  if (outcome.ok()) onBookmarkUpdated(oldUrl, newUrl, newName, outcome.bookmark->imageUrl);
}

void Module::onBoomarkStored(const std::string& url, const std::string& name,
                             const std::string& imageUrl) {
  view().model().addItem({name, url, imageUrl});
}

void Module::onBookmarkDeleted(const std::string& url) {
  view().model().removeItemWithUrl(url);
}

void Module::onBookmarkUpdated(const std::string& oldUrl, const std::string& newUrl,
                               const std::string& newName, const std::string& imageUrl) {
  // The row is found by the old URL because it still carries that one until this call replaces all
  // three values.
  view().model().updateItemByUrl(oldUrl, {newName, newUrl, imageUrl});
}

}  // namespace modules::main::browser_section::bookmarks
