#pragma once

// One of the GIF picker's three columns ("GifColumnModel"): copies of the GIFs dealt to it, in
// row order, replaced whole at every change. UI thread only.

#include <optional>
#include <vector>

#include "dispatch/list_model_base.h"
#include "services/gif/gif_dto.h"

namespace modules::main::gifs {

class GifColumnModel : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  std::size_t rowCount() const override { return gifs_.size(); }
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;

  // One reset.
  void setNewData(std::vector<services::gif::GifDto> gifs);
  const std::vector<services::gif::GifDto>& gifs() const { return gifs_; }

 private:
  std::vector<services::gif::GifDto> gifs_;
};

// Deals the GIFs out to the three columns by their running heights: to A while A is no taller
// than B, else to B while B is no taller than C, else to C (every tie to the earlier column).
struct GifColumns {
  std::vector<services::gif::GifDto> a;
  std::vector<services::gif::GifDto> b;
  std::vector<services::gif::GifDto> c;
};
GifColumns dealGifColumns(const std::vector<services::gif::GifDto>& gifs);

}  // namespace modules::main::gifs
