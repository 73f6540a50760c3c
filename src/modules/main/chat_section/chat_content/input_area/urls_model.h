#pragma once

// The urls the last unfurling plan found in the composer's text, whatever may be unfurled (QML
// class "Model", one row per url under the role "url"). The composer's view owns it; its
// controller sets the rows. UI thread only.

#include <string>
#include <vector>

#include "dispatch/role_readers.h"
#include "modules/shared/counted_list_model.h"

namespace modules::main::chat_section::chat_content::input_area {

class UrlsModel : public shared::CountedListModel<std::string> {
  MIRVOK_QOBJECT

 public:
  // Rows whose url is gone leave, one by one from the last; the new urls, in their order, join
  // at the end in one insertion; rows that stay keep their places. countChanged once, also when
  // nothing changed.
  void setUrls(const std::vector<std::string>& urls);
};

namespace urls_roles {
inline constexpr auto list =
    dispatch::roleList(dispatch::RolesOf<UrlsModel>::role<std::identity{}>("url"));
}  // namespace urls_roles

inline constexpr dispatch::RoleTable urlsRoles{"Model", 257, urls_roles::list.names,
                                               urls_roles::list.readers};

}  // namespace modules::main::chat_section::chat_content::input_area
