/*
 * Exposes the smart-card settings to QML, with most questions going straight to the module.
 * resolveKeyPairItemForKeyUid runs the module's lookup, which comes back through setKeyPairItem to
 * refill the one shared item and signal the change.
 */
#include "modules/main/profile_section/quenlet/view.h"

#include "dispatch/class_builder.h"
#include "modules/shared/qml_int.h"

namespace modules::main::profile_section::quenlet {

namespace {

// The count slots answer QML's int.
int remainingKeypairs(View& view) {
  // The module counts in 64 bits, so the two counts pass through qmlInt here and are not plain
  // forwards.
  return shared::qmlInt(view.delegate().remainingKeypairCapacity());
}
int remainingAccounts(View& view) {
  return shared::qmlInt(view.delegate().remainingAccountCapacity());
}

}  // namespace

const dispatch::ClassInfo& View::staticClassInfo() {
  using V = View;
  using M = ModuleInterface;
  using dispatch::MetaType;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<V>("View")
          .signal("notifyKeyPairItemChanged")
          .forward("isKnownKeyUid", &M::isKnownKeyUid, {"keyUid"})
          .forward("allNonProfileKeyPairsMigratedToColdWallet",
                   &M::allNonProfileKeyPairsMigratedToColdWallet)
          .forward("quenletPairingExists", &M::quenletPairingExists, {"quenletUid"})
          .slot("remainingKeypairCapacity", &remainingKeypairs)
          .slot("remainingAccountCapacity", &remainingAccounts)
          .slot("getKeyPairItem", &V::getKeyPairItem)
          .forward("resolveKeyPairItemForKeyUid", &M::getKeyPairItemForKeyUid, {"keyUid"})
          // The notify name is declared with no signal of its own: the item never changes
          // object, notifyKeyPairItemChanged tells QML of a refill.
          .property({"keyPairItem", MetaType::QVariant, "getKeyPairItem", "", "keyPairItemChanged"})
          .build();
  return info;
}

// Each call makes a fresh item: the view keeps one for good, the module uses one to blank it.
std::shared_ptr<shared::KeyPairItem> newEmptyKeyPairItem() {
  return shared::newKeyPairItem("", "", "", "", shared::KeyPairType::Unknown, "", 0, false, "");
}

// The variant is built from the item, so keyPairItem_ must stay declared before
// keyPairItemVariant_.
View::View(ModuleInterface& delegate)
    : ScreenView(delegate),
      keyPairItem_(newEmptyKeyPairItem()),
      keyPairItemVariant_(*keyPairItem_) {}

// Once the variant is reset, getKeyPairItem hands out an empty one and no longer leads to the
// released item.
void View::release() {
  ScreenView::release();
  keyPairItem_->release();
  keyPairItemVariant_ = dispatch::QVariant();
}

void View::setKeyPairItem(const shared::KeyPairItem& item) {
  // Copies into the existing object, because the variant was bound to it at construction; swapping
  // the pointer would leave QML on the old item.
  keyPairItem_->setItem(item);
  emitSignal("notifyKeyPairItemChanged");
}

}  // namespace modules::main::profile_section::quenlet
