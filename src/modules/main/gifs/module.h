#pragma once

#include <string_view>
#include <vector>

#include "modules/main/gifs/controller.h"
#include "modules/main/gifs/io_interface.h"
#include "modules/main/gifs/view.h"
#include "modules/main/io_interface.h"
#include "modules/main/services.h"
#include "modules/shared/screen.h"

namespace modules::main::gifs {

// The GIF picker: publishes its view as "gifsModule" at load, starts the service's searches and
// loads, and shows what comes back in the three columns; the recent and favourite lists are
// the GIF service's. Tells the main module once the view has loaded. UI thread only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(main::ModuleInterface& delegate, const Services& services)
      : delegate_(delegate), controller_(*this, services) {}

  void load() override;
  // The subscriptions go first, then the view and its variant.
  void release() override;

  void searchGifs(std::string_view query) override { controller_.searchGifs(query); }
  void getTrendingsGifs() override { controller_.getTrendings(); }
  void getRecentsGifs() override;
  void loadRecentGifs() override { controller_.loadRecentGifs(); }
  void loadRecentGifsDone(const std::vector<GifDto>& gifs) override;
  void loadTrendingGifsStarted() override;
  void loadTrendingGifsError() override;
  void loadTrendingGifsDone(const std::vector<GifDto>& gifs) override;
  void searchGifsStarted() override;
  void searchGifsError() override;
  void serachGifsDone(const std::vector<GifDto>& gifs) override;
  void getFavoritesGifs() override;
  void loadFavoriteGifs() override { controller_.loadFavoriteGifs(); }
  void loadFavoriteGifsDone(const std::vector<GifDto>& gifs) override;
  void toggleFavoriteGif(const GifDto& gif) override { controller_.toggleFavorite(gif); }
  void addToRecentsGif(const GifDto& gif) override { controller_.addToRecents(gif); }
  bool isFavorite(const GifDto& gif) override { return controller_.isFavorite(gif); }

 private:
  void didLoad() override { delegate_.gifsDidLoad(); }
  // A request started: the columns emptied, then the flag raised.
  void started();
  // A result arrived: the flag lowered, then the columns filled.
  void done(const std::vector<GifDto>& gifs);

  main::ModuleInterface& delegate_;
  Controller controller_;
};

}  // namespace modules::main::gifs
