#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "dispatch/class_info.h"
#include "dispatch/class_registry.h"
#include "dispatch/conversions.h"
#include "dispatch/qvariant.h"
#include "dotherside.h"

namespace dispatch {

// Declares the descriptor accessors of a program class, and registers the class in the list of
// every class (class_registry.h); the class's .cpp defines `staticClassInfo()` with a
// ClassBuilder.
#define MIRVOK_QOBJECT                                                                       \
 public:                                                                                     \
  static const ::dispatch::ClassInfo& staticClassInfo();                                     \
  const ::dispatch::ClassInfo& classInfo() const override {                                  \
    (void)&mirvokRegistered_; /* a class template's registration is made where it is used */ \
    return staticClassInfo();                                                                \
  }                                                                                          \
                                                                                             \
 private:                                                                                    \
  [[maybe_unused]] inline static const bool mirvokRegistered_ =                              \
      ::dispatch::registerClass(&staticClassInfo);                                           \
                                                                                             \
 private:

// The root of every program QObject class: the bridge's handle of the object
// and whether this instance made it (and so must release it). The class
// identity is `classInfo()`: a class that declares no descriptor of its own
// answers with its base's. Objects are made with `make<T>()`, which runs
// `setup()` once the object is complete.
class QObjectBase : public std::enable_shared_from_this<QObjectBase> {
 public:
  static const ClassInfo& staticClassInfo() { return ClassInfo::qObject(); }
  virtual const ClassInfo& classInfo() const { return staticClassInfo(); }

  QObjectBase() = default;
  QObjectBase(const QObjectBase&) = delete;
  QObjectBase& operator=(const QObjectBase&) = delete;
  virtual ~QObjectBase();

  DosQObject* vptr() const { return vptr_; }
  bool owner() const { return owner_; }

  // Makes the bridge object with the class's meta-object and the slot callback.
  virtual void setup();

  // Releases the bridge object if this instance owns it; later calls do nothing.
  // A class that owns models or child objects releases them first.
  virtual void release();

  // Emits a signal; nothing when the bridge object is gone.
  void emitSignal(std::string_view name);
  void emitSignal(std::string_view name, std::span<DosQVariant* const> args);
  // An integer crosses as 64 bits; one whose type is wider than Qt's int, given for a parameter
  // the signal declares as int, raises Defect: QML would see it cut.
  template <class... A>
  requires(sizeof...(A) > 0) void emitSignal(std::string_view name, const A&... args) {
    if (vptr_ == nullptr) return;
    if constexpr ((needsWidthCheck<A>() || ...)) {
      const MetaType given[] = {argumentMetaType<A>()...};
      checkArgumentWidths(name, given);
    }
    emitSignalVariants(name, asVariant(args)...);
  }

 protected:
  // The bridge object comes from elsewhere (a handle given to us, not owned).
  void adoptHandle(DosQObject* handle, bool owner) {
    vptr_ = handle;
    owner_ = owner;
  }
  void releaseBridgeObject();

  DosQObject* vptr_ = nullptr;
  bool owner_ = false;

 private:
  // The meta-type an argument's own type asks for; UnknownType for all but integers.
  template <class A>
  static constexpr MetaType argumentMetaType() {
    if constexpr (std::is_enum_v<A>) {
      return integerMetaType<std::underlying_type_t<A>>();
    } else if constexpr (std::is_integral_v<A> && !std::is_same_v<A, bool>) {
      return integerMetaType<A>();
    } else {
      return MetaType::UnknownType;
    }
  }
  template <class A>
  static constexpr bool needsWidthCheck() {
    return argumentMetaType<A>() == MetaType::LongLong;
  }
  void checkArgumentWidths(std::string_view name, std::span<const MetaType> given) const;

  template <class... V>
  void emitSignalVariants(std::string_view name, const V&... variants) {
    DosQVariant* handles[] = {variants.vptr()...};
    emitSignal(name, std::span<DosQVariant* const>(handles));
  }
};

// Stores `value` in `field` and emits `signal` (no arguments) when they differ;
// true when it did.
template <class T, class V>
bool assignNotifying(QObjectBase& object, T& field, V&& value, std::string_view signal) {
  if (field == value) return false;
  field = std::forward<V>(value);
  object.emitSignal(signal);
  return true;
}

// Makes a program object and its bridge counterpart.
template <class T, class... A>
std::shared_ptr<T> make(A&&... args) {
  auto object = std::make_shared<T>(std::forward<A>(args)...);
  object->setup();
  return object;
}

// The meta-object of an object's class: its own class's, or for a class
// without a descriptor of its own, that of its nearest base.
const QMetaObject& metaObject(const QObjectBase& object);

}  // namespace dispatch
