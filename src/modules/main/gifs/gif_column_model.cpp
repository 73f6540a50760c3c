/*
 * Serves one picker column to QML and splits a GIF list into the three columns. The split is a
 * plain function that works on copies, and each column model then takes its share whole.
 */
#include "modules/main/gifs/gif_column_model.h"

#include <utility>

#include "dispatch/class_builder.h"
#include "dispatch/role_tables.h"

namespace modules::main::gifs {

const dispatch::ClassInfo& GifColumnModel::staticClassInfo() {
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<GifColumnModel>("GifColumnModel")
                                              .roles(dispatch::roles::gifPickerColumn)
                                              .build();
  return info;
}

std::optional<dispatch::QVariant> GifColumnModel::data(const dispatch::ModelIndex& index,
                                                       int role) const {
  const int row = rowForRole(index, role);
  // A negative row means that the index or the role is not one of this model's, so nothing is read
  // from the vector.
  if (row < 0) return std::nullopt;
  const auto& gif = gifs_[static_cast<std::size_t>(row)];
  // Roles are counted from the table's first one, so the cases must keep the order of the role
  // table; the last role falls to the default.
  switch (role - dispatch::roles::gifPickerColumn.first) {
    case 0:
      return dispatch::QVariant(gif.url);
    case 1:
      return dispatch::QVariant(gif.id);
    case 2:
      return dispatch::QVariant(gif.title);
    default:
      return dispatch::QVariant(gif.tinyUrl);
  }
}

void GifColumnModel::setNewData(std::vector<services::gif::GifDto> gifs) {
  beginResetModel();
  gifs_ = std::move(gifs);
  endResetModel();
}

GifColumns dealGifColumns(const std::vector<services::gif::GifDto>& gifs) {
  GifColumns columns;
  std::int64_t heightA = 0;
  std::int64_t heightB = 0;
  std::int64_t heightC = 0;
  for (const auto& gif : gifs) {
    // Heights 100, 50, 60 and 40 go to A, B, C and B, leaving 100, 90 and 60. GIFs of height zero
    // leave the sums tied and all land in A.
    if (heightA <= heightB) {
      columns.a.push_back(gif);
      heightA += gif.height;
    } else if (heightB <= heightC) {
      columns.b.push_back(gif);
      heightB += gif.height;
    } else {
      columns.c.push_back(gif);
      heightC += gif.height;
    }
  }
  return columns;
}

}  // namespace modules::main::gifs
