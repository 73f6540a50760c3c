#pragma once

#include <memory>

#include "dispatch/qml_application_engine.h"
#include "global/global_events.h"
#include "global/immortal.h"
#include "global/loader_deactivator.h"

// The process-wide objects. Each accessor makes its object on the first call
// and returns the same object afterwards; UI thread only (no lock).
namespace global {

std::shared_ptr<dispatch::QmlApplicationEngine> engineInstance();
std::shared_ptr<GlobalEvents> globalEventsInstance();
std::shared_ptr<LoaderDeactivator> loaderDeactivatorInstance();

// The holder of a type's process-wide object (empty until first use).
template <class T>
std::shared_ptr<T>& instanceSlot() {
  static Immortal<std::shared_ptr<T>> slot;
  return slot.get();
}

// What every accessor does: returns the type's object, which the first call
// makes with `make()`.
template <class T, class Make>
std::shared_ptr<T> instance(Make make) {
  std::shared_ptr<T>& object = instanceSlot<T>();
  if (!object) object = make();
  return object;
}

}  // namespace global
