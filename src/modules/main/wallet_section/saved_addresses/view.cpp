/*
 * Describes the address book view to QML and manages its model, with reads of the model answered
 * by the view itself, entry operations forwarded to the module, and outcomes returned through
 * signals that carry an error message.
 */
#include "modules/main/wallet_section/saved_addresses/view.h"

#include "dispatch/class_builder.h"

namespace modules::main::wallet_section::saved_addresses {

const dispatch::ClassInfo& View::staticClassInfo() {
  using M = ModuleInterface;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<View>("View")
          .signal("modelChanged")
          .signal<bool, std::string, std::string, std::string>(
              "savedAddressAddedOrUpdated", {"added", "name", "address", "errorMsg"})
          .signal<std::string, std::string, std::string>("savedAddressDeleted",
                                                         {"name", "address", "errorMsg"})
          .slot("getModelVariant", &View::getModelVariant)
          .forward("createOrUpdateSavedAddress", &M::createOrUpdateSavedAddress,
                   {"name", "address", "ens", "colorId"})
          .forward("deleteSavedAddress", &M::deleteSavedAddress, {"address"})
          .forward("savedAddressNameExists", &M::savedAddressNameExists, {"name"})
          .forward("getSavedAddressAsJson", &M::getSavedAddressAsJson, {"address"})
          .forward("remainingCapacityForSavedAddresses", &M::remainingCapacityForSavedAddresses)
          .property({"model", dispatch::MetaType::QVariant, "getModelVariant", "", "modelChanged"})
          .build();
  return info;
}

// The variant wraps the model, so model_ must stay declared before modelVariant_ in the class:
// members are initialised in declaration order.
View::View(ModuleInterface& delegate)
    : ScreenView(delegate), model_(dispatch::make<Model>()), modelVariant_(*model_) {}

void View::release() {
  model_->release();
  // After this, a late getModelVariant call gets a copy of an empty variant instead of the
  // released model.
  modelVariant_ = dispatch::QVariant();
  ScreenView::release();
}

}  // namespace modules::main::wallet_section::saved_addresses
