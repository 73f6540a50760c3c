#pragma once

// The search's results (QML class "Model", the app search view's `resultModel`): communities,
// then channels, then messages, in the order the module gives them. Every change is a whole
// reset, followed by `countChanged`. UI thread only.

#include <cstdint>
#include <string>

#include "dispatch/role_readers.h"
#include "modules/shared/counted_list_model.h"

namespace modules::main::app_search {

struct SearchResultItem {
  std::string itemId;
  std::string content;
  std::string time;
  std::string titleId;
  std::string title;
  std::string sectionName;
  std::string image;
  std::string color;
  std::string badgePrimaryText;
  std::string badgeSecondaryText;
  std::string badgeImage;
  std::string badgeIconColor;
  bool badgeIsLetterIdenticon = false;
  bool isUserIcon = false;
  std::int64_t colorId = 0;
};

// Every field but `badgeIsLetterIdenticon`, which stays false.
SearchResultItem newSearchResultItem(std::string itemId, std::string content, std::string time,
                                     std::string titleId, std::string title,
                                     std::string sectionName, std::string image, std::string color,
                                     std::string badgePrimaryText, std::string badgeSecondaryText,
                                     std::string badgeImage, std::string badgeIconColor,
                                     bool isUserIcon, std::int64_t colorId);

class SearchResultModel : public shared::CountedListModel<SearchResultItem> {
  MIRVOK_QOBJECT

 public:
  void clearItems() { setItems({}); }
};

namespace search_result_roles {
using I = SearchResultItem;
using R = dispatch::RolesOf<SearchResultModel>;
inline constexpr auto list = dispatch::roleList(
    R::role<&I::itemId>("itemId"), R::role<&I::content>("content"), R::role<&I::time>("time"),
    R::role<&I::titleId>("titleId"), R::role<&I::title>("title"),
    R::role<&I::sectionName>("sectionName"), R::role<&I::image>("image"),
    R::role<&I::color>("color"), R::role<&I::badgePrimaryText>("badgePrimaryText"),
    R::role<&I::badgeSecondaryText>("badgeSecondaryText"), R::role<&I::badgeImage>("badgeImage"),
    R::role<&I::badgeIconColor>("badgeIconColor"),
    R::role<&I::badgeIsLetterIdenticon>("badgeIsLetterIdenticon"),
    R::role<&I::isUserIcon>("isUserIcon"), R::role<&I::colorId>("colorId"));
}  // namespace search_result_roles

inline constexpr dispatch::RoleTable searchResultRoles{
    "Model", 257, search_result_roles::list.names, search_result_roles::list.readers};

}  // namespace modules::main::app_search
