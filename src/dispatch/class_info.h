#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/types/string_map.h"
#include "dispatch/definitions.h"
#include "dispatch/meta_object.h"
#include "dispatch/role_table.h"
#include "dispatch/slot_args.h"

namespace dispatch {

class QObjectBase;

// The Qt class a program class stands on: decides how its bridge object is made.
enum class QtBase { QObject, QAbstractItemModel, QAbstractListModel, QAbstractTableModel };

using SlotHandler = std::function<void(QObjectBase& self, const SlotArgs& args)>;

// Everything the program knows about one QObject class: its name, its program
// base, its definitions, the handlers of its slots, its role table and, once
// built, its bridge meta-object. One static instance per class (see ClassBuilder).
class ClassInfo {
 public:
  // The descriptors of the four Qt base classes (no slots, no roles).
  static const ClassInfo& qObject();
  static const ClassInfo& qAbstractItemModel();
  static const ClassInfo& qAbstractListModel();
  static const ClassInfo& qAbstractTableModel();

  ClassInfo(const ClassInfo&) = delete;
  ClassInfo& operator=(const ClassInfo&) = delete;
  ClassInfo(ClassInfo&&) = default;

  const std::string& name() const { return name_; }
  const ClassInfo* base() const { return base_; }
  QtBase qtBase() const { return qtBase_; }
  bool isQtBase() const { return base_ == nullptr; }
  bool isModel() const { return qtBase_ != QtBase::QObject; }
  // The source file that builds this descriptor, as the compiler named it (empty for the Qt
  // bases).
  std::string_view definedIn() const { return definedIn_; }

  const std::vector<SignalDefinition>& signalDefinitions() const { return signals_; }
  const std::vector<SlotDefinition>& slotDefinitions() const { return slots_; }
  const std::vector<PropertyDefinition>& propertyDefinitions() const { return properties_; }

  // The handler of a slot this class or one of its program bases declares;
  // null for an undeclared name (exact, case-sensitive match).
  const SlotHandler* findSlot(std::string_view name) const;
  bool hasSlots() const;

  // The role table of this class, or of the nearest program base that has one.
  const RoleTable* roles() const;

  // True when `other` is this class or one of its bases.
  bool derivesFrom(const ClassInfo& other) const;

  // Builds the bridge meta-object (bases first) unless already built.
  void build() const;
  bool isBuilt() const { return built_; }
  // The meta-object; builds it on first use.
  const QMetaObject& metaObject() const;

 private:
  template <class T>
  friend class ClassBuilder;

  ClassInfo(std::string name, const ClassInfo* base, QtBase qtBase);

  std::string name_;
  const ClassInfo* base_ = nullptr;
  QtBase qtBase_ = QtBase::QObject;
  std::vector<SignalDefinition> signals_;
  std::vector<SlotDefinition> slots_;
  std::vector<PropertyDefinition> properties_;
  core::types::StringMap<SlotHandler> handlers_;
  const RoleTable* roles_ = nullptr;
  std::string_view definedIn_;
  mutable QMetaObject meta_;
  mutable bool built_ = false;
};

// Builds the meta-objects of the Qt base classes and of every class in `classes`
// (bases first), for those who want them all up front; otherwise each is built
// with the first object of its class.
void buildMetaObjects(std::span<const ClassInfo* const> classes);

}  // namespace dispatch
