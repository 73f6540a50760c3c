#include "modules/keypair_import/view.h"

#include <utility>

#include "dispatch/class_builder.h"

namespace modules::keypair_import {

const dispatch::ClassInfo& View::staticClassInfo() {
  using dispatch::MetaType;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .signal("privateKeyAccAddressChanged")
          .signal("enteredPrivateKeyMatchTheKeypairChanged")
          .signal("selectedKeypairChanged")
          .forward("closeKeypairImportPopup", &ModuleInterface::closeKeypairImportPopup)
          .forward("changePrivateKey", &ModuleInterface::changePrivateKey, {"privateKey"})
          .slot("getPrivateKeyAccAddress", &View::getPrivateKeyAccAddress)
          .slot("getEnteredPrivateKeyMatchTheKeypair", &View::getEnteredPrivateKeyMatchTheKeypair)
          .slot("getSelectedKeypair", &View::getSelectedKeypair)
          .property({"privateKeyAccAddress", MetaType::QVariant, "getPrivateKeyAccAddress", "",
                     "privateKeyAccAddressChanged"})
          .property({"enteredPrivateKeyMatchTheKeypair", MetaType::Bool,
                     "getEnteredPrivateKeyMatchTheKeypair", "",
                     "enteredPrivateKeyMatchTheKeypairChanged"})
          .property({"selectedKeypair", MetaType::QVariant, "getSelectedKeypair", "",
                     "selectedKeypairChanged"})
          .build();
  return info;
}

View::View(ModuleInterface& delegate)
    : ScreenView(delegate),
      privateKeyAccAddress_(dispatch::make<shared::DerivedAddressItem>()),
      privateKeyAccAddressVariant_(*privateKeyAccAddress_) {}

void View::release() {
  privateKeyAccAddress_->release();
  privateKeyAccAddressVariant_ = dispatch::QVariant();
  if (selectedKeypair_) selectedKeypair_->release();
  ScreenView::release();
}

dispatch::QVariant View::getSelectedKeypair() const {
  return selectedKeypair_ ? dispatch::QVariant(*selectedKeypair_) : dispatch::QVariant();
}

void View::setPrivateKeyAccAddress(shared::DerivedAddressFields fields) {
  privateKeyAccAddress_->setFields(std::move(fields));
  emitSignal("privateKeyAccAddressChanged");
}

void View::setEnteredPrivateKeyMatchTheKeypair(bool value) {
  enteredPrivateKeyMatchTheKeypair_ = value;
  emitSignal("enteredPrivateKeyMatchTheKeypairChanged");
}

void View::setSelectedKeypair(std::shared_ptr<shared::KeyPairItem> keypair) {
  auto old = std::exchange(selectedKeypair_, std::move(keypair));
  emitSignal("selectedKeypairChanged");
  if (old && old != selectedKeypair_) old->release();
}

}  // namespace modules::keypair_import
