// A run of the application for the notification test: gives the session the bus address the
// argument names ("empty": set but empty; "none": not set), shows a notification and a badge
// through the bridge, and prints whether Qt's bus thread runs ("bus thread" or "no bus thread").

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dispatch/dos_api.h"
#include "support/build_paths.h"

namespace {

bool busThreadRuns() {
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    if (std::getline(comm, name) && name == "QDBusConnection") return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string address = argv[1];
  if (address == "empty") {
    setenv("DBUS_SESSION_BUS_ADDRESS", "", 1);
  } else if (address == "none") {
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
  } else {
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  dispatch::setDosApi(dispatch::loadDosApi(DOTHERSIDE_LIBRARY));
  const auto& api = dispatch::dosApi();
  api.dos_qguiapplication_create();
  void* notification = api.dos_osnotification_create();
  api.dos_osnotification_show_notification(notification, "Mirvok", "A message", "{}");
  api.dos_osnotification_show_badge_notification(notification, 1);
  std::puts(busThreadRuns() ? "bus thread" : "no bus thread");
  std::fflush(stdout);
  api.dos_osnotification_delete(notification);
  api.dos_qguiapplication_delete();
  return 0;
}
