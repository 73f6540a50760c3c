/*
 * Holds a fixed table of class descriptors and builds their bridge meta-objects up front. The call
 * without arguments hands that table to the overload taking a span, which builds the Qt base
 * classes and then the listed ones.
 */
#include "dispatch/class_list.h"

#include "backend/signals_manager.h"
#include "backend/urls_manager.h"
#include "core/config/feature_flags.h"
#include "global/debouncer.h"
#include "global/global_events.h"
#include "global/loader_deactivator.h"
#include "global/local_account_sensitive_settings.h"
#include "global/local_account_settings.h"
#include "global/local_app_settings.h"
#include "global/user_profile.h"
#include "global/utils.h"
#include "services/settings/service.h"

namespace dispatch {

// The table is a function-local static: the descriptors are fetched on the first call, and the
// returned span stays valid after it.
std::span<const ClassInfo* const> programClasses() {
  // Each program class with a descriptor of its own, once. Order does not
  // matter: a class's base is always built first.
  // clang-format off
  static const ClassInfo* const classes[] = {
      &global::GlobalEvents::staticClassInfo(),
      &global::LoaderDeactivator::staticClassInfo(),
      &backend::SignalsManager::staticClassInfo(),
      &backend::UrlsManager::staticClassInfo(),
      &core::config::FeatureFlags::staticClassInfo(),
      &services::settings::Service::staticClassInfo(),
      &global::LocalAppSettings::staticClassInfo(),
      &global::LocalAccountSettings::staticClassInfo(),
      &global::LocalAccountSensitiveSettings::staticClassInfo(),
      &global::Debouncer::staticClassInfo(),
      &global::UserProfile::staticClassInfo(),
      &global::Utils::staticClassInfo(),
  };
  // clang-format on
  return classes;
}

void buildMetaObjects(std::span<const ClassInfo* const> classes) {
  ClassInfo::qObject().build();
  ClassInfo::qAbstractItemModel().build();
  ClassInfo::qAbstractListModel().build();
  ClassInfo::qAbstractTableModel().build();
  // A class already built, by an earlier call or as the base of another, returns at once, so
  // duplicates in the list do no harm.
  for (const ClassInfo* info : classes) info->build();
}

void buildMetaObjects() {
  buildMetaObjects(programClasses());
}

}  // namespace dispatch
