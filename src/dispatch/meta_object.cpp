/*
 * Translates a class's signal, slot and property definitions into the bridge's C arrays and has Qt
 * build a meta-object from them on top of a parent's. The base functions supply the parents for
 * Qt's own classes, with empty definition lists.
 */
#include "dispatch/meta_object.h"

#include <cstdint>
#include <string>
#include <vector>

#include "dispatch/dos_api.h"
#include "dispatch/errors.h"

namespace dispatch {

namespace {

// The bridge's definition arrays, pointing into the program's definitions;
// alive only for the dos_qmetaobject_create call.
struct BridgeDefinitions {
  std::vector<std::vector<DosParameterDefinition>> parameters;
  std::vector<DosSignalDefinition> signals;
  std::vector<DosSlotDefinition> slots;
  std::vector<DosPropertyDefinition> properties;

  DosParameterDefinition* addParameters(const std::vector<ParameterDefinition>& defs) {
    // No entry is made for an empty list, so the bridge gets null with count 0.
    if (defs.empty()) return nullptr;
    auto& list = parameters.emplace_back();
    for (const auto& p : defs) list.push_back({p.name.c_str(), static_cast<int>(p.metaType)});
    // Taken only once the list is full, since a later push_back could move its elements.
    return list.data();
  }
};

}  // namespace

QMetaObject newQMetaObject(const QMetaObject& super, std::string_view className,
                           std::span<const SignalDefinition> signals,
                           std::span<const SlotDefinition> slots,
                           std::span<const PropertyDefinition> properties) {
  BridgeDefinitions b;
  // Room for one list per signal and slot, the most addParameters can add, so the outer vector
  // never reallocates while it is being filled.
  b.parameters.reserve(signals.size() + slots.size());
  for (const auto& s : signals) {
    int n = count32(s.parameters.size());
    b.signals.push_back({s.name.c_str(), n, b.addParameters(s.parameters)});
  }
  for (const auto& s : slots) {
    int n = count32(s.parameters.size());
    b.slots.push_back(
        {s.name.c_str(), static_cast<int>(s.returnMetaType), n, b.addParameters(s.parameters)});
  }
  for (const auto& p : properties) {
    // The loop variable has to stay a reference: c_str() of a copy would dangle after the
    // iteration. An empty writeSlot or notifySignal goes over as "", not as null.
    b.properties.push_back({p.name.c_str(), static_cast<int>(p.propertyMetaType),
                            p.readSlot.c_str(), p.writeSlot.c_str(), p.notifySignal.c_str()});
  }
  // The array pointers are taken after the loops, when the vectors no longer grow.
  DosSignalDefinitions signalDefs{count32(b.signals.size()),
                                  b.signals.empty() ? nullptr : b.signals.data()};
  DosSlotDefinitions slotDefs{count32(b.slots.size()), b.slots.empty() ? nullptr : b.slots.data()};
  DosPropertyDefinitions propertyDefs{count32(b.properties.size()),
                                      b.properties.empty() ? nullptr : b.properties.data()};
  // A string_view need not end in a null character, which the bridge's C string needs.
  std::string name(className);
  QMetaObject meta;
  meta.vptr = dosApi().dos_qmetaobject_create(super.vptr, name.c_str(), &signalDefs, &slotDefs,
                                              &propertyDefs);
  meta.signals = signals;
  meta.slots = slots;
  meta.properties = properties;
  return meta;
}

QMetaObject baseQObjectMetaObject() {
  return {dosApi().dos_qobject_qmetaobject(), {}, {}, {}};
}

QMetaObject baseQAbstractItemModelMetaObject() {
  return {dosApi().dos_qabstractitemmodel_qmetaobject(), {}, {}, {}};
}

QMetaObject baseQAbstractListModelMetaObject() {
  return {dosApi().dos_qabstractlistmodel_qmetaobject(), {}, {}, {}};
}

QMetaObject baseQAbstractTableModelMetaObject() {
  return {dosApi().dos_qabstracttablemodel_qmetaobject(), {}, {}, {}};
}

}  // namespace dispatch
