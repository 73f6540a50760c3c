/*
 * Passes the picker's requests down to the GIF service and the service's events up to the module.
 * Searches and loads return nothing here; their outcome arrives later as an event, so `init` has
 * to run before the first request or the outcome goes unheard. The lists and the favorite check
 * are answered directly from the service. Without a service, requests do nothing and queries give
 * an empty list or false.
 */
#include "modules/main/gifs/controller.h"

#include "backend/event.h"
#include "services/gif/service.h"

namespace modules::main::gifs {

namespace gif = services::gif;

Controller::Controller(ModuleInterface& delegate, const Services& services)
    : delegate_(delegate), events_(services.events), gifService_(services.gifService) {}

void Controller::init() {
  // A second call must not register the handlers again, or each event would reach the module
  // twice.
  if (!events_ || subscribed_) return;
  subscribed_ = true;
  auto& bus = *events_;
  // All the handlers share one id, so a single disconnect in `release` drops them together.
  backend::on(bus, gif::loadRecentGifsDone, uuid_, lifetime_,
              [this](const gif::GifsArgs& args) { delegate_.loadRecentGifsDone(args.gifs); });
  backend::on(bus, gif::loadFavoriteGifsDone, uuid_, lifetime_,
              [this](const gif::GifsArgs& args) { delegate_.loadFavoriteGifsDone(args.gifs); });
  backend::on(bus, gif::loadTrendingGifsStarted, uuid_, lifetime_,
              [this](const backend::Args&) { delegate_.loadTrendingGifsStarted(); });
  backend::on(bus, gif::loadTrendingGifsDone, uuid_, lifetime_,
              [this](const gif::GifsArgs& args) { delegate_.loadTrendingGifsDone(args.gifs); });
  // The record of a failure is ignored; the module only learns that the load failed.
  backend::on(bus, gif::loadTrendingGifsError, uuid_, lifetime_,
              [this](const gif::GifsArgs&) { delegate_.loadTrendingGifsError(); });
  backend::on(bus, gif::searchGifsStarted, uuid_, lifetime_,
              [this](const backend::Args&) { delegate_.searchGifsStarted(); });
  backend::on(bus, gif::searchGifsDone, uuid_, lifetime_,
              [this](const gif::GifsArgs& args) { delegate_.serachGifsDone(args.gifs); });
  backend::on(bus, gif::searchGifsError, uuid_, lifetime_,
              [this](const gif::GifsArgs&) { delegate_.searchGifsError(); });
}

void Controller::release() {
  // Runs from the module and again from the destructor, so a repeated call has to be harmless. The
  // flag is set only when there is a bus, which is why the pointer needs no check below.
  if (!subscribed_) return;
  subscribed_ = false;
  events_->disconnect(uuid_);
}

void Controller::searchGifs(std::string_view query) {
  if (gifService_) gifService_->search(query);
}

void Controller::getTrendings() {
  if (gifService_) gifService_->getTrendings();
}

void Controller::loadRecentGifs() {
  if (gifService_) gifService_->asyncLoadRecentGifs();
}

void Controller::loadFavoriteGifs() {
  if (gifService_) gifService_->asyncLoadFavoriteGifs();
}

std::vector<GifDto> Controller::getRecents() const {
  // An empty list can mean no service or no recent GIFs; the caller cannot tell which.
  return gifService_ ? gifService_->getRecents() : std::vector<GifDto>{};
}

std::vector<GifDto> Controller::getFavorites() const {
  return gifService_ ? gifService_->getFavorites() : std::vector<GifDto>{};
}

bool Controller::isFavorite(const GifDto& gif) const {
  return gifService_ && gifService_->isFavorite(gif);
}

void Controller::addToRecents(const GifDto& gif) {
  if (gifService_) gifService_->addToRecents(gif);
}

void Controller::toggleFavorite(const GifDto& gif) {
  if (gifService_) gifService_->toggleFavorite(gif);
}

}  // namespace modules::main::gifs
