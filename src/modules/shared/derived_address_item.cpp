/*
 * Implements an address entry whose nine values QML can read, write and watch. Every write,
 * whether from QML or from C++, goes through a setter that stores first and then emits that
 * value's own signal, without comparing old and new. Refilling a whole item runs through the same
 * setters one after another, while the factory fills the fields before the object exists and so
 * emits none of these signals.
 */
#include "modules/shared/derived_address_item.h"

#include "dispatch/class_builder.h"

namespace modules::shared {

// Each property pairs a getter and a setter with its notify signal, so QML can write these values
// as well. The signal strings must match the ones emitted by the setters below.
const dispatch::ClassInfo& DerivedAddressItem::staticClassInfo() {
  using I = DerivedAddressItem;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<I>("DerivedAddressItem")
          .signal("orderChanged")
          .signal("addressChanged")
          .signal("publicKeyChanged")
          .signal("pathChanged")
          .signal("alreadyCreatedChanged")
          .signal("hasActivityChanged")
          .signal("alreadyCreatedCheckedChanged")
          .signal("detailsLoadedChanged")
          .signal("errorInScanningActivityChanged")
          .property("order", &I::getOrder, &I::setOrder, "orderChanged")
          .property("address", &I::getAddress, &I::setAddress, "addressChanged")
          .property("publicKey", &I::getPublicKey, &I::setPublicKey, "publicKeyChanged")
          .property("path", &I::getPath, &I::setPath, "pathChanged")
          .property("alreadyCreated", &I::getAlreadyCreated, &I::setAlreadyCreated,
                    "alreadyCreatedChanged")
          .property("hasActivity", &I::getHasActivity, &I::setHasActivity, "hasActivityChanged")
          .property("alreadyCreatedChecked", &I::getAlreadyCreatedChecked,
                    &I::setAlreadyCreatedChecked, "alreadyCreatedCheckedChanged")
          .property("detailsLoaded", &I::getDetailsLoaded, &I::setDetailsLoaded,
                    "detailsLoadedChanged")
          .property("errorInScanningActivity", &I::getErrorInScanningActivity,
                    &I::setErrorInScanningActivity, "errorInScanningActivityChanged")
          .build();
  return info;
}

void DerivedAddressItem::setOrder(std::int64_t value) {
  fields_.order = value;
  emitSignal("orderChanged");
}
// The assignment copies the characters, so the caller's buffer need not outlive the call.
void DerivedAddressItem::setAddress(std::string_view value) {
  fields_.address = value;
  emitSignal("addressChanged");
}
void DerivedAddressItem::setPublicKey(std::string_view value) {
  fields_.publicKey = value;
  emitSignal("publicKeyChanged");
}
void DerivedAddressItem::setPath(std::string_view value) {
  fields_.path = value;
  emitSignal("pathChanged");
}
void DerivedAddressItem::setAlreadyCreated(bool value) {
  fields_.alreadyCreated = value;
  emitSignal("alreadyCreatedChanged");
}
void DerivedAddressItem::setHasActivity(bool value) {
  fields_.hasActivity = value;
  emitSignal("hasActivityChanged");
}
void DerivedAddressItem::setAlreadyCreatedChecked(bool value) {
  fields_.alreadyCreatedChecked = value;
  emitSignal("alreadyCreatedCheckedChanged");
}
void DerivedAddressItem::setDetailsLoaded(bool value) {
  fields_.detailsLoaded = value;
  emitSignal("detailsLoadedChanged");
}
void DerivedAddressItem::setErrorInScanningActivity(bool value) {
  fields_.errorInScanningActivity = value;
  emitSignal("errorInScanningActivityChanged");
}

// Signals go out one by one, so a handler reacting to an early one may see a mix: at
// addressChanged the order and address are new, while the path is still the previous one. Code
// that needs the complete set should wait for the last signal, errorInScanningActivityChanged.
void DerivedAddressItem::setFields(const DerivedAddressFields& fields) {
  const DerivedAddressFields copy = fields;  // `fields` may be this item's own
  setOrder(copy.order);
  setAddress(copy.address);
  setPublicKey(copy.publicKey);
  setPath(copy.path);
  setAlreadyCreated(copy.alreadyCreated);
  setHasActivity(copy.hasActivity);
  setAlreadyCreatedChecked(copy.alreadyCreatedChecked);
  setDetailsLoaded(copy.detailsLoaded);
  setErrorInScanningActivity(copy.errorInScanningActivity);
}

// The two neighbouring flags are easy to swap: passing true, false after the path means already
// created and no activity.
std::shared_ptr<DerivedAddressItem> newDerivedAddressItem(
    std::int64_t order, std::string_view address, std::string_view publicKey, std::string_view path,
    bool alreadyCreated, bool hasActivity, bool alreadyCreatedChecked, bool detailsLoaded,
    bool errorInScanningActivity) {
  // Filled by name, because the struct declares hasActivity before alreadyCreated, the reverse of
  // the parameter order; positional initialisation would exchange the two without a type error.
  DerivedAddressFields fields;
  fields.order = order;
  fields.address = address;
  fields.publicKey = publicKey;
  fields.path = path;
  fields.alreadyCreated = alreadyCreated;
  fields.hasActivity = hasActivity;
  fields.alreadyCreatedChecked = alreadyCreatedChecked;
  fields.detailsLoaded = detailsLoaded;
  fields.errorInScanningActivity = errorInScanningActivity;
  // The constructor takes the struct by value and moves it on, so the three strings are not copied
  // again.
  return dispatch::make<DerivedAddressItem>(std::move(fields));
}

}  // namespace modules::shared
