#pragma once

#include <string_view>
#include <vector>

#include "dispatch/module_interface.h"
#include "services/gif/gif_dto.h"

namespace modules::main::gifs {

using services::gif::GifDto;

// What the GIF picker's view, controller and parent ask of its module, in the order the picker
// declares them. An operation a module does not override fails with "No implementation
// available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  virtual void searchGifs(std::string_view /*query*/) { dispatch::noImplementation(); }
  virtual void getTrendingsGifs() { dispatch::noImplementation(); }
  // The recent GIFs held at once, else loaded first.
  virtual void getRecentsGifs() { dispatch::noImplementation(); }
  virtual void loadRecentGifs() { dispatch::noImplementation(); }
  virtual void loadRecentGifsDone(const std::vector<GifDto>& /*gifs*/) {
    dispatch::noImplementation();
  }
  virtual void loadTrendingGifsStarted() { dispatch::noImplementation(); }
  virtual void loadTrendingGifsError() { dispatch::noImplementation(); }
  virtual void loadTrendingGifsDone(const std::vector<GifDto>& /*gifs*/) {
    dispatch::noImplementation();
  }
  virtual void searchGifsStarted() { dispatch::noImplementation(); }
  virtual void searchGifsError() { dispatch::noImplementation(); }
  // Spelled as the picker's interface spells it.
  virtual void serachGifsDone(const std::vector<GifDto>& /*gifs*/) { dispatch::noImplementation(); }
  virtual void getFavoritesGifs() { dispatch::noImplementation(); }
  virtual void loadFavoriteGifs() { dispatch::noImplementation(); }
  virtual void loadFavoriteGifsDone(const std::vector<GifDto>& /*gifs*/) {
    dispatch::noImplementation();
  }
  virtual void toggleFavoriteGif(const GifDto& /*gif*/) { dispatch::noImplementation(); }
  virtual void addToRecentsGif(const GifDto& /*gif*/) { dispatch::noImplementation(); }
  virtual bool isFavorite(const GifDto& /*gif*/) { dispatch::noImplementation(); }
};

}  // namespace modules::main::gifs
