/*
 * Passes bookmark reads and changes to the service, and carries the service's events to the
 * module. The two directions are separate: a call returns the service's answer to its caller,
 * while the module's handlers are called only from the subscriptions. Those are made in `init`,
 * not in the constructor, so no event reaches the module before `init` has run.
 */
#include "modules/main/browser_section/bookmarks/controller.h"

#include "backend/guarded.h"
#include "core/logging/log.h"

namespace modules::main::browser_section::bookmarks {

namespace sb = services::bookmarks;

Controller::Controller(ModuleInterface& delegate, const Services& services)
    : delegate_(delegate),
      bookmarkService_(services.bookmarkService),
      subscriptions_(services.events) {}

void Controller::init() {
  // A handler reads its record guarded: a failure is logged and costs nothing else.
  auto guardedly = [](auto body) {
    backend::guardedLog(core::logging::noTopic, "bookmark event failed", body);
  };
  // `guardedly` is captured by value because the handler outlives `init`; a reference to that
  // local would dangle by the time an event came.
  subscriptions_.on(sb::bookmarkRemoved, [this, guardedly](const sb::BookmarkRemovedArgs& args) {
    guardedly([&] { delegate_.onBookmarkDeleted(args.url); });
  });
  subscriptions_.on(sb::bookmarkAdded, [this, guardedly](const sb::BookmarkArgs& args) {
    const auto& b = args.bookmark;
    guardedly([&] { delegate_.onBoomarkStored(b.url, b.name, b.imageUrl); });
  });
  subscriptions_.on(sb::bookmarkUpdated, [this, guardedly](const sb::BookmarkArgs& args) {
    const auto& b = args.bookmark;
    guardedly([&] { delegate_.onBookmarkUpdated(b.url, b.url, b.name, b.imageUrl); });
  });
}

std::vector<sb::BookmarkDto> Controller::getBookmarks() {
  return bookmarkService_ ? bookmarkService_->getBookmarks() : std::vector<sb::BookmarkDto>{};
}

sb::BookmarkOutcome Controller::storeBookmark(std::string_view url, std::string_view name) {
  // Without a service the caller gets a default-made outcome, as from `updateBookmark`;
  // `deleteBookmark` gives false.
  return bookmarkService_ ? bookmarkService_->storeBookmark(url, name) : sb::BookmarkOutcome{};
}

bool Controller::deleteBookmark(std::string_view url) {
  // The null check short-circuits, so the service is called only when there is one.
  return bookmarkService_ && bookmarkService_->deleteBookmark(url);
}

sb::BookmarkOutcome Controller::updateBookmark(std::string_view oldUrl, std::string_view newUrl,
                                               std::string_view name) {
  return bookmarkService_ ? bookmarkService_->updateBookmark(oldUrl, newUrl, name)
                          : sb::BookmarkOutcome{};
}

}  // namespace modules::main::browser_section::bookmarks
