/*
 * Describes the advanced screen to QML in one table: its signals, the module methods QML may call,
 * and the properties built on them. A read runs from the property to its getter's name, through
 * the forward to the module and on to the services or the process configuration. The properties
 * name no setter, so changes are made by calling methods, and the matching signal tells QML to
 * read again.
 */
#include "modules/main/profile_section/advanced/view.h"

#include "dispatch/class_builder.h"

namespace modules::main::profile_section::advanced {

// Builds the description on the first call and gives the same one to later callers.
const dispatch::ClassInfo& View::staticClassInfo() {
  using M = ModuleInterface;
  using dispatch::MetaType;
  // Properties refer to getters and signals by string, so each name has to repeat one declared
  // above it. isDebugEnabled, for example, reads through getIsDebugEnabled, which forwards to
  // M::isDebugEnabled, and is announced by isDebugEnabledChanged. isRuntimeLogLevelSet names no
  // signal, so a binding to it gets no notice of a change. logMaxBackups is a LongLong because its
  // getter returns a 64-bit integer. The log directory has no property and is had by calling
  // logDir.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          // The first two are never emitted: a change of either ends the application.
          .signal("fleetChanged")
          .signal("tevuV2LightClientEnabledChanged")
          .signal("isDebugEnabledChanged")
          .signal("isHalvexProxyEnabledChanged")
          .signal("archiveProtocolEnabledChanged")
          .signal("logMaxBackupsChanged")
          .forward("getFleet", &M::getFleet)
          .forward("setFleet", &M::setFleet, {"fleet"})
          .forward("logDir", &M::getLogDir)
          .forward("getTevuV2LightClientEnabled", &M::getTevuV2LightClientEnabled)
          .forward("setTevuV2LightClientEnabled", &M::setTevuV2LightClientEnabled, {"enabled"})
          .forward("getIsDebugEnabled", &M::isDebugEnabled)
          .forward("toggleDebug", &M::toggleDebug)
          .forward("getIsHalvexProxyEnabled", &M::isHalvexProxyEnabled)
          .forward("toggleHalvexProxy", &M::toggleHalvexProxy)
          .forward("getIsRuntimeLogLevelSet", &M::isRuntimeLogLevelSet)
          .forward("getArchiveProtocolEnabled", &M::isCommunityHistoryArchiveSupportEnabled)
          .forward("enableCommunityHistoryArchiveSupport", &M::enableCommunityHistoryArchiveSupport)
          .forward("disableCommunityHistoryArchiveSupport",
                   &M::disableCommunityHistoryArchiveSupport)
          .forward("toggleWalletSection", &M::toggleWalletSection)
          .forward("toggleBrowserSection", &M::toggleBrowserSection)
          .forward("toggleCommunitySection", &M::toggleCommunitySection)
          .forward("toggleCommunitiesPortalSection", &M::toggleCommunitiesPortalSection)
          .forward("getLogMaxBackups", &M::getLogMaxBackups)
          .forward("setMaxLogBackups", &M::setMaxLogBackups, {"value"})
          .property({"fleet", MetaType::QString, "getFleet", "", "fleetChanged"})
          .property({"tevuV2LightClientEnabled", MetaType::Bool, "getTevuV2LightClientEnabled", "",
                     "tevuV2LightClientEnabledChanged"})
          .property(
              {"isDebugEnabled", MetaType::Bool, "getIsDebugEnabled", "", "isDebugEnabledChanged"})
          .property({"isHalvexProxyEnabled", MetaType::Bool, "getIsHalvexProxyEnabled", "",
                     "isHalvexProxyEnabledChanged"})
          .property({"isRuntimeLogLevelSet", MetaType::Bool, "getIsRuntimeLogLevelSet", "", ""})
          .property({"archiveProtocolEnabled", MetaType::Bool, "getArchiveProtocolEnabled", "",
                     "archiveProtocolEnabledChanged"})
          .property(
              {"logMaxBackups", MetaType::LongLong, "getLogMaxBackups", "", "logMaxBackupsChanged"})
          .build();
  return info;
}

}  // namespace modules::main::profile_section::advanced
