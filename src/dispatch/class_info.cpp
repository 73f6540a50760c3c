#include "dispatch/class_info.h"

#include <mutex>

namespace dispatch {

namespace {

// Each meta-object is built with the first object of its class (buildMetaObjects builds them
// all for those who want them up front), so a class no object of which is made costs nothing.
// Objects are made on the UI thread; still, a build never races a reader on another thread.
std::recursive_mutex& buildMutex() {  // a build builds its bases first
  static std::recursive_mutex mutex;
  return mutex;
}

}  // namespace

ClassInfo::ClassInfo(std::string name, const ClassInfo* base, QtBase qtBase) : s_() {
  s_.name = std::move(name);
  s_.base = base;
  s_.qtBase = qtBase;
}

const ClassInfo& ClassInfo::qObject() {
  static ClassInfo info("QObject", nullptr, QtBase::QObject);
  return info;
}

const ClassInfo& ClassInfo::qAbstractItemModel() {
  static ClassInfo info("QAbstractItemModel", nullptr, QtBase::QAbstractItemModel);
  return info;
}

const ClassInfo& ClassInfo::qAbstractListModel() {
  static ClassInfo info("QAbstractListModel", nullptr, QtBase::QAbstractListModel);
  return info;
}

const ClassInfo& ClassInfo::qAbstractTableModel() {
  static ClassInfo info("QAbstractTableModel", nullptr, QtBase::QAbstractTableModel);
  return info;
}

const SlotHandler* ClassInfo::findSlot(std::string_view name) const {
  for (const ClassInfo* info = this; info != nullptr; info = info->s_.base) {
    if (info->s_.handlers.empty()) continue;
    auto it = info->s_.handlers.find(name);
    if (it != info->s_.handlers.end()) return &it->second;
  }
  return nullptr;
}

bool ClassInfo::hasSlots() const {
  for (const ClassInfo* info = this; info != nullptr; info = info->s_.base) {
    if (!info->s_.handlers.empty()) return true;
  }
  return false;
}

const RoleTable* ClassInfo::roles() const {
  for (const ClassInfo* info = this; info != nullptr; info = info->s_.base) {
    if (info->s_.roles != nullptr) return info->s_.roles;
  }
  return nullptr;
}

bool ClassInfo::derivesFrom(const ClassInfo& other) const {
  for (const ClassInfo* info = this; info != nullptr; info = info->s_.base) {
    if (info == &other) return true;
  }
  return false;
}

void ClassInfo::build() const {
  std::lock_guard lock(buildMutex());
  if (s_.built) return;
  if (s_.base == nullptr) {
    switch (s_.qtBase) {
      case QtBase::QObject:
        s_.meta = baseQObjectMetaObject();
        break;
      case QtBase::QAbstractItemModel:
        s_.meta = baseQAbstractItemModelMetaObject();
        break;
      case QtBase::QAbstractListModel:
        s_.meta = baseQAbstractListModelMetaObject();
        break;
      case QtBase::QAbstractTableModel:
        s_.meta = baseQAbstractTableModelMetaObject();
        break;
    }
  } else {
    s_.base->build();
    s_.meta = newQMetaObject(s_.base->s_.meta, s_.name, s_.signals, s_.slots, s_.properties);
  }
  s_.built = true;
}

const QMetaObject& ClassInfo::metaObject() const {
  build();
  return s_.meta;
}

void buildMetaObjects(std::span<const ClassInfo* const> classes) {
  ClassInfo::qObject().build();
  ClassInfo::qAbstractItemModel().build();
  ClassInfo::qAbstractListModel().build();
  ClassInfo::qAbstractTableModel().build();
  for (const ClassInfo* info : classes) info->build();
}

}  // namespace dispatch
