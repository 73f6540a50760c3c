/*
 * Turns the picker's requests into controller calls and the service's outcomes into view updates.
 * Searches and trending loads clear the columns and show the loading state until they finish or
 * fail, while recents and favorites just replace the columns.
 */
#include "modules/main/gifs/module.h"

namespace modules::main::gifs {

void Module::load() {
  publish("gifsModule");
  controller_.init();
  loadView();
}

void Module::release() {
  // The subscriptions go first, so that no service event arrives while the base class releases the
  // rest.
  controller_.release();
  LeafScreenModule::release();
}

void Module::getRecentsGifs() {
  const auto recents = controller_.getRecents();
  // An empty list counts as not loaded yet, so the columns are filled later by
  // `loadRecentGifsDone`.
  if (recents.empty()) {
    loadRecentGifs();
    return;
  }
  view().updateGifColumns(recents);
}

void Module::getFavoritesGifs() {
  const auto favorites = controller_.getFavorites();
  if (favorites.empty()) {
    loadFavoriteGifs();
    return;
  }
  view().updateGifColumns(favorites);
}

void Module::started() {
  view().updateGifColumns({});
  view().setGifLoading(true);
}

void Module::done(const std::vector<GifDto>& gifs) {
  view().setGifLoading(false);
  view().updateGifColumns(gifs);
}

void Module::searchGifsStarted() {
  started();
}

void Module::loadTrendingGifsStarted() {
  started();
}

void Module::serachGifsDone(const std::vector<GifDto>& gifs) {
  done(gifs);
}

void Module::loadTrendingGifsDone(const std::vector<GifDto>& gifs) {
  done(gifs);
}

void Module::searchGifsError() {
  // The columns stay empty after a failure, as `started` has already cleared them.
  view().setGifLoading(false);
}

void Module::loadTrendingGifsError() {
  view().setGifLoading(false);
}

void Module::loadRecentGifsDone(const std::vector<GifDto>& gifs) {
  view().updateGifColumns(gifs);
}

void Module::loadFavoriteGifsDone(const std::vector<GifDto>& gifs) {
  view().updateGifColumns(gifs);
}

}  // namespace modules::main::gifs
