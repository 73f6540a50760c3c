#pragma once

#include <memory>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/uuid.h"
#include "modules/main/gifs/io_interface.h"
#include "modules/main/services.h"

namespace services::gif {
class Service;
}

namespace modules::main::gifs {

// The GIF picker's link to the GIF service: its eight events, all under one id the controller
// drops at release, and the service's requests and lists. UI thread only.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const Services& services);
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;
  ~Controller() { release(); }

  void init();
  void release();

  void searchGifs(std::string_view query);
  void getTrendings();
  void loadRecentGifs();
  void loadFavoriteGifs();
  std::vector<GifDto> getRecents() const;
  std::vector<GifDto> getFavorites() const;
  bool isFavorite(const GifDto& gif) const;
  void addToRecents(const GifDto& gif);
  void toggleFavorite(const GifDto& gif);

 private:
  ModuleInterface& delegate_;
  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<services::gif::Service> gifService_;
  backend::Uuid uuid_ = backend::newUuid();
  backend::Lifetime lifetime_;
  bool subscribed_ = false;
};

}  // namespace modules::main::gifs
