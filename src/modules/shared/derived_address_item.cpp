#include "modules/shared/derived_address_item.h"

#include "dispatch/class_builder.h"

namespace modules::shared {

const dispatch::ClassInfo& DerivedAddressItem::staticClassInfo() {
  using dispatch::MetaType;
  using I = DerivedAddressItem;
  static const dispatch::ClassInfo info = [] {
    dispatch::ClassBuilder<I> builder("DerivedAddressItem");
    builder.slot("getOrder", &I::getOrder)
        .slot("getAddress", &I::getAddress)
        .slot("getPublicKey", &I::getPublicKey)
        .slot("getPath", &I::getPath)
        .slot("getHasActivity", &I::getHasActivity)
        .slot("getAlreadyCreated", &I::getAlreadyCreated)
        .slot("getAlreadyCreatedChecked", &I::getAlreadyCreatedChecked)
        .slot("getDetailsLoaded", &I::getDetailsLoaded)
        .slot("getErrorInScanningActivity", &I::getErrorInScanningActivity);
    struct Face {
      const char* name;
      MetaType type;
      const char* read;
    };
    static constexpr Face faces[] = {
        {"order", MetaType::Int, "getOrder"},
        {"address", MetaType::QString, "getAddress"},
        {"publicKey", MetaType::QString, "getPublicKey"},
        {"path", MetaType::QString, "getPath"},
        {"hasActivity", MetaType::Bool, "getHasActivity"},
        {"alreadyCreated", MetaType::Bool, "getAlreadyCreated"},
        {"alreadyCreatedChecked", MetaType::Bool, "getAlreadyCreatedChecked"},
        {"detailsLoaded", MetaType::Bool, "getDetailsLoaded"},
        {"errorInScanningActivity", MetaType::Bool, "getErrorInScanningActivity"}};
    for (const auto& face : faces) builder.property({face.name, face.type, face.read, "", ""});
    return builder.build();
  }();
  return info;
}

}  // namespace modules::shared
