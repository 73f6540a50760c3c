#include "dispatch/application_quit.h"

#include "dispatch/dos_api.h"

namespace dispatch {

std::atomic<bool> quitBegun{false};

void quitApplication() {
  quitBegun.store(true, std::memory_order_release);
  // The bridge asks the application to exit only when there is one.
  if (const auto exitApplication = dosApi().dos_qguiapplication_exit; exitApplication != nullptr)
    exitApplication(0);
}

}  // namespace dispatch
