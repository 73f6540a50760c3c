#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/class_list.h"
#include "community_fixture.h"
#include "dispatch/class_info.h"
#include "modules/main/communities/module.h"
#include "modules/main/communities/view.h"
#include "modules/main/io_interface.h"

namespace services::community::testing {

// Every meta-object the communities screen makes: the view and the models it owns.
inline void declareCommunitiesScreen() {
  services::testing::fake();
  dispatch::buildMetaObjects(app::programClasses());
}

}  // namespace services::community::testing
