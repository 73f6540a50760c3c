/*
 * Describes the wallet settings object to QML and passes each of its calls to the module through
 * ModuleInterface. The view holds no values, so a property read runs the module's getter at that
 * moment. The module must therefore emit the matching change signal itself whenever an answer may
 * differ.
 */
#include "modules/main/profile_section/wallet/view.h"

#include "dispatch/class_builder.h"

namespace modules::main::profile_section::wallet {

const dispatch::ClassInfo& View::staticClassInfo() {
  using M = ModuleInterface;
  using dispatch::MetaType;
  // QML's getHasPairedDevices maps to the module's hasPairedDevices. accountsModule and
  // collectiblesModel name no change signal, so QML is not told to read them again.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .signal("keypairImportModuleChanged")
          .signal("displayKeypairImportPopup")
          .signal("destroyKeypairImportPopup")
          .signal("hasPairedDevicesChanged")
          .forward("getAccountsModule", &M::getAccountsModule)
          .forward("getCollectiblesModel", &M::getCollectiblesModel)
          .forward("runKeypairImportPopup", &M::runKeypairImportPopup, {"keyUid", "mode"})
          .forward("getKeypairImportModule", &M::getKeypairImportModule)
          .forward("getHasPairedDevices", &M::hasPairedDevices)
          .forward("getRpcStats", &M::getRpcStats)
          .forward("resetRpcStats", &M::resetRpcStats)
          .forward("refetchTxHistory", &M::refetchTxHistory)
          .property({"accountsModule", MetaType::QVariant, "getAccountsModule", "", ""})
          .property({"collectiblesModel", MetaType::QVariant, "getCollectiblesModel", "", ""})
          .property({"keypairImportModule", MetaType::QVariant, "getKeypairImportModule", "",
                     "keypairImportModuleChanged"})
          .property({"hasPairedDevices", MetaType::Bool, "getHasPairedDevices", "",
                     "hasPairedDevicesChanged"})
          .build();
  return info;
}

}  // namespace modules::main::profile_section::wallet
