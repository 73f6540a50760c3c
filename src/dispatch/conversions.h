#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "dispatch/definitions.h"
#include "dispatch/qvariant.h"

namespace dispatch {

class QObjectBase;

// How a C++ type crosses a slot call: its declared meta-type, how a parameter
// of it is read from an argument and how a result of it is written into
// argument 0. `Stored` is what a read parameter lives in during the call.
template <class T>
struct Conversion;

template <>
struct Conversion<bool> {
  static constexpr MetaType metaType = MetaType::Bool;
  using Stored = bool;
  static bool read(const QVariant& v) { return v.toBool(); }
  static void write(QVariant& out, bool value) { out.setBool(value); }
};

// The meta-type an integer of the program is declared with: Qt's int where every value fits
// it, else Qt's 64-bit integer (QML cuts a value to the declared type).
template <std::integral T>
constexpr MetaType integerMetaType() {
  return sizeof(T) < sizeof(std::int32_t) ||
                 (sizeof(T) == sizeof(std::int32_t) && std::is_signed_v<T>)
             ? MetaType::Int
             : MetaType::LongLong;
}

// Integers cross as 64-bit values whatever their declared type.
template <std::integral T>
requires(!std::same_as<T, bool>) struct Conversion<T> {
  static constexpr MetaType metaType = integerMetaType<T>();
  using Stored = T;
  static T read(const QVariant& v) { return static_cast<T>(v.toInt64()); }
  static void write(QVariant& out, T value) { out.setInt64(static_cast<std::int64_t>(value)); }
};

template <>
struct Conversion<double> {
  static constexpr MetaType metaType = MetaType::Double;
  using Stored = double;
  static double read(const QVariant& v) { return v.toDouble(); }
  static void write(QVariant& out, double value) { out.setDouble(value); }
};

template <>
struct Conversion<float> {
  static constexpr MetaType metaType = MetaType::Float;
  using Stored = float;
  static float read(const QVariant& v) { return v.toFloat(); }
  static void write(QVariant& out, float value) { out.setFloat(value); }
};

template <>
struct Conversion<std::string> {
  static constexpr MetaType metaType = MetaType::QString;
  using Stored = std::string;
  static std::string read(const QVariant& v) { return v.toString(); }
  static void write(QVariant& out, std::string_view value) { out.setString(value); }
};

template <>
struct Conversion<std::string_view> : Conversion<std::string> {};

template <>
struct Conversion<QVariant> {
  static constexpr MetaType metaType = MetaType::QVariant;
  using Stored = QVariant;
  static QVariant read(const QVariant& v) { return v.copy(); }
  static void write(QVariant& out, const QVariant& value) { out.assign(value); }
};

// A QObject result travels as a QVariant wrapping the object; null as a null variant.
template <class T>
requires std::derived_from<T, QObjectBase>
struct Conversion<std::shared_ptr<T>> {
  static constexpr MetaType metaType = MetaType::QVariant;
  static void write(QVariant& out, const std::shared_ptr<T>& value) {
    out.assign(value ? QVariant(static_cast<const QObjectBase&>(*value)) : QVariant());
  }
};

template <class T>
requires std::derived_from<T, QObjectBase>
struct Conversion<T*> {
  static constexpr MetaType metaType = MetaType::QVariant;
  static void write(QVariant& out, const T* value) {
    out.assign(value ? QVariant(static_cast<const QObjectBase&>(*value)) : QVariant());
  }
};

template <class T>
using ConversionOf = Conversion<std::remove_cvref_t<T>>;

template <class T>
constexpr MetaType metaTypeOf() {
  if constexpr (std::is_void_v<T>) {
    return MetaType::Void;
  } else {
    return ConversionOf<T>::metaType;
  }
}

// A value given to emitSignal: a QVariant passes as it is, anything else is wrapped.
inline const QVariant& asVariant(const QVariant& v) {
  return v;
}
inline QVariant asVariant(bool v) {
  return QVariant(v);
}
template <std::integral T>
requires(!std::same_as<T, bool>) QVariant asVariant(T v) {
  return QVariant(static_cast<std::int64_t>(v));
}
inline QVariant asVariant(double v) {
  return QVariant(v);
}
inline QVariant asVariant(std::string_view v) {
  return QVariant(v);
}
inline QVariant asVariant(const std::string& v) {
  return QVariant(std::string_view(v));
}
inline QVariant asVariant(const char* v) {
  return QVariant(std::string_view(v));
}
inline QVariant asVariant(const QObjectBase& v) {
  return QVariant(v);
}
// An enumeration crosses as its ordinal.
template <class E>
requires std::is_enum_v<E> QVariant asVariant(E v) {
  return QVariant(static_cast<std::int64_t>(v));
}

}  // namespace dispatch
