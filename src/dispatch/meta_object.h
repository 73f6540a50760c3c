#pragma once

#include <span>
#include <string_view>

#include "dispatch/definitions.h"
#include "dotherside.h"

namespace dispatch {

// One per class, shared by its instances; never released. The definitions are those the
// class's descriptor holds (they live as long as it, and never change once it is built).
struct QMetaObject {
  DosQMetaObject* vptr = nullptr;
  std::span<const SignalDefinition> signals;
  std::span<const SlotDefinition> slots;
  std::span<const PropertyDefinition> properties;
};

// Builds a class's meta-object on the bridge, deriving from `super`.
QMetaObject newQMetaObject(const QMetaObject& super, std::string_view className,
                           std::span<const SignalDefinition> signals,
                           std::span<const SlotDefinition> slots,
                           std::span<const PropertyDefinition> properties);

// The bridge's own meta-objects of the four base classes.
QMetaObject baseQObjectMetaObject();
QMetaObject baseQAbstractItemModelMetaObject();
QMetaObject baseQAbstractListModelMetaObject();
QMetaObject baseQAbstractTableModelMetaObject();

}  // namespace dispatch
