/*
 * Registers the picker's slots and properties under string names for QML and implements the ones
 * that need the view's own state. Results come in through updateGifColumns, which deals one list
 * over the three column models and then emits gifLoaded. Requests go out straight to the delegate
 * under forwarded names or, when they name a GIF by id, through shownGif, which first turns the id
 * into a copy of the GIF. The models are made in setup(), which must run before a column is read
 * or filled.
 */
#include "modules/main/gifs/view.h"

#include "backend/guarded.h"
#include "core/error.h"
#include "core/logging/log.h"
#include "dispatch/class_builder.h"

namespace modules::main::gifs {

// The forwarded names reach the module interface with no View method between. The three column
// properties share gifLoaded, so one signal refreshes them together.
const dispatch::ClassInfo& View::staticClassInfo() {
  using dispatch::MetaType;
  using dispatch::PropertyDefinition;
  using M = ModuleInterface;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .signal("gifLoaded")
          .signal("gifLoadingChanged")
          .slot("getGifColumnA", &View::getGifColumnA)
          .slot("getGifColumnB", &View::getGifColumnB)
          .slot("getGifColumnC", &View::getGifColumnC)
          .slot("getGifLoading", &View::getGifLoading)
          .forward("searchGifs", &M::searchGifs, {"query"})
          .forward("getTrendingsGifs", &M::getTrendingsGifs)
          .forward("getRecentsGifs", &M::getRecentsGifs)
          .forward("getFavoritesGifs", &M::getFavoritesGifs)
          .slot("toggleFavoriteGif", &View::toggleFavoriteGif, {"id", "reload"})
          .slot("addToRecentsGif", &View::addToRecentsGif, {"id"})
          .slot("isFavorite", &View::isFavorite, {"id"})
          .property(PropertyDefinition{"gifColumnA", MetaType::QVariant, "getGifColumnA", "",
                                       "gifLoaded"})
          .property(PropertyDefinition{"gifColumnB", MetaType::QVariant, "getGifColumnB", "",
                                       "gifLoaded"})
          .property(PropertyDefinition{"gifColumnC", MetaType::QVariant, "getGifColumnC", "",
                                       "gifLoaded"})
          .property(PropertyDefinition{"gifLoading", MetaType::Bool, "getGifLoading", "",
                                       "gifLoadingChanged"})
          .build();
  return info;
}

void View::setup() {
  QObjectBase::setup();
  columnA_ = dispatch::make<GifColumnModel>();
  columnB_ = dispatch::make<GifColumnModel>();
  columnC_ = dispatch::make<GifColumnModel>();
}

void View::release() {
  // The null check lets release() run on a view whose setup() never did.
  for (const auto& column : {columnA_, columnB_, columnC_})
    if (column) column->release();
  QObjectBase::release();
}

GifDto View::findGifDto(const std::string& id) const {
  for (const auto& column : {columnA_, columnB_, columnC_})
    for (const auto& gif : column->gifs())
      if (gif.id == id) return gif;
  throw core::ValueError("Invalid id " + id);
}

std::optional<GifDto> View::shownGif(const std::string& id) const {
  return backend::guarded([&]() -> std::optional<GifDto> { return findGifDto(id); },
                          [](const std::string& text) -> std::optional<GifDto> {
                            LOG_WARN(core::logging::noTopic, text);
                            return std::nullopt;
                          });
}

void View::toggleFavoriteGif(const std::string& id, bool reload) {
  // Held as a copy, so a refill of the columns during the delegate's call can't invalidate it.
  const auto gif = shownGif(id);
  if (!gif) return;
  delegate_.toggleFavoriteGif(*gif);
  // Asked for after the toggle, so that the reloaded favourites can reflect it.
  if (reload) delegate_.getFavoritesGifs();
}

void View::addToRecentsGif(const std::string& id) {
  if (const auto gif = shownGif(id)) delegate_.addToRecentsGif(*gif);
}

bool View::isFavorite(const std::string& id) {
  const auto gif = shownGif(id);
  return gif && delegate_.isFavorite(*gif);
}

void View::updateGifColumns(const std::vector<GifDto>& gifs) {
  auto columns = dealGifColumns(gifs);
  columnA_->setNewData(std::move(columns.a));
  columnB_->setNewData(std::move(columns.b));
  columnC_->setNewData(std::move(columns.c));
  // Sent after the third reset, so a handler that reads all three columns finds the new list in
  // each.
  emitSignal("gifLoaded");
}

void View::setGifLoading(bool value) {
  // Stored before the signal, because a listener reads the value back through getGifLoading.
  gifLoading_ = value;
  emitSignal("gifLoadingChanged");
}

}  // namespace modules::main::gifs
