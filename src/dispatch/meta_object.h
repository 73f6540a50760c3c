#pragma once

#include <string_view>
#include <vector>

#include "dispatch/definitions.h"
#include "dotherside.h"

namespace dispatch {

// One per class, shared by its instances; never released.
struct QMetaObject {
  DosQMetaObject* vptr = nullptr;
  std::vector<SignalDefinition> signals;
  std::vector<SlotDefinition> slots;
  std::vector<PropertyDefinition> properties;
};

// Builds a class's meta-object on the bridge, deriving from `super`.
QMetaObject newQMetaObject(const QMetaObject& super, std::string_view className,
                           std::vector<SignalDefinition> signals, std::vector<SlotDefinition> slots,
                           std::vector<PropertyDefinition> properties);

// The bridge's own meta-objects of the four base classes.
QMetaObject baseQObjectMetaObject();
QMetaObject baseQAbstractItemModelMetaObject();
QMetaObject baseQAbstractListModelMetaObject();
QMetaObject baseQAbstractTableModelMetaObject();

}  // namespace dispatch
