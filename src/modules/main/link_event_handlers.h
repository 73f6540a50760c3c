#pragma once

// The main controller's handler of a deep link from the URL manager.

#include "backend/urls_manager.h"
#include "modules/main/controller.h"

namespace modules::main::link_events {

inline void onMirvokUrlActivated(Controller& c, const backend::UrlData& link) {
  c.delegate().activateMirvokDeepLink(link.url);
}

}  // namespace modules::main::link_events
