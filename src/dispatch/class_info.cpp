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

ClassInfo::ClassInfo(std::string name, const ClassInfo* base, QtBase qtBase)
    : name_(std::move(name)), base_(base), qtBase_(qtBase) {}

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
  for (const ClassInfo* info = this; info != nullptr; info = info->base_) {
    if (info->handlers_.empty()) continue;
    auto it = info->handlers_.find(name);
    if (it != info->handlers_.end()) return &it->second;
  }
  return nullptr;
}

bool ClassInfo::hasSlots() const {
  for (const ClassInfo* info = this; info != nullptr; info = info->base_) {
    if (!info->handlers_.empty()) return true;
  }
  return false;
}

const RoleTable* ClassInfo::roles() const {
  for (const ClassInfo* info = this; info != nullptr; info = info->base_) {
    if (info->roles_ != nullptr) return info->roles_;
  }
  return nullptr;
}

bool ClassInfo::derivesFrom(const ClassInfo& other) const {
  for (const ClassInfo* info = this; info != nullptr; info = info->base_) {
    if (info == &other) return true;
  }
  return false;
}

void ClassInfo::build() const {
  std::lock_guard lock(buildMutex());
  if (built_) return;
  if (base_ == nullptr) {
    switch (qtBase_) {
      case QtBase::QObject:
        meta_ = baseQObjectMetaObject();
        break;
      case QtBase::QAbstractItemModel:
        meta_ = baseQAbstractItemModelMetaObject();
        break;
      case QtBase::QAbstractListModel:
        meta_ = baseQAbstractListModelMetaObject();
        break;
      case QtBase::QAbstractTableModel:
        meta_ = baseQAbstractTableModelMetaObject();
        break;
    }
  } else {
    base_->build();
    meta_ = newQMetaObject(base_->meta_, name_, signals_, slots_, properties_);
  }
  built_ = true;
}

const QMetaObject& ClassInfo::metaObject() const {
  build();
  return meta_;
}

void buildMetaObjects(std::span<const ClassInfo* const> classes) {
  ClassInfo::qObject().build();
  ClassInfo::qAbstractItemModel().build();
  ClassInfo::qAbstractListModel().build();
  ClassInfo::qAbstractTableModel().build();
  for (const ClassInfo* info : classes) info->build();
}

}  // namespace dispatch
