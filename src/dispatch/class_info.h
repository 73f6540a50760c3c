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
  // The descriptor a builder hands out (the class's static one) is made by this move and lives
  // for the process: its destructor leaves its state in place (still reachable through the
  // static), so the exit spends nothing taking hundreds of descriptors apart.
  ClassInfo(ClassInfo&& other) noexcept : s_(std::move(other.s_)), kept_(true) {}
  ~ClassInfo() {
    if (!kept_) s_.~State();
  }

  const std::string& name() const { return s_.name; }
  const ClassInfo* base() const { return s_.base; }
  QtBase qtBase() const { return s_.qtBase; }
  bool isQtBase() const { return s_.base == nullptr; }
  bool isModel() const { return s_.qtBase != QtBase::QObject; }
  // The source file that builds this descriptor, as the compiler named it (empty for the Qt
  // bases).
  std::string_view definedIn() const { return s_.definedIn; }

  const std::vector<SignalDefinition>& signalDefinitions() const { return s_.signals; }
  const std::vector<SlotDefinition>& slotDefinitions() const { return s_.slots; }
  const std::vector<PropertyDefinition>& propertyDefinitions() const { return s_.properties; }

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
  bool isBuilt() const { return s_.built; }
  // The meta-object; builds it on first use.
  const QMetaObject& metaObject() const;

 private:
  template <class T>
  friend class ClassBuilder;

  ClassInfo(std::string name, const ClassInfo* base, QtBase qtBase);

  struct State {
    std::string name;
    const ClassInfo* base = nullptr;
    QtBase qtBase = QtBase::QObject;
    std::vector<SignalDefinition> signals;
    std::vector<SlotDefinition> slots;
    std::vector<PropertyDefinition> properties;
    core::types::StringMap<SlotHandler> handlers;
    const RoleTable* roles = nullptr;
    std::string_view definedIn;
    mutable QMetaObject meta;
    mutable bool built = false;
  };
  union {
    State s_;
  };
  bool kept_ = false;
};

// Builds the meta-objects of the Qt base classes and of every class in `classes`
// (bases first), for those who want them all up front; otherwise each is built
// with the first object of its class.
void buildMetaObjects(std::span<const ClassInfo* const> classes);

}  // namespace dispatch
