/*
 * Describes the about page to QML and runs the state of its update check. Questions go straight to
 * the module through forwards, while the check passes through the view, so that `fetching` is
 * raised before the module is asked and lowered when versionFetched brings the answer.
 */
#include "modules/main/profile_section/about/view.h"

#include "dispatch/class_builder.h"

namespace modules::main::profile_section::about {

const dispatch::ClassInfo& View::staticClassInfo() {
  using V = View;
  using M = ModuleInterface;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<V>("View")
          .signal<bool, std::string, std::string>("appVersionFetched",
                                                  {"available", "version", "url"})
          .signal("fetchingChanged")
          .forward("getCurrentVersion", &M::getAppVersion)
          .forward("getGitCommit", &M::getGitCommit)
          .forward("nodeVersion", &M::getNodeVersion)
          .forward("getMirvokCoreVersion", &M::getMirvokCoreVersion)
          .slot("checkForUpdates", &V::checkForUpdates)
          .property("fetching", &V::getFetching, "fetchingChanged")
          .build();
  return info;
}

void View::checkForUpdates() {
  fetching_ = true;
  emitSignal("fetchingChanged");
  // Asked last: an answer arriving within this very call finds the flag already raised and can
  // lower it for good.
  delegate_.checkForUpdates();
}

void View::versionFetched(bool available, const std::string& version, const std::string& url) {
  fetching_ = false;
  // Goes out before the answer, so a QML handler of appVersionFetched that reads `fetching`
  // already gets false.
  emitSignal("fetchingChanged");
  emitSignal("appVersionFetched", available, version, url);
}

}  // namespace modules::main::profile_section::about
