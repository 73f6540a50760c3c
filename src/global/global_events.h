#pragma once

#include "dispatch/qobject_base.h"

namespace global {

// App-wide happenings that may deserve an OS notification. Senders emit its
// signals without knowing who listens; after login they are connected to the
// notifications manager. Not published to QML.
class GlobalEvents : public dispatch::QObjectBase {
  MIRVOK_QOBJECT
};

}  // namespace global
