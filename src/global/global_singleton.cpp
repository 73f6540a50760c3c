/*
 * Supplies the makers of three process-wide objects to the shared `instance` helper, which runs a
 * maker only while that type's slot is empty.
 */
#include "global/global_singleton.h"

#include "dispatch/qobject_base.h"

namespace global {

std::shared_ptr<dispatch::QmlApplicationEngine> engineInstance() {
  return instance<dispatch::QmlApplicationEngine>(
      [] { return std::make_shared<dispatch::QmlApplicationEngine>(); });
}

// Objects with a bridge side come from `dispatch::make`, unlike the engine above.
std::shared_ptr<GlobalEvents> globalEventsInstance() {
  return instance<GlobalEvents>([] { return dispatch::make<GlobalEvents>(); });
}

std::shared_ptr<LoaderDeactivator> loaderDeactivatorInstance() {
  return instance<LoaderDeactivator>([] { return dispatch::make<LoaderDeactivator>(); });
}

}  // namespace global
