#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/main/gifs/gif_column_model.h"
#include "modules/main/gifs/io_interface.h"
#include "modules/shared/screen.h"

namespace modules::main::gifs {

// The GIF picker as QML sees it ("View", published as "gifsModule"): three columns of GIFs and
// whether a search or the trending list is loading. It owns the three column models; the
// slots that name a GIF by id find it among the columns. UI thread only.
class View : public shared::ScreenView<ModuleInterface> {
  MIRVOK_QOBJECT

 public:
  using ScreenView::ScreenView;

  // Makes the bridge object, then the three columns.
  void setup() override;
  // The columns go first, then the view's own bridge object.
  void release() override;

  dispatch::QVariant getGifColumnA() const { return dispatch::QVariant(*columnA_); }
  dispatch::QVariant getGifColumnB() const { return dispatch::QVariant(*columnB_); }
  dispatch::QVariant getGifColumnC() const { return dispatch::QVariant(*columnC_); }
  bool getGifLoading() const { return gifLoading_; }

  // "Invalid id " (logged) leaves the GIF alone.
  void toggleFavoriteGif(const std::string& id, bool reload);
  void addToRecentsGif(const std::string& id);
  // False for an id no column shows (logged).
  bool isFavorite(const std::string& id);

  // Deals the GIFs to the three columns (three resets, A, B, C), then "gifLoaded".
  void updateGifColumns(const std::vector<GifDto>& gifs);
  // Emits "gifLoadingChanged" also when the value stays.
  void setGifLoading(bool value);

  const GifColumnModel& gifColumnAModel() const { return *columnA_; }
  const GifColumnModel& gifColumnBModel() const { return *columnB_; }
  const GifColumnModel& gifColumnCModel() const { return *columnC_; }

  // A copy of the first GIF of that id in columns A, B, then C; ValueError "Invalid id <id>"
  // when none shows it.
  GifDto findGifDto(const std::string& id) const;

 private:
  // The GIF of that id, or none after a WARN naming it.
  std::optional<GifDto> shownGif(const std::string& id) const;

  std::shared_ptr<GifColumnModel> columnA_;
  std::shared_ptr<GifColumnModel> columnB_;
  std::shared_ptr<GifColumnModel> columnC_;
  bool gifLoading_ = false;
};

}  // namespace modules::main::gifs
