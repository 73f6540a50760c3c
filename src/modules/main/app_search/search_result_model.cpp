/*
 * Builds the rows of the search results and describes their list model to the dispatch layer, with
 * its count and its roles.
 */
#include "modules/main/app_search/search_result_model.h"

#include <utility>

#include "dispatch/class_builder.h"

namespace modules::main::app_search {

// Twelve parameters in a row are strings, so two swapped arguments still compile. They are taken
// by value and moved on: a caller finished with a string can move it in, as the message results do
// with their content, while one passing the same image twice pays for copies.
SearchResultItem newSearchResultItem(std::string itemId, std::string content, std::string time,
                                     std::string titleId, std::string title,
                                     std::string sectionName, std::string image, std::string color,
                                     std::string badgePrimaryText, std::string badgeSecondaryText,
                                     std::string badgeImage, std::string badgeIconColor,
                                     bool isUserIcon, std::int64_t colorId) {
  SearchResultItem item;
  item.itemId = std::move(itemId);
  item.content = std::move(content);
  item.time = std::move(time);
  item.titleId = std::move(titleId);
  item.title = std::move(title);
  item.sectionName = std::move(sectionName);
  item.image = std::move(image);
  item.color = std::move(color);
  item.badgePrimaryText = std::move(badgePrimaryText);
  item.badgeSecondaryText = std::move(badgeSecondaryText);
  item.badgeImage = std::move(badgeImage);
  item.badgeIconColor = std::move(badgeIconColor);
  item.isUserIcon = isUserIcon;
  item.colorId = colorId;
  return item;
}

const dispatch::ClassInfo& SearchResultModel::staticClassInfo() {
  using dispatch::MetaType;
  // Built at the first call and shared by later ones. The property refers to its slot and signal
  // by name, so a rename must reach both places.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<SearchResultModel>("Model")
          .signal("countChanged")
          .slot("count", &SearchResultModel::getCount)
          .property(
              dispatch::PropertyDefinition{"count", MetaType::Int, "count", "", "countChanged"})
          .roles(searchResultRoles)
          .build();
  return info;
}

}  // namespace modules::main::app_search
