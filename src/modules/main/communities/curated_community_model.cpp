/*
 * Describes the curated list to QML through a class table built once, and keeps one row per
 * community id by searching before each insert.
 */
#include "modules/main/communities/curated_community_model.h"

#include "dispatch/class_builder.h"

namespace modules::main::communities {

const dispatch::ClassInfo& CuratedCommunityModel::staticClassInfo() {
  using M = CuratedCommunityModel;
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<M>("CuratedCommunityModel")
                                              .signal("countChanged")
                                              .property("count", &M::getCount, "countChanged")
                                              .roles(curatedCommunityRoles)
                                              .build();
  return info;
}

// Linear search from the top; -1 means no row has the id, and callers test for it before indexing.
int CuratedCommunityModel::findIndexById(std::string_view id) const {
  for (std::size_t row = 0; row < items_.size(); ++row) {
    if (items_[row].id == id) return static_cast<int>(row);
  }
  return -1;
}

void CuratedCommunityModel::addOrUpdateItem(const CuratedCommunityItem& item) {
  const int row = findIndexById(item.id);
  if (row < 0) {
    appendRow(item);
    return;
  }
  // Overwriting in place keeps the row's index, and with it the community's `popularity`.
  items_[row] = item;
  dataChanged(row, row, {});  // every role may have changed
}

}  // namespace modules::main::communities
